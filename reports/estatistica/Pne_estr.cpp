#include "reports/estatistica/Pne_estr.h"

#include "app/MenuPrinc.h"
#include "reports/estatistica/Qr_estr.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

Tpne_estr::Tpne_estr(QWidget* owner)
    : EstatisticaForm(owner, {.variable = "pne_estr",
                              .caption = "Emissão da Estatística de Reformas",
                              .defaultOutput = textOutput})
{
    resumo = new QGroupBox(QStringLiteral(" Resumo "), this);
    resumo->setObjectName(QStringLiteral("resumo"));
    res1 = new QCheckBox(QStringLiteral("Por Reformador"), resumo);
    res1->setObjectName(QStringLiteral("res1"));
    res1->setChecked(true);
    res2 = new QCheckBox(QStringLiteral("Por Marca"), resumo);
    res2->setObjectName(QStringLiteral("res2"));
    res2->setChecked(true);
    auto* boxes = new QHBoxLayout(resumo);
    boxes->addWidget(res1);
    boxes->addWidget(res2);
    boxes->addStretch();
    body()->addWidget(resumo);
}

std::optional<reports::EstatisticaParameters> Tpne_estr::parameters()
{
    std::optional<reports::EstatisticaParameters> p = EstatisticaForm::parameters();
    if (p) {
        p->byRetreader = res1->isChecked();
        p->byBrand = res2->isChecked();
    }
    return p;
}

void Tpne_estr::runPageLayout(const reports::EstatisticaParameters& parameters,
                              const reports::RunOptions& options)
{
    Tqr_estr qr_estr(MenuPrinc->db, parameters);
    showLayout(qr_estr.Relat, options);
}

void Tpne_estr::runText(const reports::EstatisticaParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::estrWorkFile, reports::estrWidth, options,
                  [&](TextReport& report) { writeEstrText(report, MenuPrinc->db, parameters); });
}
