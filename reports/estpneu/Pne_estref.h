#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/estpneu/EstRef.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

// "Estatística de Reformas por Pneus": the kilometres of each life of each
// tyre of the current company, with the retreaders, and the average per
// life. Created on demand.
class Tpne_estref : public reports::ParameterForm<reports::EstRefParameters>
{
    Q_OBJECT
public:
    explicit Tpne_estref(QWidget* owner = nullptr);

    reports::ParameterFields<reports::EstRefParameters> fields{this};
    reports::TyreFilters filters; // c1 to c5, cond2, s1, s2, v1, v2, ma1 ... ti2
    QCheckBox* gara;              // "Garantia": the retreads under warranty only
    QCheckBox* sem;               // "Sem Garantia": those without warranty only
    QCheckBox* todos;             // "Todos": every accepted retread
    QCheckBox* vida;              // "Considera Vida em Aberto"
    QGroupBox* ordem_grupo;       // " Ordem "
    QComboBox* ordem;

    // gara, sem and todos are one choice: checking one unchecks the others;
    // none checked selects the normal retreads.
    void garaClick(QCheckBox* Sender);

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::EstRefParameters> parameters() override;
    void runPageLayout(const reports::EstRefParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::EstRefParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_estref* pne_estref = nullptr;
