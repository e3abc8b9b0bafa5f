#pragma once

#include "platform/bands/Columns.h"
#include "platform/bands/Report.h"

#include <QString>
#include <span>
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

// A heading over the columns from `first` to `last` of a column table.
Heading over(const QString& text, const bands::Column& first, const bands::Column& last,
             bands::Align align = bands::Align::Center);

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
// The same with the headings of a column table.
bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               std::span<const bands::Column> columns);
bands::Band standardPageHeader(const bands::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groupHeadings,
                               std::span<const bands::Column> columns);

} // namespace reports
