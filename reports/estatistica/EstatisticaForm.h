#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/estatistica/Estatistica.h"

class QCheckBox;

namespace reports {

// The parameter form both statistics of the returns share: the period of the
// return dates, the tyre filters and "Considera Vida em Aberto".
class EstatisticaForm : public ParameterForm<EstatisticaParameters>
{
    Q_OBJECT
public:
    EstatisticaForm(QWidget* owner, const Design& design);

    ParameterFields<EstatisticaParameters> fields{this};
    TDataEdit* datai;
    TDataEdit* dataf;
    TyreFilters filters; // c1 to c5, cond2, s1, s2, v1, v2, p_ini ... ti2
    QCheckBox* vida;

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<EstatisticaParameters> parameters() override;
};

} // namespace reports
