/*
 * Builds the bands and rows that the management layouts have in common. A layout's constructor
 * calls the header, heading and detail builders, which return or fill bands with fixed positions;
 * when the report starts, gerencialStart fills the header labels and gerencialBlockRows turns the
 * groups into a row source. Headings, detail fields and row columns all come from one table of
 * figures, so the three stay aligned and agree on column names such as "MEDIA2".
 */
#include "reports/gerencial/GerencialBands.h"

#include "app/Pneus.h"

namespace reports {

using bands::Align;

namespace {

const bands::FontStyle companyFont{8, true, false};
const bands::FontStyle blockFont{6, false, false};
const bands::FontStyle blockHeadingFont{6, true, false};

// A block: QTD, MÉDIA (to 999,999.9) and CUSTO right-aligned, eight units
// (more than a blank) apart and before the next block.
constexpr int blockWidth = 295;
// The heading is UTF-8 and may carry an accent; the column is read as Latin-1 and gets the block
// number 1 to 4 appended, so it stays plain ASCII.
struct Figure
{
    const char* heading;
    const char* column;
    int x; // within the block
    int width;
    const char* mask;
};
const Figure figures[] = {
    {"QTD", "QTD", 0, 62, "#,##0"},
    {"MÉDIA", "MEDIA", 70, 115, "#,##0.0"},
    {"CUSTO", "CUSTO", 193, 95, "#,##0.0000"},
};
// The fourth block starts at 720 + 3 * 295 = 1605 and ends at 1900, exactly the page width: a
// wider block would run off the page.
int blockLeft(int block) // 0 to 3
{
    return gerencialBlocksLeft + block * blockWidth;
}

// A count of zero becomes NULL, so that the cell prints blank instead of "0".
QVariant countOrNull(int count)
{
    return count > 0 ? QVariant(count) : QVariant();
}
QVariant valueOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

bands::Element& gerencialText(bands::Band& band, int x, int y, int width, int height, const QString& text,
                              const bands::FontStyle& font, Align align, const QString& name)
{
    bands::Element& e = band.label(x, y, width, height, text, name);
    e.font = font;
    e.align = align;
    return e;
}

void gerencialRule(bands::Band& band, int y, int pen)
{
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.y = y;
    rule.width = gerencialPageWidth;
    rule.penWidth = pen;
    band.add(rule);
}

// Without a heading the band is 2 * 45 + 10 = 100 high, with one 180. Callers place what follows
// from band.height, not from a constant.
bands::Band gerencialPageHeader(const QString& heading)
{
    constexpr int refWidth = 500;
    bands::Band band(2 * gerencialLine + 10);
    gerencialText(band, 0, 0, gerencialPageWidth - refWidth, gerencialLine, nome_empresa.str().trimmed(),
                  companyFont, Align::Left, QStringLiteral("empresa"));
    gerencialText(band, gerencialPageWidth - refWidth, 0, refWidth, gerencialLine, QString(), companyFont,
                  Align::Right, QStringLiteral("ref"));
    band.label(0, gerencialLine, gerencialPageWidth - refWidth, gerencialLine,
               QStringLiteral("Rozurad or Evari"));
    if (!heading.isEmpty()) {
        // Placed at the height the band has so far, so the height may grow only afterwards.
        gerencialText(band, 0, band.height, gerencialPageWidth, 60, heading, gerencialTitleFont,
                      Align::Center, QStringLiteral("titulo"));
        band.height += 60 + 20;
    }
    return band;
}

// Finds the labels by the names gerencialPageHeader gave them, and dereferences pageHeader: the
// layout must have set that header before the report starts.
void gerencialStart(bands::Report& relat, const GerencialParameters& parameters)
{
    bands::Band& header = *relat.pageHeader;
    header[QStringLiteral("ref")].text = parameters.month.reference();
    header[QStringLiteral("empresa")].text = nome_empresa.str().trimmed();
}

int gerencialBlockHeadings(bands::Band& band, int y, const GerencialTextColumn (&texts)[2],
                           const QString& totalTitle)
{
    for (int b = 0; b < 4; ++b) {
        // Blocks 0 to 2 are numbered from one; the last one takes the caller's title.
        const QString title = b < gerencialRetreads ? QStringLiteral("%1º RECAPE").arg(b + 1) : totalTitle;
        gerencialText(band, blockLeft(b), y, blockWidth - 10, gerencialLine, title, blockHeadingFont,
                      Align::Center);
        for (const Figure& f : figures)
            gerencialText(band, blockLeft(b) + f.x, y + gerencialLine, f.width, gerencialLine,
                          QString::fromUtf8(f.heading), blockHeadingFont, Align::Right);
    }
    for (const GerencialTextColumn& t : texts)
        gerencialText(band, t.x, y + gerencialLine, t.width, gerencialLine, QString::fromUtf8(t.heading),
                      blockHeadingFont);
    return y + 2 * gerencialLine;
}

bands::Band gerencialBlockDetail(const GerencialTextColumn (&texts)[2])
{
    bands::Band detail(gerencialRowHeight);
    for (const GerencialTextColumn& t : texts)
        detail.field(t.x, 0, t.width, gerencialRowHeight, QLatin1String(t.column)).font = blockFont;
    for (int b = 0; b < 4; ++b) {
        for (const Figure& f : figures) {
            // The field reads the column gerencialBlockRows names in the same way: block 1, figure
            // "CUSTO" reads "CUSTO2".
            bands::Element& e =
                detail.field(blockLeft(b) + f.x, 0, f.width, gerencialRowHeight,
                             QLatin1String(f.column) + QString::number(b + 1), QLatin1String(f.mask));
            e.font = blockFont;
            e.align = Align::Right;
        }
    }
    return detail;
}

// The values go in by position: five group columns, then three figures for each of four blocks, 17
// in all. A change to the column list needs the same change in the loop that fills the values.
std::unique_ptr<bands::RowSource> gerencialBlockRows(const std::vector<GerencialGroup>& groups)
{
    QStringList columns{QStringLiteral("MR_REC"), QStringLiteral("F_NO"), QStringLiteral("M_FA"),
                        QStringLiteral("ME_DES"), QStringLiteral("D_DE")};
    for (int b = 1; b <= 4; ++b) {
        for (const Figure& f : figures)
            columns << QLatin1String(f.column) + QString::number(b);
    }
    auto rows = std::make_unique<bands::MemoryRows>(columns);
    for (const GerencialGroup& g : groups) {
        std::vector<QVariant> values{g.retreader, g.retreaderName, g.brand, g.size, g.rubber};
        for (int b = 0; b < 4; ++b) {
            // The total is computed from the group and is not an entry of its retreads, so the
            // index must stay below gerencialRetreads.
            const GerencialFigures f = b < gerencialRetreads ? g.retreads[size_t(b)] : g.total();
            values.push_back(countOrNull(f.count));
            values.push_back(valueOrNull(f.average()));
            values.push_back(valueOrNull(f.costPerKm()));
        }
        rows->add(std::move(values));
    }
    return rows;
}

} // namespace reports
