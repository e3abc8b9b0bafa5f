#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/ficha/Historico.h"

// "Emissão do Cadastro de Pneus": the history sheet of each tyre of the
// current company in a fire-number range. Always a page layout: the output
// mode plays no part. Created on demand.
class Tpne_historico : public reports::ParameterForm<reports::HistoricoParameters>
{
    Q_OBJECT
public:
    explicit Tpne_historico(QWidget* owner = nullptr);

    reports::ParameterFields<reports::HistoricoParameters> fields{this};
    TTextEdit* p_ini;
    TTextEdit* p_fin;

protected:
    std::optional<reports::HistoricoParameters> parameters() override;
    void runPageLayout(const reports::HistoricoParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::HistoricoParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_historico* pne_historico = nullptr;
