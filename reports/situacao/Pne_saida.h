#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/situacao/Saida.h"

// "Emissão de Pneus em Reformador": the tyres at a retreader, of every company,
// by fire-number and retreader range. Created on demand.
class Tpne_saida : public reports::ParameterForm<reports::SaidaParameters>
{
    Q_OBJECT
public:
    explicit Tpne_saida(QWidget* owner = nullptr);

    reports::ParameterFields<reports::SaidaParameters> fields{this};
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    ui::MaskEdit* rec1;
    ui::MaskEdit* rec2;

    // A typed code takes the form of the mask: A-12 becomes A-0012.
    void rec1Exit(QObject* Sender);
    void rec2Exit(QObject* Sender);

protected:
    std::optional<reports::SaidaParameters> parameters() override;
    void runPageLayout(const reports::SaidaParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::SaidaParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_saida* pne_saida = nullptr;
