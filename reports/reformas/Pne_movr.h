#pragma once

#include "reports/reformas/MovimentacaoForm.h"

// "Emissão da Movimentação de Reformas": the accepted retreads of the current
// company in a period, with the summaries per retreader, brand and rubber
// type checked in " Resumo ". Created on demand.
class Tpne_movr : public reports::MovimentacaoForm
{
    Q_OBJECT
public:
    explicit Tpne_movr(QWidget* owner = nullptr);

    QCheckBox* res1; // "Por Reformador"
    QCheckBox* res2; // "Por Marca"
    QCheckBox* res3; // "Por Tipo/Borracha"
    QCheckBox* resumo;

protected:
    // A click on the frame closes the form, as "&Cancelar" does.
    void GroupBox8Click() override;
    void runText(const reports::MovimentacaoParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_movr* pne_movr = nullptr;
