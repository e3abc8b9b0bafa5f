#pragma once

#include "platform/bands/Report.h"
#include "reports/classes/Estkm.h"

// The page layout of the average kilometres per life: two lines per class
// row with a counted life, and the averages over every selected tyre.
class Tqr_estkm
{
public:
    Tqr_estkm(db::Database& db, const reports::EstkmParameters& parameters);
    Tqr_estkm(const Tqr_estkm&) = delete;
    Tqr_estkm& operator=(const Tqr_estkm&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::EstkmParameters m_parameters;
    reports::EstkmPage m_page;
};
