#include "ui/MessageBoxes.h"

#include "ui/Text.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {
MessageRecorder* g_recorder = nullptr;
}

MessageRecorder::MessageRecorder() : previous_(g_recorder) { g_recorder = this; }
MessageRecorder::~MessageRecorder() { g_recorder = previous_; }

void ShowBox(const std::string& caption, const std::string& text, Icon icon) {
    if (g_recorder) {
        g_recorder->boxes_.push_back({caption, text, icon});
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Error:
    case Icon::Stop:
        qicon = QMessageBox::Critical;
        break;
    case Icon::Information:
        qicon = QMessageBox::Information;
        break;
    case Icon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case Icon::None:
        break;
    }
    QMessageBox box(qicon, ToQ(caption), ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ui
