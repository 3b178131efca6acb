#pragma once
// The edit control for a real number: a single-line edit with a pair of arrow buttons at its right edge. It
// keeps no number of its own: Value() reads the text ("." and "," both read as the decimal separator; a
// text that is no number reads as MinValue, unclamped) and SetValue() rewrites it, clamped to MinValue ..
// MaxValue when the two differ and shown with Accuracy decimals in the user's locale. Typed text is clamped
// and re-formatted only when the focus leaves; the buttons and the Up and Down keys step by Increment.
// A text longer than the field shows from its first character after SetValue and when the focus leaves.
// OnChange is raised whenever the text changes.
#include <QLineEdit>

class QToolButton;

namespace ui {

// Two stacked arrow buttons that repeat while held.
class TSpinButton : public QWidget {
    Q_OBJECT

  public:
    explicit TSpinButton(QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  signals:
    void OnUpClick();
    void OnDownClick();

  private:
    QToolButton* up_;
    QToolButton* down_;
};

class TFloatSpinEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TFloatSpinEdit(QWidget* parent = nullptr);

    int Accuracy = 0;
    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 1.0;
    // When false, typing, cutting and pasting are refused: only the buttons and arrow keys change the value.
    bool EditorEnabled = true;
    // Select the whole text when the control gets the focus other than by a left click.
    bool AutoSelect = true;

    double Value() const;
    void SetValue(double value);
    double CheckValue(double value) const;
    TSpinButton* Button() const { return button_; }
    // The height the control needs for its font; a shorter control is made this tall.
    int GetMinHeight() const;

    // Whether a typed character may enter the text: sign, separator, digit or control character (Enter
    // excepted); with EditorEnabled false, control characters only, backspace excepted.
    virtual bool IsValidChar(char16_t key) const;
    // One step up or down; a read-only control beeps instead.
    virtual void UpClick();
    virtual void DownClick();

  signals:
    void OnChange();

  protected:
    virtual void Beep();
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Whether the text may be changed other than through Value: cut, paste, undo, drop.
    bool CanEditText() const { return EditorEnabled && !isReadOnly(); }
    void SetEditRect();
    void ShowFromStart();
    TSpinButton* button_;
};

} // namespace ui
