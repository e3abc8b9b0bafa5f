/*
 * Binds the current company and a range of tyre numbers to the report's parameters, then prints
 * from them through a layout object made anew for each run. The text run takes the same path as
 * the page run.
 */
#include "reports/ficha/Pne_historico.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "reports/ficha/Qr_historico.h"

#include <QLabel>

#include <QComboBox>

Tpne_historico::Tpne_historico(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_historico", .caption = "Emissão do Cadastro de Pneus"})
{
    using P = reports::HistoricoParameters;
    fields.readsCompany(&P::company);
    fields.openBox(" Filtro ", "filtro");
    fields.codeRange(reports::tyreRange, &P::number).into(p_ini, p_fin);
}

std::optional<reports::HistoricoParameters> Tpne_historico::parameters()
{
    return fields.read();
}

void Tpne_historico::runPageLayout(const reports::HistoricoParameters& parameters,
                                   const reports::RunOptions& options)
{
    // The layout lives only until this method returns, so showLayout must have finished with Relat
    // by then. MenuPrinc must exist, as its picture supplies the logo.
    Tqr_historico qr_historico(connection(), parameters, MenuPrinc->logomarca->pixmap().toImage());
    showLayout(qr_historico.Relat, options, QStringLiteral("Historico Individual do Pneu"));
}

// The sheet has no work file: the text mode lays the sheets out too.
void Tpne_historico::runText(const reports::HistoricoParameters& parameters,
                             const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
