#pragma once

#include "reports/analise/Analise.h"
#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"

// "Análise das Vidas de Pneu": a sheet per selected tyre of the current
// company with its register data, swaps, lives, repairs and costs. The page
// layout is the resident qr_analise, which this form only asks to preview or
// print; the text mode writes work file 034. Created on demand.
class Tpne_vidas : public reports::ParameterForm<reports::AnaliseParameters>
{
    Q_OBJECT
public:
    explicit Tpne_vidas(QWidget* owner = nullptr);

    reports::ParameterFields<reports::AnaliseParameters> fields{this};
    reports::TyreFilters filters;

    // cond2 follows c1 (also on clicks of c2 and c3).
    void c1Click();

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::AnaliseParameters> parameters() override;
    void runPageLayout(const reports::AnaliseParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::AnaliseParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_vidas* pne_vidas = nullptr;
