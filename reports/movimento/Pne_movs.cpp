#include "reports/movimento/Pne_movs.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/PeriodFields.h"
#include "reports/movimento/Qr_movs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tpne_movs::Tpne_movs(QWidget* owner)
    : ReportForm(owner, {.variable = "pne_movs",
                         .caption = "Relatório de Medidas de Sulcos",
                         .condensedChoice = false,
                         .runButtonsEnabled = false})
{
    auto* fields = new QGridLayout;
    dat1 = reports::periodField(this, "dat1", 0);
    dat2 = reports::periodField(this, "dat2", 0);
    const auto tyre = [this](const char* name) {
        auto* field = ui::namedEdit<TTextEdit>(this, name, 7);
        field->setTag(1);
        ui::fitToLength(field);
        return field;
    };
    p1 = tyre("p1");
    p2 = tyre("p2");
    ui::addRow(fields, QStringLiteral("Data Inicial:"), dat1);
    ui::addRow(fields, QStringLiteral("Data Final:"), dat2);
    ui::addRow(fields, QStringLiteral("Pneu Inicial:"), p1);
    ui::addRow(fields, QStringLiteral("Pneu Final:"), p2);
    body()->addLayout(fields);

    ordem = new QGroupBox(QStringLiteral(" Ordem "), this);
    ordem->setObjectName(QStringLiteral("ordem"));
    auto* choices = new QHBoxLayout(ordem);
    o1 = ui::namedButton<QRadioButton>(ordem, "o1", QStringLiteral("Por Data"));
    o2 = ui::namedButton<QRadioButton>(ordem, "o2", QStringLiteral("Por Pneu"));
    o1->setChecked(true);
    choices->addWidget(o1);
    choices->addWidget(o2);
    body()->addWidget(ordem);

    // One output only, and the window's close box in place of a cancel button.
    tipo_imp->setEnabled(false);
    BitBtn2->hide();

    setTabOrder(dat1, dat2);
    setTabOrder(dat2, p1);
    setTabOrder(p1, p2);
    setTabOrder(p2, o1);
    setTabOrder(o1, o2);
    onExit(dat1, &Tpne_movs::dat1Exit);
    onExit(dat2, &Tpne_movs::dat1Exit);
}

void Tpne_movs::enableRun(bool enabled)
{
    visualizar->setEnabled(enabled);
    Imprimir->setEnabled(enabled);
}

void Tpne_movs::dat1Exit(QObject*)
{
    enableRun(!dat1->isBlank() && !dat2->isBlank());
}

void Tpne_movs::activate()
{
    dat1->setDate(QDate());
    dat2->setDate(QDate());
    enableRun(false);
}

QWidget* Tpne_movs::firstField() const
{
    return dat1;
}

std::optional<reports::SulcosParameters> Tpne_movs::parameters()
{
    reports::SulcosParameters p;
    if (!dat1->readBound(p.from) || !dat2->readBound(p.to))
        return std::nullopt;
    p.company = codigo_empresa.str();
    p.fromText = dat1->text();
    p.toText = dat2->text();
    p.tyre = {p1->text().trimmed(), p2->text().trimmed()};
    p.byTyre = o2->isChecked();
    return p;
}

void Tpne_movs::startRun(bool, const reports::RunOptions& options)
{
    const std::optional<reports::SulcosParameters> snapshot = parameters();
    if (!snapshot)
        return;
    Tqr_movs qr_movs(MenuPrinc->db, *snapshot);
    showLayout(qr_movs.Relat, options, QStringLiteral("Medidas de Sulcos"));
}
