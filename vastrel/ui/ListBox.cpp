/*
 * A left press stores the current selection in pressedIndex_. The release reads it and resets it
 * to kNoPress, so a release raises OnClick only after a left press in this list. Keys raise
 * OnClick only when they move the selection, and selectionCommand turns deselecting commands into
 * selecting ones.
 */
#include "ui/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Draws the focus item with a dotted frame only. The style's own focus mark tints the row in the selection
// colour, which reads as a selection on an item that is not selected.
class FocusFrameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        const bool framed = item.state & QStyle::State_HasFocus;
        // The focus flag is cleared before the base paint, so the style adds no focus mark; the
        // dotted frame is drawn on top afterwards.
        item.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, item, index);
        if (!framed) return;
        const bool selected = item.state & QStyle::State_Selected;
        // Uses the text colour for the row's state, so the frame also shows against a selected
        // row's highlight.
        QPen pen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // With a one-pixel pen, drawRect covers width+1 pixels; the adjustment keeps the frame
        // inside the item rect.
        painter->drawRect(item.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

int ItemIndex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new FocusFrameDelegate(this));
}

void TListBox::SetItemIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Clearing the selection alone leaves a current row; setting -1 removes that as well.
        clearSelection();
        setCurrentRow(-1);
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    // A key that leaves the selection as it was raises nothing, for example Up on item 0.
    if (ItemIndex() != before) emit OnClick();
}

bool TListBox::TakeLeftPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // The press is accepted without calling the base handler, so it neither selects nor moves
        // the current row.
        event->accept();
        return false;
    }
    pressedIndex_ = ItemIndex();
    return true;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (TakeLeftPress(event)) QListWidget::mousePressEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a click of its own.
    if (TakeLeftPress(event)) QListWidget::mouseDoubleClickEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const int pressed = pressedIndex_;
    // Reset before the base handler runs, so a later release with no left press in this list finds
    // kNoPress.
    pressedIndex_ = kNoPress;
    QListWidget::mouseReleaseEvent(event);
    if (pressed == kNoPress) return;
    const bool onItem = itemAt(event->position().toPoint()) != nullptr;
    // A release on an item always raises OnClick. Beside the items it raises OnClick only if a
    // drag changed the selection: for example, pressed on item 2, dragged to 5, then released
    // below the last item.
    if (onItem || ItemIndex() != pressed) emit OnClick();
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // Beside the items nothing changes; what would deselect the selected item selects it.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        command &= ~(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
        command |= QItemSelectionModel::ClearAndSelect;
    }
    return command;
}

} // namespace ui
