/*
 * Collects the company, a period and the open-life choice for the retread statistics, and shows
 * them as a page layout. The field bindings made in the constructor fill the parameters that
 * parameters() returns, and runPageLayout passes those to the report.
 */
#include "reports/classes/Pne_estatistica.h"

#include "app/Pneus.h"
#include "reports/classes/Qr_estatistica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

Tpne_estatistica::Tpne_estatistica(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estatistica",
                            .caption = "Emissão da Estatística de Reformas por Marca/Medida",
                            .runButtonsEnabled = false})
{
    using P = reports::MarcaMedidaParameters;
    fields.readsCompany(&P::company);
    // Both are required, but an empty field stays empty.
    filtro = fields.openBox(" Filtro ", "filtro");
    fields.period({.from = "dat1", .to = "dat2", .required = true}, &P::from, &P::to).into(dat1, dat2);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);

    // Fixed on the page layout and locked, because runText does nothing here.
    tipo_imp->setCurrentIndex(pageLayoutOutput);
    tipo_imp->setEnabled(false);
    // Both dates share one handler, which tests the pair, so they can be filled in either order.
    onExit(dat1, &Tpne_estatistica::dat1Exit);
    onExit(dat2, &Tpne_estatistica::dat1Exit);
}

void Tpne_estatistica::dat1Exit(QObject*)
{
    // Clearing either date disables running again.
    enableRun(!dat1->isBlank() && !dat2->isBlank());
}

std::optional<reports::MarcaMedidaParameters> Tpne_estatistica::parameters()
{
    return fields.read();
}

void Tpne_estatistica::runPageLayout(const reports::MarcaMedidaParameters& parameters,
                                     const reports::RunOptions& options)
{
    // The report is a local object, so its Relat is valid only until this method returns.
    Tqr_estatistica qr_estatistica(connection(), parameters);
    showLayout(qr_estatistica.Relat, options, QStringLiteral("Estatística de Reformas por Marca/Medida"));
}
