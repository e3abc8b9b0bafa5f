/*
 * Builds the printed page of the tyre cost statement as bands of named elements and fills them
 * while the report runs. The constructor lays out header, detail line and summary once, from one
 * table of columns that gives headings, fields and averages their places. When a run starts,
 * onStart refreshes the header texts and hands the report a new row source, keeping a plain
 * pointer to it. The detail handler copies the rubber descriptions from the current row, and the
 * summary handler reads the totals that the same source gathered while its rows were handed out.
 */
#include "reports/custo/Qr_estatistica2.h"

#include "app/Pneus.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using bands::Align;

constexpr int lineHeight = 45;
constexpr int rowHeight = 40;
// Sixteen columns across the sheet, descriptions of up to 20 characters
// among them: the lines are small.
const bands::FontStyle bodyFont{6, false, false};
const bands::FontStyle columnHeadingFont{6, true, false};
const bands::FontStyle headingFont{7, true, false};
const bands::FontStyle titleFont{12, true, false};

// The summary's masks repeat those written in the column table below, so change both together to
// keep an average or a total in the same decimals as its column.
const QString kmMask = QStringLiteral("#,##0.0");
const QString moneyMask = QStringLiteral("#,##0.00");
const QString costPerKmMask = QStringLiteral("#0.000");

// The kilometres and costs are right-aligned under their headings. The
// rubber types' descriptions go into labels named after their columns.
constexpr int columnGap = 8;
// Some columns are found by position: upperHeading, firstRetreadColumn, deficitColumn and
// lifeKmColumns hold indexes into this table, so adding or moving a column means adjusting them
// too. The widths add up to 2632 before the gaps.
constexpr auto columns = bands::sideBySide<16>({{
                                                   {"FOGO", "P_NF", 0, 100},
                                                   {"MARCA", "M_FA", 0, 270},
                                                   {"TIPO", "MO_DES", 0, 270},
                                                   {"MEDIDA", "ME_DES", 0, 270},
                                                   {"1ª VIDA", "KM1", 0, 130, "#,##0.0", Align::Right},
                                                   {"CUSTO", "CUSTO1", 0, 92, "#0.000", Align::Right},
                                                   {"1º RECAPE", "KM2", 0, 130, "#,##0.0", Align::Right},
                                                   {.heading = "BORR", .width = 270, .name = "BORR2"},
                                                   {"CUSTO", "CUSTO2", 0, 90, "#0.000", Align::Right},
                                                   {"2º RECAPE", "KM3", 0, 130, "#,##0.0", Align::Right},
                                                   {.heading = "BORR", .width = 270, .name = "BORR3"},
                                                   {"CUSTO", "CUSTO3", 0, 90, "#0.000", Align::Right},
                                                   {"DEFICIT", "DEFICIT", 0, 130, "#,##0.0", Align::Right},
                                                   {"CUSTO R$", "CUSTO", 0, 130, "#,##0.00", Align::Right},
                                                   {"RODAGEM", "RODAGEM", 0, 130, "#,##0.0", Align::Right},
                                                   {"CUSTO/KM", "CUSTOKM", 0, 130, "#0.000", Align::Right},
                                               }},
                                               columnGap);
// The first life's two columns carry a line over their headings.
const char* upperHeading(size_t column)
{
    // Column 4 is 1ª VIDA and column 5 the CUSTO beside it; nullptr leaves the upper heading row
    // empty over a column.
    return column == 4 ? "NOVO" : column == 5 ? "RESSUL" : nullptr;
}

bool isRubber(const bands::Column& c)
{
    // The two BORR entries set no column, which is what tells them from the bound ones; they must
    // therefore carry a name, by which the constructor finds their labels.
    return c.column == nullptr;
}
constexpr int firstRetreadColumn = 6; // "REFORMAS" spans 1º RECAPE to DEFICIT
constexpr int deficitColumn = 12;
// The places of KM1, KM2 and KM3, indexed by life from 0, so that the averages can stand under
// them.
const int lifeKmColumns[reports::custoLives] = {4, 6, 9};

