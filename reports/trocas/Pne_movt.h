#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/trocas/Trocas.h"

class QCheckBox;
class QRadioButton;
class Tqr_movt_1;
class Tqr_movt_2;

// "Emissão da Movimentação de Troca": the swap movements of the current
// company in a period, in one of four orders, with the summary of the
// removals per reason. Created on demand.
class Tpne_movt : public reports::ParameterForm<reports::TrocaParameters>
{
    Q_OBJECT
public:
    explicit Tpne_movt(QWidget* owner = nullptr);

    reports::ParameterFields<reports::TrocaParameters> fields{this};
    controls::RadioGroup* cond; // " Ordem de Emissão ": Data, Pneu, Carro, Motivo
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    ui::MaskEdit* c_ini;
    ui::MaskEdit* c_fin;
    TTextEdit* m_ini;
    TTextEdit* m_fin;
    TTextEdit* ma1;
    TTextEdit* ma2;
    TTextEdit* me1;
    TTextEdit* me2;
    TTextEdit* mo1;
    TTextEdit* mo2;
    TTextEdit* ti1;
    TTextEdit* ti2;
    QCheckBox* somente_resumo;
    QRadioButton* tipo1; // Colocados
    QRadioButton* tipo2; // Retirados
    QRadioButton* tipo3; // Ambos
    QCheckBox* guias;

    // Opens the range field of the order chosen; the others are emptied and closed.
    void condClick();
    // A vehicle bound is trimmed and kept to eight characters.
    void c_iniExit(QObject* Sender);

    // The reports of the composite, in the order they print: the detail
    // unless only the summary is asked for, then the summary.
    static std::vector<bands::Report*> qr_ComposicaoAddReports(Tqr_movt_1* qr_movt_1, Tqr_movt_2& qr_movt_2);

protected:
    void activate() override;
    QWidget* firstField() const override;
    bool FormCloseQuery() override;
    std::optional<reports::TrocaParameters> parameters() override;
    void runPageLayout(const reports::TrocaParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::TrocaParameters& parameters, const reports::RunOptions& options) override;

private:
    void setOrder(reports::TrocaOrder order);
};

inline Tpne_movt* pne_movt = nullptr;
