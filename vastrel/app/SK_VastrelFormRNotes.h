#pragma once
// The release-notes window, created hidden at start. It edits a copy of the notes: only "Done" stores the
// memo's text into the notes it was made for; closing the window otherwise drops the edits.
#include <QWidget>

#include <string>

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT

  public:
    // releaseNotes: the notes that "Done" stores into (lines separated by CR LF); must outlive the window.
    explicit TForm2(std::string& releaseNotes, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr; // "Done"

    // Fills the memo with notes, one line per CR LF-separated line.
    void ShowNotes(const std::string& notes);
    void Button1Click(QObject* Sender);

  private:
    std::string& releaseNotes_;
};
