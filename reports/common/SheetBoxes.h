#pragma once

#include "platform/bands/Fonts.h"
#include "platform/bands/Report.h"
#include "platform/bands/RowSource.h"

#include <QString>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

// The pieces of the one-page-per-tyre sheets: texts, frames and rules placed
// on the detail band, and boxes of lines that go on over further pages of
// the same tyre instead of losing what does not fit.
namespace reports::sheet {

// The look both sheets share: fonts and the page's measures (tenths of a
// millimetre).
inline const bands::FontStyle titleFont{12, true, false};
inline const bands::FontStyle blockFont{9, true, false};
inline const bands::FontStyle captionFont{7, true, false};
inline const bands::FontStyle valueFont{8, false, false};
inline const bands::FontStyle lineFont{7, false, false};

constexpr int pageWidth = 1900;  // A4 less the margins
constexpr int pageHeight = 2770; // the detail band: the whole printable page
constexpr int padding = 10;      // between a cell's frame and its text
constexpr int linePitch = 38;
constexpr int blockTitleHeight = 45;

bands::Element& addText(bands::Band& band, int x, int y, int width, int height, const QString& content,
                        const bands::FontStyle& font, bands::Align align = bands::Align::Left);
void rect(bands::Band& band, int x, int y, int width, int height, std::uint8_t sides = bands::AllSides);
void line(bands::Band& band, int x, int y, int width, int height);

// Sets the element's text; the layout cuts what its box cannot hold.
void put(bands::Band& band, size_t element, const QString& value);

// The pages a box of `perPage` lines needs for its lines (none without).
int pagesFor(size_t lines, int perPage);

// Fills a box's cells (places of elements, line by line) with the lines from
// `first` on; the cells past the last line are emptied.
template <class Line, size_t M, class Texts>
void putLines(bands::Band& band, const std::vector<std::array<size_t, M>>& cells,
              const std::vector<Line>& lines, size_t first, const Texts& texts)
{
    for (size_t l = 0; l < cells.size(); ++l) {
        const size_t at = first + l;
        const std::array<QString, M> values = at < lines.size() ? texts(lines[at]) : std::array<QString, M>{};
        for (size_t i = 0; i < M; ++i)
            put(band, cells[l][i], values[i]);
    }
}

// The rows of a sheet layout: one for each page of each sheet the reader
// gives, with the fire number and the page (a Page holds the sheet, the
// page's index from 0 and the sheet's count of pages).
template <class Reader, class Page> class SheetPages : public bands::RowSource
{
public:
    using Sheet = typename decltype(Page::sheet)::element_type;
    using PageCount = int (*)(const Sheet&);

    template <class... ReaderArgs>
    explicit SheetPages(PageCount pageCount, ReaderArgs&&... args)
        : m_reader(std::forward<ReaderArgs>(args)...), m_pageCount(pageCount)
    {
    }
    QStringList columns() const override { return {QStringLiteral("P_NF"), QStringLiteral("FOLHA")}; }
    bool next() override
    {
        if (m_page.sheet && m_page.index + 1 < m_page.count) {
            ++m_page.index;
            return true;
        }
        m_page.sheet = m_reader.next();
        m_page.index = 0;
        m_page.count = m_page.sheet ? m_pageCount(*m_page.sheet) : 0;
        return bool(m_page.sheet);
    }
    QVariant value(int column) const override
    {
        if (column == 0)
            return m_page.sheet->tyre.number;
        return QVariant::fromValue(m_page);
    }

private:
    Reader m_reader;
    Page m_page;
    PageCount m_pageCount;
};

} // namespace reports::sheet
