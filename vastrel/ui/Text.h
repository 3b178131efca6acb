#pragma once
// Names read from files are bytes: they pass through the widgets as Latin-1 so every byte round-trips.
#include <QString>

#include <string>

namespace ui {

inline QString ToQ(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string FromQ(const QString& text) { return text.toLatin1().toStdString(); }

} // namespace ui
