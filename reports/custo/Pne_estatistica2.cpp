#include "reports/custo/Pne_estatistica2.h"

#include "reports/custo/Qr_estatistica2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>

using reports::TyreRange;

Tpne_estatistica2::Tpne_estatistica2(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estatistica2",
                            .caption = "Demonstrativo de Custo de Pneus",
                            .defaultOutput = textOutput}),
      filters(this, TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model)
{
    // Stock and mounted tyres at design; the period fields of the unchecked
    // "Sucata" and "Vendido" are greyed as their boxes are.
    for (QCheckBox* box : {filters.c3, filters.c4, filters.c5})
        box->setChecked(false);
    filters.c4Click(filters.c4);
    filters.c4Click(filters.c5);
    // No sub-conditions here: the box that holds them never shows, and c1,
    // like the other condition boxes, only sets the period fields.
    QObject::disconnect(filters.c1, &QAbstractButton::clicked, this, nullptr);
    filters.cond2->hide();
    for (QCheckBox* box : {filters.c1, filters.c2, filters.c3})
        onClick(box, [this, box] { filters.c4Click(box); });

    // The ranges above the conditions, then vida.
    using P = reports::CustoParameters;
    fields.readsCompany(&P::company);
    fields.addBox(filters, filters.filtro);
    fields.addBox(filters, filters.condicao);
    fields.readsFilters(filters, &P::filters);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);
}

std::optional<reports::CustoParameters> Tpne_estatistica2::parameters()
{
    return fields.read();
}

void Tpne_estatistica2::runPageLayout(const reports::CustoParameters& parameters,
                                      const reports::RunOptions& options)
{
    Tqr_estatistica2 qr_estatistica2(connection(), parameters);
    showLayout(qr_estatistica2.Relat, options);
}

// The statement has no text file: "Impressão Texto" gives the page layout too.
void Tpne_estatistica2::runText(const reports::CustoParameters& parameters,
                                const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
