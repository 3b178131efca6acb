/*
 * Reduces the locale's decimal point to a single byte, using "." for anything else.
 */
#include "ui/Text.h"

#include <QLocale>

namespace ui {

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() != 1 || point[0].unicode() > 0xFF) return '.';
    return static_cast<char>(point[0].unicode());
}

} // namespace ui
