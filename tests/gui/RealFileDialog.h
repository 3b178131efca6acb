#pragma once
// Drives the program's real file dialogs with key and mouse events, and keeps a test's current folder.
//
// While a FileDialogDriver lives, the dialogs are not scripted: each one that opens is answered by the next
// step. A step types a name over the proposed one (or keeps the proposal) and presses Enter; when the dialog
// then asks whether to replace a file, the driver records the question and clicks "Yes". What each dialog
// showed on opening is recorded.
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

// Makes folder the process's current folder for one test.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path saved_;
};

// Sends text as typed characters (any script, not only Latin-1).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct FileDialogSeen {
    QString folder;   // the folder the dialog showed
    QString proposed; // the text of its file name field
    QString question; // the replace question it asked, if any
};

class FileDialogDriver {
  public:
    FileDialogDriver() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(20);
    }
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    // The next dialog: type name over the proposal and press Enter.
    void Type(const QString& name) { steps_.push_back(name); }
    // The next dialog: press Enter on what it proposes.
    void Accept() { steps_.push_back(std::nullopt); }

    const std::vector<FileDialogSeen>& Seen() const { return seen_; }

  private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (!seen_.empty()) seen_.back().question = box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QTest::mouseClick(yes ? yes : box->buttons().front(), Qt::LeftButton);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (dialog != dialog_.data()) {
            dialog_ = dialog;
            ticks_ = 0;
            seen_.push_back({dialog->directory().absolutePath(), field ? field->text() : QString(), {}});
            if (steps_.empty() || !field) { // nothing to say to it
                dialog->reject();
                return;
            }
            name_ = steps_.front().value_or(field->text());
            steps_.pop_front();
        }
        // The dialog puts its proposal into the field again once it has read the folder: give it that time,
        // as a user would, and type again whenever the field does not hold the name. A completion list that
        // opened while typing takes the first Enter. A dialog still open after a second has refused the
        // name and is left.
        ++ticks_;
        if (ticks_ < kSettleTicks) return;
        if (ticks_ > 5 * kSettleTicks) {
            dialog->reject();
            return;
        }
        if (field->text() != name_) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            TypeText(field, name_);
            return;
        }
        // Posted, so that a question the dialog asks on Enter does not hold up this timer.
        QMetaObject::invokeMethod(
            field, [field] { QTest::keyClick(field, Qt::Key_Return); }, Qt::QueuedConnection);
    }

    static constexpr int kSettleTicks = 10;

    QTimer timer_;
    ui::RealDialogs real_;
    std::deque<std::optional<QString>> steps_;
    std::vector<FileDialogSeen> seen_;
    QPointer<QFileDialog> dialog_;
    QString name_;
    int ticks_ = 0;
};
