#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/resumo/Resumo.h"

class QGroupBox;
class QRadioButton;

// "Emissão do Resumo do Cadastro": the tyres of the whole register counted by
// one classification and condition. Created on demand.
class Tpne_resumo : public reports::ParameterForm<reports::ResumoParameters>
{
    Q_OBJECT
public:
    explicit Tpne_resumo(QWidget* owner = nullptr);

    reports::ParameterFields<reports::ResumoParameters> fields{this};
    QGroupBox* classificacao; // " Classificação "
    QRadioButton* cond1;      // "Marca"
    QRadioButton* cond2;      // "Medida"
    QRadioButton* cond3;      // "Modelo"
    QRadioButton* cond4;      // "Tipo/Desenho"
    QRadioButton* cond5;      // "Recapadora (fidelidade)"

protected:
    std::optional<reports::ResumoParameters> parameters() override;
    void runPageLayout(const reports::ResumoParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::ResumoParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_resumo* pne_resumo = nullptr;
