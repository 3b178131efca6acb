#pragma once
// Names read from files are bytes: they pass through the widgets as Latin-1 so every byte round-trips.
// File names are different: the core holds a path as the bytes the system knows it by, a widget shows and
// takes it as the name those bytes spell (UTF-8 on Linux, whatever the locale).
#include <QFile>
#include <QString>

#include <string>

namespace ui {

inline QString ToQ(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string FromQ(const QString& text) {
    return text.toLatin1().toStdString();
}

inline QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
inline std::string FromQPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace ui

namespace ui {

// The decimal separator of the user's locale (QLocale's default), "." when it is not a single Latin-1
// character.
char DecimalSeparator();

} // namespace ui
