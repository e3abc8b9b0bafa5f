#pragma once

#include "platform/report/Report.h"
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

    report::Report Relat;

private:
    void RelatBeforePrint(report::Report& r);
    bool detalhesBeforePrint(report::BandEvent& event);
    bool QRBand2BeforePrint(report::BandEvent& event);

    db::Database& m_db;
    reports::EstRefParameters m_parameters;
    data::LifeLoader::RowsByTyre m_retreads;
    reports::EstRefLifeTotals m_totals;
};
