#pragma once

#include "platform/bands/Report.h"
#include "reports/localizacao/Localizacao.h"

// The page layout of format 2: one row per mounted tyre with its brand, model,
// size, fitting date and kilometres; a vehicle's code and chassis on its first
// row, under a line that separates it from the one before. A4 portrait; lives
// for one preview or print.
class Tqr_pos2
{
public:
    Tqr_pos2(db::Database& db, const reports::LocalizacaoParameters& parameters);

    bands::Report Relat;
};
