#include "reports/situacao/Pne_saida.h"

#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/fornec2.h"
#include "reports/situacao/Qr_saida.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const QString retreaderMask = QStringLiteral(">c-9999;1; ");

// A bound of a retreader field: none while it holds only the mask's dash.
QString retreaderBound(const ui::MaskEdit* field)
{
    return registers::supplierFilled(field->text()) ? field->text().trimmed() : QString();
}

} // namespace

Tpne_saida::Tpne_saida(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_saida",
                            .caption = "Emissão de Pneus em Reformador",
                            .companyList = false,
                            .condensedChoice = false})
{
    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    const auto code = [filtro](const char* name) {
        auto* field = ui::namedEdit<TTextEdit>(filtro, name, 7);
        field->setTag(1);
        ui::fitToLength(field);
        return field;
    };
    const auto retreader = [filtro](const char* name) {
        auto* field = ui::namedEdit<ui::MaskEdit>(filtro, name, 6);
        field->setEditMask(retreaderMask);
        ui::fitToLength(field);
        return field;
    };
    p_ini = code("p_ini");
    p_fin = code("p_fin");
    rec1 = retreader("rec1");
    rec2 = retreader("rec2");
    auto* grid = new QGridLayout(filtro);
    ui::addRow(grid, 0, QStringLiteral("Pneu Inicial:"), {p_ini});
    grid->addWidget(new QLabel(QStringLiteral("Pneu Final:"), filtro), 0, 2);
    grid->addWidget(p_fin, 0, 3);
    ui::addRow(grid, 1, QStringLiteral("Reformador Inicial:"), {rec1});
    grid->addWidget(new QLabel(QStringLiteral("Reformador Final:"), filtro), 1, 2);
    grid->addWidget(rec2, 1, 3);
    body()->addWidget(filtro);
    setTabOrder(p_ini, p_fin);
    setTabOrder(p_fin, rec1);
    setTabOrder(rec1, rec2);
    setTabOrder(rec2, tipo_imp);

    onExit(rec1, &Tpne_saida::rec1Exit);
    onExit(rec2, &Tpne_saida::rec2Exit);
}

void Tpne_saida::rec1Exit(QObject*)
{
    rec1->setText(registers::normalizeSupplier(rec1->text(), retreaderMask));
}

void Tpne_saida::rec2Exit(QObject*)
{
    rec2->setText(registers::normalizeSupplier(rec2->text(), retreaderMask));
}

void Tpne_saida::activate()
{
    p_ini->clear();
    p_fin->clear();
    rec1->setText(QString());
    rec2->setText(QString());
}

QWidget* Tpne_saida::firstField() const
{
    return p_ini;
}

std::optional<reports::SaidaParameters> Tpne_saida::parameters()
{
    reports::SaidaParameters p;
    p.number = {p_ini->text().trimmed(), p_fin->text().trimmed()};
    p.retreader = {retreaderBound(rec1), retreaderBound(rec2)};
    return p;
}

void Tpne_saida::runPageLayout(const reports::SaidaParameters& parameters, const reports::RunOptions& options)
{
    Tqr_saida qr_saida(MenuPrinc->db, parameters);
    showLayout(qr_saida.Relat, options);
}

void Tpne_saida::runText(const reports::SaidaParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::saidaWorkFile, reports::saidaWidth, options,
                  [&](TextReport& report) { writeSaidaText(report, MenuPrinc->db, parameters); });
}
