#pragma once

#include "platform/bands/Report.h"
#include "reports/resumo/Resumo.h"

// The page layout of the summary of the register: one line per entry that has
// tyres, with its counts by condition, the total and the new tyres, then the
// totals. Lives for one preview or print.
class Tqr_resumo
{
public:
    Tqr_resumo(db::Database& db, const reports::ResumoParameters& parameters);

    bands::Report Relat;

private:
    bool detalhesBeforePrint(bands::BandEvent& event);
    bool QRBand2BeforePrint(bands::BandEvent& event);

    reports::ResumoClassification m_classification;
    std::array<qint64, 5> m_totals{};
    qint64 m_newTotal = 0;
};
