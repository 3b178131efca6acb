#pragma once
// Names read from files are bytes: they pass through the widgets as Latin-1 so every byte round-trips.
#include <QString>

#include <string>

namespace ui {

inline QString ToQ(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string FromQ(const QString& text) {
    return text.toLatin1().toStdString();
}

} // namespace ui

namespace ui {

// The decimal separator of the user's locale (QLocale's default), "." when it is not a single Latin-1
// character.
char DecimalSeparator();

} // namespace ui