// Company on the left, the title centred over a blank second line, the maker
// on the right; no date and no page number. Then the two heading rows.
bands::Band pageHeader(const bands::PageSetup& page)
{
    const int width = reports::pageContentWidth(page);
    // With a line of 45 the headings start at 130, below the title and its blank second line,
    // which end at 105. Two heading rows and 10 for the rule make a band of 230.
    const int headingsTop = 2 * lineHeight + 40;
    bands::Band band(headingsTop + 2 * lineHeight + 10);
    // The title keeps the middle third of the line, between the two labels.
    const int side = width / 3;
    // The names given to this label and to QRLabel6 are the keys by which onStart sets their texts
    // again, so they must match there.
    band.label(0, 0, side, lineHeight, nome_empresa.str().trimmed(), QStringLiteral("empresa")).font =
        headingFont;
    // The title's width is what the two side labels leave, so the remainder of the division by
    // three goes to the middle and the three parts fill the width exactly.
    bands::Element& title =
        band.label(side, 0, width - 2 * side, 60, QStringLiteral("DEMONSTRATIVO DE CUSTO DE PNEUS"),
                   QStringLiteral("cabec"));
    title.font = titleFont;
    title.align = Align::Center;
    band.label(side, 60, width - 2 * side, lineHeight, QStringLiteral(" "), QStringLiteral("cabec2")).align =
        Align::Center;
    band.label(width - side, 0, side, lineHeight, assinatura_software, QStringLiteral("QRLabel6")).align =
        Align::Right;

    const auto heading = [&](int x, int y, int w, const char* text, Align align) {
        bands::Element& e = band.label(x, y, w, lineHeight, QString::fromUtf8(text));
        e.font = columnHeadingFont;
        e.align = align;
    };
    // Columns go in one at a time because some also need a heading in the upper row: that one
    // stands at headingsTop, the column's own heading one line lower.
    for (size_t i = 0; i < columns.size(); ++i) {
        const bands::Column& c = columns[i];
        if (const char* upper = upperHeading(i))
            heading(c.x, headingsTop, c.width, upper, c.align);
        bands::addHeadings(band, {&c, 1}, {headingsTop + lineHeight, lineHeight, columnHeadingFont});
    }
    // Shares the upper row with NOVO and RESSUL without meeting them, since those stand over
    // columns 4 and 5 and this span begins at column 6.
    const bands::Span retreads = bands::spanOf(columns[firstRetreadColumn], columns[deficitColumn]);
    heading(retreads.x, headingsTop, retreads.width, "REFORMAS", Align::Center);

    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.y = band.height - 2;
    rule.width = width;
    rule.penWidth = 3;
    band.add(rule);
    return band;
}

struct SummaryFigure
{
    const char* caption;
    // The key by which QRBand2BeforePrint finds the value's label; a name changed here must change
    // there.
    const char* name;
};
const SummaryFigure figures[] = {
    {"QUANTIDADE", "quantidade"},          {"KM TOTAL", "km_total"},
    {"CUSTO TOTAL", "custo_total"},        {"MÉDIA DE KM P/PNEU", "media_km"},
    {"MÉDIA CUSTO P/PNEU", "media_custo"}, {"CUSTO KM", "custo_km"},
};
// Six figures of 400 take 2400 across; the labels are 20 narrower than their slot, which keeps
// neighbouring right-aligned texts apart.
constexpr int figureWidth = 400;

// A figure without a value prints as a blank, not as a zero.
QString shown(const std::optional<double>& value, const QString& mask)
{
    return value ? text::formatDisplay(*value, mask) : QString();
}

} // namespace

