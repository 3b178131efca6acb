/*
 * Builds a line edit for floating-point numbers with a small up/down button pair set into its
 * right edge. TSpinButton stacks two auto-repeating tool buttons and reports their clicks through
 * OnUpClick and OnDownClick, which TFloatSpinEdit turns into steps of Increment. Every step goes
 * through SetValue, which clamps with CheckValue and rewrites the text. The key, menu,
 * middle-click and drop handlers refuse changes when CanEditText() is false, and typed characters
 * are filtered through IsValidChar. The resize handler keeps a minimum height and places the
 * button, and focus-out clamps an out-of-range value.
 */
#include "ui/FloatSpinEdit.h"

#include "common/NumberText.h"
#include "ui/Text.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {
constexpr int kButtonWidth = 15;
constexpr int kButtonHeight = 17;
constexpr int kBorderHeight = 1;
// Significant digits the text keeps; larger integer parts come out in exponent form.
constexpr int kPrecision = 7;
} // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        // The edit keeps the focus while the buttons are used.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        // Ignored size policies let the two buttons split whatever height the column gets, so the
        // pair follows the geometry the edit sets.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &TSpinButton::OnUpClick);
    connect(down_, &QToolButton::clicked, this, &TSpinButton::OnDownClick);
}

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent) : QLineEdit(parent) {
    button_ = new TSpinButton(this);
    // A provisional place only; resizeEvent moves the button to the right edge and keeps this
    // 15-pixel width.
    button_->setGeometry(0, 0, kButtonWidth, kButtonHeight);
    button_->setCursor(Qt::ArrowCursor);
    // The buttons' focus control is the edit: pressing one puts the focus there.
    for (QToolButton* b : {button_->UpButton(), button_->DownButton()})
        connect(b, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(button_, &TSpinButton::OnUpClick, this, [this] { UpClick(); });
    connect(button_, &TSpinButton::OnDownClick, this, [this] { DownClick(); });
    // Connected before setText("0"), so OnChange fires once during construction.
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(); });
    setText("0");
    // Reserves room on the right so the text does not run under the button.
    SetEditRect();
}

double TFloatSpinEdit::Value() const {
    double v = 0;
    // Text that does not parse, such as an empty field, reads as MinValue, so a step from it
    // starts at MinValue.
    if (!vastrel::ParseFloatText(FromQ(text()), v)) return MinValue;
    return v;
}

void TFloatSpinEdit::SetValue(double value) {
    // Every value shown passes CheckValue first, so UpClick and DownClick cannot step outside the
    // range.
    setText(ToQ(vastrel::FloatToStrFixed(CheckValue(value), kPrecision, Accuracy, DecimalSeparator())));
    ShowFromStart();
}

void TFloatSpinEdit::ShowFromStart() {
    // A text wider than the field shows its first characters: cut at the front, "-17.4576000" would read as
    // another number.
    setCursorPosition(0);
}

double TFloatSpinEdit::CheckValue(double value) const {
    return vastrel::CheckFloatValue(value, MinValue, MaxValue);
}

bool TFloatSpinEdit::IsValidChar(char16_t key) const {
    // Control characters are allowed except carriage return, so a key whose text is "\r" beeps and
    // is swallowed in keyPressEvent.
    bool valid = key == u'+' || key == u',' || key == u'-' || key == u'.' || (key >= u'0' && key <= u'9') ||
                 (key < 32 && key != u'\r');
    // With EditorEnabled false, only control characters other than backspace pass, so nothing
    // printable can be typed and backspace is refused too.
    if (!EditorEnabled && valid && (key >= 32 || key == u'\b')) valid = false;
    return valid;
}

void TFloatSpinEdit::UpClick() {
    if (isReadOnly())
        Beep();
    else
        SetValue(Value() + Increment);
}

void TFloatSpinEdit::DownClick() {
    if (isReadOnly())
        Beep();
    else
        SetValue(Value() - Increment);
}

void TFloatSpinEdit::Beep() {
    QApplication::beep();
}

int TFloatSpinEdit::GetMinHeight() const {
    const int system = QFontMetrics(QApplication::font()).height();
    const int own = fontMetrics().height();
    // Example: an own height of 16 and a system height of 14 give 16 + 14/4 (3, integer division)
    // + 4 + 2 = 25 pixels.
    return own + std::min(system, own) / 4 + 4 * kBorderHeight + 2;
}

void TFloatSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (event->key() == Qt::Key_Up)
            UpClick();
        else
            DownClick();
        event->accept();
        return;
    }
    // These keys change the text without typing a character, so they are blocked as a group when
    // CanEditText() is false rather than filtered below.
    const bool editing = event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
                         event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
                         event->key() == Qt::Key_Delete;
    if (editing && !CanEditText()) {
        event->accept();
        return;
    }
    // The Delete key deletes; it is no typed character.
    if (!editing) {
        // Each character of the key's text must be valid; keys with no text, such as Home or End,
        // pass straight on.
        for (const QChar c : event->text()) {
            if (!IsValidChar(c.unicode())) {
                Beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TFloatSpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Skipped while the left button is down, so focusing by a mouse click does not select the
    // whole text.
    if (AutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TFloatSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const double v = Value();
    // Rewrites only a value that CheckValue would change, so an in-range value keeps the text as
    // the user typed it.
    if (CheckValue(v) != v) SetValue(v);
    // A context menu takes the focus only for a moment: the selection it works on stays.
    if (event->reason() != Qt::PopupFocusReason) ShowFromStart();
}

void TFloatSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // A hidden control gets no second size event for this resize: place the button at once either way.
    const int minHeight = GetMinHeight();
    // Heights below GetMinHeight are raised to it before the button is placed.
    if (height() < minHeight) resize(width(), minHeight);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button sits inside the frame on the right and spans the inner height; its width stays
    // the one set in the constructor.
    button_->setGeometry(width() - button_->width() - frame, frame, button_->width(), height() - 2 * frame);
    SetEditRect();
}

void TFloatSpinEdit::SetEditRect() {
    setTextMargins(0, 0, button_->width() + 2, 0);
}

void TFloatSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!CanEditText()) {
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            if (name == "edit-cut" || name == "edit-paste" || name == "edit-delete" || name == "edit-undo" ||
                name == "edit-redo")
                action->setEnabled(false);
        }
    }
    // popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TFloatSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection.
    if (event->button() == Qt::MiddleButton && !CanEditText()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TFloatSpinEdit::dropEvent(QDropEvent* event) {
    if (!CanEditText()) {
        // An ignored drop leaves the text untouched and tells the drag source that the drop was
        // refused.
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

} // namespace ui
