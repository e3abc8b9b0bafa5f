#include "reports/resumo/Pne_compras.h"

#include "app/MenuPrinc.h"
#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/PeriodFields.h"
#include "reports/resumo/Qr_compras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Left empty, it stays empty.
TDataEdit* dateField(QWidget* parent, const char* name)
{
    return reports::periodField(parent, name, 1);
}

} // namespace

Tpne_compras::Tpne_compras(QWidget* owner)
    : ParameterForm(
          owner,
          {.variable = "pne_compras", .caption = "Emissão de Compras de Pneus ", .runButtonsEnabled = false})
{
    periodo = new QGroupBox(QStringLiteral(" Período "), this);
    periodo->setObjectName(QStringLiteral("periodo"));
    s1 = dateField(periodo, "s1");
    s2 = dateField(periodo, "s2");
    auto* grid = new QGridLayout(periodo);
    ui::addRow(grid, QStringLiteral("Data Inicial:"), s1);
    ui::addRow(grid, QStringLiteral("Data Final:"), s2);
    body()->addWidget(periodo);
    onExit(s1, &Tpne_compras::s1Exit);
    onExit(s2, &Tpne_compras::s1Exit);
}

void Tpne_compras::activate()
{
    impressao->setChecked(false);
}

QWidget* Tpne_compras::firstField() const
{
    return s1;
}

// Only the final state is set: a button disabled for a moment while the user
// presses it would lose the focus and the click.
void Tpne_compras::s1Exit(QObject*)
{
    const bool filled = !s1->isBlank() && !s2->isBlank();
    visualizar->setEnabled(filled);
    Imprimir->setEnabled(filled);
}

std::optional<reports::ComprasParameters> Tpne_compras::parameters()
{
    reports::ComprasParameters p;
    for (auto [field, date] : {std::pair{s1, &p.from}, std::pair{s2, &p.to}}) {
        *date = field->date();
        if (!date->isValid()) {
            // The field's own refusal, as when the user leaves it.
            field->exitStep();
            return std::nullopt;
        }
    }
    p.fromText = s1->text();
    p.toText = s2->text();
    return p;
}

void Tpne_compras::runPageLayout(const reports::ComprasParameters& parameters,
                                 const reports::RunOptions& options)
{
    Tqr_compras qr_compras(MenuPrinc->db, parameters);
    showLayout(qr_compras.Relat, options);
}

void Tpne_compras::runText(const reports::ComprasParameters& parameters, const reports::RunOptions& options)
{
    const auto rows = reports::purchaseStatement(MenuPrinc->db, parameters, reports::ComprasOrder::ByCompany);
    rows->exec();
    writeWorkFile(reports::purchaseWorkFile, reports::purchaseWidth, options,
                  [&](TextReport& report) { reports::writePurchaseText(report, *rows); });
}
