#pragma once

#include "reports/reformas/MovimentacaoForm.h"

// "Emissão da Movimentação de Consertos": the repairs of the current company
// in a period, with the summary per repairer. Created on demand.
class Tpne_movc : public reports::MovimentacaoForm
{
    Q_OBJECT
public:
    explicit Tpne_movc(QWidget* owner = nullptr);

    QCheckBox* somente_resumo;

protected:
    void runText(const reports::MovimentacaoParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_movc* pne_movc = nullptr;
