#pragma once

#include "platform/bands/Report.h"

#include <QString>
#include <vector>

namespace reports {

// A column heading of a layout's page header, placed over its detail field.
struct Heading
{
    QString text;
    int x;
    int width;
    bands::Align align = bands::Align::Left;
};

// Appends the headings of a layout's column table (entries with heading,
// x, width and align), each over its column.
template <typename Columns> void appendHeadings(std::vector<Heading>& headings, const Columns& columns)
{
    for (const auto& c : columns)
        headings.push_back({QString::fromUtf8(c.heading), c.x, c.width, c.align});
}

// The usable width of a page of the given orientation, in page units.
int pageContentWidth(const bands::PageSetup& page);

// The page header most layouts share: the company label `empresa` (the current
// company's name), the fixed system name, the title label `cabec`, the maker
// label `QRLabel6`, "Emissão:" with the run date and "Página:" with the page
// number, then the column headings over a rule. Printed on every page; a
// listing whose header prints on the first page only puts it in the title.
bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& headings);
// The same with a row of headings over the column headings, each spanning
// the columns it groups.
bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groupHeadings,
                               const std::vector<Heading>& headings);

} // namespace reports
