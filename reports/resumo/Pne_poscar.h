#pragma once

#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"
#include "reports/resumo/Poscar.h"

class QGroupBox;
class QRadioButton;

// "Emissão da Posição do Cadastro": the fire numbers of the register by
// condition, many to a line. Created on demand.
class Tpne_poscar : public reports::ParameterForm<reports::PoscarParameters>
{
    Q_OBJECT
public:
    explicit Tpne_poscar(QWidget* owner = nullptr);

    reports::ParameterFields<reports::PoscarParameters> fields{this};
    reports::TyreFilters filters; // c1 to c5, s1/s2, v1/v2, cond2 with sc1 to sc6, p_ini/p_fin
    QGroupBox* exibir;            // " Exibir ", page layout only
    QRadioButton* e1;             // "Km Total"
    QRadioButton* e2;             // "Rodagem"
    QRadioButton* e3;             // "Veículo e Posição"

    // exibir is shown while the page layout is chosen.
    void tipo_impClick();

protected:
    void activate() override;
    std::optional<reports::PoscarParameters> parameters() override;
    void runPageLayout(const reports::PoscarParameters& parameters,
                       const reports::RunOptions& options) override;
    void runText(const reports::PoscarParameters& parameters, const reports::RunOptions& options) override;
};

inline Tpne_poscar* pne_poscar = nullptr;
