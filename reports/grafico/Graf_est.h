#pragma once

#include "platform/ui/Form.h"
#include "reports/grafico/GraficoRows.h"

class QFileDialog;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TTextEdit;

namespace controls {
class RadioGroup;
}
namespace ui {
class MaskEdit;
}

// "Gráficos Estatísticos": the average kilometres the company's tyres ran up
// to their first, second or third return from the retreader, by brand or by
// retreader, written to the user's chart file and shown in the chart viewer;
// or a chart file written before, shown again.
class TT_graf_Est : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_graf_Est(QWidget* owner = nullptr);

    QGroupBox* selecao;
    QRadioButton* inf1;          // "Estatística por Marca/Tipo"
    QRadioButton* inf2;          // "Estatística por Recapador"
    controls::RadioGroup* cond; // items 0 to 4: P_CO "0" to "4"; 5 "Todos"
    QGroupBox* vida;
    QRadioButton* vida0; // the new tyre has no return to chart: never chosen
    QRadioButton* vida1;
    QRadioButton* vida2;
    QRadioButton* vida3;
    QGroupBox* filtro;
    TTextEdit* m1;
    TTextEdit* m2;
    TTextEdit* t1;
    TTextEdit* t2;
    ui::MaskEdit* r1; // mascara_fornecedor
    ui::MaskEdit* r2;
    QPushButton* Montar;
    QPushButton* Carregar;
    QPushButton* Sair;
    QFileDialog* arquivo; // picks a chart file written before

    static constexpr int anyCondition = 5; // "Todos"

    void m1Exit(QObject* Sender);
    void t1Exit(QObject* Sender);
    void r1Exit(QObject* Sender);
    void MontarClick();
    void CarregarClick();
    void SairClick();

    // The choices as they stand.
    reports::GraficoParameters parameters() const;

protected:
    void FormActivate() override;
};

inline TT_graf_Est* T_graf_Est = nullptr;
