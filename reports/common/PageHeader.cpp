#include "reports/common/PageHeader.h"

#include "app/Pneus.h"
#include "platform/bands/Fonts.h"

namespace reports {

namespace {

constexpr int lineHeight = 45;
constexpr int headingsTop = 3 * lineHeight + 10;
const bands::FontStyle headingFont{8, true, false};
const bands::FontStyle titleFont{12, true, false};

} // namespace

int pageContentWidth(const bands::PageSetup& page)
{
    const int sheet = page.orientation == bands::Orientation::Landscape ? 2970 : 2100;
    return sheet - page.marginLeft - page.marginRight;
}

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& headings)
{
    const int width = pageContentWidth(page);
    const int right = 450; // the date and page column at the right edge
    bands::Band band(4 * lineHeight + 20);

    band.label(0, 0, width - right, lineHeight, nome_empresa.str().trimmed(), QStringLiteral("empresa"))
        .font = headingFont;
    band.label(0, lineHeight, width - right, lineHeight, QStringLiteral("Rozurad or Evari"));
    auto& cabec = band.label(0, 2 * lineHeight, width - right, 60, title, QStringLiteral("cabec"));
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
    bands::Element number = date;
    number.kind = bands::ElementKind::PageNumber;
    number.y = 2 * lineHeight;
    band.add(number);

    for (const Heading& h : headings) {
        bands::Element& e = band.label(h.x, headingsTop, h.width, lineHeight, h.text);
        e.font = headingFont;
        e.align = h.align;
    }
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

bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groupHeadings,
                               const std::vector<Heading>& headings)
{
    bands::Band band = standardPageHeader(page, title, headings);
    for (bands::Element& e : band.elements) {
        if (e.y >= headingsTop)
            e.y += lineHeight;
    }
    band.height += lineHeight;
    for (const Heading& h : groupHeadings) {
        bands::Element& e = band.label(h.x, headingsTop, h.width, lineHeight, h.text);
        e.font = headingFont;
        e.align = h.align;
    }
    return band;
}

} // namespace reports
