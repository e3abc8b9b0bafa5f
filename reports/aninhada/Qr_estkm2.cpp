#include "reports/aninhada/Qr_estkm2.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int lineHeight = 45;
constexpr int rowHeight = 40;
constexpr int indent = 40; // each level under the one above
const bands::FontStyle bodyFont{7, false, false};
const bands::FontStyle headingFont{8, true, false};

// The value columns of a footer, left to right: the six lives, the count,
// the average, the index and the cost per km.
constexpr int livesX = 900;
constexpr int lifeWidth = 190;
constexpr int countX = livesX + 6 * lifeWidth;
constexpr int countWidth = 130;
constexpr int averageX = countX + countWidth + 20;
constexpr int averageWidth = 190;
constexpr int indexX = averageX + averageWidth + 20;
constexpr int indexWidth = 140;
constexpr int costX = indexX + indexWidth + 20;
constexpr int costWidth = 160;

const char* const lifeHeadings[] = {"1ª VIDA",   "1º RECAPE", "2º RECAPE",
                                    "3º RECAPE", "4º RECAPE", "5º RECAPE"};

// The names of a level's labels: its footer band, code and description,
// and the prefix of its values and count.
struct LevelNames
{
    const char* band;
    const char* prefix; // ma1..ma9 and maa on level 1
};
constexpr LevelNames levelNames[reports::classificationCount] = {
    {"grupo4a", "ma"}, {"grupo3a", "me"}, {"grupo2a", "mo"}, {"grupo1a", "ti"}};

QString valueName(int level, int value)
{
    return QLatin1String(levelNames[level].prefix) + QString::number(value);
}
QString countName(int level)
{
    const QString prefix = QLatin1String(levelNames[level].prefix);
    return prefix + prefix.right(1);
}

bands::Band pageHeader(const bands::PageSetup& page, const reports::EstKm2Parameters& p)
{
    std::vector<reports::Heading> headings;
    for (int life = 0; life < 6; ++life)
        headings.push_back(
            {QString::fromUtf8(lifeHeadings[life]), livesX + life * lifeWidth, lifeWidth, Align::Right});
    headings.push_back({QStringLiteral("QUANT"), countX, countWidth, Align::Right});
    headings.push_back({QStringLiteral("MÉDIA"), averageX, averageWidth, Align::Right});
    headings.push_back({QStringLiteral("% REF"), indexX, indexWidth, Align::Right});
    headings.push_back({QStringLiteral("R$ / KM"), costX, costWidth, Align::Right});
    bands::Band band = reports::standardPageHeader(
        page, QStringLiteral("Estatística de Km de Pneus"),
        {{QStringLiteral("VIDAS"), livesX, 6 * lifeWidth, Align::Center},
         {QStringLiteral("MÉDIAS"), averageX, costX + costWidth - averageX, Align::Center}},
        headings);
    // The level headings stand as a staircase, one line each, beside the
    // column headings, which move down to the last of them.
    int headingsTop = band.height;
    for (const bands::Element& e : band.elements) {
        if (e.kind == bands::ElementKind::Label && e.font == headingFont && e.text == QLatin1String("VIDAS"))
            headingsTop = e.y;
    }
    const int added = 2 * lineHeight;
    for (bands::Element& e : band.elements) {
        if (e.y >= headingsTop)
            e.y += added;
    }
    band.height += added;
    for (int k = 0; k < reports::classificationCount; ++k) {
        const QString heading = p.checked[size_t(k)]
                                    ? QLatin1String(reports::classificationOf(p.order[size_t(k)]).heading)
                                    : QString();
        band.label(k * indent, headingsTop + k * lineHeight, livesX - k * indent, lineHeight, heading,
                   QStringLiteral("t%1").arg(k + 1))
            .font = headingFont;
    }
    return band;
}

} // namespace

