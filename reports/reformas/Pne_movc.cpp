/*
 * Makes the shared movement form the repairs form: the constructor supplies its names and runText
 * passes writeConsertosText, with its file number and width, to runWorkFile.
 */
#include "reports/reformas/Pne_movc.h"

#include "reports/reformas/Consertos.h"

Tpne_movc::Tpne_movc(QWidget* owner)
    : MovimentacaoForm(owner, {.variable = "pne_movc",
                               .caption = "Emissão da Movimentação de Consertos",
                               .summaryOnly = "somente_resumo"}),
      somente_resumo(summaryOnly)
{
}

void Tpne_movc::runText(const reports::MovimentacaoParameters& parameters, const reports::RunOptions& options)
{
    runWorkFile(reports::consertosWorkFile, reports::consertosWidth, options, &reports::writeConsertosText,
                parameters);
}
