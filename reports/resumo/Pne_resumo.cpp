#include "reports/resumo/Pne_resumo.h"

#include "app/MenuPrinc.h"
#include "reports/resumo/Qr_resumo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using reports::ResumoClassification;

Tpne_resumo::Tpne_resumo(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_resumo",
                            .caption = "Emissão do Resumo do Cadastro",
                            .companyList = false,
                            .condensedChoice = false})
{
    classificacao = new QGroupBox(QStringLiteral(" Classificação "), this);
    classificacao->setObjectName(QStringLiteral("classificacao"));
    auto* column = new QVBoxLayout(classificacao);
    const auto radio = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), classificacao);
        button->setObjectName(QLatin1String(name));
        column->addWidget(button);
        return button;
    };
    cond1 = radio("cond1", "Marca");
    cond2 = radio("cond2", "Medida");
    cond3 = radio("cond3", "Modelo");
    cond4 = radio("cond4", "Tipo/Desenho");
    cond5 = radio("cond5", "Recapadora (fidelidade)");
    cond1->setChecked(true);
    body()->addWidget(classificacao);
    setTabOrder(cond1, tipo_imp);
}

QWidget* Tpne_resumo::firstField() const
{
    return cond1;
}

std::optional<reports::ResumoParameters> Tpne_resumo::parameters()
{
    reports::ResumoParameters p;
    if (cond2->isChecked())
        p.classification = ResumoClassification::Size;
    else if (cond3->isChecked())
        p.classification = ResumoClassification::Model;
    else if (cond4->isChecked())
        p.classification = ResumoClassification::Type;
    else if (cond5->isChecked())
        p.classification = ResumoClassification::Retreader;
    return p;
}

void Tpne_resumo::runPageLayout(const reports::ResumoParameters& parameters,
                                const reports::RunOptions& options)
{
    Tqr_resumo qr_resumo(MenuPrinc->db, parameters);
    showLayout(qr_resumo.Relat, options);
}

void Tpne_resumo::runText(const reports::ResumoParameters& parameters, const reports::RunOptions& options)
{
    const auto entries = reports::readSummary(MenuPrinc->db, parameters.classification);
    writeWorkFile(reports::summaryWorkFile, reports::summaryWidth, options, [&](TextReport& report) {
        reports::writeSummaryText(report, parameters.classification, entries);
    });
}
