/*
 * Collects the classification, tyre filters and open-life choice for the average km report, then
 * runs it as a page layout or as a text work file. Both ways use the same parameters, read through
 * the field bindings set up in the constructor.
 */
#include "reports/classes/Pne_estkm.h"

#include "app/Pneus.h"
#include "reports/classes/Qr_estkm.h"

#include <QCheckBox>
#include <QRadioButton>

using reports::TyreRange;

Tpne_estkm::Tpne_estkm(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estkm", .caption = "Emissão de Média de Km de Pneus"}),
      filters(this,
              TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    using P = reports::EstkmParameters;
    fields.readsCompany(&P::company);
    auto* group = fields.choice(reports::classificacaoChoice, &P::classificacao);
    // Hands the group's four options to the form's own members.
    group->itemsInto(o1, o2, o3, o4);
    classificacao = group;
    fields.add(filters, &P::filters);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);
}

void Tpne_estkm::activate()
{
    // Each activation clears the impressao choice and sets up the sub-conditions again through the
    // connection.
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
}

QWidget* Tpne_estkm::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::EstkmParameters> Tpne_estkm::parameters()
{
    return fields.read();
}

void Tpne_estkm::runPageLayout(const reports::EstkmParameters& parameters, const reports::RunOptions& options)
{
    Tqr_estkm qr_estkm(connection(), parameters);
    showLayout(qr_estkm.Relat, options, QStringLiteral("Média de Km"));
}

void Tpne_estkm::runText(const reports::EstkmParameters& parameters, const reports::RunOptions& options)
{
    // The lambda refers to the parameters without copying them, so it must run before this method
    // returns.
    writeWorkFile(reports::estkmWorkFile, reports::estkmWidth, options,
                  [&](TextReport& report) { writeEstkmText(report, connection(), parameters); });
}
