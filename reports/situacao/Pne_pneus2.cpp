/*
 * Asks for the tyre filters of the last-swap report and runs it as a page layout or as a text
 * file. The constructor binds the filters to the parameters, so one read of the fields yields what
 * both kinds of run receive.
 */
#include "reports/situacao/Pne_pneus2.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "reports/situacao/Qr_pneus2.h"

#include <QCheckBox>
#include <QVBoxLayout>

using reports::TyreRange;

Tpne_pneus2::Tpne_pneus2(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_pneus2", .caption = "Última Troca de Pneus"}),
      filters(this,
              TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    using P = reports::UltimaTrocaParameters;
    fields.readsCompany(&P::company);
    fields.add(filters, &P::filters);
}

// Only the fire-number range is emptied: the other ranges keep what the user
// typed from one run to the next.
void Tpne_pneus2::activate()
{
    filters.p_ini->clear();
    filters.p_fin->clear();
    impressao->setChecked(false);
    // Done at each activation, with the connection the form has at that moment.
    filters.setUpSubConditions(connection());
}

QWidget* Tpne_pneus2::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::UltimaTrocaParameters> Tpne_pneus2::parameters()
{
    return fields.read();
}

void Tpne_pneus2::runPageLayout(const reports::UltimaTrocaParameters& parameters,
                                const reports::RunOptions& options)
{
    // The layout is local and its handlers point back to it, so showLayout has to be done with
    // Relat before this function returns.
    Tqr_pneus2 qr_pneus2(connection(), parameters);
    showLayout(qr_pneus2.Relat, options);
}

void Tpne_pneus2::runText(const reports::UltimaTrocaParameters& parameters,
                          const reports::RunOptions& options)
{
    writeWorkFile(reports::ultimaTrocaWorkFile, reports::ultimaTrocaWidth, options,
                  [&](TextReport& report) { writeUltimaTrocaText(report, connection(), parameters); });
}
