#pragma once

#include "platform/bands/Report.h"
#include "reports/trocas/Trocas.h"

#include <vector>

// The detail of the swap movement report: one line per movement in the order
// chosen, and the counts of the fitted and removed rows printed.
class Tqr_movt_1
{
public:
    Tqr_movt_1(db::Database& db, const reports::TrocaParameters& parameters);
    Tqr_movt_1(const Tqr_movt_1&) = delete;
    Tqr_movt_1& operator=(const Tqr_movt_1&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::TrocaParameters m_parameters;
    int m_fitted = 0;
    int m_removed = 0;
    // Found on the first row of a run: the movement's column and the places
    // of the detail's elements that print on removals only.
    int m_movement = -1;
    std::vector<size_t> m_removalElements;
};
