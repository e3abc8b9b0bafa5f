#pragma once

#include "platform/bands/Report.h"
#include "reports/trocas/Trocas.h"

// The summary of the removals per reason, on pages of its own after the
// detail: count, kilometre sums and their averages, and their totals.
class Tqr_movt_2
{
public:
    Tqr_movt_2(db::Database& db, const reports::TrocaParameters& parameters);
    Tqr_movt_2(const Tqr_movt_2&) = delete;
    Tqr_movt_2& operator=(const Tqr_movt_2&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::TrocaParameters m_parameters;
    qint64 m_count = 0;
    db::Fixed m_totalKm;
    db::Fixed m_lifeKm;
    db::Fixed m_swapKm;
};
