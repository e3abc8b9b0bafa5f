/*
 * Builds the header band: company, system name and title on the left, maker, run date and page
 * number on the right, column headings and a rule below. The four overloads differ only in whether
 * the headings come as a list or a column table and whether a row of group headings stands over
 * them. Each passes through header(), which draws the fixed part and calls back for the headings;
 * withGroups() then makes room in the finished band for the group row.
 */
#include "reports/common/PageHeader.h"

#include "app/Pneus.h"
#include "platform/bands/Fonts.h"

namespace reports {

namespace {

constexpr int lineHeight = 45;
// 145 units down. withGroups() takes whatever starts here or lower as headings and rule, so the
// fixed part must start above it.
constexpr int headingsTop = 3 * lineHeight + 10;
const bands::FontStyle headingFont{8, true, false};
const bands::FontStyle titleFont{12, true, false};

// The header up to its column headings, which `addHeadings` puts in the
// row it is given, then the rule under them.
template <typename AddHeadings>
bands::Band header(const bands::PageSetup& page, const QString& title, const AddHeadings& addHeadings);

// Headings in the row under the title, each in its own box.
void addHeadingRow(bands::Band& band, const std::vector<Heading>& headings)
{
    for (const Heading& h : headings) {
        bands::Element& e = band.label(h.x, headingsTop, h.width, lineHeight, h.text);
        e.font = headingFont;
        e.align = h.align;
    }
}

// Moves the column headings a line down for the group headings over them.
bands::Band withGroups(bands::Band band, const std::vector<Heading>& groupHeadings);

} // namespace

Heading over(const QString& text, const bands::Column& first, const bands::Column& last, bands::Align align)
{
    const bands::Span span = bands::spanOf(first, last);
    return {text, span.x, span.width, align};
}

int pageContentWidth(const bands::PageSetup& page)
{
    // A4 in tenths of a millimetre: 297 mm across in landscape, 210 mm upright.
    const int sheet = page.orientation == bands::Orientation::Landscape ? 2970 : 2100;
    return sheet - page.marginLeft - page.marginRight;
}

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& headings)
{
    // The cells are ignored because addHeadingRow places its row by the same constants. Capturing
    // `headings` by reference is enough, as header() calls this before it returns.
    return header(page, title,
                  [&headings](bands::Band& band, const bands::ColumnCells&) { addHeadingRow(band, headings); });
}

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               std::span<const bands::Column> columns)
{
    return header(page, title, [columns](bands::Band& band, const bands::ColumnCells& cells) {
        bands::addHeadings(band, columns, cells);
    });
}

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groupHeadings,
                               const std::vector<Heading>& headings)
{
    return withGroups(standardPageHeader(page, title, headings), groupHeadings);
}

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groupHeadings,
                               std::span<const bands::Column> columns)
{
    return withGroups(standardPageHeader(page, title, columns), groupHeadings);
}

namespace {

template <typename AddHeadings>
bands::Band header(const bands::PageSetup& page, const QString& title, const AddHeadings& addHeadings)
{
    const int width = pageContentWidth(page);
    const int right = 450; // the date and page column at the right edge
    // 200 units: the headings take 145 to 190 and the rule lies at 198.
    bands::Band band(4 * lineHeight + 20);

    band.label(0, 0, width - right, lineHeight, nome_empresa.str().trimmed(), QStringLiteral("empresa"))
        .font = headingFont;
    band.label(0, lineHeight, width - right, lineHeight, QStringLiteral("Rozurad or Evari"));
    auto& cabec = band.label(0, 2 * lineHeight, width - right, 60, title, QStringLiteral("cabec"));
    // Tried at 12 points first; the loop goes down a point at a time and stops at 8, the size of
    // the headings, even if the title is still wider than its label.
    cabec.font = titleFont;
    // A long title takes a smaller font rather than run into "Página:".
    while (cabec.font.pointSize > headingFont.pointSize &&
           bands::textWidth(cabec.font, title) > cabec.width - bands::textWidth(cabec.font, u" "))
        --cabec.font.pointSize;

    band.label(width - right, 0, right, lineHeight, assinatura_software, QStringLiteral("QRLabel6")).align =
        bands::Align::Right;
    band.label(width - right, lineHeight, 180, lineHeight, QStringLiteral("Emissão:"));
    bands::Element date;
    date.kind = bands::ElementKind::RunDate;
    date.x = width - right + 180;
    date.y = lineHeight;
    date.width = right - 180;
    date.height = lineHeight;
    date.align = bands::Align::Right;
    band.add(date);
    band.label(width - right, 2 * lineHeight, 180, lineHeight, QStringLiteral("Página:"));
    // A copy of the date, so it keeps its place across, width and alignment; only the kind and the
    // line differ.
    bands::Element number = date;
    number.kind = bands::ElementKind::PageNumber;
    number.y = 2 * lineHeight;
    band.add(number);

    addHeadings(band, bands::ColumnCells{headingsTop, lineHeight, headingFont});
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.x = 0;
    rule.y = band.height - 2;
    rule.width = width;
    rule.height = 0;
    rule.penWidth = 3;
    band.add(rule);
    return band;
}

bands::Band withGroups(bands::Band band, const std::vector<Heading>& groupHeadings)
{
    // Frees one line for the groups: headings go from 145 to 190, the rule from 198 to 243, the
    // band's height from 200 to 245.
    for (bands::Element& e : band.elements) {
        if (e.y >= headingsTop)
            e.y += lineHeight;
    }
    band.height += lineHeight;
    // Done after the loop, or the group headings would be moved down with the rest.
    addHeadingRow(band, groupHeadings);
    return band;
}

} // namespace

} // namespace reports
