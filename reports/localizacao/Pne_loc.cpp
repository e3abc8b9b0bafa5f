#include "reports/localizacao/Pne_loc.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/TextReport.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/localizacao/Qr_pos1.h"
#include "reports/localizacao/Qr_pos2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int vehicleLength = 8;

QString vehicleBound(const QString& text)
{
    return text.trimmed().left(vehicleLength);
}

} // namespace

Tpne_loc::Tpne_loc(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_loc", .caption = "Emissão da Localização de Pneus por Carro"})
{
    impressao->setChecked(false);
    consolidar->setEnabled(true);

    c_ini = ui::namedEdit<QLineEdit>(this, "c_ini", vehicleLength);
    c_fin = ui::namedEdit<QLineEdit>(this, "c_fin", vehicleLength);
    ui::fitToLength(c_ini);
    ui::fitToLength(c_fin);
    auto* ranges = new QGridLayout;
    ui::addRow(ranges, 0, QStringLiteral("Carro Inicial:"), {c_ini});
    ranges->addWidget(new QLabel(QStringLiteral("Carro Final:"), this), 0, 2);
    ranges->addWidget(c_fin, 0, 3);
    ranges->setColumnStretch(4, 1);
    body()->addLayout(ranges);

    lay1 = ui::namedButton<QRadioButton>(this, "lay1", QStringLiteral("Formato um (1)"));
    lay2 = ui::namedButton<QRadioButton>(this, "lay2", QStringLiteral("Formato dois (2)"));
    lay1->setChecked(true);
    // Their own group: by parent alone they would share it with every radio
    // button of the form.
    auto* format = new QButtonGroup(this);
    format->addButton(lay1);
    format->addButton(lay2);
    auto* formats = new QHBoxLayout;
    formats->addWidget(lay1);
    formats->addWidget(lay2);
    formats->addStretch();
    body()->addLayout(formats);

    condicao = new QGroupBox(QStringLiteral(" Condição do Veículo "), this);
    condicao->setObjectName(QStringLiteral("condicao"));
    auto* conditions = new QHBoxLayout(condicao);
    const auto condition = [&](const char* name, const char* caption) {
        auto* b = ui::namedButton<QRadioButton>(condicao, name, QString::fromUtf8(caption));
        conditions->addWidget(b);
        return b;
    };
    tipo_a = condition("tipo_a", "Ativo");
    tipo_v = condition("tipo_v", "Vendido");
    tipo_s = condition("tipo_s", "Sucata");
    tipo_t = condition("tipo_t", "Todos");
    tipo_a->setChecked(true);
    body()->addWidget(condicao);

    apres = new QGroupBox(QStringLiteral(" Apresentar no Relatório "), this);
    apres->setObjectName(QStringLiteral("apres"));
    auto* km = new QHBoxLayout(apres);
    km1 = ui::namedButton<QRadioButton>(apres, "km1", QStringLiteral("Km Total"));
    km2 = ui::namedButton<QRadioButton>(apres, "km2", QStringLiteral("Vida Atual"));
    km2->setChecked(true);
    km->addWidget(km1);
    km->addWidget(km2);
    body()->addWidget(apres);

    setTabOrder(c_ini, c_fin);
    setTabOrder(c_fin, lay1);
    setTabOrder(lay1, lay2);
    setTabOrder(lay2, tipo_a);
    setTabOrder(tipo_a, tipo_v);
    setTabOrder(tipo_v, tipo_s);
    setTabOrder(tipo_s, tipo_t);
    setTabOrder(tipo_t, km1);
    setTabOrder(km1, km2);
    setTabOrder(km2, tipo_imp);

    // One handler for both edits, told apart by the edit it is given.
    onExit(c_ini, [this](QObject*) { c_iniExit(c_ini); });
    onExit(c_fin, [this](QObject*) { c_iniExit(c_fin); });
    on(lay1, &QRadioButton::toggled, [this] { lay1Click(); });
    lay1Click();
}

void Tpne_loc::c_iniExit(QObject* Sender)
{
    if (auto* edit = qobject_cast<QLineEdit*>(Sender))
        edit->setText(vehicleBound(edit->text()));
}

void Tpne_loc::lay1Click()
{
    apres->setVisible(lay2->isChecked());
}

void Tpne_loc::activate()
{
    c_ini->clear();
    c_fin->clear();
}

QWidget* Tpne_loc::firstField() const
{
    return c_ini;
}

std::optional<reports::LocalizacaoParameters> Tpne_loc::parameters()
{
    reports::LocalizacaoParameters p;
    p.company = codigo_empresa.str();
    p.consolidate = consolidar->isChecked();
    p.vehicle = {vehicleBound(c_ini->text()), vehicleBound(c_fin->text())};
    p.condition = tipo_a->isChecked()   ? QStringLiteral("A")
                  : tipo_v->isChecked() ? QStringLiteral("V")
                  : tipo_s->isChecked() ? QStringLiteral("S")
                                        : QString();
    p.format =
        lay1->isChecked() ? reports::LocalizacaoFormat::PerVehicle : reports::LocalizacaoFormat::PerTyre;
    p.totalKm = km1->isChecked();
    return p;
}

void Tpne_loc::runPageLayout(const reports::LocalizacaoParameters& parameters,
                             const reports::RunOptions& options)
{
    if (parameters.format == reports::LocalizacaoFormat::PerVehicle) {
        Tqr_pos1 qr_pos1(MenuPrinc->db, parameters);
        showLayout(qr_pos1.Relat, options);
    } else {
        Tqr_pos2 qr_pos2(MenuPrinc->db, parameters);
        showLayout(qr_pos2.Relat, options);
    }
}

void Tpne_loc::runText(const reports::LocalizacaoParameters& parameters, const reports::RunOptions& options)
{
    // The statement first: when the server refuses it, no work file is made.
    reports::LocalizacaoText text(MenuPrinc->db, parameters);
    TextReport report(reports::localizacaoWorkFile, reports::localizacaoWidth(parameters.format));
    report.setPageLabel(pagi);
    text.write(report);
    report.finish();
    // The pages always start with the normal control line; the condensed
    // choice goes to the printer alone.
    impressao_comprimida = options.condensed;
    report.handOver(options.output, windowTitle());
}
