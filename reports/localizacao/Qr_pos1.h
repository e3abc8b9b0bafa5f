#pragma once

#include "platform/bands/Report.h"
#include "reports/localizacao/Localizacao.h"

// The page layout of format 1: one framed row per vehicle with its chassis,
// the fire numbers under the position columns and the check of its tyre
// count. The columns are the positions its vehicles' tyres occupy, twelve to
// a band: a vehicle with tyres beyond the first twelve goes on in a band of
// its own under their codes. A4 landscape; lives for one preview or print.
class Tqr_pos1
{
public:
    Tqr_pos1(db::Database& db, const reports::LocalizacaoParameters& parameters);

    bands::Report Relat;
};
