/*
 * Collects the choices for the requisition listing and produces it as a page layout or as a text
 * work file. The constructor ties the fields to RequisicoesParameters, and the run methods work
 * from the parameters handed to them, not from the fields. Both outputs take their rows from
 * requisitionStatement, so a change to its filters or order reaches both.
 */
#include "reports/movimento/Pne_req.h"

#include "app/Pneus.h"
#include "reports/movimento/Qr_req.h"

#include <QPushButton>

Tpne_req::Tpne_req(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_req",
                            .caption = "Relatório de Requisições de Pneus ao Estoque",
                            .condensedChoice = false,
                            .runButtonsEnabled = false})
{
    using P = reports::RequisicoesParameters;
    fields.readsCompany(&P::company);
    filtro = fields.openBox(" Filtro ", "filtro");
    fields.period({.from = "dat1", .to = "dat2"}, &P::from, &P::to).into(dat1, dat2);
    fields.codeRange(reports::tyreRangeOf("pne1", "pne2"), &P::tyre).into(pne1, pne2);
    fields.textRange({.caption = "Veículo", .from = "car1", .to = "car2", .length = 8}, &P::vehicle)
        .into(car1, car2);
    fields.readsShownText(dat1, &P::fromText);
    fields.readsShownText(dat2, &P::toText);
    onExit(dat1, &Tpne_req::dat1Exit);
    onExit(dat2, &Tpne_req::dat1Exit);
}

void Tpne_req::dat1Exit(QObject*)
{
    // Checked on leaving either date, so emptying one disables the buttons again.
    enableRun(!dat1->isBlank() && !dat2->isBlank());
}

std::optional<reports::RequisicoesParameters> Tpne_req::parameters()
{
    return fields.read();
}

void Tpne_req::runPageLayout(const reports::RequisicoesParameters& parameters,
                             const reports::RunOptions& options)
{
    Tqr_req qr_req(connection(), parameters);
    showLayout(qr_req.Relat, options);
}

void Tpne_req::runText(const reports::RequisicoesParameters& parameters, const reports::RunOptions& options)
{
    // Only prepared here: the query runs inside the callback, when writeRequisitionText starts
    // reading rows into the report.
    const auto statement = reports::requisitionStatement(connection(), parameters);
    writeWorkFile(reports::requisitionWorkFile, reports::requisitionWidth, options,
                  [&](TextReport& report) { reports::writeRequisitionText(report, *statement); });
}
