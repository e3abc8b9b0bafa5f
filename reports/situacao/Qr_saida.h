#pragma once

#include "platform/bands/Report.h"
#include "reports/situacao/Saida.h"

// The page layout of the tyres at the retreader: one line per tyre in fire
// number order, the ranges tested per row, and the count of those printed.
class Tqr_saida
{
public:
    Tqr_saida(db::Database& db, const reports::SaidaParameters& parameters);
    Tqr_saida(const Tqr_saida&) = delete;
    Tqr_saida& operator=(const Tqr_saida&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::SaidaParameters m_parameters;
    int m_count = 0;
};
