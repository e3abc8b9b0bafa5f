#include "reports/common/SheetBoxes.h"

namespace reports::sheet {

using report::Element;
using report::ElementKind;

Element& addText(report::Band& band, int x, int y, int width, int height, const QString& content,
                 const report::FontStyle& font, report::Align align)
{
    Element& e = band.label(x, y, width, height, content);
    e.font = font;
    e.align = align;
    return e;
}

void rect(report::Band& band, int x, int y, int width, int height, std::uint8_t sides)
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

void line(report::Band& band, int x, int y, int width, int height)
{
    Element e;
    e.kind = ElementKind::Line;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    band.add(std::move(e));
}

void put(report::Band& band, size_t element, const QString& value)
{
    band.elements[element].text = value;
}

int pagesFor(size_t lines, int perPage)
{
    return int((lines + size_t(perPage) - 1) / size_t(perPage));
}

} // namespace reports::sheet
