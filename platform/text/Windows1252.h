#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// Windows-1252, the single-byte code page of the work files: one byte per
// character, so every width counted in characters holds in the file. A
// character the code page lacks becomes "?" (one byte, even outside the BMP).
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

} // namespace text
