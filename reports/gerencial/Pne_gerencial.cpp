/*
 * Runs the parameter form of the management reports: it takes a month and a choice of report and
 * shows the layout chosen. The constructor lays out the fields and binds them to
 * GerencialParameters; leaving the month field runs perExit, which turns the run buttons on or
 * off. On a run, parameters() reads the fields and checks the month again, and runPageLayout
 * builds the layout that matches the choice. Both month checks go through gerencialCheckMonth with
 * the current year.
 */
#include "reports/gerencial/Pne_gerencial.h"

#include "app/Pneus.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/gerencial/Qr1_compara_banda.h"
#include "reports/gerencial/Qr1_compara_marca_medida.h"
#include "reports/gerencial/Qr1_custo.h"
#include "reports/gerencial/Qr1_media_alisamento.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using reports::GerencialMonthCheck;
using reports::GerencialReport;

Tpne_gerencial::Tpne_gerencial(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_gerencial",
                            .caption = "Relatórios Gerenciais",
                            .condensedChoice = false,
                            .runButtonsEnabled = false})
{
    // Page layouts only.
    tipo_imp->setEnabled(false);

    using P = reports::GerencialParameters;
    fields.readsCompany(&P::company);
    fields.openBox(" Período ", "periodo");
    per = ui::named<ui::MaskEdit>(fields.parent(), "per");
    per->setEditMask(QStringLiteral("99/9999"));
    ui::fitToLength(per);
    fields.add(per, QStringLiteral("Competência:"));
    // Repeats the check of perExit when the parameters are read, so that the month handed to a
    // layout comes from the text as it stands then. Any outcome but Accepted returns false.
    fields.readsOrStops([this](P& p) {
        const GerencialMonthCheck check = reports::gerencialCheckMonth(per->text(), platform::today().year());
        p.month = check.month;
        return check.outcome == GerencialMonthCheck::Outcome::Accepted;
    });
    fields.closeBox();

    // The items and the pointers given to itemsInto are in the same order; a new item needs its
    // pointer at the same place.
    fields
        .choice({.title = " Relatórios ",
                 .name = "relatorios",
                 .items = {{"r1", "Média de Alisamento (Pneus Novos)"},
                           {"r2", "Comparativo por Tipo de Banda de Rodagem"},
                           {"r3", "Comparativo de Pneus Recauchutados por Marca e Medida"},
                           {"r4", "Custo de Pneus Por Veículo"},
                           {"RadioButton1", "Comparativo de Consumo de Pneus Novos"},
                           {"RadioButton2", "Comparativo de Compra de Pneus Novos"},
                           {"RadioButton3", "Comparativo de Consumo de Pneus Recauchutados"},
                           {"RadioButton4", "Comparativo de Compra de Pneus Recauchutados"},
                           {"RadioButton5", "Pneus Sucateados"}}},
                &P::report)
        ->itemsInto(r1, r2, r3, r4, RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5);
    // Has to follow itemsInto, which sets these pointers. runPageLayout has no case for these
    // choices.
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        b->setEnabled(false);

    onExit(per, &Tpne_gerencial::perExit);
}

// An empty month disables the run buttons without a message, so the user can leave the field
// blank. A wrong one is reported, cleared and given the focus again. An accepted one is replaced
// by the text the check returns.
void Tpne_gerencial::perExit(QObject*)
{
    const GerencialMonthCheck check = reports::gerencialCheckMonth(per->text(), platform::today().year());
    switch (check.outcome) {
    case GerencialMonthCheck::Outcome::Empty:
        enableRun(false);
        return;
    case GerencialMonthCheck::Outcome::NoSuchMonth:
    case GerencialMonthCheck::Outcome::WrongYear:
        // Disabled before the message, so the buttons are already off while it shows.
        enableRun(false);
        ui::message(check.outcome == GerencialMonthCheck::Outcome::NoSuchMonth ? reports::gerencialNoSuchMonth
                                                                               : reports::gerencialWrongYear);
        per->setText(QString());
        per->setFocus();
        return;
    case GerencialMonthCheck::Outcome::Accepted:
        per->setText(check.text);
        enableRun(true);
        return;
    }
}

std::optional<reports::GerencialParameters> Tpne_gerencial::parameters()
{
    return fields.read();
}

// Each layout is a local object whose Relat holds callbacks that capture the layout's address. It
// therefore has to outlive the showing, which is why showLayout is called inside the case that
// creates it.
void Tpne_gerencial::runPageLayout(const reports::GerencialParameters& parameters,
                                   const reports::RunOptions& options)
{
    db::Database& db = connection();
    switch (parameters.report) {
    case GerencialReport::MediaAlisamento: {
        Tqr1_media_alisamento qr1_media_alisamento(db, parameters);
        showLayout(qr1_media_alisamento.Relat, options);
        return;
    }
    case GerencialReport::ComparaBanda: {
        Tqr1_compara_banda qr1_compara_banda(db, parameters);
        showLayout(qr1_compara_banda.Relat, options);
        return;
    }
    case GerencialReport::ComparaMarcaMedida: {
        Tqr1_compara_marca_medida qr1_compara_marca_medida(db, parameters);
        showLayout(qr1_compara_marca_medida.Relat, options);
        return;
    }
    case GerencialReport::Custo: {
        Tqr1_custo qr1_custo(db, parameters);
        showLayout(qr1_custo.Relat, options);
        return;
    }
    }
}

// tipo_imp stays on "Impressão Gráfica": there is no text file.
void Tpne_gerencial::runText(const reports::GerencialParameters& parameters,
                             const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
