#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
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

// The items of a page, kept in its document's storage.
class Items
{
public:
    Items() = default;
    Items(const Item* data, size_t size) : m_data(data), m_size(size) {}

    const Item* begin() const { return m_data; }
    const Item* end() const { return m_data + m_size; }
    const Item* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Item& operator[](size_t i) const { return m_data[i]; }
    const Item& at(size_t i) const
    {
        if (i >= m_size)
            throw std::out_of_range("page has no such item");
        return m_data[i];
    }
    const Item& front() const { return m_data[0]; }
    const Item& back() const { return m_data[m_size - 1]; }

private:
    const Item* m_data = nullptr;
    size_t m_size = 0;
};

struct Page
{
    Items items;
    QStringView text; // the texts of the page's text items, one after the other

    QStringView textOf(const Item& item) const { return text.mid(item.ref, item.textLength); }
};

// A page being built: its items and texts as the page will hold them.
struct PageDraft
{
    std::vector<Item> items;
    QString text;

    // Adds a text item whose text is `content` (one line, already formatted).
    void addText(Item item, QStringView content)
    {
        item.kind = ItemKind::Text;
        item.ref = std::uint32_t(text.size());
        item.textLength = std::uint16_t(content.size());
        text.append(content);
        items.push_back(item);
    }
    void clear()
    {
        items.clear();
        text.resize(0);
    }
};

// Where a document keeps the items and texts of its pages: a few large
// blocks, filled one after the other as the pages are finished. A listing of
// a million rows lays out some hundreds of megabytes of them; in blocks the
// system maps them a large page at a time instead of a small one.
//
// A store that goes (its preview closed, its report laid out again) leaves
// its blocks, up to keptLimit bytes, to the next store of the program: the
// system hands out fresh memory only after clearing it, which costs a long
// listing about as much as laying it out. Kept blocks are given back to the
// system as no longer needed, which takes them when it runs short.
class PageStore
{
public:
    PageStore() = default;
    ~PageStore();
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    Items add(const std::vector<Item>& items);
    QStringView add(QStringView text);
    // The bytes taken so far.
    size_t bytes() const { return m_bytes; }

    // The most bytes of blocks kept for the next stores.
    static constexpr size_t keptLimit = size_t(512) << 20;
    // The bytes of blocks kept now.
    static size_t keptBytes();

private:
    void* allocate(size_t bytes, size_t alignment);

    struct Block
    {
        char* data = nullptr;
        size_t size = 0;
        size_t used = 0;
        bool mapped = false;
    };
    // A kept block of at least `size` bytes (the smallest), or none.
    static Block takeKept(size_t size);
    // Keeps the block for a next store, or frees it when the kept ones
    // already reach keptLimit.
    static void keep(const Block& block);
    static void release(const Block& block);
    struct Kept;
    static Kept& kept();
    std::vector<Block> m_blocks;
    size_t m_bytes = 0;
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
    // The pages' items and texts; shared by the copies of the document.
    std::shared_ptr<PageStore> store = std::make_shared<PageStore>();

    // Adds a page with the draft's items and texts.
    void addPage(const PageDraft& draft)
    {
        Page page;
        page.items = store->add(draft.items);
        page.text = store->add(draft.text);
        pages.push_back(page);
    }
};

// What the preview, the printer and the PDF writer consume: the document so
// far and a way to lay out more of it. `layOutMore` lays out at least one more
// page (or finishes) and returns false once the document is finished.
struct PageSource
{
    std::function<const Document&()> document;
    std::function<bool()> layOutMore;
    // The same, but stopping short, with no page more, where it would wait
    // for rows still being read; empty when it never waits.
    std::function<bool()> layOutReady = {};

    // Lays out as far as it can without waiting: true while more is to come.
    bool layOutWhatIsReady() const { return layOutReady ? layOutReady() : layOutMore(); }

    // Lays out whatever is left.
    void layOutAll() const
    {
        while (layOutMore()) {
        }
    }
};

} // namespace bands
