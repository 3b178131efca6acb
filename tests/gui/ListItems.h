#pragma once
// The texts of a list's items, top to bottom.
#include <QListWidget>
#include <QStringList>

inline QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
