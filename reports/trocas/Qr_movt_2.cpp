/*
 * Prints one line per swap reason with count, kilometre sums and averages, then a total line. The
 * query delivers count and sums already grouped; the detail's handler shows them through fill and
 * adds them to the members, and the summary's handler passes those members to the same fill. Label
 * names link the parts: the bands create them and fill finds them by name, so the column table,
 * labelName and fill must change together.
 */
#include "reports/trocas/Qr_movt_2.h"

#include "app/Generic.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{7, false, false};
const bands::FontStyle totalFont{7, true, false};

// The figures are labels: the detail's are named a0..b3, the summary's
// double the letter (aa1, bb1).
constexpr bands::Column columns[] = {
    {"COD", "MT_MOT", 0, 70},
    {"DESCRIÇÃO", "T_DE", 80, 480},
    {.heading = "QUANT", .x = 570, .width = 110, .align = Align::Right, .name = "a0"},
    {.heading = "TOTAL", .x = 690, .width = 195, .align = Align::Right, .name = "a1"},
    {.heading = "RODAGEM", .x = 895, .width = 195, .align = Align::Right, .name = "a2"},
    {.heading = "TROCA", .x = 1100, .width = 195, .align = Align::Right, .name = "a3"},
    {.heading = "TOTAL", .x = 1305, .width = 195, .align = Align::Right, .name = "b1"},
    {.heading = "RODAGEM", .x = 1505, .width = 195, .align = Align::Right, .name = "b2"},
    {.heading = "TROCA", .x = 1705, .width = 195, .align = Align::Right, .name = "b3"},
};
const bands::Column& code = columns[0];
const bands::Column& description = columns[1];
// Index 0 is the count, 1 to 3 are the sums and 4 to 6 their averages. The headings and fill rely
// on this order.
constexpr std::span<const bands::Column> figures{columns + 2, std::size(columns) - 2};

Heading over(const char* text, const bands::Column& first, const bands::Column& last)
{
    return reports::over(QString::fromUtf8(text), first, last);
}

// A sum or average of the summary: blank unless above zero.
QString figure(double value)
{
    return value > 0 ? Alinha_Milhar1(0, value) : QStringLiteral(" ");
}

QString labelName(const bands::Column& c, bool total)
{
    const QString name = QLatin1String(c.name);
    return total ? name.left(1) + name : name;
}

// The figures of a line or of the total: the count, the three sums and their
// averages.
void fill(bands::Band& band, bool total, qint64 count, const db::Fixed (&sums)[3])
{
    // Sum i goes to figure i + 1 and its average to i + 4, so the first sum fills a1 and b1 on a
    // line, aa1 and bb1 in the total.
    const auto name = [total](int i) { return labelName(figures[i], total); };
    band[name(0)].text = QString::number(count);
    for (int i = 0; i < 3; ++i) {
        const double sum = sums[i].toDouble();
        band[name(i + 1)].text = figure(sum);
        // The test on count avoids dividing by zero; with no rows the total shows 0 and blanks. A
        // count of 4 and a sum of 1000 give an average of 250.
        band[name(i + 4)].text = count >= 1 ? figure(sum / double(count)) : QStringLiteral(" ");
    }
}

} // namespace

Tqr_movt_2::Tqr_movt_2(db::Database& db, const reports::TrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    // Printed once: the summary's heading stays on its first page.
    Relat.title =
        reports::standardPageHeader(Relat.page, QStringLiteral("Resumo da Movimentação de Troca de Pneus"),
                                    {over("MOTIVO", code, description), over("KM", figures[1], figures[3]),
                                     over("MÉDIA", figures[4], figures[6])},
                                    columns);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, columns, {0, rowHeight, bodyFont});
    d.beforePrint = [this](BandEvent& e) {
        const qint64 count = e.row.value(QStringLiteral("QUANT")).toLongLong();
        const db::Fixed sums[3] = {e.row.fixed(QStringLiteral("KM")), e.row.fixed(QStringLiteral("RODAGEM")),
                                   e.row.fixed(QStringLiteral("TROCA"))};
        fill(e.band, false, count, sums);
        // The totals grow as lines are printed, so they are complete by the time the summary band
        // is prepared.
        m_count += count;
        m_totalKm += sums[0];
        m_lifeKm += sums[1];
        m_swapKm += sums[2];
        return true;
    };

    bands::Band total(70);
    // The label ends at 80 + 480 = 560, ten units before the count at 570.
    total.label(code.x, 20, description.x + description.width, 45, QStringLiteral("TOTAL")).font = totalFont;
    for (const bands::Column& c : figures) {
        bands::Element& e = total.label(c.x, 20, c.width, 45, QString(), labelName(c, true));
        e.font = totalFont;
        e.align = c.align;
    }
    total.frame = bands::Top;
    total.beforePrint = [this](BandEvent& e) {
        const db::Fixed sums[3] = {m_totalKm, m_lifeKm, m_swapKm};
        // The averages come from the total sums and count, not from the averages of the lines. One
        // removal with 100 km and three with 500 km together give 600 / 4 = 150, where the mean of
        // the two averages would be about 133.
        fill(e.band, true, m_count, sums);
        return true;
    };
    // The handler captures only this and reaches its band through the event, so it still works
    // after the band is moved.
    Relat.summary = std::move(total);

    // Clears the totals before each run, so that running the report again does not double them.
    Relat.onStart = [this](bands::Report& r) {
        m_count = 0;
        m_totalKm = m_lifeKm = m_swapKm = db::Fixed();
        r.setRows(std::make_unique<bands::QueryRows>(m_db, reports::trocaSummaryQuery(m_db, m_parameters)));
    };
}
