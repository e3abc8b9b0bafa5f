#pragma once

#include "platform/report/Page.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace report {

// Every report text is in this sans family (installed with the program).
inline constexpr const char* fontFamily = "DejaVu Sans";

// The font of a FontSpec, sized so that one pixel is a hundredth of a
// millimetre: measuring with it gives page units times ten.
QFont measuringFont(const FontSpec& spec);

// The height of one line of the font, in tenths of a millimetre.
int lineHeight(const FontSpec& spec);

// The text broken into lines no wider than width (tenths of a millimetre):
// at blanks where it can, inside a word longer than the width, and at every
// line break of the text.
QStringList wrapText(const FontSpec& spec, int width, const QString& text);

} // namespace report
