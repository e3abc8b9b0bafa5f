#include "reports/situacao/GroupedHeader.h"

namespace reports {

report::Band groupedPageHeader(const report::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groups, const std::vector<Heading>& headings)
{
    report::Band band = standardPageHeader(page, title, headings);
    // The standard header ends with the column headings and the rule under
    // them: they move down one line, and the group headings take the line
    // they leave.
    constexpr int line = 45;
    const size_t moved = headings.size() + 1;
    const auto first = band.elements.end() - std::ptrdiff_t(moved);
    const int top = first->y;
    for (auto e = first; e != band.elements.end(); ++e)
        e->y += line;
    band.height += line;
    for (const Heading& g : groups) {
        report::Element& e = band.label(g.x, top, g.width, line, g.text);
        e.font = report::FontSpec{8, true, false};
        e.align = report::Align::Center;
    }
    return band;
}

} // namespace reports
