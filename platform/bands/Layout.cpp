/*
 * Turns reports and their rows into pages of placed items in small steps, so finished pages can be
 * shown while rows still arrive. step() takes each report through Start, Opening and Rows and back
 * to Start, until none is left. processRow() hands the bands of a row to place(), which breaks
 * columns and pages and has printBand() add the items to m_page; finishPage() then copies that
 * page into m_doc. Sums are found by the address of their band, so the bands must stay where they
 * are while their report runs.
 */
#include "platform/bands/Layout.h"

#include "platform/Clock.h"
#include "platform/bands/Fonts.h"
#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace bands {

namespace {

// Items keep 16-bit coordinates. A value out of range stops at the limit instead of wrapping
// round: 40000 becomes 32767, not -25536.
std::int16_t unit(int v)
{
    return std::int16_t(std::clamp(v, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max())));
}

// An item drawn in its element's own box, the band standing at (x, y).
Item boxItem(ItemKind kind, const Element& e, int x, int y)
{
    Item item;
    item.kind = kind;
    item.x = unit(x + e.x);
    item.y = unit(y + e.y);
    item.width = unit(e.width);
    item.height = unit(e.height);
    return item;
}

} // namespace

// The reports are held by pointer, so they must outlive the layout.
Layout::Layout(Report& report) : Layout(std::vector<Report*>{&report}) {}

Layout::Layout(std::vector<Report*> reports) : m_reports(std::move(reports))
{
    // The first report alone decides the paper's orientation for the whole document; margins and
    // columns are read from each report's own page setup.
    const PageSetup setup = m_reports.empty() ? PageSetup() : m_reports.front()->page;
    m_doc.orientation = setup.orientation;
    if (setup.orientation == Orientation::Landscape)
        std::swap(m_doc.pageWidth, m_doc.pageHeight);
    // Taken once, so all pages carry the same date even when the layout runs past midnight.
    m_runDate = text::formatDate(platform::today());
}

Layout::~Layout() = default;

// Steps until at least one more page is finished or everything is done, and tells whether there is
// more to lay out. Without `wait` it also stops before a step that would have to wait for a row,
// so true does not promise a new page.
bool Layout::layOutMore(bool wait)
{
    const size_t before = m_doc.pages.size();
    try {
        while (!m_doc.finished && m_doc.pages.size() == before) {
            if (!wait && waitingForRows())
                break;
            step();
        }
    } catch (...) {
        // Marked as finished before the error goes on, so a later call does not resume a report
        // broken off halfway. The pages finished so far stay in the document.
        m_doc.finished = true;
        m_state = State::Done;
        throw;
    }
    return !m_doc.finished;
}

void Layout::layOutAll()
{
    while (layOutMore()) {
    }
}

bool Layout::waitingForRows()
{
    // A row is read when the report opens and after each row is placed.
    const bool reads = m_state == State::Opening || (m_state == State::Rows && m_haveRow);
    // `reads` is tested first because m_report is set only once startReport() has run. The row at
    // hand waits too: placing it and reading the next one are a single step.
    return reads && m_report->rows() && m_report->rows()->waiting();
}

PageSource Layout::source()
{
    // The functions hold `this`, so the layout must outlive the source and stay at its address.
    return {[this]() -> const Document& { return m_doc; }, [this] { return layOutMore(); },
            [this] { return layOutMore(false); }};
}

void Layout::step()
{
    switch (m_state) {
    case State::Start:
        // A report's last page stays open until the next report starts or, as here, none is left.
        // Without any report the document ends with no page.
        if (m_next == m_reports.size()) {
            if (m_pageOpen)
                finishPage();
            m_state = State::Done;
            m_doc.finished = true;
            return;
        }
        startReport();
        return;
    case State::Opening:
        openReport();
        return;
    case State::Rows:
        if (m_haveRow)
            processRow();
        else
            endReport();
        return;
    case State::Done:
        m_doc.finished = true;
        return;
    }
}

