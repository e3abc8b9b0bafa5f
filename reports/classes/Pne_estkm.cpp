#include "reports/classes/Pne_estkm.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "reports/classes/Qr_estkm.h"
#include "reports/common/ClassificacaoButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using reports::TyreRange;

Tpne_estkm::Tpne_estkm(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estkm", .caption = "Emissão de Média de Km de Pneus"}),
      filters(this,
              TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    classificacao = new QGroupBox(QStringLiteral(" Classificação "), this);
    classificacao->setObjectName(QStringLiteral("classificacao"));
    auto* radios = new QHBoxLayout(classificacao);
    reports::addClassificacaoButtons(classificacao, radios, o1, o2, o3, o4);
    body()->addWidget(classificacao);
    filters.addTo(body());
    vida = new QCheckBox(QStringLiteral("Considera Vida em Aberto"), this);
    vida->setObjectName(QStringLiteral("vida"));
    vida->setChecked(true);
    body()->addWidget(vida);
}

void Tpne_estkm::activate()
{
    impressao->setChecked(false);
    filters.setUpSubConditions(MenuPrinc->db);
}

QWidget* Tpne_estkm::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::EstkmParameters> Tpne_estkm::parameters()
{
    std::optional<reports::TyreFilterValues> values = filters.values();
    if (!values)
        return std::nullopt;
    reports::EstkmParameters p;
    p.company = codigo_empresa.str();
    p.classificacao = reports::checkedClassificacao(o2, o3, o4);
    p.filters = *values;
    p.openLives = vida->isChecked();
    return p;
}

void Tpne_estkm::runPageLayout(const reports::EstkmParameters& parameters, const reports::RunOptions& options)
{
    Tqr_estkm qr_estkm(MenuPrinc->db, parameters);
    showLayout(qr_estkm.Relat, options, QStringLiteral("Média de Km"));
}

void Tpne_estkm::runText(const reports::EstkmParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::estkmWorkFile, reports::estkmWidth, options,
                  [&](TextReport& report) { writeEstkmText(report, MenuPrinc->db, parameters); });
}
