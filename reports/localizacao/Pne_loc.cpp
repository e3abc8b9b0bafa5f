/*
 * Builds the parameter form of the tyre location report and starts the chosen run. The constructor
 * ties each control to a member of LocalizacaoParameters, so parameters() only has to read the
 * registered fields back. That one struct then feeds either runPageLayout, which picks a layout
 * class by format, or runText, which writes the work file through LocalizacaoText.
 */
#include "reports/localizacao/Pne_loc.h"

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "platform/ui/MaskEdit.h"
#include "reports/localizacao/Qr_pos1.h"
#include "reports/localizacao/Qr_pos2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

constexpr int vehicleLength = 8;

QString vehicleBound(const QString& text)
{
    // Trimming comes before the cut, so leading blanks don't use up the eight characters: "
    // AB1234567" gives "AB123456", not "  AB1234".
    return text.trimmed().left(vehicleLength);
}

} // namespace

Tpne_loc::Tpne_loc(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_loc", .caption = "Emissão da Localização de Pneus por Carro"})
{
    impressao->setChecked(false);
    consolidar->setEnabled(true);

    using P = reports::LocalizacaoParameters;
    fields.readsCompany(&P::company);
    fields
        .textRange({.caption = "Carro", .from = "c_ini", .to = "c_fin", .length = vehicleLength}, &P::vehicle,
                   reports::Reset::OnActivation)
        .into(c_ini, c_fin);
    fields
        .choice({.title = nullptr,
                 .name = nullptr,
                 .items = {{"lay1", "Formato um (1)"}, {"lay2", "Formato dois (2)"}},
                 .columns = 2},
                &P::format)
        ->itemsInto(lay1, lay2);
    auto* conditions = fields.choice(
        {.title = " Condição do Veículo ",
         .name = "condicao",
         .items = {{"tipo_a", "Ativo"}, {"tipo_v", "Vendido"}, {"tipo_s", "Sucata"}, {"tipo_t", "Todos"}},
         .columns = 4});
    conditions->itemsInto(tipo_a, tipo_v, tipo_s, tipo_t);
    condicao = conditions;
    auto* km = fields.choice({.title = " Apresentar no Relatório ",
                              .name = "apres",
                              .items = {{"km1", "Km Total"}, {"km2", "Vida Atual"}},
                              .columns = 2,
                              .initial = 1});
    km->itemsInto(km1, km2);
    apres = km;
    // The codes stand in the order of the condition items above, so both lists must change
    // together: index 2, "Sucata", picks "S". With no item chosen the negative index is raised to
    // 0 and "A" applies.
    fields.reads([this, conditions](P& p) {
        static const char* const codes[] = {"A", "V", "S", ""};
        p.condition = QLatin1String(codes[std::max(conditions->itemIndex(), 0)]);
        // Read in both formats, even while the group is hidden; the text file ignores it and
        // prints P_KT and P_RO either way.
        p.totalKm = km1->isChecked();
        p.consolidate = consolidar->isChecked();
    });

    // One handler for both edits, told apart by the edit it is given.
    onExit(c_ini, [this](QObject*) { c_iniExit(c_ini); });
    onExit(c_fin, [this](QObject*) { c_iniExit(c_fin); });
    // toggled fires when lay1 is switched on and when it is switched off, so this one connection
    // serves both buttons. The direct call afterwards sets the starting visibility.
    on(lay1, &QRadioButton::toggled, [this] { lay1Click(); });
    lay1Click();
}

void Tpne_loc::c_iniExit(QObject* Sender)
{
    if (auto* edit = qobject_cast<ui::MaskEdit*>(Sender))
        edit->setText(vehicleBound(edit->text()));
}

void Tpne_loc::lay1Click()
{
    apres->setVisible(lay2->isChecked());
}

std::optional<reports::LocalizacaoParameters> Tpne_loc::parameters()
{
    return fields.read();
}

void Tpne_loc::runPageLayout(const reports::LocalizacaoParameters& parameters,
                             const reports::RunOptions& options)
{
    if (parameters.format == reports::LocalizacaoFormat::PerVehicle) {
        // The layout is a local object and its report refers to the connection, so showLayout must
        // be done with Relat before this branch ends.
        Tqr_pos1 qr_pos1(connection(), parameters);
        showLayout(qr_pos1.Relat, options);
    } else {
        Tqr_pos2 qr_pos2(connection(), parameters);
        showLayout(qr_pos2.Relat, options);
    }
}

void Tpne_loc::runText(const reports::LocalizacaoParameters& parameters, const reports::RunOptions& options)
{
    // The statement first: when the server refuses it, no work file is made.
    reports::LocalizacaoText text(connection(), parameters);
    // The width follows the format, 131 or 81 characters, and must agree with the titles that
    // write() sets for the same parameters.
    TextReport report(reports::localizacaoWorkFile, reports::localizacaoWidth(parameters.format));
    report.setPageLabel(pagi);
    text.write(report);
    report.finish();
    // The pages always start with the normal control line; the condensed
    // choice goes to the printer alone.
    impressao_comprimida = options.condensed;
    report.handOver(options.output, windowTitle());
}
