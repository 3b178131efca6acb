// Entry of the GUI tests: one QApplication for all of them, no box ever blocks. Listing the cases needs no
// display, so that CTest can list them on a machine without one.
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::kApplicationTitle);
    ui::MessageRecorder unexpectedBoxes;
    return RUN_ALL_TESTS();
}
