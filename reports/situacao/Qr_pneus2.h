#pragma once

#include "platform/bands/Report.h"
#include "reports/situacao/UltimaTroca.h"

// The page layout of the last swap per tyre: one line per tyre that passes
// the row tests of the filters, with its last swap beside it.
class Tqr_pneus2
{
public:
    Tqr_pneus2(db::Database& db, const reports::UltimaTrocaParameters& parameters);
    Tqr_pneus2(const Tqr_pneus2&) = delete;
    Tqr_pneus2& operator=(const Tqr_pneus2&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::UltimaTrocaParameters m_parameters;
};
