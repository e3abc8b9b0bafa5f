#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/gerencial/Gerencial.h"

class QRadioButton;

// "Relatórios Gerenciais": the monthly management reports of the current
// company, page layouts only. The run buttons wait for a valid month in
// `per`. Created on demand.
class Tpne_gerencial : public reports::ParameterForm<reports::GerencialParameters>
{
    Q_OBJECT
public:
    explicit Tpne_gerencial(QWidget* owner = nullptr);

    reports::ParameterFields<reports::GerencialParameters> fields{this};
    ui::MaskEdit* per; // "99/9999", the month
    QRadioButton* r1;  // "Média de Alisamento (Pneus Novos)"
    QRadioButton* r2;  // "Comparativo por Tipo de Banda de Rodagem"
    QRadioButton* r3;  // "Comparativo de Pneus Recauchutados por Marca e Medida"
    QRadioButton* r4;  // "Custo de Pneus Por Veículo"
    // Reports the form names but does not have: always disabled.
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;

    // Checks the month typed and enables the run buttons while it is valid.
    void perExit(QObject* Sender);

protected:
    std::optional<reports::GerencialParameters> parameters() override;
    void runPageLayout(const reports::GerencialParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::GerencialParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_gerencial* pne_gerencial = nullptr;
