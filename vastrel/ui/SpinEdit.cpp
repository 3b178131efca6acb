/*
 * An integer spin edit whose text is the value's only store. SetValue clamps through CheckValue
 * and writes through SetText. Step adds a delta in long long and saturates the sum to the int
 * range. An event filter on the edit clamps when the focus leaves and turns the Up and Down keys
 * into steps.
 */
#include "ui/SpinEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace ui {

bool ParseSpinInteger(const QString& text, int& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const long long v = t.toLongLong(&ok, 10);
    // Values beyond the int range are refused rather than wrapped: "3000000000" reads as false.
    if (!ok || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

TSpinEdit::TSpinEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // NoFocus keeps the keyboard focus in the edit; autoRepeat repeats clicked while a button
        // is held, and each repeat is one step.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedWidth(16);
    }
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(up_);
    buttons->addWidget(down_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_);
    row->addLayout(buttons);
    edit_->setText("0");
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit OnChange(); });
    // Pressing a button puts the focus into the edit first, so a step counts as the user's edit of it.
    for (QToolButton* b : {up_, down_})
        connect(b, &QToolButton::pressed, this, [this] { edit_->setFocus(Qt::MouseFocusReason); });
    connect(up_, &QToolButton::clicked, this, [this] { Step(Increment); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-Increment); });
}

int TSpinEdit::CheckValue(int value) const {
    if (MaxValue != MinValue) {
        if (value < MinValue) return MinValue;
        if (value > MaxValue) return MaxValue;
    }
    return value;
}

int TSpinEdit::Value() const {
    int v = 0;
    if (!ParseSpinInteger(edit_->text(), v)) return MinValue;
    return v;
}

void TSpinEdit::SetValue(int value) {
    SetText(QString::number(CheckValue(value)));
}

QString TSpinEdit::Text() const {
    return edit_->text();
}

void TSpinEdit::SetText(const QString& text) {
    if (edit_->text() != text) edit_->setText(text);
    // A text wider than the field shows its first characters, never a tail that reads as another number.
    edit_->setCursorPosition(0);
}

void TSpinEdit::Step(int delta) {
    // A read-only or disabled control ignores steps, including those from the arrow keys.
    if (!edit_->isReadOnly() && isEnabled()) {
        const long long next = static_cast<long long>(Value()) + delta;
        // When MaxValue equals MinValue there is no clamp, so this saturation alone keeps INT_MAX
        // plus 1 at INT_MAX.
        SetValue(static_cast<int>(next > INT_MAX ? INT_MAX : next < INT_MIN ? INT_MIN : next));
    }
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut) {
            const int clamped = CheckValue(Value());
            // The text is rewritten only when clamping changes the value, so an in-range text such
            // as "007" keeps its spelling and raises no OnChange.
            if (clamped != Value()) SetValue(clamped);
            // A popup such as the edit's context menu takes the focus with PopupFocusReason; that
            // does not count as leaving the edit.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                edit_->setCursorPosition(0);
                emit OnExit();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                Step(key == Qt::Key_Up ? Increment : -Increment);
                // The key is consumed so the line edit does not also handle it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
