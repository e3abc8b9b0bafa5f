/*
 * Lays out a report band from a table of columns: one function places the data cells, the other
 * the headings above them, both reading the same x positions.
 */
#include "platform/bands/Columns.h"

namespace bands {

void addFields(Band& band, std::span<const Column> columns, const ColumnCells& cells)
{
    for (const Column& c : columns) {
        const int x = c.x + cells.inset;
        // The inset comes off both sides: width 50 with inset 2 leaves 46.
        const int width = c.width - 2 * cells.inset;
        Element& e = c.column ? band.field(x, cells.y, width, cells.height, QLatin1String(c.column),
                                           c.mask ? QLatin1String(c.mask) : QString())
                              : band.label(x, cells.y, width, cells.height, QString());
        if (c.name)
            e.name = QLatin1String(c.name);
        e.font = c.font.value_or(cells.font);
        e.align = c.align;
    }
}

void addHeadings(Band& band, std::span<const Column> columns, const ColumnCells& cells)
{
    for (const Column& c : columns) {
        if (!c.heading)
            continue;
        // Headings ignore the inset, and a zero headingWidth falls back to the column's width.
        Element& e = band.label(c.x, cells.y, c.headingWidth ? c.headingWidth : c.width, cells.height,
                                QString::fromUtf8(c.heading));
        e.font = cells.font;
        e.align = c.align;
    }
}

} // namespace bands
