/*
 * Collects the choices for the tread-depth listing and shows it as a page layout. The constructor
 * ties each field to a member of SulcosParameters; startRun reads them all into one snapshot,
 * which supplies both the title and the query of Tqr_movs. The run buttons start disabled, are
 * disabled again on activation, and follow the two dates whenever either field is left.
 */
#include "reports/movimento/Pne_movs.h"

#include "app/Pneus.h"
#include "reports/movimento/Qr_movs.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

Tpne_movs::Tpne_movs(QWidget* owner)
    : ReportForm(owner, {.variable = "pne_movs",
                         .caption = "Relatório de Medidas de Sulcos",
                         .condensedChoice = false,
                         .runButtonsEnabled = false})
{
    using P = reports::SulcosParameters;
    fields.readsCompany(&P::company);
    fields
        .period({.from = "dat1", .to = "dat2", .blankStays = false}, &P::from, &P::to,
                reports::Reset::OnActivation)
        .into(dat1, dat2);
    fields.codeRange(reports::tyreRangeOf("p1", "p2"), &P::tyre).into(p1, p2);
    fields.readsShownText(dat1, &P::fromText);
    fields.readsShownText(dat2, &P::toText);
    auto* order = fields.choice({.title = " Ordem ",
                                 .name = "ordem",
                                 .items = {{"o1", "Por Data"}, {"o2", "Por Pneu"}},
                                 .columns = 2},
                                &P::byTyre);
    order->itemsInto(o1, o2);
    ordem = order;

    // One output only, and the window's close box in place of a cancel button.
    tipo_imp->setEnabled(false);
    BitBtn2->hide();

    onExit(dat1, &Tpne_movs::dat1Exit);
    // Both fields share one handler, since the buttons depend on the pair and either date may be
    // filled last.
    onExit(dat2, &Tpne_movs::dat1Exit);
}

void Tpne_movs::dat1Exit(QObject*)
{
    enableRun(!dat1->isBlank() && !dat2->isBlank());
}

void Tpne_movs::activate()
{
    enableRun(false);
}

std::optional<reports::SulcosParameters> Tpne_movs::parameters()
{
    return fields.read();
}

void Tpne_movs::startRun(bool, const reports::RunOptions& options)
{
    const std::optional<reports::SulcosParameters> snapshot = parameters();
    // A date field that refused its text gives no snapshot, so the run ends before a layout is
    // built.
    if (!snapshot)
        return;
    const db::Moment moment(connection());
    Tqr_movs qr_movs(connection(), *snapshot);
    showLayout(qr_movs.Relat, options, QStringLiteral("Medidas de Sulcos"));
}
