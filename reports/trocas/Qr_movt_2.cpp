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

struct Column
{
    const char* heading;
    const char* name; // the label of the detail; the summary's doubles its letter (aa1, bb1)
    int x;
    int width;
    Align align = Align::Right;
};
constexpr Column code{"COD", "", 0, 70, Align::Left};
constexpr Column description{"DESCRIÇÃO", "", 80, 480, Align::Left};
constexpr Column figures[] = {
    {"QUANT", "a0", 570, 110},  {"TOTAL", "a1", 690, 195},  {"RODAGEM", "a2", 895, 195},
    {"TROCA", "a3", 1100, 195}, {"TOTAL", "b1", 1305, 195}, {"RODAGEM", "b2", 1505, 195},
    {"TROCA", "b3", 1705, 195},
};

Heading over(const char* text, const Column& first, const Column& last)
{
    return {QString::fromUtf8(text), first.x, last.x + last.width - first.x, Align::Center};
}

// A sum or average of the summary: blank unless above zero.
QString figure(double value)
{
    return value > 0 ? Alinha_Milhar1(0, value) : QStringLiteral(" ");
}

QString labelName(const Column& c, bool total)
{
    const QString name = QLatin1String(c.name);
    return total ? name.left(1) + name : name;
}

// The figures of a line or of the total: the count, the three sums and their
// averages.
void fill(bands::Band& band, bool total, qint64 count, const db::Fixed (&sums)[3])
{
    const auto name = [total](int i) { return labelName(figures[i], total); };
    band[name(0)].text = QString::number(count);
    for (int i = 0; i < 3; ++i) {
        const double sum = sums[i].toDouble();
        band[name(i + 1)].text = figure(sum);
        band[name(i + 4)].text = count >= 1 ? figure(sum / double(count)) : QStringLiteral(" ");
    }
}

} // namespace

Tqr_movt_2::Tqr_movt_2(db::Database& db, const reports::TrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    std::vector<Heading> headings{{QString::fromUtf8(code.heading), code.x, code.width},
                                  {QString::fromUtf8(description.heading), description.x, description.width}};
    reports::appendHeadings(headings, figures);
    // Printed once: the summary's heading stays on its first page.
    Relat.title =
        reports::standardPageHeader(Relat.page, QStringLiteral("Resumo da Movimentação de Troca de Pneus"),
                                    {over("MOTIVO", code, description), over("KM", figures[1], figures[3]),
                                     over("MÉDIA", figures[4], figures[6])},
                                    headings);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.field(code.x, 0, code.width, rowHeight, QStringLiteral("MT_MOT")).font = bodyFont;
    d.field(description.x, 0, description.width, rowHeight, QStringLiteral("T_DE")).font = bodyFont;
    for (const Column& c : figures) {
        bands::Element& e = d.label(c.x, 0, c.width, rowHeight, QString(), QLatin1String(c.name));
        e.font = bodyFont;
        e.align = c.align;
    }
    d.beforePrint = [this](BandEvent& e) {
        const qint64 count = e.row.value(QStringLiteral("QUANT")).toLongLong();
        const db::Fixed sums[3] = {e.row.fixed(QStringLiteral("KM")), e.row.fixed(QStringLiteral("RODAGEM")),
                                   e.row.fixed(QStringLiteral("TROCA"))};
        fill(e.band, false, count, sums);
        m_count += count;
        m_totalKm += sums[0];
        m_lifeKm += sums[1];
        m_swapKm += sums[2];
        return true;
    };

    bands::Band total(70);
    total.label(code.x, 20, description.x + description.width, 45, QStringLiteral("TOTAL")).font = totalFont;
    for (const Column& c : figures) {
        bands::Element& e = total.label(c.x, 20, c.width, 45, QString(), labelName(c, true));
        e.font = totalFont;
        e.align = c.align;
    }
    total.frame = bands::Top;
    total.beforePrint = [this](BandEvent& e) {
        const db::Fixed sums[3] = {m_totalKm, m_lifeKm, m_swapKm};
        fill(e.band, true, m_count, sums);
        return true;
    };
    Relat.summary = std::move(total);

    Relat.onStart = [this](bands::Report& r) {
        m_count = 0;
        m_totalKm = m_lifeKm = m_swapKm = db::Fixed();
        r.setRows(std::make_unique<bands::QueryRows>(m_db, reports::trocaSummaryQuery(m_db, m_parameters)));
    };
}
