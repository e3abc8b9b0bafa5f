#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/pneus/PneusListing.h"

class QCheckBox;

// "Emissão do Cadastro de Pneus": the tyres of the current company with where
// each one is, its kilometres and counters, and the totals per condition and
// per stock sub-condition. Created on demand.
class Tpne_pneus : public reports::ParameterForm<reports::PneusParameters>
{
    Q_OBJECT
public:
    explicit Tpne_pneus(QWidget* owner = nullptr);

    reports::ParameterFields<reports::PneusParameters> fields{this};
    reports::TyreFilters filters;
    QCheckBox* laudo; // "Laudo": a second line per tyre while c4 is checked

    // cond2 follows c1 (also on clicks of c2 and c3).
    void c1Click();
    // The periods follow c4 and c5; laudo follows c4.
    void c4Click(QObject* Sender);

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::PneusParameters> parameters() override;
    void runPageLayout(const reports::PneusParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::PneusParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_pneus* pne_pneus = nullptr;
