#pragma once

#include "platform/bands/Report.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>

// The column table of a tabular report: one entry per column says what its
// heading reads, what the detail shows under it and where, so the headings
// and the fields are placed from the same numbers.
namespace bands {

struct Column
{
    const char* heading = nullptr; // UTF-8; none: the column has no heading of its own
    // The row's column the detail's field shows (the element's name too);
    // none: an empty label called `name`, filled by a handler.
    const char* column = nullptr;
    int x = 0;
    int width = 0;
    const char* mask = nullptr; // a field's display format (see Element::mask)
    Align align = Align::Left;
    const char* name = nullptr;         // the element's name when not its column's
    std::optional<FontStyle> font = {}; // when not the table's
    int headingWidth = 0;               // when the heading spans more than its column
    const char* group = nullptr;        // a heading over the neighbouring columns that share it
};

// Where and how the elements of a table's row are placed in their band.
struct ColumnCells
{
    int y = 0;
    int height = 0;
    FontStyle font;
    int inset = 0; // kept free inside the column on either side
};

// Adds one element per column, in the table's order: a field of its column or
// a label for a handler to fill.
void addFields(Band& band, std::span<const Column> columns, const ColumnCells& cells);
// Adds the headings of the columns that have one, each over its column and
// aligned as the column is.
void addHeadings(Band& band, std::span<const Column> columns, const ColumnCells& cells);

// The table with each column placed `gap` after the one before it, the first
// where it stands.
template <size_t N> constexpr std::array<Column, N> sideBySide(std::array<Column, N> columns, int gap)
{
    for (size_t i = 1; i < N; ++i)
        columns[i].x = columns[i - 1].x + columns[i - 1].width + gap;
    return columns;
}

// The least room between a column's field and the next one's in the table:
// the gap a table keeps between its values (at least a blank of its font).
constexpr int narrowestGap(std::span<const Column> columns)
{
    int gap = std::numeric_limits<int>::max();
    for (size_t i = 1; i < columns.size(); ++i)
        gap = std::min(gap, columns[i].x - columns[i - 1].x - columns[i - 1].width);
    return gap;
}

// The box of a heading spanning the columns from `first` to `last`.
struct Span
{
    int x;
    int width;
};
inline Span spanOf(const Column& first, const Column& last)
{
    return {first.x, last.x + last.width - first.x};
}

} // namespace bands
