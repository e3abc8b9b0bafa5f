#pragma once

#include "platform/bands/Page.h"
#include "platform/bands/RowSource.h"
#include "platform/text/DisplayFormat.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A banded report: its page setup, its bands and their elements, and the
// handlers that adjust them row by row. Layout (Layout.h) turns it into pages.
// Positions and sizes are in tenths of a millimetre, like the pages; element
// positions are relative to their band's top-left corner.
namespace bands {

struct PageSetup
{
    Orientation orientation = Orientation::Portrait;
    int marginLeft = 100;
    int marginTop = 100;
    int marginRight = 100;
    int marginBottom = 100;
    // Page columns, filled top to bottom and then left to right. The title,
    // the page header and the summary span the whole width.
    int columns = 1;
    int columnSpacing = 0;
};

// Sum and Count are kept for group bands and the summary: over the details
// printed since the band last printed (a declined detail adds nothing).
enum class ElementKind : std::uint8_t
{
    Label,      // `text`
    Field,      // the row's value of `column`, shown with `mask`
    RunDate,    // the date of the run, "dd/mm/yyyy"
    PageNumber, // the number of the page, counted across a composite report
    Sum,        // the sum of `column`
    Count,      // how many details
    Rect,       // the sides in `sides`
    Line,       // from (x, y) to (x + width, y + height)
    Image,      // `image`
    Memo        // `text` word-wrapped in a box of fixed height; what does not fit continues on the next page
};

struct Element
{
    ElementKind kind = ElementKind::Label;
    QString name; // how handlers find it
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString text;
    QString column;
    // Numbers: a display format of platform/text ("#,##0.00", "#0.000", "0");
    // "dd/mm/yyyy" shows a date (give it to every date column: servers hand
    // dates out as dates or as text). No mask: the text without its padding.
    QString mask;
    FontStyle font;
    Align align = Align::Left;
    bool visible = true;
    std::uint8_t sides = AllSides;
    int penWidth = 1;
    QImage image;
};

class Band;

// What a band's before-print handler gets: the band (its elements, height
// and frame may be changed for this and later printings), the row it prints
// for, and requests for new pages.
struct BandEvent
{
    Band& band;
    const Row& row;
    int page; // the page being filled
    bool newPageBefore = false;
    bool newPageAfter = false;
};

// Returns false to decline the band for this row: it is not printed, and
// the sums and counts of the report skip a declined detail.
using BeforePrint = std::function<bool(BandEvent&)>;

class Band
{
public:
    Band() = default;
    explicit Band(int height) : height(height) {}

    Element& add(Element element);
    Element& label(int x, int y, int width, int height, const QString& text, const QString& name = {});
    Element& field(int x, int y, int width, int height, const QString& column, const QString& mask = {});
    // The element called name; throws std::logic_error when there is none.
    Element& operator[](const QString& name);

    int height = 0;
    bool enabled = true;
    // Frame drawn round the whole band.
    std::uint8_t frame = NoSide;
    int framePen = 1;
    bool newPageBefore = false;
    bool newPageAfter = false;
    BeforePrint beforePrint;
    std::vector<Element> elements;
};

// A group level: a header before its first row and a footer after its last
// one, on a change of the key (a column's text, or what `key` computes).
struct Group
{
    QString column;
    std::function<QString(const Row&)> key;
    Band header;
    Band footer;
};

class Report
{
public:
    PageSetup page;
    // Runs when the layout starts, before any band: resets totals, sets texts
    // and opens the rows (setRows).
    std::function<void(Report&)> onStart;

    std::optional<Band> title; // first page only, under the page header
    std::optional<Band> pageHeader;
    std::optional<Band> columnHeader; // at the top of every page column
    std::vector<Group> groups;        // outermost first
    Band detail;
    std::optional<Band> summary; // after the last row, also when there are none

    // Rows are read once: a report laid out more than once opens them again
    // in onStart.
    void setRows(std::unique_ptr<RowSource> rows) { m_rows = std::move(rows); }
    RowSource* rows() const { return m_rows.get(); }

private:
    friend class Layout;
    std::unique_ptr<RowSource> m_rows;
};

// A value as a field shows it with its mask.
QString formatValue(const QVariant& value, const QString& mask);

// A field's mask read once: the layout shows every value of a field through
// it, as formatValue does.
class FieldFormat
{
public:
    FieldFormat() = default;
    explicit FieldFormat(const QString& mask);
    QString operator()(const QVariant& value) const;
    // The same text appended to `out` (a page's texts).
    void append(QString& out, const QVariant& value) const;
    // The same for a value read ahead into a batch of cells.
    void append(QString& out, const db::RowBatch& batch, const db::Cell& cell) const;

private:
    void appendNumberText(QString& out, QStringView text) const;
    static void appendUnpadded(QString& out, QStringView text);
    // A date read as text, as a date mask shows it.
    static void appendDateText(QString& out, QStringView text);

    bool m_plain = true; // no mask
    bool m_date = false;
    text::DisplayFormat m_number;
};

} // namespace bands
