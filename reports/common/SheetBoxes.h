#pragma once

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"

#include <QString>
#include <array>
#include <vector>

// The pieces of the one-page-per-tyre sheets: texts, frames and rules placed
// on the detail band, and boxes of lines that go on over further pages of
// the same tyre instead of losing what does not fit.
namespace reports::sheet {

report::Element& addText(report::Band& band, int x, int y, int width, int height, const QString& content,
                         const report::FontStyle& font, report::Align align = report::Align::Left);
void rect(report::Band& band, int x, int y, int width, int height, std::uint8_t sides = report::AllSides);
void line(report::Band& band, int x, int y, int width, int height);

// The text cut to what its element's box holds: a long name must not run
// into the next column.
QString fitted(const report::Element& e, const QString& value);
// Sets the element's text, fitted.
void put(report::Band& band, size_t element, const QString& value);

// The pages a box of `perPage` lines needs for its lines (none without).
int pagesFor(size_t lines, int perPage);

// Fills a box's cells (places of elements, line by line) with the lines from
// `first` on; the cells past the last line are emptied.
template <class Line, size_t M, class Texts>
void putLines(report::Band& band, const std::vector<std::array<size_t, M>>& cells,
              const std::vector<Line>& lines, size_t first, const Texts& texts)
{
    for (size_t l = 0; l < cells.size(); ++l) {
        const size_t at = first + l;
        const std::array<QString, M> values = at < lines.size() ? texts(lines[at]) : std::array<QString, M>{};
        for (size_t i = 0; i < M; ++i)
            put(band, cells[l][i], values[i]);
    }
}

} // namespace reports::sheet
