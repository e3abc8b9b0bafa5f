/*
 * Offers five ways of classifying the tyre register and prints the resulting summary, as a page
 * layout or a text work file. The chosen classification is the one parameter set here; it decides
 * both what is read and how the text pages are written.
 */
#include "reports/resumo/Pne_resumo.h"

#include "reports/resumo/Qr_resumo.h"

#include <QComboBox>
#include <QRadioButton>

Tpne_resumo::Tpne_resumo(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_resumo",
                            .caption = "Emissão do Resumo do Cadastro",
                            .companyList = false,
                            .condensedChoice = false})
{
    auto* group = fields.choice({.title = " Classificação ",
                                 .name = "classificacao",
                                 .items = {{"cond1", "Marca"},
                                           {"cond2", "Medida"},
                                           {"cond3", "Modelo"},
                                           {"cond4", "Tipo/Desenho"},
                                           {"cond5", "Recapadora (fidelidade)"}}},
                                &reports::ResumoParameters::classification);
    // The pointers are filled in the order of the items above: cond1 is "Marca" and cond5
    // "Recapadora (fidelidade)". Reorder both lists together.
    group->itemsInto(cond1, cond2, cond3, cond4, cond5);
    classificacao = group;
}

std::optional<reports::ResumoParameters> Tpne_resumo::parameters()
{
    return fields.read();
}

void Tpne_resumo::runPageLayout(const reports::ResumoParameters& parameters,
                                const reports::RunOptions& options)
{
    Tqr_resumo qr_resumo(connection(), parameters);
    showLayout(qr_resumo.Relat, options);
}

void Tpne_resumo::runText(const reports::ResumoParameters& parameters, const reports::RunOptions& options)
{
    // The summary is read in full before the work file is begun, so the writer below only formats
    // entries already in memory.
    const auto entries = reports::readSummary(connection(), parameters.classification);
    writeWorkFile(reports::summaryWorkFile, reports::summaryWidth, options, [&](TextReport& report) {
        reports::writeSummaryText(report, parameters.classification, entries);
    });
}
