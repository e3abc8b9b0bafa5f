#pragma once

#include "platform/report/Report.h"
#include "reports/emparelhamento/Emparelhamento.h"

#include <vector>

// The page layout of the tread-depth pairing: the rows one rebuild of the work
// table wrote, a group header on each change of finished lives and class, one
// line per tyre and a closing rule. A4 portrait.
class Tqr_emparelhamento
{
public:
    Tqr_emparelhamento(std::vector<reports::EmparelhamentoRow> rows, reports::Classificacao classificacao);
    Tqr_emparelhamento(const Tqr_emparelhamento&) = delete;
    Tqr_emparelhamento& operator=(const Tqr_emparelhamento&) = delete;

    report::Report Relat;

private:
    bool QRGroup1BeforePrint(report::BandEvent& event);
    bool detalhesBeforePrint(report::BandEvent& event);
    const reports::EmparelhamentoRow& rowOf(const report::Row& row) const;

    std::vector<reports::EmparelhamentoRow> m_rows;
    reports::Classificacao m_classificacao;
};
