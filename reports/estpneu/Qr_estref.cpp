/*
 * Lays out and fills the landscape page of the retread statistics per tyre. The constexpr places
 * fix the columns once, and headings, detail cells and average cells take their positions from
 * them. The constructor builds the bands and notes the index of each cell to be filled later. At
 * print time RelatBeforePrint resets the totals and loads the returns, detalhesBeforePrint works
 * out one tyre's lives and adds them to the totals, and QRBand2BeforePrint prints the averages of
 * what was added.
 */
#include "reports/estpneu/Qr_estref.h"

#include "app/Generic.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{7, false, false};
// Read once: the detail band shows seven figures a tyre.
const text::DisplayFormat& kmFormat()
{
    static const text::DisplayFormat format(QStringLiteral("#,##0.0"));
    return format;
}

struct Place
{
    int x;
    int width;
};
// Each column holds its widest value (seven digits, a series and a brand
// name of twenty, 9,999,999.9 km, a code of six) and its heading, with more
// than a blank before the next one.
constexpr int gap = 10;
constexpr Place numero{0, 112};
constexpr Place serie{numero.x + numero.width + gap, 320};
constexpr Place marca{serie.x + serie.width + gap, 320};
constexpr int lifeWidth = 165;
constexpr int retreaderWidth = 110;
constexpr int lifeStep = lifeWidth + gap + retreaderWidth + gap;
// Life 1 alone, lives 2 to 6 each with its retreader beside it, then MÉDIA.
constexpr Place life(int l)
{
    // With the widths above, life 1 runs from 782 to 947, life 2 starts at 957 and each later life
    // 295 further on: life 3 at 1252, life 6 at 2137.
    const int first = marca.x + marca.width + gap;
    return l == 1 ? Place{first, lifeWidth} : Place{first + lifeWidth + gap + (l - 2) * lifeStep, lifeWidth};
}
// Meant for lives 2 to 6: for life 1 it would give 957, where life 2 itself starts.
constexpr Place retreader(int l)
{
    return {life(l).x + lifeWidth + gap, retreaderWidth};
}
// Runs from 2432 to 2632. One unit more in lifeWidth moves it right by six, one more in
// retreaderWidth by five, since the columns before it repeat those widths.
constexpr Place media{retreader(6).x + retreaderWidth + gap, 200};

QString name(char kind, int l)
{
    return QLatin1Char(kind) + QString::number(l);
}

// A column without an average prints blank rather than as zero.
QString shown(const std::optional<double>& average)
{
    return average ? Alinha_Milhar1(0, *average) : QString();
}

} // namespace

Tqr_estref::Tqr_estref(db::Database& db, const reports::EstRefParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.page.orientation = bands::Orientation::Landscape;

    std::vector<reports::Heading> groups{
        {QStringLiteral("PNEU"), numero.x, marca.x + marca.width - numero.x, Align::Center},
        {QStringLiteral("1ª VIDA"), life(1).x, lifeWidth, Align::Center}};
    std::vector<reports::Heading> headings{{QStringLiteral("Nº"), numero.x, numero.width},
                                           {QStringLiteral("SÉRIE"), serie.x, serie.width},
                                           {QStringLiteral("MARCA"), marca.x, marca.width},
                                           {QStringLiteral("RODAGEM"), life(1).x, lifeWidth, Align::Right}};
    // Life l starts with retread l - 1, so life 2 is headed "1º RECAPE". Its group heading spans
    // the kilometres and the retreader, from 957 to 1242.
    for (int l = 2; l <= data::lifeSlotCount; ++l) {
        groups.push_back({QStringLiteral("%1º RECAPE").arg(l - 1), life(l).x,
                          retreader(l).x + retreaderWidth - life(l).x, Align::Center});
        headings.push_back({QStringLiteral("RODAGEM"), life(l).x, lifeWidth, Align::Right});
        headings.push_back({QStringLiteral("RECAP"), retreader(l).x, retreaderWidth});
    }
    groups.push_back({QStringLiteral("MÉDIA"), media.x, media.width, Align::Right});
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, QStringLiteral("Estatística de Reformas"), groups, headings);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.field(numero.x, 0, numero.width, rowHeight, QStringLiteral("P_NF")).font = bodyFont;
    d.field(serie.x, 0, serie.width, rowHeight, QStringLiteral("P_SE")).font = bodyFont;
    d.field(marca.x, 0, marca.width, rowHeight, QStringLiteral("M_FA")).font = bodyFont;
    // The handlers set the cells by their place in the band.
    const auto cell = [](bands::Band& band, Place p, const QString& name, Align align) {
        // The cell is remembered by index because the vector may reallocate as elements are added,
        // which would leave a pointer to an earlier one dangling.
        const size_t at = band.elements.size();
        // The cell sits at the bottom of its band: at 0 in the detail band, at 20 in the summary,
        // which is 20 higher to leave room for the rule.
        bands::Element& e = band.label(p.x, band.height - rowHeight, p.width, rowHeight, QString(), name);
        e.font = bodyFont;
        e.align = align;
        return at;
    };
    for (int l = 1; l <= data::lifeSlotCount; ++l) {
        m_cells.km[size_t(l)] = cell(d, life(l), name('r', l), Align::Right);
        if (l > 1)
            m_cells.retreader[size_t(l)] = cell(d, retreader(l), name('f', l), Align::Left);
    }
    m_cells.km[0] = cell(d, media, QStringLiteral("r7"), Align::Right);
    // The handlers capture this, so the object must stay alive and at its address for as long as
    // Relat can print.
    d.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    Relat.summary = bands::Band(rowHeight + 20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.width = reports::pageContentWidth(Relat.page);
    Relat.summary->add(rule);
    Relat.summary->label(numero.x, 20, marca.x + marca.width, rowHeight, QStringLiteral("MÉDIA")).font.bold =
        true;
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        m_totalCells[size_t(l)] = cell(*Relat.summary, life(l), name('t', l), Align::Right);
    m_totalCells[0] = cell(*Relat.summary, media, QStringLiteral("t7"), Align::Right);
    Relat.summary->beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };

    Relat.onStart = [this](bands::Report& r) { RelatBeforePrint(r); };
}

