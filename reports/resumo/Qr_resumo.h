#pragma once

#include "platform/report/Report.h"
#include "reports/resumo/Resumo.h"

// The page layout of the summary of the register: one line per entry that has
// tyres, with its counts by condition, the total and the new tyres, then the
// totals. Lives for one preview or print.
class Tqr_resumo
{
public:
    Tqr_resumo(db::Database& db, const reports::SummaryParameters& parameters);

    report::Report Relat;

private:
    bool detalhesBeforePrint(report::BandEvent& event);
    bool QRBand2BeforePrint(report::BandEvent& event);

    reports::SummaryClassification m_classification;
    std::array<qint64, 5> m_totals{};
    qint64 m_newTotal = 0;
};
