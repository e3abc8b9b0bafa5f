/*
 * Adds two summary choices to the shared form and runs the retreads statistic as a page layout or,
 * by default, as text. The choices travel in the same parameters as the filters, but
 * EstatisticaLayout does not test them.
 */
#include "reports/estatistica/Pne_estr.h"

#include "reports/estatistica/Qr_estr.h"

#include <QCheckBox>
#include <QGroupBox>

Tpne_estr::Tpne_estr(QWidget* owner)
    : EstatisticaForm(owner, {.variable = "pne_estr",
                              .caption = "Emissão da Estatística de Reformas",
                              .defaultOutput = textOutput})
{
    using P = reports::EstatisticaParameters;
    // Boxes added from here until closeBox() belong to this group.
    resumo = fields.openBox(" Resumo ", "resumo");
    res1 = fields.checkBox("res1", "Por Reformador", &P::byRetreader, true);
    res2 = fields.checkBox("res2", "Por Marca", &P::byBrand, true);
    fields.closeBox();
}

void Tpne_estr::runPageLayout(const reports::EstatisticaParameters& parameters,
                              const reports::RunOptions& options)
{
    Tqr_estr qr_estr(connection(), parameters);
    showLayout(qr_estr.Relat, options);
}

void Tpne_estr::runText(const reports::EstatisticaParameters& parameters, const reports::RunOptions& options)
{
    // The writer captures parameters by reference, so it must be called before runText returns.
    writeWorkFile(reports::estrWorkFile, reports::estrWidth, options,
                  [&](TextReport& report) { writeEstrText(report, connection(), parameters); });
}
