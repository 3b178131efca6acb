#include "ui/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

int ItemIndex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TListBox::SetItemIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    if (ItemIndex() != before) emit OnClick();
}

bool TListBox::TakeLeftPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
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
    pressedIndex_ = kNoPress;
    QListWidget::mouseReleaseEvent(event);
    if (pressed == kNoPress) return;
    const bool onItem = itemAt(event->position().toPoint()) != nullptr;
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
