/*
 * Asks for a purchase period and prints the tyres bought in it, as a page layout or as a text work
 * file. The two date fields feed the parameters, and leaving either one decides whether the run
 * can start. Both outputs use the same statement, sorted by date for the layout and by company for
 * the text.
 */
#include "reports/resumo/Pne_compras.h"

#include "platform/db/Rows.h"
#include "reports/resumo/Qr_compras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

Tpne_compras::Tpne_compras(QWidget* owner)
    : ParameterForm(
          owner,
          {.variable = "pne_compras", .caption = "Emissão de Compras de Pneus ", .runButtonsEnabled = false})
{
    using P = reports::ComprasParameters;
    // Left empty, a date stays empty; the run needs both.
    periodo = fields.openBox(" Período ", "periodo");
    fields.period({.from = "s1", .to = "s2", .required = true}, &P::from, &P::to).into(s1, s2);
    fields.readsShownText(s1, &P::fromText);
    fields.readsShownText(s2, &P::toText);
    onExit(s1, &Tpne_compras::s1Exit);
    onExit(s2, &Tpne_compras::s1Exit);
}

void Tpne_compras::activate()
{
    impressao->setChecked(false);
}

void Tpne_compras::s1Exit(QObject*)
{
    enableRun(!s1->isBlank() && !s2->isBlank());
}

std::optional<reports::ComprasParameters> Tpne_compras::parameters()
{
    return fields.read();
}

void Tpne_compras::runPageLayout(const reports::ComprasParameters& parameters,
                                 const reports::RunOptions& options)
{
    // Relat's handlers point back into qr_compras, so it has to stay alive until showLayout is
    // done.
    Tqr_compras qr_compras(connection(), parameters);
    showLayout(qr_compras.Relat, options);
}

void Tpne_compras::runText(const reports::ComprasParameters& parameters, const reports::RunOptions& options)
{
    // The statement runs before the work file is made: a refused one leaves
    // no new file.
    db::Rows rows(reports::purchaseStatement(connection(), parameters, reports::ComprasOrder::ByCompany));
    // The result is dropped: the call is made for its effect of running the statement now.
    rows.columns();
    writeWorkFile(reports::purchaseWorkFile, reports::purchaseWidth, options,
                  [&](TextReport& report) { reports::writePurchaseText(report, rows); });
}
