#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// Windows-1252, the single-byte code page of the work files: one byte per
// character, so every width counted in characters holds in the file. A
// character the code page lacks becomes "?" (one byte, even outside the BMP).
QByteArray toWindows1252(QStringView text);
// The same bytes appended to out, for writers that reuse one buffer.
void appendWindows1252(QByteArray& out, QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// The characters a text takes in a work file, counted as toWindows1252 writes
// them: after composition, one per character ("e" + combining acute is one,
// an emoji is one).
qsizetype fileWidth(QStringView text);
// The text composed and made exactly width such characters long: blank-filled
// or cut on the right (empty for width <= 0).
QString fitToWidth(QStringView text, int width);
// The same appended to out, for lines built field by field.
void appendFitted(QString& out, QStringView text, int width);
// The text without its blanks, zeros filled on the left up to width such
// characters; never cut.
QString zeroFilled(QStringView text, int width);

} // namespace text
