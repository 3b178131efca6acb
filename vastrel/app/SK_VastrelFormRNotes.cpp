#include "app/SK_VastrelFormRNotes.h"

#include "ui/Guard.h"
#include "ui/Text.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kClientWidth = 532;
constexpr int kClientHeight = 413;
} // namespace

TForm2::TForm2(std::string& releaseNotes, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), releaseNotes_(releaseNotes) {
    setObjectName("Form2");
    // The window lives until the program ends, but only the main window keeps the program running: closing
    // the main window ends it even while the notes are open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("Release Notes");
    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));

    Memo1 = new QPlainTextEdit("Memo1", this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(4, 4, 525, 377);
    Button1 = new QPushButton("Done", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(232, 384, 75, 25);
    ui::OnClick(Button1, [this] { Button1Click(Button1); });
}

void TForm2::ShowNotes(const std::string& notes) {
    QString text = ui::ToQ(notes);
    text.replace("\r\n", "\n");
    Memo1->setPlainText(text);
}

void TForm2::Button1Click(QObject* /*Sender*/) {
    QString text = Memo1->toPlainText();
    text.replace("\n", "\r\n");
    releaseNotes_ = ui::FromQ(text);
    close();
}
