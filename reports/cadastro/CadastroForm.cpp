/*
 * Offers one register listing for printing, with nothing to fill in. activate decides whether the
 * run buttons work; each run then reads the register itself, so its rows can be newer than that
 * check. The form keeps only a reference to its listing, which must outlive it, as the constants
 * in Cadastro.cpp do.
 */
#include "reports/cadastro/CadastroForm.h"

#include "reports/cadastro/CadastroLayout.h"

#include <QPushButton>

namespace reports {

CadastroForm::CadastroForm(QWidget* owner, const char* variable, const char* caption,
                           const CadastroListing& listing)
    : ParameterForm(owner, {.variable = variable,
                            .caption = caption,
                            .companyList = false,
                            .condensedChoice = false,
                            .runButtonsEnabled = false}),
      m_listing(listing)
{
}

// The register is read again on every activation, so a row added meanwhile
// in another window makes the listing runnable.
void CadastroForm::activate()
{
    // The buttons stay off until the register has been checked, also if the query ends in an
    // exception.
    Imprimir->setEnabled(false);
    visualizar->setEnabled(false);
    const bool listable = registerListable(connection(), m_listing);
    Imprimir->setEnabled(listable);
    visualizar->setEnabled(listable);
}

void CadastroForm::runPageLayout(const NoParameters&, const RunOptions& options)
{
    bands::Report layout = registerLayout(connection(), m_listing);
    showLayout(layout, options, QString::fromUtf8(m_listing.reportTitle));
}

void CadastroForm::runText(const NoParameters&, const RunOptions& options)
{
    // The rows are read in full before the work file is begun.
    const std::vector<QStringList> rows = readRegister(connection(), m_listing);
    writeWorkFile(m_listing.workFile, registerListingWidth, options,
                  [&](TextReport& report) { writeRegisterText(report, m_listing, rows); });
}

} // namespace reports