void Layout::startReport()
{
    // Each report begins on a new page, while the page number runs on from the report before.
    if (m_pageOpen)
        finishPage();
    m_report = m_reports[m_next++];
    Report& r = *m_report;
    // The handler comes first, so that what it changes in the report is there when the rows start
    // and when openReport() looks up the columns.
    if (r.onStart)
        r.onStart(r);
    if (r.rows())
        r.rows()->start();
    m_state = State::Opening;
}

// The order matters: columns are looked up before the bands are checked against them, and the
// first row is read before the first page starts, since the title and the headers are printed with
// that row. A report without rows gets its page too, printed with an empty row.
void Layout::openReport()
{
    Report& r = *m_report;
    m_index.clear();
    m_columns.clear();
    m_fields.clear();
    m_current = Row();
    m_previous = Row();
    m_columnCount = 0;
    if (r.rows()) {
        const QStringList names = r.rows()->columns();
        m_columnCount = size_t(names.size());
        // Backwards, so that the first of two equal names wins.
        for (int i = int(names.size()) - 1; i >= 0; --i)
            m_index.insert(names[i].toUpper(), i);
    }
    m_current.setIndex(&m_index);
    m_previous.setIndex(&m_index);
    // A column the rows do not have is a fault of the layout: say so at once
    // rather than print blanks.
    const auto known = [&](const QString& column) {
        const int index = columnOf(column);
        if (index < 0 && r.rows())
            throw std::logic_error("report rows have no column " + column.toStdString());
        return index;
    };
    m_groupColumns.clear();
    // A group with a key function needs no column, and groupKey() does not look at the -1.
    for (const Group& g : r.groups)
        m_groupColumns.push_back(g.key ? -1 : known(g.column));
    m_keys.assign(r.groups.size(), QString());

    // Sums and counts are kept for the group bands and the summary.
    m_accumulators.clear();
    // Looks up the columns a band names and, with `totals`, makes an accumulator for each of its
    // sums and counts. The accumulator remembers the band's address and the element's position, so
    // elements must not be reordered while the report runs.
    const auto check = [&](const Band& band, bool totals) {
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const Element& e = band.elements[i];
            if (e.kind == ElementKind::Field || e.kind == ElementKind::Sum)
                known(e.column);
            if (totals && (e.kind == ElementKind::Sum || e.kind == ElementKind::Count))
                m_accumulators.push_back(
                    {&band, i, e.kind == ElementKind::Sum ? columnOf(e.column) : -1, db::Fixed(), 0});
        }
    };
    for (const std::optional<Band>* band : {&r.title, &r.pageHeader, &r.columnHeader}) {
        if (*band)
            check(**band, false);
    }
    for (const Group& g : r.groups) {
        check(g.header, true);
        check(g.footer, true);
    }
    check(r.detail, false);
    if (r.summary)
        check(*r.summary, true);

    m_anyRow = false;
    readRow();
    // Must be set before startPage(), which prints the title only while this holds and then clears
    // it.
    m_firstPageOfReport = true;
    m_pendingNewPage = false;
    startPage(m_current);
    m_state = State::Rows;
}

void Layout::readRow()
{
    // At the end of the rows m_current is left as it was; m_haveRow alone tells whether it holds a
    // row still to be placed.
    RowSource* rows = m_report->rows();
    m_haveRow = rows && rows->next();
    if (!m_haveRow)
        return;
    m_current.setWidth(m_columnCount);
    rows->take(m_current);
}

QString Layout::groupKey(size_t level, const Row& row)
{
    const Group& g = m_report->groups[level];
    if (g.key)
        return g.key(row);
    return row.text(m_groupColumns[level]);
}

// Closes the groups from the innermost out to level `from`: with three groups and `from` 1 it
// prints the footers of levels 2 and 1. When `from` equals the number of groups it prints nothing.
void Layout::footers(size_t from, const Row& row)
{
    // A group's sums end with it, whether its footer printed or not.
    for (size_t level = m_report->groups.size(); level-- > from;) {
        Band& footer = m_report->groups[level].footer;
        place(footer, row, Placement::Column, true);
        resetAccumulators(footer);
    }
}

void Layout::headers(size_t from, const Row& row)
{
    for (size_t level = from; level < m_report->groups.size(); ++level) {
        Band& header = m_report->groups[level].header;
        place(header, row, Placement::Column, true);
        resetAccumulators(header);
    }
}

