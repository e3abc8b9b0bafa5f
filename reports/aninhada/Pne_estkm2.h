#pragma once

#include "reports/aninhada/EstatisticaKm.h"
#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QToolButton;

// "Emissão de Estatística de Km de Pneus": the kilometres of each life by up
// to four nested classifications, put in order on a staircase of boxes.
// Page layout only. Created on demand.
class Tpne_estkm2 : public reports::ParameterForm<reports::EstKm2Parameters>
{
    Q_OBJECT
public:
    explicit Tpne_estkm2(QWidget* owner = nullptr);

    reports::ParameterFields<reports::EstKm2Parameters> fields{this};
    QGroupBox* classificacao; // " Classificação "
    QCheckBox* o1;
    QCheckBox* o2;
    QCheckBox* o3;
    QCheckBox* o4;
    std::array<QCheckBox*, reports::classificationCount> o; // o1 to o4, level 1 to 4
    QToolButton* voltar;
    QToolButton* avancar;
    QCheckBox* vida;
    reports::TyreFilters filters; // c1 to c5, cond2, s1, s2, v1, v2, p_ini, p_fin

    // voltar and avancar: the focused box's classification, with its check
    // mark, changes place with the one above or below; the focus follows it.
    void voltarClick(QObject* Sender);

protected:
    void activate() override;
    QWidget* firstField() const override;
    std::optional<reports::EstKm2Parameters> parameters() override;
    void runPageLayout(const reports::EstKm2Parameters& parameters,
                       const reports::RunOptions& options) override;
    // There is no text mode: tipo_imp stays on the page layout.
    void runText(const reports::EstKm2Parameters& parameters, const reports::RunOptions& options) override;

private:
    // The classification each box holds, in box order.
    std::array<reports::Classificacao, reports::classificationCount> m_order{
        reports::Classificacao::Marca, reports::Classificacao::Medida, reports::Classificacao::Modelo,
        reports::Classificacao::Tipo};
};

inline Tpne_estkm2* pne_estkm2 = nullptr;
