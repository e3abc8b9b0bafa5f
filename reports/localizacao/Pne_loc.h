#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/localizacao/Localizacao.h"

class QGroupBox;
class QRadioButton;

// "Emissão da Localização de Pneus por Carro": the tyres mounted on the
// vehicles, one row per vehicle checked against its model's tyre count
// (format 1) or one row per tyre (format 2). Created on demand.
class Tpne_loc : public reports::ParameterForm<reports::LocalizacaoParameters>
{
    Q_OBJECT
public:
    explicit Tpne_loc(QWidget* owner = nullptr);

    reports::ParameterFields<reports::LocalizacaoParameters> fields{this};
    ui::MaskEdit* c_ini;  // "Carro Inicial:"
    ui::MaskEdit* c_fin;  // "Carro Final:"
    QRadioButton* lay1;   // "Formato um (1)"
    QRadioButton* lay2;   // "Formato dois (2)"
    QGroupBox* condicao;  // " Condição do Veículo "
    QRadioButton* tipo_a; // "Ativo"
    QRadioButton* tipo_v; // "Vendido"
    QRadioButton* tipo_s; // "Sucata"
    QRadioButton* tipo_t; // "Todos"
    QGroupBox* apres;     // " Apresentar no Relatório ", format 2 only
    QRadioButton* km1;    // "Km Total"
    QRadioButton* km2;    // "Vida Atual"

    // Both range edits: the code without blanks, at most eight characters.
    void c_iniExit(QObject* Sender);
    // Both format buttons: apres is shown while format 2 is chosen.
    void lay1Click();

protected:
    std::optional<reports::LocalizacaoParameters> parameters() override;
    void runPageLayout(const reports::LocalizacaoParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::LocalizacaoParameters& parameters,
                 const reports::RunOptions& options) override;
};

inline Tpne_loc* pne_loc = nullptr;
