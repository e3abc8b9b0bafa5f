#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/situacao/UltimaTroca.h"

// "Última Troca de Pneus": each tyre of the current company with its last
// swap, by the tyre filters. Created on demand.
class Tpne_pneus2 : public reports::ParameterForm<reports::UltimaTrocaParameters>
{
    Q_OBJECT
public:
    explicit Tpne_pneus2(QWidget* owner = nullptr);

    reports::ParameterFields<reports::UltimaTrocaParameters> fields{this};
    reports::TyreFilters filters; // c1 to c5, cond2, s1, s2, v1, v2, p_ini ... ti2

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::UltimaTrocaParameters> parameters() override;
    void runPageLayout(const reports::UltimaTrocaParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::UltimaTrocaParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_pneus2* pne_pneus2 = nullptr;
