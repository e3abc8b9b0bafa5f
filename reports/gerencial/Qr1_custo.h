#pragma once

#include "platform/bands/Report.h"
#include "reports/gerencial/Gerencial.h"

// "Custo de Pneus Por Veículo": the headings of a cost per vehicle, with no
// figures yet. One empty line per group of the month's returns (brand, size
// and the rubber type applied), under the column headings, and a summary of
// captions. A4 portrait.
class Tqr1_custo
{
public:
    Tqr1_custo(db::Database& db, const reports::GerencialParameters& parameters);
    Tqr1_custo(const Tqr1_custo&) = delete;
    Tqr1_custo& operator=(const Tqr1_custo&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& relat);

    db::Database& m_db;
    reports::GerencialParameters m_parameters;
};
