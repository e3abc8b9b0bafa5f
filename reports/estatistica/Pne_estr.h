#pragma once

#include "reports/estatistica/EstatisticaForm.h"

class QCheckBox;
class QGroupBox;

// "Emissão da Estatística de Reformas": every retread of the selected tyres
// in a period; the text mode sums them up by retreader and by brand. Created
// on demand.
class Tpne_estr : public reports::EstatisticaForm
{
    Q_OBJECT
public:
    explicit Tpne_estr(QWidget* owner = nullptr);

    QGroupBox* resumo; // " Resumo "
    QCheckBox* res1;   // "Por Reformador"
    QCheckBox* res2;   // "Por Marca"

protected:
    void runPageLayout(const reports::EstatisticaParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::EstatisticaParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_estr* pne_estr = nullptr;
