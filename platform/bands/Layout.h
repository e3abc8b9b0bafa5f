#pragma once

#include "platform/bands/Page.h"
#include "platform/bands/Report.h"
#include "platform/db/Fixed.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace bands {

// Lays reports out into pages, a few at a time, so that the preview can show
// the first page while the rest follows. One Layout is one run: the start
// handlers run once and every page is laid out once; the preview, the printer
// and the PDF writer reuse the pages.
//
// Several reports make a composite: each starts on a new page and the page
// numbers run on. The document takes the page setup of the first report. The
// reports must outlive the layout.
class Layout
{
public:
    explicit Layout(Report& report);
    explicit Layout(std::vector<Report*> reports);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // The pages finished so far (the page being filled is not among them).
    const Document& document() const { return m_doc; }
    // Lays out until at least one more page is finished or the document is;
    // false once it is finished. An error (a row that cannot be read) ends
    // the document where it stands and is passed on.
    // With `wait` false it stops short, with no page more, where the next
    // step would wait for rows still being read: waitingForRows() says so.
    bool layOutMore(bool wait = true);
    void layOutAll();
    bool waitingForRows();
    // The pages as the painters read them; valid while the layout lives.
    PageSource source();

private:
    struct Accumulator
    {
        const Band* band;
        size_t element;
        int column;
        db::Fixed sum;
        qint64 count = 0;
    };
    struct Pending // lines of a multi-line box still to print
    {
        const Element* element;
        QStringList lines;
    };

    void step();
    void startReport();
    void openReport();
    void readRow();
    void processRow();
    void endReport();

    void startPage(const Row& row);
    void finishPage();
    void newPage(const Row& row);
    void nextColumn(const Row& row);
    int columnLeft(int column) const;
    int columnWidth() const;
    int contentWidth() const;
    int bottom() const;

    enum class Placement
    {
        Column,    // in the current page column
        FullWidth, // across the page, below everything printed on it
        Top        // page header, title: at the current position, across the page
    };
    // Runs the band's handler and prints it; false when it is declined.
    bool place(Band& band, const Row& row, Placement placement, bool body);
    // Prints the band's frame and elements; returns the lines of its boxes
    // that did not fit.
    std::vector<Pending> printBand(const Band& band, const Row& row, int x, int y, int width);
    void printPending(std::vector<Pending>& pending, int x, int y);
    void printFrame(const Band& band, int x, int y, int width);
    void printText(const Element& e, int x, int y, int height, const QString& text);
    // A field's value written straight into the page's texts.
    void printField(const Element& e, size_t index, const Band& band, const Row& row, int x, int y);
    // The text item of the page's texts from `start` on, cut to its box.
    void addTextFrom(const Element& e, int x, int y, int height, qsizetype start);
    QString elementText(const Element& e, size_t index, const Band& band, const Row& row);
    int columnOf(const QString& name);
    // A field's column (its place in the row) and mask, resolved once a run;
    // a handler that gives the field another column or mask has it resolved
    // again.
    struct Resolved
    {
        // The texts it was resolved for, held so that a changed text is
        // always told apart by its data.
        QString name;
        int column = -1;
        QString mask;
        FieldFormat format;
    };
    const Resolved& resolvedField(const Band& band, size_t index);
    std::uint8_t fontIndex(const FontStyle& font);
    void accumulate(const Row& row);
    void resetAccumulators(const Band& band);
    QString groupKey(size_t level, const Row& row);
    void footers(size_t from, const Row& row);
    void headers(size_t from, const Row& row);

    std::vector<Report*> m_reports;
    Document m_doc;
    QString m_runDate;
    size_t m_next = 0; // the report to start next
    Report* m_report = nullptr;
    enum class State
    {
        Start,
        Opening, // started, its rows not yet asked for
        Rows,
        Done
    } m_state = State::Start;

    // The rows of the report being laid out.
    QHash<QString, int> m_index;
    size_t m_columnCount = 0;
    std::vector<std::pair<QString, int>> m_columns; // names already resolved
    std::vector<std::pair<const Band*, std::vector<Resolved>>> m_fields;
    std::vector<int> m_groupColumns;
    std::vector<QString> m_keys;
    Row m_current;
    Row m_previous;
    bool m_haveRow = false;
    bool m_anyRow = false;
    std::vector<Accumulator> m_accumulators;

    // The page being filled, in room kept from page to page.
    PageDraft m_page;
    bool m_pageOpen = false;
    int m_pageNumber = 0;
    bool m_firstPageOfReport = true;
    bool m_bodyPrinted = false;
    bool m_pendingNewPage = false;
    int m_columnTop = 0;
    int m_column = 0;
    int m_y = 0;
    int m_lowest = 0; // the lowest point printed on the page

    QHash<qint64, std::uint32_t> m_imageIndex;
    size_t m_lastFont = 0; // the font of the last text, looked at first
};

} // namespace bands
