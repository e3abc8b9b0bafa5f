#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/custo/Custo.h"

class QCheckBox;

// "Demonstrativo de Custo de Pneus": cost and kilometres of the first three
// lives of each tyre of the current company. It has the page layout only:
// whatever tipo_imp shows, the run previews or prints the layout. Created on
// demand.
class Tpne_estatistica2 : public reports::ParameterForm<reports::CustoParameters>
{
    Q_OBJECT
public:
    explicit Tpne_estatistica2(QWidget* owner = nullptr);

    reports::ParameterFields<reports::CustoParameters> fields{this};
    reports::TyreFilters filters; // c1 to c5, s1, s2, v1, v2, p_ini ... mo2; no sub-conditions
    QCheckBox* vida;              // "Considera Vida em Aberto"

protected:
    std::optional<reports::CustoParameters> parameters() override;
    void runPageLayout(const reports::CustoParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::CustoParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_estatistica2* pne_estatistica2 = nullptr;
