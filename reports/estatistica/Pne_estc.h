#pragma once

#include "reports/estatistica/EstatisticaForm.h"

// "Emissão da Estatística de Consertos": every repair of the selected tyres
// in a period. Created on demand.
class Tpne_estc : public reports::EstatisticaForm
{
    Q_OBJECT
public:
    explicit Tpne_estc(QWidget* owner = nullptr);

protected:
    void runPageLayout(const reports::EstatisticaParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::EstatisticaParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_estc* pne_estc = nullptr;
