#include "ui/MessageBoxes.h"

#include "ui/Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringDecoder>

namespace ui {

namespace {
MessageRecorder* g_recorder = nullptr;

// A message names files by the bytes of their names (UTF-8) and may quote bytes of a table, which can be in
// any encoding: it shows as UTF-8 when it is that, else byte for byte.
QString MessageText(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return utf8.hasError() ? ToQ(text) : decoded;
}
} // namespace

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
    QMessageBox box(qicon, MessageText(caption), MessageText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ui
