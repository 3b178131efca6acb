// Entry of the GUI tests: one QApplication for all of them, no box ever blocks.
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::kApplicationTitle);
    ui::MessageRecorder unexpectedBoxes;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
