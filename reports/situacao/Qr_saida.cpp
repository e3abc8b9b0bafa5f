/*
 * Lists the tyres at a retreader in fire-number order and closes with their count. The query is
 * given no ranges: the detail's handler checks each row against the parameters and counts those it
 * lets through, and the summary prints that count after the last row.
 */
#include "reports/situacao/Qr_saida.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{8, false, false};

constexpr const char* kmMask = "#,##0.0";
// Each as wide as its widest value (a series and a brand name of twenty,
// 9,999,999.9 km) and its heading, twelve units (more than a blank) apart.
constexpr bands::Column columns[] = {
    {"Nº", "P_NF", 0, 127},
    {"SÉRIE", "P_SE", 139, 366},
    {"MARCA", "M_FA", 517, 358},
    {"KM", "P_KM", 887, 185, kmMask, Align::Right},
    {"RODAGEM", "P_RO", 1084, 185, kmMask, Align::Right},
    {"DATA", "P_ENV", 1281, 165, "dd/mm/yyyy"},
    {"DOCUMENTO", "P_DOC", 1458, 205},
    {"REFORMADOR", "P_REF", 1675, 225},
};
// "PNEU" spans the tyre's columns, "ENVIO" the dispatch's.
constexpr size_t lastTyreColumn = 4;
// Columns 0 to 4 run from Nº to RODAGEM and 5 to 7 from DATA to REFORMADOR. A column added among
// the tyre's has to move both indexes, or the group headings span the wrong columns.
constexpr size_t firstDispatchColumn = 5;

} // namespace

Tqr_saida::Tqr_saida(db::Database& db, const reports::SaidaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Pneus no Reformador"),
        {reports::over(QStringLiteral("PNEU"), columns[0], columns[lastTyreColumn]),
         reports::over(QStringLiteral("ENVIO"), columns[firstDispatchColumn],
                       columns[std::size(columns) - 1])},
        columns);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, columns, {0, rowHeight, bodyFont});
    d.beforePrint = [this](BandEvent& e) {
        if (!m_parameters.accepts(e.row.text(QStringLiteral("P_NF")), e.row.text(QStringLiteral("P_REF"))))
            return false;
        // Counted only after the test, so that the total agrees with the printed lines: 5 rows
        // read and 2 refused give 3.
        ++m_count;
        return true;
    };

    Relat.summary = bands::Band(60);
    bands::Element& total = Relat.summary->label(0, 15, 800, 45, QString(), QStringLiteral("total"));
    total.font = bands::FontStyle{9, true, false};
    Relat.summary->beforePrint = [this](BandEvent& e) {
        e.band[QStringLiteral("total")].text = QStringLiteral("TOTAL DE PNEUS: ") + QString::number(m_count);
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        // Starts each run from zero; without it a second run of the same report would add to the
        // first, giving 6 instead of 3.
        m_count = 0;
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::saidaQuery(m_db, reports::SaidaOrder::FireNumber)));
    };
}
