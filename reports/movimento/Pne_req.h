#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/movimento/Requisicoes.h"

class QGroupBox;

// "Relatório de Requisições de Pneus ao Estoque": the requisitions of the
// current company in a period, as a page layout or work file 177. Created
// on demand.
class Tpne_req : public reports::ParameterForm<reports::RequisicoesParameters>
{
    Q_OBJECT
public:
    explicit Tpne_req(QWidget* owner = nullptr);

    reports::ParameterFields<reports::RequisicoesParameters> fields{this};
    QGroupBox* filtro;  // " Filtro "
    TDataEdit* dat1;    // "Data Inicial:"
    TDataEdit* dat2;    // "Data Final:"
    TTextEdit* pne1;    // "Pneu Inicial:"
    TTextEdit* pne2;    // "Pneu Final:"
    ui::MaskEdit* car1; // "Veículo Inicial:"
    ui::MaskEdit* car2; // "Veículo Final:"

    // Both dates are required: the run buttons are enabled only while both
    // are filled.
    void dat1Exit(QObject* Sender);

    // The parameters as the fields hold them now; none when a date field
    // refused its text.
    std::optional<reports::RequisicoesParameters> parameters() override;

protected:
    void runPageLayout(const reports::RequisicoesParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::RequisicoesParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_req* pne_req = nullptr;
