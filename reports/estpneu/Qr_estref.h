#pragma once

#include "platform/bands/Report.h"
#include "reports/estpneu/EstRef.h"

// The page layout of the retread statistics per tyre, landscape: each tyre
// that passes the row tests with the kilometres of its six lives and the
// retreader that started each retreaded life, and the average per life.
class Tqr_estref
{
public:
    Tqr_estref(db::Database& db, const reports::EstRefParameters& parameters);
    Tqr_estref(const Tqr_estref&) = delete;
    Tqr_estref& operator=(const Tqr_estref&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& r);
    bool detalhesBeforePrint(bands::BandEvent& event);
    bool QRBand2BeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    reports::EstRefParameters m_parameters;
    data::LifeLoader::RowsByTyre m_retreads;
    reports::EstRefLifeTotals m_totals;
};
