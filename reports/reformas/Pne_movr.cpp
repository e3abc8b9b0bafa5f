#include "reports/reformas/Pne_movr.h"

#include "controls/CharEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/reformas/Reformas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

Tpne_movr::Tpne_movr(QWidget* owner)
    : MovimentacaoForm(owner, {.variable = "pne_movr",
                               .caption = "Emissão da Movimentação de Reformas",
                               .summaryOnly = "resumo"}),
      resumo(summaryOnly)
{
    auto* group = new QGroupBox(QStringLiteral(" Resumo "), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    res1 = ui::namedButton<QCheckBox>(group, "res1", QStringLiteral("Por Reformador"));
    res2 = ui::namedButton<QCheckBox>(group, "res2", QStringLiteral("Por Marca"));
    res3 = ui::namedButton<QCheckBox>(group, "res3", QStringLiteral("Por Tipo/Borracha"));
    auto* boxes = new QVBoxLayout(group);
    for (QCheckBox* box : {res1, res2, res3}) {
        box->setChecked(true);
        boxes->addWidget(box);
    }
    grid()->addWidget(group, 0, 1);
    setTabOrder(filters.ti2, res1);
    setTabOrder(res1, res2);
    setTabOrder(res2, res3);
    setTabOrder(res3, filters.c1);
}

void Tpne_movr::GroupBox8Click()
{
    BitBtn2Click();
}

void Tpne_movr::addParameters(reports::MovimentacaoParameters& parameters) const
{
    parameters.summaries = {res1->isChecked(), res2->isChecked(), res3->isChecked()};
}

void Tpne_movr::runText(const reports::MovimentacaoParameters& parameters, const reports::RunOptions& options)
{
    runWorkFile(reports::reformasWorkFile, reports::reformasWidth, options, &reports::writeReformasText,
                parameters);
}
