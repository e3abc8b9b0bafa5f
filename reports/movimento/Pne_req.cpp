#include "reports/movimento/Pne_req.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/PeriodFields.h"
#include "reports/movimento/Qr_req.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tpne_req::Tpne_req(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_req",
                            .caption = "Relatório de Requisições de Pneus ao Estoque",
                            .condensedChoice = false,
                            .runButtonsEnabled = false})
{
    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    dat1 = reports::periodField(filtro, "dat1", 1);
    dat2 = reports::periodField(filtro, "dat2", 1);
    const auto tyre = [this](const char* name) {
        auto* field = ui::namedEdit<TTextEdit>(filtro, name, 7);
        field->setTag(1);
        ui::fitToLength(field);
        return field;
    };
    pne1 = tyre("pne1");
    pne2 = tyre("pne2");
    const auto vehicle = [this](const char* name) {
        auto* field = ui::namedEdit<QLineEdit>(filtro, name, 8);
        ui::fitToLength(field);
        return field;
    };
    car1 = vehicle("car1");
    car2 = vehicle("car2");
    auto* grid = new QGridLayout(filtro);
    ui::addRow(grid, QStringLiteral("Data Inicial:"), dat1);
    ui::addRow(grid, QStringLiteral("Data Final:"), dat2);
    ui::addRow(grid, QStringLiteral("Pneu Inicial:"), pne1);
    ui::addRow(grid, QStringLiteral("Pneu Final:"), pne2);
    ui::addRow(grid, QStringLiteral("Veículo Inicial:"), car1);
    ui::addRow(grid, QStringLiteral("Veículo Final:"), car2);
    body()->addWidget(filtro);

    setTabOrder(dat1, dat2);
    setTabOrder(dat2, pne1);
    setTabOrder(pne1, pne2);
    setTabOrder(pne2, car1);
    setTabOrder(car1, car2);
    onExit(dat1, &Tpne_req::dat1Exit);
    onExit(dat2, &Tpne_req::dat1Exit);
}

void Tpne_req::dat1Exit(QObject*)
{
    const bool both = !dat1->isBlank() && !dat2->isBlank();
    visualizar->setEnabled(both);
    Imprimir->setEnabled(both);
}

QWidget* Tpne_req::firstField() const
{
    return dat1;
}

std::optional<reports::RequisicoesParameters> Tpne_req::parameters()
{
    reports::RequisicoesParameters p;
    if (!dat1->readBound(p.from) || !dat2->readBound(p.to))
        return std::nullopt;
    p.company = codigo_empresa.str();
    p.fromText = dat1->text();
    p.toText = dat2->text();
    p.tyre = {pne1->text().trimmed(), pne2->text().trimmed()};
    p.vehicle = {car1->text().trimmed(), car2->text().trimmed()};
    return p;
}

void Tpne_req::runPageLayout(const reports::RequisicoesParameters& parameters,
                             const reports::RunOptions& options)
{
    Tqr_req qr_req(MenuPrinc->db, parameters);
    showLayout(qr_req.Relat, options);
}

void Tpne_req::runText(const reports::RequisicoesParameters& parameters, const reports::RunOptions& options)
{
    const auto rows = reports::requisitionStatement(MenuPrinc->db, parameters);
    rows->exec();
    writeWorkFile(reports::requisitionWorkFile, reports::requisitionWidth, options,
                  [&](TextReport& report) { reports::writeRequisitionText(report, *rows); });
}
