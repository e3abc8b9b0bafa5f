#include "reports/trocas/Qr_movt_1.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int rowHeight = 36;
const bands::FontStyle bodyFont{6, false, false};
const QString kmMask = QStringLiteral("#,##0.0");

struct Column
{
    const char* heading;
    const char* column; // the row's column the detail shows
    int x;
    int width;
    Align align = Align::Left;
};
// Eleven units (more than a blank) between columns; each as wide as its
// heading, a name of twenty and a reason of thirty characters.
constexpr Column columns[] = {
    {"DATA", "MT_DAT", 0, 130},
    {"DOC", "MT_DOC", 141, 135},
    {"MOV", "MT_MOV", 287, 75},
    {"PNEU", "MT_PNE", 373, 100},
    {"MARCA", "M_FA", 484, 270},
    {"VEÍCULO", "MT_CAR", 765, 140},
    {"POS", "MT_POS", 916, 65},
    {"COD", "MT_MOT", 992, 70},
    {"DESCRIÇÃO", "T_DE", 1073, 403},
    {"TOTAL", "MT_KM1", 1487, 120, Align::Right},
    {"RODAGEM", "MT_RO1", 1618, 162, Align::Right},
    {"TROCA", "MT_TR1", 1791, 108, Align::Right},
};
// From the reason on, the detail prints only on removal rows.
constexpr size_t firstRemovalColumn = 7;

Heading over(const char* text, size_t first, size_t last)
{
    return {QString::fromUtf8(text), columns[first].x,
            columns[last].x + columns[last].width - columns[first].x, Align::Center};
}

} // namespace

Tqr_movt_1::Tqr_movt_1(db::Database& db, const reports::TrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    std::vector<Heading> headings;
    reports::appendHeadings(headings, columns);
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Movimentação de Troca de Pneus"),
        {over("IDENTIFICAÇÃO", 0, 4), over("LOCALIZAÇÃO", 5, 6), over("MOTIVO", 7, 8), over("KM", 9, 11)},
        headings);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    for (const Column& c : columns) {
        const bool km = c.align == Align::Right;
        bands::Element& e = d.field(
            c.x, 0, c.width, rowHeight, QLatin1String(c.column),
            km ? kmMask : (qstrcmp(c.column, "MT_DAT") == 0 ? QStringLiteral("dd/mm/yyyy") : QString()));
        e.name = QLatin1String(c.column);
        e.font = bodyFont;
        e.align = c.align;
    }
    d.beforePrint = [this](BandEvent& e) {
        if (m_movement < 0) {
            m_movement = e.row.column(QStringLiteral("MT_MOV"));
            m_removalElements.clear();
            for (size_t i = firstRemovalColumn; i < std::size(columns); ++i)
                m_removalElements.push_back(
                    size_t(&e.band[QLatin1String(columns[i].column)] - e.band.elements.data()));
        }
        const bool removal = db::withoutPadding(db::textOf(e.row.value(m_movement))) == QLatin1String("R");
        for (const size_t i : m_removalElements)
            e.band.elements[i].visible = removal;
        ++(removal ? m_removed : m_fitted);
        return true;
    };

    Relat.summary = bands::Band(70);
    const bands::FontStyle totalFont{8, true, false};
    Relat.summary->label(0, 20, 200, 45, QStringLiteral("TOTAL")).font = totalFont;
    Relat.summary->label(210, 20, 1200, 45, QString(), QStringLiteral("totais")).font = totalFont;
    Relat.summary->beforePrint = [this](BandEvent& e) {
        e.band[QStringLiteral("totais")].text =
            QStringLiteral("%1 Colocação(ões) e %2 Retirada(s)").arg(m_fitted).arg(m_removed);
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        m_fitted = 0;
        m_removed = 0;
        m_movement = -1;
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::trocaDetailQuery(m_db, m_parameters, reports::TrocaMode::PageLayout)));
    };
}
