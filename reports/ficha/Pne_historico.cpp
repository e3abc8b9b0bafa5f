#include "reports/ficha/Pne_historico.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/ficha/Qr_historico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

Tpne_historico::Tpne_historico(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_historico", .caption = "Emissão do Cadastro de Pneus"})
{
    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    const auto code = [filtro](const char* name) {
        auto* field = ui::namedEdit<TTextEdit>(filtro, name, 7);
        field->setTag(1);
        ui::fitToLength(field);
        return field;
    };
    p_ini = code("p_ini");
    p_fin = code("p_fin");
    auto* grid = new QGridLayout(filtro);
    ui::addRow(grid, 0, QStringLiteral("Pneu Inicial:"), {p_ini});
    grid->addWidget(new QLabel(QStringLiteral("Pneu Final:"), filtro), 0, 2);
    grid->addWidget(p_fin, 0, 3);
    body()->addWidget(filtro);
    setTabOrder(p_ini, p_fin);
    setTabOrder(p_fin, tipo_imp);
}

QWidget* Tpne_historico::firstField() const
{
    return p_ini;
}

std::optional<reports::HistoricoParameters> Tpne_historico::parameters()
{
    reports::HistoricoParameters p;
    p.company = codigo_empresa.str();
    p.number = {p_ini->text().trimmed(), p_fin->text().trimmed()};
    return p;
}

void Tpne_historico::runPageLayout(const reports::HistoricoParameters& parameters,
                                   const reports::RunOptions& options)
{
    Tqr_historico qr_historico(MenuPrinc->db, parameters, MenuPrinc->logomarca->pixmap().toImage());
    showLayout(qr_historico.Relat, options, QStringLiteral("Historico Individual do Pneu"));
}

// The sheet has no work file: the text mode lays the sheets out too.
void Tpne_historico::runText(const reports::HistoricoParameters& parameters,
                             const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