Tqr_estatistica2::Tqr_estatistica2(db::Database& db, const reports::CustoParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    // The orientation has to be set before the header and the summary are built, because both take
    // their width from the page.
    Relat.page.orientation = bands::Orientation::Landscape;
    Relat.pageHeader = pageHeader(Relat.page);

    Relat.detail = bands::Band(rowHeight);
    bands::addFields(Relat.detail, columns, {0, rowHeight, bodyFont});
    // The rubber labels' places in the band, found once; their columns' places
    // among the rows', on the first row of each run.
    struct Rubber
    {
        // An index rather than a pointer, because the handler writes to the band it receives with
        // the event.
        size_t label;
        QString name;
    };
    std::vector<Rubber> rubbers;
    for (const bands::Column& c : columns) {
        if (!isRubber(c))
            continue;
        const QString name = QLatin1String(c.name);
        const auto& elements = Relat.detail.elements;
        const auto e = std::find_if(elements.begin(), elements.end(),
                                    [&](const bands::Element& element) { return element.name == name; });
        // A missing label stops the construction here, before its index could be used to reach
        // past the band's elements during printing.
        if (e == elements.end())
            throw std::logic_error("report band has no element " + name.toStdString());
        rubbers.push_back({size_t(e - elements.begin()), name});
    }
    // The list of labels is captured by value, as the local one ends with the constructor. The
    // captured this ties the handler to this object, which cannot be copied.
    Relat.detail.beforePrint = [this, rubbers](bands::BandEvent& e) {
        if (m_rubberColumns.empty()) {
            for (const Rubber& r : rubbers)
                m_rubberColumns.push_back(e.row.column(r.name));
        }
        // Both lists were filled in the order of the rubber labels, so one index pairs BORR2 and
        // BORR3 with their columns in the row.
        for (size_t i = 0; i < rubbers.size(); ++i)
            e.band.elements[rubbers[i].label].text = e.row.text(m_rubberColumns[i]);
        return true;
    };

    bands::Band summary(10 + 3 * lineHeight + 20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.width = reports::pageContentWidth(Relat.page);
    summary.add(rule);
    // The caption's 800 end before the first average: the four columns to the left of KM1 take 910
    // even without their gaps.
    summary.label(0, 10, 800, lineHeight, QStringLiteral("MÉDIA POR VIDA")).font = headingFont;
    // The averages stand under their columns in the columns' font, so they
    // print as whole as the kilometres above them.
    for (int l = 0; l < reports::custoLives; ++l) {
        const bands::Column& c = columns[size_t(lifeKmColumns[l])];
        // Named media1 to media3, while lives count from 0; the summary handler builds the same
        // names with the same l + 1.
        bands::Element& average =
            summary.label(c.x, 10, c.width, lineHeight, QString(), QStringLiteral("media%1").arg(l + 1));
        average.align = Align::Right;
        average.font = bodyFont;
    }
    // Captions stand at 75 and values one line lower at 120, so the values end at 165, the height
    // given to the band.
    const int captionsTop = 10 + lineHeight + 20;
    for (size_t i = 0; i < std::size(figures); ++i) {
        const int x = int(i) * figureWidth;
        bands::Element& caption = summary.label(x, captionsTop, figureWidth - 20, lineHeight,
                                                QString::fromUtf8(figures[i].caption));
        caption.font = headingFont;
        caption.align = Align::Right;
        summary
            .label(x, captionsTop + lineHeight, figureWidth - 20, lineHeight, QString(),
                   QLatin1String(figures[i].name))
            .align = Align::Right;
    }
    summary.beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };
    Relat.summary = std::move(summary);

    // Runs at the start of a run, so the same layout can be previewed and then printed: the rows
    // are read anew and the totals start again with the new source. Clearing the rubber columns
    // makes the first row look them up in that source.
    Relat.onStart = [this](bands::Report& r) {
        r.pageHeader->operator[](QStringLiteral("empresa")).text = nome_empresa.str().trimmed();
        r.pageHeader->operator[](QStringLiteral("QRLabel6")).text = assinatura_software;
        m_rubberColumns.clear();
        auto rows = std::make_unique<reports::CustoRowSource>(m_db, m_parameters);
        // Taken before the move, after which rows would hold nothing. The report owns the source,
        // so the pointer serves only while the report keeps it.
        m_rows = rows.get();
        r.setRows(std::move(rows));
    };
}

bool Tqr_estatistica2::QRBand2BeforePrint(bands::BandEvent& e)
{
    // The totals cover the rows handed out so far, so they are complete only once the detail lines
    // have been read, which is why they are fetched here and not at the start.
    const reports::CustoTotals& t = m_rows->totals();
    for (int l = 0; l < reports::custoLives; ++l)
        e.band[QStringLiteral("media%1").arg(l + 1)].text = shown(t.lifeAverage(l), kmMask);
    e.band[QStringLiteral("quantidade")].text = QString::number(t.tyres);
    e.band[QStringLiteral("km_total")].text = text::formatDisplay(t.km, kmMask);
    e.band[QStringLiteral("custo_total")].text = text::formatDisplay(t.cost, moneyMask);
    e.band[QStringLiteral("media_km")].text = shown(t.kmPerTyre(), kmMask);
    e.band[QStringLiteral("media_custo")].text = shown(t.costPerTyre(), moneyMask);
    e.band[QStringLiteral("custo_km")].text = shown(t.costPerKm(), costPerKmMask);
    return true;
}
