#include "reports/classes/Qr_estkm.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int lineHeight = 40;
const bands::FontStyle bodyFont{8, false, false};
const bands::FontStyle totalFont{8, true, false};

struct Column
{
    int x;
    int width;
};
constexpr Column classe{0, 380};
constexpr Column value(int i) // 1 to 7: the six lives and MÉDIA
{
    return {390 + (i - 1) * 155, 150};
}
constexpr Column ref{1480, 170};
constexpr Column porKm{1660, 240};

// The value labels of a detail or summary band: `r` over `q` in the life
// columns, the two indices across both lines.
void valueLabels(bands::Band& band, const QString& r, const QString& q, const bands::FontStyle& font)
{
    const auto label = [&](const Column& c, int y, const QString& name) {
        bands::Element& e = band.label(c.x, y, c.width, lineHeight, QString(), name);
        e.font = font;
        e.align = Align::Right;
    };
    for (int i = 1; i <= 7; ++i) {
        label(value(i), 0, r + QString::number(i));
        label(value(i), lineHeight, q + QString::number(i));
    }
    label(ref, lineHeight / 2, r + QStringLiteral("8"));
    label(porKm, lineHeight / 2, r + QStringLiteral("9"));
}

void fill(bands::Band& band, const QString& r, const QString& q, const reports::EstkmLabels& labels)
{
    for (size_t i = 0; i < labels.r.size(); ++i)
        band[r + QString::number(i + 1)].text = labels.r[i];
    for (size_t i = 0; i < labels.q.size(); ++i)
        band[q + QString::number(i + 1)].text = labels.q[i];
}

} // namespace

Tqr_estkm::Tqr_estkm(db::Database& db, const reports::EstkmParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    const reports::EstkmClassTable& t = reports::classTable(parameters.classificacao);
    const int lives = value(1).x;
    const int indices = ref.x;
    std::vector<Heading> headings{{QLatin1String(t.heading), classe.x, classe.width}};
    const char* const lifeHeadings[] = {"1ª VIDA",   "1º RECAPE", "2º RECAPE", "3º RECAPE",
                                        "4º RECAPE", "5º RECAPE", "MÉDIA"};
    for (int i = 1; i <= 7; ++i)
        headings.push_back(
            {QString::fromUtf8(lifeHeadings[i - 1]), value(i).x, value(i).width, Align::Right});
    headings.push_back({QStringLiteral("% REF"), ref.x, ref.width, Align::Right});
    headings.push_back({QStringLiteral("$ / KM"), porKm.x, porKm.width, Align::Right});
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QLatin1String(t.layoutTitle),
        {{QStringLiteral("VIDAS"), lives, value(6).x + value(6).width - lives, Align::Center},
         {QStringLiteral("ÍNDICES"), indices, porKm.x + porKm.width - indices, Align::Center}},
        headings);

    bands::Band& d = Relat.detail;
    d.height = 2 * lineHeight + 10;
    d.label(classe.x, 0, classe.width, lineHeight, QString(), QStringLiteral("c1")).font = bodyFont;
    d.label(classe.x, lineHeight, classe.width, lineHeight, QString(), QStringLiteral("c2")).font = bodyFont;
    valueLabels(d, QStringLiteral("r"), QStringLiteral("q"), bodyFont);
    d.beforePrint = [this](BandEvent& e) {
        const reports::EstkmClass& c =
            m_page.classes[size_t(e.row.value(QStringLiteral("ROW")).toLongLong())];
        if (!c.printed())
            return false;
        e.band[QStringLiteral("c1")].text = c.code;
        e.band[QStringLiteral("c2")].text = c.description;
        fill(e.band, QStringLiteral("r"), QStringLiteral("q"), reports::estkmLabels(c.sums));
        return true;
    };

    Relat.summary = bands::Band(2 * lineHeight + 10);
    Relat.summary->frame = bands::Top;
    Relat.summary->label(classe.x, lineHeight / 2, classe.width, lineHeight, QStringLiteral("MÉDIAS")).font =
        totalFont;
    valueLabels(*Relat.summary, QStringLiteral("tr"), QStringLiteral("tq"), totalFont);
    Relat.summary->beforePrint = [this](BandEvent& e) {
        fill(e.band, QStringLiteral("tr"), QStringLiteral("tq"), reports::estkmLabels(m_page.total));
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        m_page = reports::estkmPage(m_db, m_parameters);
        auto rows = std::make_unique<bands::MemoryRows>(QStringList{QStringLiteral("ROW")});
        for (size_t i = 0; i < m_page.classes.size(); ++i)
            rows->add({qlonglong(i)});
        r.setRows(std::move(rows));
    };
}
