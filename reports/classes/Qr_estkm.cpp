/*
 * Prints average kilometres by class of tyre, two lines to a class, and closes with the averages
 * of the total. The constructor lays out header, detail and summary; Relat.onStart then computes
 * m_page and gives the report one row per class, holding only its index. The detail handler reads
 * m_page.classes by that index and the summary handler reads m_page.total, both turning sums into
 * texts through reports::estkmLabels and fill(). The handlers hold `this`, so the object must
 * outlive each run of Relat.
 */
#include "reports/classes/Qr_estkm.h"

#include "reports/common/PageHeader.h"

#include <array>

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int lineHeight = 40;
const bands::FontStyle bodyFont{8, false, false};
const bands::FontStyle totalFont{8, true, false};

// The class (its heading is the class table's), the six lives and MÉDIA,
// then the two indices, ten units (more than a blank) apart; each life as
// wide as "1º RECAPE" and 999,999.9 km. A detail or summary prints on two
// lines.
constexpr auto columns = bands::sideBySide<10>({{
                                                   {nullptr, nullptr, 0, 380},
                                                   {"1ª VIDA", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"1º RECAPE", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"2º RECAPE", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"3º RECAPE", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"4º RECAPE", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"5º RECAPE", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"MÉDIA", nullptr, 0, 170, nullptr, Align::Right},
                                                   {"% REF", nullptr, 0, 110, nullptr, Align::Right},
                                                   {"$ / KM", nullptr, 0, 130, nullptr, Align::Right},
                                               }},
                                               10);
static_assert(bands::narrowestGap(columns) >= 10);
const bands::Column& classe = columns[0];
// Columns 1 to 7. MÉDIA is among them because it has two lines like the lives, while the indices
// have one.
constexpr std::span<const bands::Column> values{columns.data() + 1, 7};
constexpr std::span<const bands::Column> indices{columns.data() + 8, 2};
// The lives "VIDAS" spans: the six, not MÉDIA.
constexpr std::span<const bands::Column> lives{columns.data() + 1, 6};

// The value labels of a detail or summary band: `r` over `q` in the life
// columns, the two indices across both lines.
void valueLabels(bands::Band& band, const QString& r, const QString& q, const bands::FontStyle& font)
{
    const auto label = [&](const bands::Column& c, int y, const QString& name) {
        bands::Element& e = band.label(c.x, y, c.width, lineHeight, QString(), name);
        e.font = font;
        e.align = c.align;
    };
    // Names count from 1: values[0] becomes r1 over q1, values[6] becomes r7 over q7. fill() finds
    // the labels by these names.
    for (size_t i = 0; i < values.size(); ++i) {
        label(values[i], 0, r + QString::number(i + 1));
        label(values[i], lineHeight, q + QString::number(i + 1));
    }
    // Starting at 20 with a height of 40, the index stands in the middle of the 80 units of the
    // two lines.
    label(indices[0], lineHeight / 2, r + QStringLiteral("8"));
    label(indices[1], lineHeight / 2, r + QStringLiteral("9"));
}

// The prefixes must be those given to valueLabels for the same band. Position i goes to label i +
// 1, so labels.r[7] is r8, the % REF column.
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
    // `columns` is constant and its first heading null; a copy takes the heading of the chosen
    // classification, and the header is built from it before it goes.
    auto table = columns;
    table[0].heading = t.heading;
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QLatin1String(t.layoutTitle),
        {reports::over(QStringLiteral("VIDAS"), lives.front(), lives.back()),
         reports::over(QStringLiteral("ÍNDICES"), indices.front(), indices.back())},
        table);

    bands::Band& d = Relat.detail;
    d.height = 2 * lineHeight + 10;
    d.label(classe.x, 0, classe.width, lineHeight, QString(), QStringLiteral("c1")).font = bodyFont;
    d.label(classe.x, lineHeight, classe.width, lineHeight, QString(), QStringLiteral("c2")).font = bodyFont;
    valueLabels(d, QStringLiteral("r"), QStringLiteral("q"), bodyFont);
    d.beforePrint = [this](BandEvent& e) {
        const reports::EstkmClass& c =
            m_page.classes[size_t(e.row.value(QStringLiteral("ROW")).toLongLong())];
        // A skipped class does not change the closing averages, which come from m_page.total and
        // not from the rows printed.
        if (!c.printed())
            return false;
        e.band[QStringLiteral("c1")].text = c.code;
        e.band[QStringLiteral("c2")].text = c.description;
        fill(e.band, QStringLiteral("r"), QStringLiteral("q"), reports::estkmLabels(c.sums));
        return true;
    };

    // The summary must exist before its labels are added through the pointer below.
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
        // Replaces the whole page, so a run keeps nothing of the one before. The rows below hold
        // positions in m_page.classes, which must not change until the run ends.
        m_page = reports::estkmPage(m_db, m_parameters);
        auto rows = std::make_unique<bands::MemoryRows>(QStringList{QStringLiteral("ROW")});
        for (size_t i = 0; i < m_page.classes.size(); ++i)
            rows->add({qlonglong(i)});
        r.setRows(std::move(rows));
    };
}
