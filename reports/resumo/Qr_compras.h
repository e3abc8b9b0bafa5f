#pragma once

#include "platform/bands/Report.h"
#include "platform/db/Fixed.h"
#include "reports/resumo/Compras.h"

// The page layout of the purchases: the tyres bought in the period by date,
// then their number and total value. Lives for one preview or print.
class Tqr_compras
{
public:
    Tqr_compras(db::Database& db, const reports::ComprasParameters& parameters);

    bands::Report Relat;

private:
    bool detalhesBeforePrint(bands::BandEvent& event);
    bool QRBand2BeforePrint(bands::BandEvent& event);

    qint64 m_count = 0;
    db::Fixed m_total;
};
