#include "reports/estpneu/Pne_estref.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "reports/estpneu/Qr_estref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using reports::TyreRange;

Tpne_estref::Tpne_estref(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estref", .caption = "Estatística de Reformas por Pneus"}),
      filters(this, TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    filters.addTo(body());

    auto* boxes = new QHBoxLayout;
    const auto box = [&](const char* name, const char* caption, bool checked) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setChecked(checked);
        boxes->addWidget(b);
        return b;
    };
    gara = box("gara", "Garantia", false);
    sem = box("sem", "Sem Garantia", false);
    todos = box("todos", "Todos", true);
    vida = box("vida", "Considera Vida em Aberto", true);
    body()->addLayout(boxes);
    for (QCheckBox* b : {gara, sem, todos})
        onClick(b, [this, b] { garaClick(b); });

    ordem_grupo = new QGroupBox(QStringLiteral(" Ordem "), this);
    ordem_grupo->setObjectName(QStringLiteral("ordem_grupo"));
    auto* column = new QVBoxLayout(ordem_grupo);
    ordem = new QComboBox(ordem_grupo);
    ordem->setObjectName(QStringLiteral("ordem"));
    ordem->addItems(
        {QStringLiteral("Por Marca"), QStringLiteral("Por Nº de Fogo"), QStringLiteral("Por Veículo")});
    column->addWidget(ordem);
    body()->addWidget(ordem_grupo);
}

void Tpne_estref::garaClick(QCheckBox* Sender)
{
    if (!Sender->isChecked())
        return;
    for (QCheckBox* b : {gara, sem, todos}) {
        if (b != Sender)
            b->setChecked(false);
    }
}

void Tpne_estref::activate()
{
    filters.clearRanges();
    impressao->setChecked(false);
    filters.setUpSubConditions(MenuPrinc->db);
}

QWidget* Tpne_estref::firstField() const
{
    return filters.ma1;
}

std::optional<reports::EstRefParameters> Tpne_estref::parameters()
{
    std::optional<reports::TyreFilterValues> values = filters.values();
    if (!values)
        return std::nullopt;
    reports::EstRefParameters p;
    p.company = codigo_empresa.str();
    p.filters = *values;
    p.mode = todos->isChecked()  ? QStringLiteral("T")
             : gara->isChecked() ? QStringLiteral("G")
             : sem->isChecked()  ? QStringLiteral("S")
                                 : QString();
    p.openLives = vida->isChecked();
    p.order = reports::EstRefOrder(std::max(0, ordem->currentIndex()));
    return p;
}

void Tpne_estref::runPageLayout(const reports::EstRefParameters& parameters,
                                const reports::RunOptions& options)
{
    Tqr_estref qr_estref(MenuPrinc->db, parameters);
    showLayout(qr_estref.Relat, options);
}

void Tpne_estref::runText(const reports::EstRefParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::estRefWorkFile, reports::estRefWidth, options,
                  [&](TextReport& report) { reports::writeEstRefText(report, MenuPrinc->db, parameters); });
}
