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
namespace bands {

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
struct FontStyle
{
    std::uint8_t pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// Kept small: a long report holds millions of items in memory.
struct Item
{
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    std::uint8_t font = 0;      // Text: index into Document::fonts
    std::uint8_t sides = 0;     // Rect: the Side bits drawn
    std::uint16_t penWidth = 1; // Line, Rect: in tenths of a millimetre
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;  // Text: the box the text is aligned in
    std::int16_t height = 0; // Line: from (x, y) to (x + width, y + height)
    std::uint16_t textLength = 0;
    std::uint32_t ref = 0; // Text: start of its text in Page::text; Image: index into Document::images
};

struct Page
{
    std::vector<Item> items;
    QString text; // the texts of the page's text items, one after the other

    QStringView textOf(const Item& item) const { return QStringView(text).mid(item.ref, item.textLength); }
    // Adds a text item whose text is `content` (one line, already formatted).
    void addText(Item item, QStringView content)
    {
        item.kind = ItemKind::Text;
        item.ref = std::uint32_t(text.size());
        item.textLength = std::uint16_t(content.size());
        text.append(content);
        items.push_back(item);
    }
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
    std::vector<FontStyle> fonts;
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

} // namespace bands
