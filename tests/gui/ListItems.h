#pragma once
// The texts of a list's items, and the user's mouse on a list.
#include <QApplication>
#include <QListWidget>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

inline QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Brings w on screen as the user sees it: every tab page on the way made current, its window shown and
// active, so that a click gives it the focus.
inline void Reveal(QWidget* w) {
    for (QWidget* page = w; page != nullptr; page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(page);
    w->window()->show();
    QApplication::processEvents();
    QApplication::setActiveWindow(w->window());
}

// The user's left click on the item in row: a press and a release on the list, as the mouse gives them.
inline void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Reveal(list);
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

// The list takes the focus by Tab, as after a model load: Qt makes item 0 current without selecting it.
inline void TabInto(QListWidget* list) {
    Reveal(list);
    list->setFocus(Qt::TabFocusReason);
}
