// Entry of the GUI tests: one QApplication for all of them, no box ever blocks. Listing the cases needs no
// display, so that CTest can list them on a machine without one.
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

namespace {

// Keeps every library loaded so far in memory until the process ends. The GL driver is unloaded when the
// application closes its display; LeakSanitizer would then find its leaks under no library (or a wrong one)
// and could not tell them from ours (tests/lsan.supp names the system libraries it skips).
void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::kApplicationTitle);
    ui::MessageRecorder unexpectedBoxes;
    const int result = RUN_ALL_TESTS();
    KeepLibrariesLoaded();
    return result;
}
