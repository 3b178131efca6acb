// The window's About button.
#include "app/SK_VastrelForm1.h"

#include "common/SK_VastrelSupport.h"
#include "ui/Guard.h"
#include "ui/MessageBoxes.h"

#include <QPushButton>

namespace {
// These two strings appear in the About box as two lines, with an empty line between them.
constexpr const char* kAboutTitle = "Vastrel Track Kit";
constexpr const char* kAboutVersion = "Version 0.5.5";
} // namespace

void TForm1::BuildAbout() {
    // The click handler passes the button itself as the sender.
    ui::OnClick(BAbout, [this] { AboutClick(BAbout); });
}

void TForm1::AboutClick(QObject* /*Sender*/) {
    ui::ShowBox("About", kAboutTitle + vastrel::LineBreak + vastrel::LineBreak + kAboutVersion,
                ui::Icon::Information);
}
