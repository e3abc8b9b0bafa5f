#pragma once

#include "platform/report/Report.h"
#include "reports/localizacao/Localizacao.h"

// The page layout of format 1: one framed row per vehicle with its chassis,
// the fire numbers under twelve position columns and the check of its tyre
// count. A4 landscape; lives for one preview or print.
class Tqr_pos1
{
public:
    Tqr_pos1(db::Database& db, const reports::LocalizacaoParameters& parameters);

    report::Report Relat;
};
