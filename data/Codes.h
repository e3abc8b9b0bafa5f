#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The captions of the one-letter codes the forms show in words.

// A tyre's condition (PNEPNEU.P_CO "0" to "4"), as the condition choices
// name it: "Estoque", "Carro", "Reformador", "Sucata", "Vendido".
QStringList conditionCaptions();
// The caption of a condition code; empty for a code outside the list.
QString conditionCaption(const QString& code);
// The condition as the tyre panel of the monthly corrections describes it
// ("Carro (Rodando)", "Em reforma", ...); empty for a code outside the list.
QString conditionDescription(const QString& code);
// The condition as the lives query states it ("Em estoque", "Rodando", ...);
// empty for a code outside the list.
QString conditionState(const QString& code);
// The condition's letter in the listings: "E", "C", "R", "S", "V"; empty for a
// code outside the list.
QString conditionLetter(const QString& code);

// Where a swap reason sends the removed tyre (PNETROCA.T_DT "0" to "4").
QStringList destinationCaptions();
// The caption of a destination code; empty for a code outside the list.
QString destinationCaption(const QString& code);

// A tyre model's structure (PNEMODEL.MO_EST): "D" is diagonal, anything else radial.
QString structureCaption(const QString& code);
// The structure choices of the model register: diagonal, then radial.
QStringList structureCaptions();

} // namespace data
