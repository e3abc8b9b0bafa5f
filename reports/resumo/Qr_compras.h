#pragma once

#include "platform/db/Fixed.h"
#include "platform/report/Report.h"
#include "reports/resumo/Compras.h"

// The page layout of the purchases: the tyres bought in the period by date,
// then their number and total value. Lives for one preview or print.
class Tqr_compras
{
public:
    Tqr_compras(db::Database& db, const reports::PurchaseParameters& parameters);

    report::Report Relat;

private:
    bool detalhesBeforePrint(report::BandEvent& event);
    bool QRBand2BeforePrint(report::BandEvent& event);

    qint64 m_count = 0;
    db::Fixed m_total;
};
