/*
 * Collects the company and the tyre filters into one parameter value and passes it to one of two
 * outputs. Page output hands the connection and parameters to the resident qr_analise and then
 * shows its report; text output runs the same parameters through a reader into a work file.
 */
#include "reports/analise/Pne_vidas.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/MaskEdit.h"
#include "reports/analise/Qr_analise.h"

#include <QCheckBox>
#include <QVBoxLayout>

using reports::TyreRange;

Tpne_vidas::Tpne_vidas(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_vidas", .caption = "Análise das Vidas de Pneu"}),
      filters(this, TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model |
                        TyreRange::Type | TyreRange::Vehicle)
{
    using P = reports::AnaliseParameters;
    fields.readsCompany(&P::company);
    fields.add(filters, &P::filters, reports::Reset::OnActivation);
    onClick(filters.c2, [this] { c1Click(); });
    onClick(filters.c3, [this] { c1Click(); });
}

void Tpne_vidas::c1Click()
{
    filters.c1Click();
}

void Tpne_vidas::activate()
{
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
}

QWidget* Tpne_vidas::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::AnaliseParameters> Tpne_vidas::parameters()
{
    return fields.read();
}

void Tpne_vidas::runPageLayout(const reports::AnaliseParameters& parameters,
                               const reports::RunOptions& options)
{
    // The order matters: the report's start handler builds its rows from the connection and
    // parameters stored by prepare.
    qr_analise->prepare(connection(), parameters);
    showLayout(qr_analise->Relat, options, QStringLiteral("Análise das Vidas de Pneu"));
}

void Tpne_vidas::runText(const reports::AnaliseParameters& parameters, const reports::RunOptions& options)
{
    reports::AnaliseReader sheets(connection(), parameters);
    // The callback holds sheets by reference, so the reader has to live until the writing is done.
    writeWorkFile(reports::analiseWorkFile, reports::analiseWidth, options,
                  [&](TextReport& report) { reports::writeAnaliseText(report, sheets); });
}