Tqr_estkm2::Tqr_estkm2(db::Database& db, const reports::EstKm2Parameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.page.orientation = bands::Orientation::Landscape;
    Relat.pageHeader = pageHeader(Relat.page, m_parameters);

    m_levels = m_parameters.levels();

    // Every tyre adds its counted lives to every level; it prints nothing.
    // Its lives are counted once, and that count added to each level.
    Relat.detail.height = 0;
    Relat.detail.beforePrint = [this](BandEvent& e) {
        const auto tyre = reports::EstKm2Tyre::from(e.row);
        if (!m_parameters.filters.pageLayoutRowAccepted(tyre.tyre))
            return false;
        const data::LifeTable lives = reports::estKm2Lives(m_retreads, tyre);
        reports::LifeSums counted;
        counted.add(lives, m_parameters.openLives);
        for (int k : m_levels)
            m_sums[size_t(k)].add(counted);
        return false;
    };

    for (size_t at = 0; at < m_levels.size(); ++at) {
        const int k = m_levels[at];
        const reports::Classificacao classification = m_parameters.order[size_t(k)];
        bands::Group group;
        // The codes of the checked levels down to this one: an outer key is
        // a prefix of every inner one.
        std::vector<reports::Classificacao> outer;
        for (size_t level = 0; level <= at; ++level)
            outer.push_back(m_parameters.order[size_t(m_levels[level])]);
        group.key = [outer](const bands::Row& row) {
            QString key;
            key.reserve(qsizetype(outer.size()) * 8);
            for (reports::Classificacao c : outer) {
                reports::appendClassCode(key, row, c);
                key += QChar(0);
            }
            return key;
        };
        group.header.enabled = false;
        bands::Band& f = group.footer;
        f.height = rowHeight;
        const int x = k * indent;
        // The handler fills the footer's cells by their place in the band.
        FooterCells& cells = m_footerCells[size_t(k)];
        cells.code = f.elements.size();
        f.label(x, 0, 80, rowHeight, QString(), QStringLiteral("cp%1").arg(k + 1)).font = bodyFont;
        cells.description = f.elements.size();
        f.label(x + 90, 0, livesX - x - 100, rowHeight, QString(), QStringLiteral("des_cp%1").arg(k + 1))
            .font = bodyFont;
        const auto value = [&](const QString& name, int left, int width) {
            const size_t place = f.elements.size();
            bands::Element& e = f.label(left, 0, width, rowHeight, QString(), name);
            e.font = bodyFont;
            e.align = Align::Right;
            return place;
        };
        for (int life = 0; life < 6; ++life)
            cells.lives[size_t(life)] = value(valueName(k, life + 1), livesX + life * lifeWidth, lifeWidth);
        cells.count = value(countName(k), countX, countWidth);
        cells.average = value(valueName(k, 7), averageX, averageWidth);
        cells.index = value(valueName(k, 8), indexX, indexWidth);
        cells.costPerKm = value(valueName(k, 9), costX, costWidth);
        f.beforePrint = [this, k, classification](BandEvent& e) {
            reports::LifeSums& sums = m_sums[size_t(k)];
            const FooterCells& cells = m_footerCells[size_t(k)];
            std::vector<bands::Element>& band = e.band.elements;
            band[cells.code].text = reports::classCode(e.row, classification);
            band[cells.description].text = reports::classDescription(e.row, classification);
            if (sums.counted() == 0)
                return false;
            reports::EstatisticaKmFooter figures = reports::footerFigures(sums);
            for (int life = 0; life < 6; ++life)
                band[cells.lives[size_t(life)]].text = std::move(figures.lives[size_t(life)]);
            band[cells.count].text = std::move(figures.count);
            band[cells.average].text = std::move(figures.average);
            band[cells.index].text = std::move(figures.index);
            band[cells.costPerKm].text = std::move(figures.costPerKm);
            sums.clear();
            return true;
        };
        Relat.groups.push_back(std::move(group));
    }

    // A closing rule and nothing else.
    bands::Band closing(20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.x = 0;
    rule.y = 10;
    rule.width = reports::pageContentWidth(Relat.page);
    rule.height = 0;
    rule.penWidth = 3;
    closing.add(rule);
    Relat.summary = closing;

    // The tyres start being read ahead on a second connection while the
    // returns are read on this one; where they cannot be read ahead, nothing
    // runs before the returns are read.
    Relat.onStart = [this](bands::Report& r) {
        for (reports::LifeSums& sums : m_sums)
            sums.clear();
        auto tyres = std::make_unique<bands::QueryRows>(m_db, reports::estKm2Query(m_db, m_parameters));
        tyres->start();
        m_retreads = reports::estKm2Retreads(m_db, m_parameters);
        r.setRows(std::move(tyres));
    };
}
