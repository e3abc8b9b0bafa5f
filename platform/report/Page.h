#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The laid-out pages of a report: a plain list of positioned items per page.
// The layout pass produces them once per run; the preview, the printer and the
// PDF export all paint this one list, and tests read it directly.
//
// Positions and sizes are in tenths of a millimetre from the page's top-left
// corner (A4 portrait is 2100 x 2970), so items stay small integers.
namespace report {

enum class ItemKind : std::uint8_t
{
    Text,
    Line,
    Rect,
    Image
};

enum class Align : std::uint8_t
{
    Left,
    Right,
    Center
};

// Which sides of a rectangle are drawn.
enum Side : std::uint8_t
{
    NoSide = 0,
    Top = 1,
    Bottom = 2,
    LeftSide = 4,
    RightSide = 8,
    AllSides = Top | Bottom | LeftSide | RightSide
};

// A font of the report's font table. Every text is in the sans family the
// program installs; headings are bold.
struct FontSpec
{
    std::uint8_t pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

struct Item
{
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    std::uint8_t font = 0;      // Text: index into Document::fonts
    std::uint8_t sides = 0;     // Rect: the Side bits drawn
    std::uint16_t penWidth = 1; // Line, Rect: in tenths of a millimetre
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;  // Text: the box the text is aligned in
    std::int32_t height = 0; // Line: from (x, y) to (x + width, y + height)
    std::int32_t image = -1; // Image: index into Document::images
    QString text;            // Text: one line, already formatted
};

struct Page
{
    std::vector<Item> items;
};

enum class Orientation : std::uint8_t
{
    Portrait,
    Landscape
};

// The pages laid out so far. A report being laid out grows `pages` while it
// runs; `finished` says that no page will follow.
struct Document
{
    Orientation orientation = Orientation::Portrait;
    std::int32_t pageWidth = 2100;
    std::int32_t pageHeight = 2970;
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;
    bool finished = false;
};

// What the preview, the printer and the PDF writer consume: the document so
// far and a way to lay out more of it. `layOutMore` lays out at least one more
// page (or finishes) and returns false once the document is finished.
struct PageSource
{
    std::function<const Document&()> document;
    std::function<bool()> layOutMore;

    // Lays out whatever is left.
    void layOutAll() const
    {
        while (layOutMore()) {
        }
    }
};

} // namespace report
