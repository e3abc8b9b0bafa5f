#pragma once

#include "platform/bands/Report.h"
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

    bands::Report Relat;

private:
    bool QRGroup1BeforePrint(bands::BandEvent& event);
    bool detalhesBeforePrint(bands::BandEvent& event);
    const reports::EmparelhamentoRow& rowOf(const bands::Row& row) const;

    std::vector<reports::EmparelhamentoRow> m_rows;
    reports::Classificacao m_classificacao;
};
