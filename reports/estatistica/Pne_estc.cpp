/*
 * Runs the repairs statistic from the shared form's parameters, either as a page layout or as a
 * text work file.
 */
#include "reports/estatistica/Pne_estc.h"

#include "reports/estatistica/Qr_estc.h"

Tpne_estc::Tpne_estc(QWidget* owner)
    : EstatisticaForm(owner, {.variable = "pne_estc", .caption = "Emissão da Estatística de Consertos"})
{
}

void Tpne_estc::runPageLayout(const reports::EstatisticaParameters& parameters,
                              const reports::RunOptions& options)
{
    // The handlers in Relat capture this object, so it has to stay alive while showLayout uses
    // them.
    Tqr_estc qr_estc(connection(), parameters);
    showLayout(qr_estc.Relat, options);
}

void Tpne_estc::runText(const reports::EstatisticaParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::estcWorkFile, reports::estcWidth, options,
                  [&](TextReport& report) { writeEstcText(report, connection(), parameters); });
}
