/*
 * Makes the shared movement form the retreads form, adding three boxes that choose the summaries.
 * Their states travel in the parameters through runText to writeReformasText.
 */
#include "reports/reformas/Pne_movr.h"

#include "reports/reformas/Reformas.h"

#include <QCheckBox>

Tpne_movr::Tpne_movr(QWidget* owner)
    : MovimentacaoForm(owner, {.variable = "pne_movr",
                               .caption = "Emissão da Movimentação de Reformas",
                               .summaryOnly = "resumo"}),
      resumo(summaryOnly)
{
    // Beside the order; in the tab order after the filter, before the
    // conditions.
    using P = reports::MovimentacaoParameters;
    fields.at({0, 1}).tabAfter(filters.ti2).openBox(" Resumo ", "GroupBox2");
    res1 = fields.checkBox("res1", "Por Reformador", true);
    res2 = fields.checkBox("res2", "Por Marca", true);
    res3 = fields.checkBox("res3", "Por Tipo/Borracha", true);
    fields.closeBox();
    // The order of the three values is fixed by writeReformasText, which tests index 0 for the
    // retreader, 1 for the brand and 2 for the rubber type.
    fields.reads([this](P& p) { p.summaries = {res1->isChecked(), res2->isChecked(), res3->isChecked()}; });
}

void Tpne_movr::GroupBox8Click()
{
    BitBtn2Click();
}

void Tpne_movr::runText(const reports::MovimentacaoParameters& parameters, const reports::RunOptions& options)
{
    runWorkFile(reports::reformasWorkFile, reports::reformasWidth, options, &reports::writeReformasText,
                parameters);
}
