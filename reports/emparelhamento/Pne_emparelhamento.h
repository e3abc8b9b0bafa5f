#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/emparelhamento/Emparelhamento.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;

// "Emparelhamento Medida de Sulco": the mounted tyres by finished lives and
// class, each group by the average depth of the last reading, so that tyres
// that stand together can be paired. Each run refills the current company's
// rows of PNETEMPO, then previews or prints the page layout; the form has no
// company list and no text mode (tipo_imp is not read). Created on demand.
class Tpne_emparelhamento : public reports::ParameterForm<reports::EmparelhamentoParameters>
{
    Q_OBJECT
public:
    explicit Tpne_emparelhamento(QWidget* owner = nullptr);

    reports::ParameterFields<reports::EmparelhamentoParameters> fields{this};
    QGroupBox* classificacao; // " Classificação "
    QRadioButton* o1;         // "Marca"
    QRadioButton* o2;         // "Medida"
    QRadioButton* o3;         // "Modelo"
    QRadioButton* o4;         // "Tipo/Desenho"
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    QLabel* lm1;
    QLabel* lm2;
    TTextEdit* m1;
    TTextEdit* m2;
    QCheckBox* leitura; // "Somente Pneus com Registro de Leitura"
    QProgressBar* status;

    // The four radio buttons: the captions and lengths of m1 and m2.
    void o1Click();

protected:
    QWidget* firstField() const override;
    std::optional<reports::EmparelhamentoParameters> parameters() override;
    void runPageLayout(const reports::EmparelhamentoParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::EmparelhamentoParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_emparelhamento* pne_emparelhamento = nullptr;
