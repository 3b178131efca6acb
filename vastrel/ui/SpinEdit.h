#pragma once
// The integer spin edit: an edit box with up and down buttons. Its text is the value's only store: Value()
// reads the text (a text that is no number reads as MinValue), SetValue() writes it. The value is clamped to
// MinValue .. MaxValue only when the two differ, on SetValue, on the buttons and when the focus leaves.
// Pressing a button focuses the edit.
// A text longer than the field shows from its first character after SetValue and when the focus leaves.
// OnChange is raised on every change of the text; OnExit when the focus has left the edit (after the clamp),
// except for the edit's own context menu.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ui {

class TSpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue = 0;
    int MaxValue = 0;
    int Increment = 1;

    int Value() const;
    void SetValue(int value);
    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return edit_; }

    // value limited to MinValue .. MaxValue when the two differ.
    int CheckValue(int value) const;

signals:
    void OnChange();
    void OnExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

// Reads an integer as the spin edit does: optional blanks and sign, decimal digits; false when it is none.
bool ParseSpinInteger(const QString& text, int& value);

} // namespace ui
