/*
 * Asks for a fire-number range and a retreader range and runs the report of tyres at a retreader,
 * as a page layout or as text. Leaving a retreader field rewrites its code in the mask's form, and
 * reading the parameters turns a field without a code into an open bound.
 */
#include "reports/situacao/Pne_saida.h"

#include "data/MasterData.h"
#include "platform/ui/MaskEdit.h"
#include "reports/situacao/Qr_saida.h"

#include <QComboBox>

namespace {

const QString retreaderMask = QStringLiteral(">c-9999;1; ");

// A bound of a retreader field: none while it holds only the mask's dash.
QString retreaderBound(const ui::MaskEdit* field)
{
    return data::supplierFilled(field->text()) ? field->text().trimmed() : QString();
}

} // namespace

Tpne_saida::Tpne_saida(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_saida",
                            .caption = "Emissão de Pneus em Reformador",
                            .companyList = false,
                            .condensedChoice = false})
{
    using P = reports::SaidaParameters;
    fields.openBox(" Filtro ", "filtro");
    fields.codeRange(reports::tyreRange, &P::number, reports::Reset::OnActivation).into(p_ini, p_fin);
    fields
        .textRange(
            {.caption = "Reformador", .from = "rec1", .to = "rec2", .length = 6, .mask = retreaderMask},
            reports::Reset::OnActivation)
        .into(rec1, rec2);
    // The retreader bounds are read by hand because the raw text of an untouched field still holds
    // the mask's dash, which would otherwise count as a bound.
    fields.reads([this](P& p) { p.retreader = {retreaderBound(rec1), retreaderBound(rec2)}; });

    // Has to follow the into() calls above: they set rec1 and rec2, which hold no valid pointer
    // before that.
    onExit(rec1, &Tpne_saida::rec1Exit);
    onExit(rec2, &Tpne_saida::rec2Exit);
}

void Tpne_saida::rec1Exit(QObject*)
{
    rec1->setText(data::normalizeSupplier(rec1->text(), retreaderMask));
}

void Tpne_saida::rec2Exit(QObject*)
{
    rec2->setText(data::normalizeSupplier(rec2->text(), retreaderMask));
}

std::optional<reports::SaidaParameters> Tpne_saida::parameters()
{
    return fields.read();
}

void Tpne_saida::runPageLayout(const reports::SaidaParameters& parameters, const reports::RunOptions& options)
{
    Tqr_saida qr_saida(connection(), parameters);
    showLayout(qr_saida.Relat, options);
}

void Tpne_saida::runText(const reports::SaidaParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::saidaWorkFile, reports::saidaWidth, options,
                  [&](TextReport& report) { writeSaidaText(report, connection(), parameters); });
}
