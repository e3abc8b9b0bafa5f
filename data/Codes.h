#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The captions of the one-letter codes the forms show in words.

// Where a swap reason sends the removed tyre (PNETROCA.T_DT "0" to "4").
QStringList destinationCaptions();
// The caption of a destination code; empty for a code outside the list.
QString destinationCaption(const QString& code);

// A tyre model's structure (PNEMODEL.MO_EST): "D" is diagonal, anything else radial.
QString structureCaption(const QString& code);

} // namespace data