// Places one row: first the footers of the groups it ends, printed with the row before, then the
// headers of those it opens, then the detail.
void Layout::processRow()
{
    Report& r = *m_report;
    // `changed` becomes the outermost level whose key differs, and all levels inside it start anew
    // even if their own key is the same. After the keys (A, 1), a row with (B, 1) gives 0, so both
    // groups close and open again. The first row opens them all.
    size_t changed = r.groups.size();
    for (size_t level = 0; level < r.groups.size(); ++level) {
        QString key = groupKey(level, m_current);
        if (changed == r.groups.size() && (!m_anyRow || key != m_keys[level]))
            changed = level;
        // Stored at each level, also past the first change, so the next row is compared with this
        // one throughout.
        m_keys[level] = std::move(key);
    }
    if (m_anyRow)
        footers(changed, m_previous);
    headers(changed, m_current);
    // A row whose detail was not printed, because the band is disabled or its handler refused,
    // does not enter the sums and counts.
    if (place(r.detail, m_current, Placement::Column, true))
        accumulate(m_current);
    m_anyRow = true;
    // Swapped before the next read, which then overwrites the older row. The row just placed stays
    // in m_previous for the footers that may follow it.
    std::swap(m_current, m_previous);
    readRow();
}

// Without any row there is no group to close, but the summary still prints, with an empty row. The
// page is left open for the next Start step to finish.
void Layout::endReport()
{
    // The last row read stays in m_previous: the closing footers and the
    // summary see it.
    if (m_anyRow)
        footers(0, m_previous);
    if (m_report->summary)
        place(*m_report->summary, m_previous, Placement::FullWidth, true);
    // A new page asked for after the last band has nothing to hold.
    m_pendingNewPage = false;
    m_state = State::Start;
}

// Every accumulator takes every printed row, whatever its level. What makes a group's sum differ
// from the summary's is only when it is reset: the summary's runs through the whole report.
void Layout::accumulate(const Row& row)
{
    for (Accumulator& a : m_accumulators) {
        a.sum += row.fixed(a.column);
        ++a.count;
    }
}

void Layout::resetAccumulators(const Band& band)
{
    for (Accumulator& a : m_accumulators) {
        if (a.band == &band) {
            a.sum = db::Fixed();
            a.count = 0;
        }
    }
}

// Finds a column without regard to case. The answer is kept under the exact spelling asked for, -1
// for an unknown name included, so the upper-case copy is made once per spelling and report.
int Layout::columnOf(const QString& name)
{
    for (const auto& [known, index] : m_columns) {
        if (known == name)
            return index;
    }
    const int index = m_index.value(name.toUpper(), -1);
    m_columns.emplace_back(name, index);
    return index;
}