// Each rendering starts its totals anew. The tyres start being read ahead on
// a second connection while the returns are read on this one; where they
// cannot be read ahead, nothing runs before the returns are read, and the
// tyres then stream alone on the connection.
void Tqr_estref::RelatBeforePrint(bands::Report& r)
{
    m_totals = {};
    auto tyres = std::make_unique<bands::QueryRows>(
        m_db, reports::estRefTyres(m_db, m_parameters, reports::EstRefMode::PageLayout));
    tyres->start();
    m_retreads = reports::estRefRetreads(m_db, m_parameters.company);
    r.setRows(std::move(tyres));
}

// Both tests return false before m_totals.add is reached, so a tyre turned away by either counts
// in no average.
bool Tqr_estref::detalhesBeforePrint(bands::BandEvent& e)
{
    const auto tyre = reports::EstRefTyre::from(e.row);
    if (!m_parameters.filters.pageLayoutRowAccepted(tyre.tyre))
        return false;
    // A tyre without returns still goes through estRefLives, with this empty list. As a named
    // constant it is passed by reference like the stored rows, so no list is copied.
    static const std::vector<data::ReturnRow> none;
    const auto rows = m_retreads.constFind(tyre.tyre.number);
    const reports::EstRefLives lives = reports::estRefLives(rows == m_retreads.cend() ? none : *rows,
                                                            m_parameters.mode, tyre, m_parameters.openLives);
    if (!lives.listed())
        return false;
    std::vector<bands::Element>& cells = e.band.elements;
    // The same cells serve one tyre after another, so those of a life not shown are blanked too;
    // otherwise the previous tyre's figures would remain.
    for (int l = 1; l <= data::lifeSlotCount; ++l) {
        const data::LifeSlot& slot = lives.lives[size_t(l)];
        const bool show = lives.shown[size_t(l)];
        cells[m_cells.km[size_t(l)]].text = show ? kmFormat().format(slot.km) : QString();
        if (l > 1)
            cells[m_cells.retreader[size_t(l)]].text = show ? slot.retreader : QString();
    }
    cells[m_cells.km[0]].text = lives.anyShown ? kmFormat().format(lives.sum) : QString();
    m_totals.add(lives);
    return true;
}

// Reads what detalhesBeforePrint has added up, so the averages are complete only after the last
// tyre.
bool Tqr_estref::QRBand2BeforePrint(bands::BandEvent& e)
{
    std::vector<bands::Element>& cells = e.band.elements;
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        cells[m_totalCells[size_t(l)]].text = shown(m_totals.average(l));
    cells[m_totalCells[0]].text = shown(m_totals.overall());
    return true;
}
