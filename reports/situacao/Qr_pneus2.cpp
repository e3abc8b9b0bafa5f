/*
 * Lays out one line per tyre with its last swap. The query runs when the report starts; the
 * detail's handler then tests each row against the filters and fills the condition and swap
 * labels, while the fire number is a field bound to its column. The handlers use the object's own
 * copy of the parameters and its reference to the database, so both the object and the database
 * have to outlive the run.
 */
#include "reports/situacao/Qr_pneus2.h"

#include "data/Codes.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{7, false, false};
// Thousands are grouped and one decimal is always shown, so zero prints with its decimal too.
const QString kmMask = QStringLiteral("#,##0.0");

// Each column holds its widest value and its heading, twelve units (more
// than a blank) before the next one. The condition and the last swap's
// columns are labels the detail's handler fills.
constexpr bands::Column columns[] = {
    {"Nº", "P_NF", 0, 112},
    {.heading = "COND", .x = 124, .width = 95, .name = "cond"},
    {.heading = "DATA", .x = 231, .width = 150, .name = "data"},
    {.heading = "MOVIM", .x = 393, .width = 120, .name = "movim"},
    {.heading = "DOC", .x = 525, .width = 150, .name = "doc"},
    {.heading = "VEÍCULO", .x = 687, .width = 136, .name = "veiculo"},
    {.heading = "MOTIVO", .x = 834, .width = 540, .name = "motivo"},
    {.heading = "KM TOTAL", .x = 1386, .width = 162, .align = Align::Right, .name = "km"},
    {.heading = "RODAGEM", .x = 1560, .width = 162, .align = Align::Right, .name = "rodagem"},
    {.heading = "TROCA", .x = 1734, .width = 162, .align = Align::Right, .name = "troca"},
};
constexpr size_t condColumn = 1;
// Everything after the number and the condition: 10 columns less 2 leaves 8, from DATA to TROCA.
// The handler fills them by position, so their order has to match its list of texts.
constexpr std::span<const bands::Column> swapColumns{columns + 2, std::size(columns) - 2};

} // namespace

Tqr_pneus2::Tqr_pneus2(db::Database& db, const reports::UltimaTrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Última Troca de Pneus"),
        {reports::over(QStringLiteral("PNEU"), columns[0], columns[condColumn]),
         reports::over(QStringLiteral("ULTIMA TROCA"), swapColumns.front(), swapColumns.back())},
        columns);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, columns, {0, rowHeight, bodyFont});
    d.beforePrint = [this](BandEvent& e) {
        const auto row = reports::UltimaTrocaRow::from(e.row);
        // A second test after the query's own selection; returning false leaves the tyre out of
        // the page.
        if (!m_parameters.filters.pageLayoutRowAccepted(row.tyre))
            return false;
        e.band[QStringLiteral("cond")].text = data::conditionLetter(row.tyre.condition);
        QStringList texts;
        // Any movement other than "C" prints as Retirado. The eight texts stand in the order of
        // swapColumns.
        if (row.swapped)
            texts = {text::formatDate(row.date),
                     row.movement == QLatin1String("C") ? QStringLiteral("Colocado")
                                                        : QStringLiteral("Retirado"),
                     row.document,
                     row.vehicle,
                     row.reason + QLatin1Char(' ') + row.description,
                     text::formatDisplay(row.totalKm, kmMask),
                     text::formatDisplay(row.lifeKm, kmMask),
                     text::formatDisplay(row.swapKm, kmMask)};
        // For a tyre without a swap the list is empty and value() gives an empty string for each
        // index, so the labels are cleared and cannot show the previous tyre's swap.
        for (size_t i = 0; i < swapColumns.size(); ++i)
            e.band[QLatin1String(swapColumns[i].name)].text = texts.value(qsizetype(i));
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::ultimaTrocaQuery(m_db, m_parameters, reports::UltimaTrocaMode::PageLayout)));
    };
}
