#pragma once

#include "platform/bands/Page.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

// The report fonts and their measures, in one place for the layout and the
// painter, so a text lands where the layout put it on every device.
namespace bands {

// The family of every report text; the install step brings it.
inline const QString fontFamily = QStringLiteral("DejaVu Sans");

// The font of a FontStyle at `pointScale` times its point size. Hinting is off:
// it would bend glyph widths to the device's pixels, and a right-aligned column
// would not line up the same on screen and on paper.
QFont reportFont(const FontStyle& style, double pointScale = 1.0);

// A text as the painter draws it, measured in page units (tenths of a
// millimetre): the height of one line of the font and the advance of a text,
// to the last of the shaper's units. Needs the application's font database
// (a QGuiApplication).
double lineHeight(const FontStyle& style);
double textWidth(const FontStyle& style, QStringView text);
// One line's height rounded up to whole page units, the step of the layout.
int lineStep(const FontStyle& style);

// How many characters of the text, from its start, are at most `width` wide.
qsizetype fittingLength(const FontStyle& style, double width, QStringView text);
// The text as a box `width` wide shows it: whole when it fits, otherwise cut
// where it stops fitting and ended by "…", so the reader sees it goes on.
QString fitText(const FontStyle& style, double width, const QString& text);
// How fitText cuts a text: the characters kept of it and whether the mark
// follows them (the text fits whole when they are all of it, without mark).
struct Cut
{
    qsizetype kept = 0;
    bool mark = false;
};
Cut fitCut(const FontStyle& style, double width, QStringView text);
// The mark that shows a text was cut.
QChar cutMarkChar();

// The text broken into lines no wider than width (tenths of a millimetre):
// at blanks where it can, inside a word longer than the width, and at every
// line break of the text.
QStringList wrapText(const FontStyle& style, int width, const QString& text);

} // namespace bands
