/*
 * Lays out the detail of the swap movements, one line per row, and closes with the counts of
 * fittings and removals. The constructor only sets up bands and handlers; the work happens when
 * the report runs. onStart clears the state and opens the query, the detail's handler adapts and
 * counts each row, and the summary's handler writes the counts. The handlers capture this, so the
 * object must outlive the running of Relat.
 */
#include "reports/trocas/Qr_movt_1.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int rowHeight = 36;
const bands::FontStyle bodyFont{6, false, false};

constexpr const char* kmMask = "#,##0.0";
// Ten units (more than a blank) between columns; each as wide as its
// heading, a date, a document of ten, a name of twenty, a reason of thirty
// characters and 9,999,999.9 km, the km since the swap to 999,999.9;
// "LOCALIZAÇÃO" over the vehicle and its position.
constexpr auto columns = bands::sideBySide<12>({{
                                                   {"DATA", "MT_DAT", 0, 123, "dd/mm/yyyy"},
                                                   {"DOC", "MT_DOC", 0, 135},
                                                   {"MOV", "MT_MOV", 0, 74},
                                                   {"PNEU", "MT_PNE", 0, 96},
                                                   {"MARCA", "M_FA", 0, 270},
                                                   {"VEÍCULO", "MT_CAR", 0, 140},
                                                   {"POS", "MT_POS", 0, 70},
                                                   {"COD", "MT_MOT", 0, 70},
                                                   {"DESCRIÇÃO", "T_DE", 0, 403},
                                                   {"TOTAL", "MT_KM1", 0, 128, kmMask, Align::Right},
                                                   {"RODAGEM", "MT_RO1", 0, 161, kmMask, Align::Right},
                                                   {"TROCA", "MT_TR1", 0, 120, kmMask, Align::Right},
                                               }},
                                               10);
// The widths add up to 1790 and the eleven gaps to 110, so the line takes 1900 units. A change
// that brings two columns closer than ten stops the build.
static_assert(bands::narrowestGap(columns) >= 10);
// From the reason on, the detail prints only on removal rows.
constexpr size_t firstRemovalColumn = 7;

// Both indexes are inclusive: 0 and 4 stretch the heading from DATA to MARCA. They must be revised
// when a column is added or moved.
Heading over(const char* text, size_t first, size_t last)
{
    return reports::over(QString::fromUtf8(text), columns[first], columns[last]);
}

} // namespace

Tqr_movt_1::Tqr_movt_1(db::Database& db, const reports::TrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Movimentação de Troca de Pneus"),
        {over("IDENTIFICAÇÃO", 0, 4), over("LOCALIZAÇÃO", 5, 6), over("MOTIVO", 7, 8), over("KM", 9, 11)},
        columns);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, columns, {0, rowHeight, bodyFont});
    d.beforePrint = [this](BandEvent& e) {
        // A negative m_movement marks the first row of a run. The lookups by name are done once
        // here, and later rows use the stored places.
        if (m_movement < 0) {
            m_movement = e.row.column(QStringLiteral("MT_MOV"));
            m_removalElements.clear();
            // Positions are kept, not pointers, so they do not depend on where the band's elements
            // lie in memory.
            for (size_t i = firstRemovalColumn; i < std::size(columns); ++i)
                m_removalElements.push_back(
                    size_t(&e.band[QLatin1String(columns[i].column)] - e.band.elements.data()));
        }
        // The padding is removed first, since a fixed-width column can deliver "R" followed by
        // blanks, which would not compare equal.
        const bool removal = db::withoutPadding(db::textOf(e.row.value(m_movement))) == QLatin1String("R");
        // Set on each row either way, so that a removal following a fitting shows its reason and
        // kilometres again.
        for (const size_t i : m_removalElements)
            e.band.elements[i].visible = removal;
        // Whatever is not "R" counts as fitted, a blank movement included: the rows C, R, C give 2
        // and 1.
        ++(removal ? m_removed : m_fitted);
        return true;
    };

    Relat.summary = bands::Band(70);
    const bands::FontStyle totalFont{8, true, false};
    Relat.summary->label(0, 20, 200, 45, QStringLiteral("TOTAL")).font = totalFont;
    Relat.summary->label(210, 20, 1200, 45, QString(), QStringLiteral("totais")).font = totalFont;
    // The text is made at print time because the counts are complete only after the last detail
    // row.
    Relat.summary->beforePrint = [this](BandEvent& e) {
        e.band[QStringLiteral("totais")].text =
            QStringLiteral("%1 Colocação(ões) e %2 Retirada(s)").arg(m_fitted).arg(m_removed);
        return true;
    };

    // Without this reset a second run would add to the counts of the first. Setting m_movement to
    // -1 makes the next run look up its column and elements again.
    Relat.onStart = [this](bands::Report& r) {
        m_fitted = 0;
        m_removed = 0;
        m_movement = -1;
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::trocaDetailQuery(m_db, m_parameters, reports::TrocaMode::PageLayout)));
    };
}