namespace {

// Whether two texts share their data: a text changed since it was kept has
// other data, since the kept copy holds on to the old.
bool sameData(const QString& a, const QString& b)
{
    // Equal texts with separate data count as different, which costs no more than a fresh look-up.
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

// Keeps the column and the parsed format of each field from row to row, and renews them when a
// handler has given the element another column or mask. Use the reference before the next call,
// which may resize the list it points into.
const Layout::Resolved& Layout::resolvedField(const Band& band, size_t index)
{
    auto it = std::find_if(m_fields.begin(), m_fields.end(), [&](const auto& f) { return f.first == &band; });
    if (it == m_fields.end())
        it = m_fields.insert(m_fields.end(), {&band, {}});
    std::vector<Resolved>& fields = it->second;
    if (fields.size() < band.elements.size())
        fields.resize(band.elements.size());
    Resolved& r = fields[index];
    const Element& e = band.elements[index];
    if (!sameData(r.name, e.column)) {
        r.name = e.column;
        r.column = columnOf(e.column);
    }
    if (!sameData(r.mask, e.mask)) {
        r.mask = e.mask;
        r.format = FieldFormat(e.mask);
    }
    return r;
}

int Layout::contentWidth() const
{
    const PageSetup& p = m_report->page;
    return m_doc.pageWidth - p.marginLeft - p.marginRight;
}

int Layout::columnWidth() const
{
    const PageSetup& p = m_report->page;
    const int n = std::max(1, p.columns);
    // A column count below 1 counts as one. A content width of 1900 with 3 columns 20 apart gives
    // (1900 - 40) / 3 = 620 each; a remainder stays free at the right.
    return (contentWidth() - (n - 1) * p.columnSpacing) / n;
}

// Columns count from 0: with a left margin of 100 and columns 620 wide and 20 apart, column 2
// starts at 100 + 2 * 640 = 1380.
int Layout::columnLeft(int column) const
{
    return m_report->page.marginLeft + column * (columnWidth() + m_report->page.columnSpacing);
}

int Layout::bottom() const
{
    return m_doc.pageHeight - m_report->page.marginBottom;
}

void Layout::startPage(const Row& row)
{
    // The page is built in room kept from page to page and copied into the
    // document's storage once finished.
    m_page.clear();
    m_pageOpen = true;
    ++m_pageNumber;
    m_bodyPrinted = false;
    m_column = 0;
    m_y = m_report->page.marginTop;
    m_lowest = m_y;
    Report& r = *m_report;
    if (r.pageHeader)
        place(*r.pageHeader, row, Placement::Top, false);
    if (m_firstPageOfReport && r.title)
        place(*r.title, row, Placement::Top, false);
    m_firstPageOfReport = false;
    // Taken below the page header and the title but above the column header, which nextColumn()
    // prints again from here. With m_y equal to it, place() does not break the column, so a column
    // header that is too tall cannot set off one page after another.
    m_columnTop = m_y;
    if (r.columnHeader)
        place(*r.columnHeader, row, Placement::Column, false);
}

void Layout::finishPage()
{
    m_doc.addPage(m_page);
    m_page.clear();
    m_pageOpen = false;
}

void Layout::newPage(const Row& row)
{
    finishPage();
    startPage(row);
}

// After the last column comes a new page. Otherwise m_y goes back up while m_lowest keeps the
// depth reached so far, which a full-width band needs to start below all columns.
void Layout::nextColumn(const Row& row)
{
    if (m_column + 1 >= std::max(1, m_report->page.columns)) {
        newPage(row);
        return;
    }
    ++m_column;
    m_y = m_columnTop;
    if (m_report->columnHeader)
        place(*m_report->columnHeader, row, Placement::Column, false);
}

// Prints one band where the placement puts it, breaking the column or page first if needed, and
// tells whether it was printed. `body` is false for the bands startPage() and nextColumn() print
// themselves: these do not ask for a page before them, so starting a page does not call for
// another.
bool Layout::place(Band& band, const Row& row, Placement placement, bool body)
{
    if (!band.enabled)
        return false;
    BandEvent event{band, row, m_pageNumber};
    // Asked before any break, so a refused band moves nothing, and a new page already asked for
    // waits for the next body band that prints.
    if (band.beforePrint && !band.beforePrint(event))
        return false;
    // A new page asked for before anything was printed on this one would
    // leave it empty.
    if (body && (m_pendingNewPage || event.newPageBefore || band.newPageBefore) && m_bodyPrinted)
        newPage(row);
    if (body)
        m_pendingNewPage = false;

    // Read after the handler, which may have changed the height.
    const int height = std::max(0, band.height);
    int x = 0;
    int y = 0;
    int width = 0;
    switch (placement) {
    case Placement::Top:
        x = m_report->page.marginLeft;
        y = m_y;
        width = contentWidth();
        break;
    case Placement::FullWidth:
        // Starts below the deepest column: with m_y at 900 and m_lowest at 2400 it stands at 2400.
        // On a page that holds only headers it prints even if it does not fit, as a new page would
        // offer no more room.
        if (std::max(m_y, m_lowest) + height > bottom() && m_bodyPrinted)
            newPage(row);
        x = m_report->page.marginLeft;
        y = std::max(m_y, m_lowest);
        width = contentWidth();
        break;
    case Placement::Column:
        // A band taller than a whole column prints cut rather than never.
        if (m_y + height > bottom() && m_y > m_columnTop)
            nextColumn(row);
        x = columnLeft(m_column);
        y = m_y;
        width = columnWidth();
        break;
    }

    std::vector<Pending> pending = printBand(band, row, x, y, width);
    m_y = y + height;
    m_lowest = std::max(m_lowest, m_y);
    if (body)
        m_bodyPrinted = true;
    // What did not fit in a box goes on in the same place of the next pages.
    // A header band repeats on those pages anyway: its boxes show what fits.
    while (body && !pending.empty()) {
        // Each round prints at least one line of each box left, so the loop ends. The frame is
        // drawn again, and the band takes its full height on every page it goes on to.
        newPage(row);
        const int top = placement == Placement::Column ? m_y : std::max(m_y, m_lowest);
        const int left = placement == Placement::Column ? columnLeft(m_column) : m_report->page.marginLeft;
        printFrame(band, left, top, width);
        printPending(pending, left, top);
        m_y = top + height;
        m_lowest = std::max(m_lowest, m_y);
        m_bodyPrinted = true;
    }
    if (event.newPageAfter || band.newPageAfter)
        m_pendingNewPage = true;
    return true;
}

std::uint8_t Layout::fontIndex(const FontStyle& font)
{
    // The last font is tried first, as neighbouring texts mostly share one; the size test covers a
    // list that is still empty.
    if (m_lastFont < m_doc.fonts.size() && m_doc.fonts[m_lastFont] == font)
        return std::uint8_t(m_lastFont);
    for (size_t i = 0; i < m_doc.fonts.size(); ++i) {
        if (m_doc.fonts[i] == font) {
            m_lastFont = i;
            return std::uint8_t(i);
        }
    }
    m_doc.fonts.push_back(font);
    m_lastFont = m_doc.fonts.size() - 1;
    return std::uint8_t(m_lastFont);
}

void Layout::printText(const Element& e, int x, int y, int height, const QString& text)
{
    const qsizetype start = m_page.text.size();
    m_page.text += text;
    addTextFrom(e, x, y, height, start);
}

// Formats the value straight into the page's text. A row that has the cell in its batch is
// formatted from there, others from their value.
void Layout::printField(const Element& e, size_t index, const Band& band, const Row& row, int x, int y)
{
    const Resolved& field = resolvedField(band, index);
    const qsizetype start = m_page.text.size();
    if (const db::Cell* cell = row.cell(field.column))
        field.format.append(m_page.text, *row.batch(), *cell);
    else
        field.format.append(m_page.text, row.value(field.column));
    addTextFrom(e, x, y, e.height, start);
}

// Makes an item of all the page's text from `start` on, so it must be called right after that text
// was added. An empty text makes no item.
void Layout::addTextFrom(const Element& e, int x, int y, int height, qsizetype start)
{
    QString& texts = m_page.text;
    if (texts.size() == start)
        return;
    // A text longer than its box is cut at the box's edge, with a mark that
    // shows it, never drawn over its neighbour.
    const Cut cut = fitCut(e.font, e.width, QStringView(texts).sliced(start));
    if (cut.kept < texts.size() - start) {
        texts.truncate(start + cut.kept);
        if (cut.mark)
            texts.append(cutMarkChar());
    }
    // An item keeps its length in 16 bits, so what goes past 65535 characters is dropped from the
    // page's text as well.
    const qsizetype length = std::min<qsizetype>(texts.size() - start, std::numeric_limits<std::uint16_t>::max());
    texts.truncate(start + length);
    Item item;
    item.kind = ItemKind::Text;
    item.align = e.align;
    item.font = fontIndex(e.font);
    // Only x still needs the element's offset: the callers have put it into y, since the lines of
    // a memo each have their own.
    item.x = unit(x + e.x);
    item.y = unit(y);
    item.width = unit(e.width);
    item.height = unit(height);
    item.ref = std::uint32_t(start);
    item.textLength = std::uint16_t(length);
    m_page.items.push_back(item);
}

QString Layout::elementText(const Element& e, size_t index, const Band& band, const Row& row)
{
    switch (e.kind) {
    case ElementKind::Label:
        return e.text;
    case ElementKind::Field: {
        const Resolved& field = resolvedField(band, index);
        return field.format(row.value(field.column));
    }
    case ElementKind::RunDate:
        return m_runDate;
    case ElementKind::PageNumber:
        return e.mask.isEmpty() ? QString::number(m_pageNumber)
                                : text::formatDisplay(db::Fixed::fromInt(m_pageNumber), e.mask);
    case ElementKind::Sum:
    case ElementKind::Count:
        // Only group bands and the summary have accumulators, so a sum in another band gives an
        // empty text and prints nothing.
        for (const Accumulator& a : m_accumulators) {
            if (a.band == &band && a.element == index) {
                if (e.kind == ElementKind::Count)
                    return text::formatDisplay(db::Fixed::fromInt(a.count),
                                               e.mask.isEmpty() ? QStringLiteral("0") : e.mask);
                return text::formatDisplay(a.sum, e.mask.isEmpty() ? QStringLiteral("0.####") : e.mask);
            }
        }
        return {};
    default:
        return {};
    }
}

void Layout::printFrame(const Band& band, int x, int y, int width)
{
    if (band.frame == NoSide)
        return;
    Item frame;
    frame.kind = ItemKind::Rect;
    frame.sides = band.frame;
    frame.penWidth = std::uint16_t(band.framePen);
    frame.x = unit(x);
    frame.y = unit(y);
    frame.width = unit(width);
    frame.height = unit(band.height);
    m_page.items.push_back(frame);
}

std::vector<Layout::Pending> Layout::printBand(const Band& band, const Row& row, int x, int y, int width)
{
    std::vector<Pending> pending;
    printFrame(band, x, y, width);
    for (size_t i = 0; i < band.elements.size(); ++i) {
        const Element& e = band.elements[i];
        if (!e.visible)
            continue;
        switch (e.kind) {
        case ElementKind::Rect:
        case ElementKind::Line: {
            Item item = boxItem(e.kind == ElementKind::Rect ? ItemKind::Rect : ItemKind::Line, e, x, y);
            item.sides = e.sides;
            item.penWidth = std::uint16_t(e.penWidth);
            m_page.items.push_back(item);
            break;
        }
        case ElementKind::Image: {
            if (e.image.isNull())
                break;
            // The same picture is stored once for the document, however many pages show it; the
            // items refer to it by its index.
            auto it = m_imageIndex.constFind(e.image.cacheKey());
            if (it == m_imageIndex.constEnd()) {
                it = m_imageIndex.insert(e.image.cacheKey(), std::uint32_t(m_doc.images.size()));
                m_doc.images.push_back(e.image);
            }
            Item item = boxItem(ItemKind::Image, e, x, y);
            item.ref = *it;
            m_page.items.push_back(item);
            break;
        }
        case ElementKind::Memo: {
            // The box points at the band's element, so the elements must stay in place until
            // place() has printed the remaining lines.
            Pending box{&e, wrapText(e.font, e.width, e.text)};
            std::vector<Pending> one{std::move(box)};
            printPending(one, x, y);
            if (!one.empty())
                pending.push_back(std::move(one.front()));
            break;
        }
        case ElementKind::Field:
            printField(e, i, band, row, x, y + e.y);
            break;
        default:
            printText(e, x, y + e.y, e.height, elementText(e, i, band, row));
            break;
        }
    }
    return pending;
}

void Layout::printPending(std::vector<Pending>& pending, int x, int y)
{
    for (Pending& box : pending) {
        const Element& e = *box.element;
        const int line = lineStep(e.font);
        // At least one line a page, so a box lower than a line still ends.
        const qsizetype fit = std::max<qsizetype>(1, e.height / std::max(1, line));
        const qsizetype n = std::min(fit, box.lines.size());
        for (qsizetype i = 0; i < n; ++i)
            printText(e, x, y + e.y + int(i) * line, line, box.lines[i]);
        // Printed lines leave from the front, so the next page begins with the first one not yet
        // shown; a box with none left is dropped from the list, which ends the loop in place().
        box.lines.remove(0, n);
    }
    std::erase_if(pending, [](const Pending& box) { return box.lines.isEmpty(); });
}

} // namespace bands
