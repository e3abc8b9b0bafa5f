/*
 * Builds texts, frames and rules as elements of a band, rewrites an element's text by its place
 * there, and counts the pages a list of lines fills.
 */
#include "reports/common/SheetBoxes.h"

namespace reports::sheet {

using bands::Element;
using bands::ElementKind;

Element& addText(bands::Band& band, int x, int y, int width, int height, const QString& content,
                 const bands::FontStyle& font, bands::Align align)
{
    Element& e = band.label(x, y, width, height, content);
    e.font = font;
    e.align = align;
    return e;
}

void rect(bands::Band& band, int x, int y, int width, int height, std::uint8_t sides)
{
    Element e;
    e.kind = ElementKind::Rect;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.sides = sides;
    band.add(std::move(e));
}

void line(bands::Band& band, int x, int y, int width, int height)
{
    Element e;
    e.kind = ElementKind::Line;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    band.add(std::move(e));
}

void put(bands::Band& band, size_t element, const QString& value)
{
    band.elements[element].text = value;
}

int pagesFor(size_t lines, int perPage)
{
    // Rounds up: 41 lines at 20 a page give (41 + 19) / 20 = 3 pages, and 0 lines give 0. It
    // divides by perPage, which must be above 0.
    return int((lines + size_t(perPage) - 1) / size_t(perPage));
}

} // namespace reports::sheet
