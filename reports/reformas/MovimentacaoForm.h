#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/reformas/Movimentacao.h"

class QCheckBox;
class QGroupBox;
class TDataEdit;
class TTextEdit;

namespace controls {
class RadioGroup;
}
namespace ui {
class MaskEdit;
}

namespace reports {

// The one form of the retread and repair movement reports: the order, the
// period, the retreader and fire-number ranges, the tyre filters with their
// five sub-conditions, the summary-only and open-life boxes. Text only.
class MovimentacaoForm : public ParameterForm<MovimentacaoParameters>
{
    Q_OBJECT
public:
    ParameterFields<MovimentacaoParameters> fields{this};
    controls::RadioGroup* cond; // " Ordem de Emissão "
    TDataEdit* datai;
    TDataEdit* dataf;
    ui::MaskEdit* r_ini; // mascara_fornecedor
    ui::MaskEdit* r_fin;
    TTextEdit* p1;
    TTextEdit* p2;
    TyreFilters filters; // c1 to c5, s1, s2, sc1 to sc5, ma1 ... ti2
    TDataEdit* vv1;      // the sale period beside "Vendido"
    TDataEdit* vv2;
    QGroupBox* GroupBox8;
    QCheckBox* summaryOnly; // "Somente Resumo"
    QCheckBox* vida;

    // "Data" empties and disables the retreader range, "Reformador" opens
    // it, "Pneus" leaves it as it is.
    void condClick();
    // A typed code takes the form of mascara_fornecedor.
    void r_iniExit(QObject* Sender);

protected:
    struct Names
    {
        const char* variable;
        const char* caption;
        const char* summaryOnly; // the name of the "Somente Resumo" box
    };
    MovimentacaoForm(QWidget* owner, const Names& names);

    // A click on the frame around the summary-only and open-life boxes.
    virtual void GroupBox8Click() {}
    void activate() override;
    std::optional<MovimentacaoParameters> parameters() final;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The run's label starts at page 0, then the report writes its work file.
    void runWorkFile(int number, int width, const RunOptions& options,
                     void (*write)(TextReport&, db::Database&, const MovimentacaoParameters&),
                     const MovimentacaoParameters& parameters);
};

} // namespace reports
