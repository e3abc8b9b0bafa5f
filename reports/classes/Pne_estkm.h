#pragma once

#include "reports/classes/Estkm.h"
#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// "Emissão de Média de Km de Pneus": the average kilometres per life of each
// brand, size, model or rubber type of the current company. Created on demand.
class Tpne_estkm : public reports::ParameterForm<reports::EstkmParameters>
{
    Q_OBJECT
public:
    explicit Tpne_estkm(QWidget* owner = nullptr);

    reports::ParameterFields<reports::EstkmParameters> fields{this};
    QGroupBox* classificacao;     // " Classificação "
    QRadioButton* o1;             // "Marca"
    QRadioButton* o2;             // "Medida"
    QRadioButton* o3;             // "Modelo"
    QRadioButton* o4;             // "Tipo/Desenho"
    reports::TyreFilters filters; // c1 to c5, cond2, s1, s2, v1, v2, p_ini ... ti2
    QCheckBox* vida;

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::EstkmParameters> parameters() override;
    void runPageLayout(const reports::EstkmParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::EstkmParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_estkm* pne_estkm = nullptr;
