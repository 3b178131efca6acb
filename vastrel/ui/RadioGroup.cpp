/*
 * Keeps a button group and a grid in step with buttons_, where each button's group id is its
 * index. index_ mirrors the checked button, and Picked raises OnClick only when a click changes
 * it. SetItems and SetColumns both end in Arrange.
 */
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(4, 2, 4, 2);
    grid_->setHorizontalSpacing(2);
    grid_->setVerticalSpacing(0);
    // idClicked comes only from clicks, not from setChecked, so SetItemIndex called in code raises
    // nothing.
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Picked);
}

void TRadioGroup::SetItems(const QStringList& items) {
    // Unchecks the old buttons and resets index_ before those buttons are deleted.
    SetItemIndex(-1);
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        buttons_.push_back(button);
    }
    Arrange();
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_)
        items << button->text();
    return items;
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= buttons_.size()) {
        // An exclusive group cannot uncheck its checked button.
        group_->setExclusive(false);
        for (QRadioButton* button : buttons_)
            button->setChecked(false);
        group_->setExclusive(true);
        index_ = -1;
        return;
    }
    buttons_[index]->setChecked(true);
    index_ = index;
}

void TRadioGroup::Arrange() {
    for (QRadioButton* button : buttons_)
        grid_->removeWidget(button);
    // Ceiling division. For example, 7 items in 3 columns give 3 rows: item i goes to row i%3,
    // column i/3, so item 6 lands at row 0, column 2. With no items the loop never divides by zero
    // rows.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < buttons_.size(); ++i)
        grid_->addWidget(buttons_[i], i % rows, i / rows);
}

void TRadioGroup::Picked(int id) {
    if (id == index_) return;
    index_ = id;
    emit OnClick();
}

} // namespace ui
