#pragma once

#include "platform/bands/Report.h"
#include "reports/movimento/MedidasSulcos.h"

// The page layout of the tread-depth readings: one line per reading, in the
// order chosen, with no totals. Lives for one preview or print.
class Tqr_movs
{
public:
    Tqr_movs(db::Database& db, const reports::SulcosParameters& parameters);
    Tqr_movs(const Tqr_movs&) = delete;
    Tqr_movs& operator=(const Tqr_movs&) = delete;

    bands::Report Relat;
};
