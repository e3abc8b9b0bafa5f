/*
 * Tests how reports built from bands become pages. The helpers build a Report over rows held in
 * memory, run a Layout over it and flatten the resulting Document into texts with their page and
 * position, which the tests compare with values worked out by hand. Several cases drive the layout
 * a page at a time, or with rows held back, to check where it stops and goes on. Others go
 * straight to the page store, the value masks, the date formatter or the text dump. The current
 * date is pinned for the whole run, because the common page header prints it.
 */
#include "platform/Clock.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Fonts.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/RowBatch.h"
#include "platform/text/DisplayFormat.h"
#include "tests/support/HeldBackRows.h"

#include <QTest>
#include <cmath>

using namespace bands;
using db::Fixed;

namespace {

// A4 portrait with the default margins: the body runs from y 100 to 2870,
// x 100 to 2000.
constexpr int top = 100;
// Positions in the document are absolute, so an expected place is this margin plus the offset
// inside the band; a field at x 0 of a band is expected at x 100.
constexpr int left = 100;

// One text with its place. The text is an owned copy, so it stays valid after the document it came
// from is gone, as when textsOf is given a temporary.
struct Placed
{
    // Counted from 1, as the page number is printed, while doc.pages is indexed from 0.
    int page;
    int x;
    int y;
    QString text;
};

// Every text of the document, in the order it was laid out.
std::vector<Placed> texts(const Document& doc)
{
    std::vector<Placed> out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        for (const Item& item : page.items) {
            // Frames, lines and images are items too; they are skipped here, and the tests that
            // need them walk page.items themselves.
            if (item.kind == ItemKind::Text)
                out.push_back({int(p) + 1, item.x, item.y, page.textOf(item).toString()});
        }
    }
    return out;
}

// Page 0 stands for the whole document, which is possible because page numbers start at 1. A page
// beyond the last gives an empty list.
QStringList textsOf(const Document& doc, int page = 0)
{
    QStringList out;
    for (const Placed& t : texts(doc)) {
        if (page == 0 || t.page == page)
            out << t.text;
    }
    return out;
}

// Matches the whole text exactly, so "R1" does not find "R10". Callers that take front() rely on
// the text being printed at least once.
std::vector<Placed> find(const Document& doc, const QString& text)
{
    std::vector<Placed> out;
    for (const Placed& t : texts(doc)) {
        if (t.text == text)
            out.push_back(t);
    }
    return out;
}

// Each inner vector holds one row's values in the order of the columns. The values may differ in
// type from row to row, which the sum tests use to mix doubles, integers, Fixed and decimal text
// in one column.
std::unique_ptr<MemoryRows> rows(const QStringList& columns, const std::vector<std::vector<QVariant>>& data)
{
    auto r = std::make_unique<MemoryRows>(columns);
    for (const auto& row : data)
        r->add(row);
    return r;
}

// Rows NOME = "R1" ... "Rn".
std::unique_ptr<MemoryRows> numbered(int n)
{
    auto r = std::make_unique<MemoryRows>(QStringList{QStringLiteral("NOME")});
    for (int i = 1; i <= n; ++i)
        r->add({QStringLiteral("R%1").arg(i)});
    return r;
}

// The y is left at its default, so the number sits at the top of its band, beside the other header
// texts.
Element pageNumber(int x, const QString& name = QStringLiteral("pagina"))
{
    Element e;
    e.kind = ElementKind::PageNumber;
    e.name = name;
    e.x = x;
    e.width = 100;
    e.height = 50;
    return e;
}

// Builds a Count or Sum element. A Count is made with neither column nor mask; a Sum names the
// column it adds up and the mask its total is shown with.
Element counter(ElementKind kind, int x, const QString& column = {}, const QString& mask = {})
{
    Element e;
    e.kind = kind;
    e.x = x;
    e.width = 300;
    e.height = 50;
    e.column = column;
    e.mask = mask;
    return e;
}

// A report with a page header ("CABEC", the page number, the run date) 200
// high and a detail of NOME 100 high: 25 rows a page.
Report listing(std::unique_ptr<RowSource> source)
{
    // The body is 2770 high, which leaves 2570 under the header: 25 rows of 100, and 70 too few
    // for another. The three header texts are added first and in a fixed order, so tests skip them
    // with mid(3) and can reach "CABEC" as the first element. The source may be null, for a report
    // without rows.
    Report r;
    r.pageHeader = Band(200);
    r.pageHeader->label(0, 0, 500, 50, QStringLiteral("CABEC"));
    r.pageHeader->add(pageNumber(1500));
    Element date;
    date.kind = ElementKind::RunDate;
    date.x = 1600;
    date.width = 300;
    date.height = 50;
    r.pageHeader->add(date);
    r.detail = Band(100);
    r.detail.field(0, 0, 400, 50, QStringLiteral("NOME"));
    r.setRows(std::move(source));
    return r;
}

// Returns the document by value, since the Layout ends with this call. The report itself is kept
// by the caller, who can give it new rows and lay it out again.
Document layOut(Report& r)
{
    Layout layout(r);
    layout.layOutAll();
    return layout.document();
}

} // namespace

// Qt Test runs the private slots as test functions, with initTestCase before the first and
// cleanupTestCase after the last. A slot ending in _data is not a test: it fills the table for the
// test of the same name, which then runs once for each row.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageHeaderOnEveryPage();
    void pageColumnsTopToBottomThenLeftToRight();
    void groupFootersAtKeyChangesAndAfterTheLastRow();
    void nestedGroups();
    void declinedRowsAddToNoTotal();
    void handlerChangesTheBandForThisRow();
    void newPageFromAHandler();
    void newPageAfterAGroupLeavesNoEmptyPage();
    void printsWhenEmpty();
    void compositeNumbersPagesOn();
    void multiLineBoxContinuesOnTheNextPage();
    void laysOutPageByPage();
    void pageStoreHandsItsBlocksOn();
    void stopsShortWhereRowsAreStillBeingRead_data();
    void stopsShortWhereRowsAreStillBeingRead();
    void unknownColumnIsAFault();
    void repeatedColumnNames();
    void fieldGivenAnotherColumnByAHandler();
    void textsLongerThanTheirBoxAreCut_data();
    void textsLongerThanTheirBoxAreCut();
    void masks_data();
    void masks();
    void datesReadAsText_data();
    void datesReadAsText();
    void dumpFormat();
};

void TestLayout::initTestCase()
{
    // The tests on listing() expect "15/03/2024" in the page header, so without a fixed day they
    // would pass on that date only.
    platform::setToday(QDate(2024, 3, 15));
}

void TestLayout::cleanupTestCase()
{
    // Takes the fixed day away again, so that it does not outlast the tests that count on it.
    platform::setToday(QDate());
}

void TestLayout::pageHeaderOnEveryPage()
{
    // 60 rows at 25 a page make 25 + 25 + 10.
    Report r = listing(numbered(60));
    const Document doc = layOut(r);
    QVERIFY(doc.finished);
    QCOMPARE(doc.pages.size(), size_t(3));
    for (int p = 1; p <= 3; ++p) {
        const QStringList t = textsOf(doc, p);
        QCOMPARE(t.mid(0, 3),
                 (QStringList{QStringLiteral("CABEC"), QString::number(p), QStringLiteral("15/03/2024")}));
        // 25 rows a page, the first one right under the header.
        QCOMPARE(t.size() - 3, p < 3 ? 25 : 10);
        // The first rows of the pages are R1, R26 and R51: for page 3, (3 - 1) * 25 + 1 = 51.
        QCOMPARE(t[3], QStringLiteral("R%1").arg((p - 1) * 25 + 1));
    }
    const Placed first = find(doc, QStringLiteral("R26")).front();
    QCOMPARE(first.page, 2);
    QCOMPARE(first.y, top + 200);
    // R25 stands at 2700 and ends at 2800. One more row would end at 2900, below the 2870 where
    // the body ends, which is why R26 moves on.
    QCOMPARE(find(doc, QStringLiteral("R25")).front().y, top + 200 + 24 * 100);
}

void TestLayout::pageColumnsTopToBottomThenLeftToRight()
{
    Report r = listing(numbered(50));
    r.page.columns = 3;
    r.page.columnSpacing = 50;
    r.pageHeader->frame = AllSides;
    r.detail.frame = AllSides;
    // Under the page header and the column header 2770 - 200 - 100 = 2470 is left, and 2470 / 480
    // gives 5 whole rows.
    r.detail.height = 480; // 5 rows a column
    r.columnHeader = Band(100);
    r.columnHeader->label(0, 0, 300, 50, QStringLiteral("COLUNA"));
    r.summary = Band(50);
    r.summary->label(0, 0, 300, 50, QStringLiteral("FIM"));
    r.summary->frame = AllSides;
    const Document doc = layOut(r);
    // A page holds 3 * 5 = 15 rows, so 50 rows fill three pages and leave 5 for a fourth.
    QCOMPARE(doc.pages.size(), size_t(4));
    // Every column starts with its header.
    const std::vector<Placed> headers = find(doc, QStringLiteral("COLUNA"));
    // Three full pages have a header over each of their three columns. The last page reaches its
    // first column only, and the unused columns get no header.
    QCOMPARE(headers.size(), size_t(3 * 3 + 1));
    for (int c = 0; c < 3; ++c) {
        // A column is (1900 - 100) / 3 = 600 wide and the next starts 50 further on, so the
        // headers stand at x 100, 750 and 1400.
        QCOMPARE(headers[size_t(c)].x, left + c * ((1900 - 2 * 50) / 3 + 50));
        QCOMPARE(headers[size_t(c)].y, top + 200);
    }
    // The summary spans the page below the lowest column.
    const Placed end = find(doc, QStringLiteral("FIM")).front();
    QCOMPARE(end.page, 4);
    QCOMPARE(end.x, left);
    // The five rows end at 100 + 200 + 100 + 2400 = 2800. The summary is 50 high and ends at 2850,
    // so it still fits above 2870 and needs no page of its own.
    QCOMPARE(end.y, top + 200 + 100 + 5 * 480);
    QCOMPARE(doc.pages[3].items.back().kind, ItemKind::Text);
    // A band's frame is laid out before its texts, so the item before the last one is the
    // summary's frame. Its width of 1900 shows that the summary is not confined to a column.
    QCOMPARE(doc.pages[3].items[doc.pages[3].items.size() - 2].width, 1900);

    const Page& page = doc.pages[0];
    QCOMPARE(page.items.front().kind, ItemKind::Rect);
    QCOMPARE(page.items.front().width, 1900); // the page header spans the page
    const int columnWidth = (1900 - 2 * 50) / 3;
    // Rows run down a column before the next one starts. R7, for example, is in column (7 - 1) / 5
    // = 1 and second from its top, at x 750 and y 400 + 480 = 880.
    for (int i = 1; i <= 15; ++i) {
        const Placed t = find(doc, QStringLiteral("R%1").arg(i)).front();
        const int column = (i - 1) / 5;
        QCOMPARE(t.page, 1);
        QCOMPARE(t.x, left + column * (columnWidth + 50));
        QCOMPARE(t.y, top + 200 + 100 + ((i - 1) % 5) * 480);
    }
    const Placed sixteenth = find(doc, QStringLiteral("R16")).front();
    QCOMPARE(sixteenth.page, 2);
    QCOMPARE(sixteenth.x, left);
    int detailFrames = 0;
    for (const Item& item : page.items) {
        // The page header's frame is 1900 wide and the column header has none, so a width of 600
        // picks out the detail frames alone.
        if (item.kind == ItemKind::Rect && item.width == columnWidth)
            ++detailFrames;
    }
    QCOMPARE(detailFrames, 15);
    QCOMPARE(textsOf(doc, 4).mid(0, 2), (QStringList{QStringLiteral("CABEC"), QStringLiteral("4")}));
}

void TestLayout::groupFootersAtKeyChangesAndAfterTheLastRow()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("NOME"));
    Group g;
    g.column = QStringLiteral("GRP");
    g.header = Band(50);
    g.header.label(0, 0, 300, 50, QStringLiteral("H"));
    g.header.field(300, 0, 300, 50, QStringLiteral("GRP"));
    g.footer = Band(50);
    g.footer.label(0, 0, 300, 50, QStringLiteral("F"));
    // The footer shows the group's last row and what it printed.
    g.footer.field(300, 0, 300, 50, QStringLiteral("NOME"));
    // The sum belongs to the group because it stands in the group's footer; the same element in
    // the summary adds up the whole report.
    g.footer.add(counter(ElementKind::Sum, 600, QStringLiteral("VALOR"), QStringLiteral("#,##0.00")));
    r.groups.push_back(std::move(g));
    r.summary = Band(50);
    r.summary->add(counter(ElementKind::Sum, 600, QStringLiteral("VALOR"), QStringLiteral("#,##0.00")));
    // Padded keys are one group, as a fixed-width column reads on some servers.
    r.setRows(rows({QStringLiteral("GRP"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                   {{QStringLiteral("A"), QStringLiteral("a1"), 1.5},
                    {QStringLiteral("A  "), QStringLiteral("a2"), 2.25},
                    {QStringLiteral("B"), QStringLiteral("b1"), QVariant::fromValue(Fixed::fromScaled(100000))},
                    {QStringLiteral("C"), QStringLiteral("c1"), 4},
                    {QStringLiteral("C"), QStringLiteral("c2"), QStringLiteral("0.0050")}}));
    // The sums are rounded when shown, halves away from zero: group C adds 4 and 0.0050 to 4.005
    // and shows 4.01, and the report's 3.75 + 10 + 4.005 = 17.755 shows 17.76. The 100000 given as
    // a scaled Fixed is 10.00, so a Fixed counts in ten-thousandths.
    const Document doc = layOut(r);
    QCOMPARE(textsOf(doc), (QStringList{"H", "A", "a1", "a2", "F",  "a2",    "3.75", //
                                        "H", "B", "b1", "F",  "b1", "10.00",         //
                                        "H", "C", "c1", "c2", "F",  "c2",    "4.01", "17.76"}));
}

void TestLayout::nestedGroups()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("NOME"));
    // Groups are pushed from the outermost to the innermost, and that order decides the nesting:
    // headers open from GRP inwards and footers close from SUB outwards.
    for (const char* column : {"GRP", "SUB"}) {
        Group g;
        g.column = QLatin1String(column);
        g.header = Band(50);
        g.header.label(0, 0, 100, 50, QStringLiteral("H") + QLatin1String(column));
        g.header.field(100, 0, 100, 50, QLatin1String(column));
        g.footer = Band(50);
        g.footer.label(0, 0, 100, 50, QStringLiteral("F") + QLatin1String(column));
        g.footer.field(100, 0, 100, 50, QStringLiteral("NOME"));
        g.footer.add(counter(ElementKind::Count, 200));
        r.groups.push_back(std::move(g));
    }
    // The inner key computed by a callback: the first letter of SUB.
    r.groups[1].key = [](const Row& row) { return row.text(QStringLiteral("SUB")).left(1); };
    // x1 and x2 share the inner key "x", so n1 and n2 are one group. y1 and y2 share "y" as well,
    // but GRP changes between them, and a change of the outer key closes the inner group even when
    // its own key stays the same.
    r.setRows(rows({QStringLiteral("GRP"), QStringLiteral("SUB"), QStringLiteral("NOME")},
                   {{QStringLiteral("A"), QStringLiteral("x1"), QStringLiteral("n1")},
                    {QStringLiteral("A"), QStringLiteral("x2"), QStringLiteral("n2")},
                    {QStringLiteral("A"), QStringLiteral("y1"), QStringLiteral("n3")},
                    {QStringLiteral("B"), QStringLiteral("y2"), QStringLiteral("n4")}}));
    const Document doc = layOut(r);
    QCOMPARE(textsOf(doc),
             (QStringList{"HGRP", "A",  "HSUB", "x1",   "n1", "n2",   "FSUB", "n2", "2", //
                          "HSUB", "y1", "n3",   "FSUB", "n3", "1",    "FGRP", "n3", "3", //
                          "HGRP", "B",  "HSUB", "y2",   "n4", "FSUB", "n4",   "1",  "FGRP", "n4", "1"}));
}

void TestLayout::declinedRowsAddToNoTotal()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("NOME"));
    // A layout's own total, kept by its handlers as the reports do.
    Fixed handlerTotal;
    // The handlers hold the total by reference, so it has to live as long as they may be called.
    // Clearing it at the start of a run keeps one run's total out of the next.
    r.onStart = [&](Report&) { handlerTotal = Fixed(); };
    r.detail.beforePrint = [&](BandEvent& e) {
        if (e.row.text(QStringLiteral("NOME")).startsWith(QLatin1Char('x')))
            return false;
        // Reached only for rows that print, so this total must agree with the report's own Sum and
        // Count elements, which leave declined rows out too.
        handlerTotal += e.row.fixed(QStringLiteral("VALOR"));
        return true;
    };
    Group g;
    g.column = QStringLiteral("GRP");
    // Turned off so that the expected texts hold details and footers only.
    g.header.enabled = false;
    g.footer = Band(50);
    g.footer.field(0, 0, 300, 50, QStringLiteral("GRP"));
    g.footer.add(counter(ElementKind::Count, 300));
    g.footer.add(counter(ElementKind::Sum, 600, QStringLiteral("VALOR"), QStringLiteral("#,##0.0")));
    // A declined footer still ends its group's sums.
    g.footer.beforePrint = [](BandEvent& e) {
        return e.row.text(QStringLiteral("GRP")) != QLatin1String("A");
    };
    r.groups.push_back(std::move(g));
    r.summary = Band(50);
    r.summary->label(0, 0, 300, 50, QString(), QStringLiteral("total"));
    r.summary->add(counter(ElementKind::Count, 300));
    // Called before the band's elements are laid out, so the label, empty until now, still gets
    // its text in time. The label is found by the name it was created with.
    r.summary->beforePrint = [&](BandEvent& e) {
        e.band[QStringLiteral("total")].text = text::formatDisplay(handlerTotal, QStringLiteral("#,##0.0"));
        return true;
    };
    // Group B has only declined rows: its footer still prints, with nothing in it.
    r.setRows(rows({QStringLiteral("GRP"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                   {{"A", "a1", 10}, {"A", "x1", 100}, {"A", "a2", 5}, {"B", "x2", 1000}, {"C", "c1", 1}}));
    // Group A adds up 10 + 5 but its footer is declined, so nothing of it shows. Had its sums
    // lived on, B would show 2 and 15.0 instead of 0 and 0.0. The summary shows 10 + 5 + 1 = 16.0
    // over 3 printed rows, with x1 and x2 left out.
    const Document doc = layOut(r);
    QCOMPARE(textsOf(doc), (QStringList{"a1", "a2", "B", "0", "0.0", "c1", "C", "1", "1.0", "16.0", "3"}));
}

void TestLayout::handlerChangesTheBandForThisRow()
{
    Report r = listing(numbered(4));
    r.detail.label(500, 0, 300, 50, QStringLiteral("fixo"), QStringLiteral("marca"));
    // Height, frame and visibility are set on every row and not just on the row that differs,
    // because a handler works on the report's own band and what it changes can stay for the rows
    // after it.
    r.detail.beforePrint = [](BandEvent& e) {
        const QString name = e.row.text(QStringLiteral("NOME"));
        e.band.height = name == QLatin1String("R2") ? 300 : 100;
        e.band.frame = name == QLatin1String("R3") ? std::uint8_t(Top | Bottom) : std::uint8_t(NoSide);
        e.band[QStringLiteral("marca")].visible = name != QLatin1String("R4");
        e.band[QStringLiteral("marca")].text = QStringLiteral("marca ") + name;
        return true;
    };
    const Document doc = layOut(r);
    // R4 has no "marca R4", although the handler set that text: an invisible element leaves no
    // item behind.
    QCOMPARE(textsOf(doc).mid(3), (QStringList{"R1", "marca R1", "R2", "marca R2", "R3", "marca R3", "R4"}));
    // R1 takes 100 and R2 takes 300, so R3 starts at 300 + 100 + 300 = 700. The height a handler
    // sets counts for its own row and moves the rows below.
    QCOMPARE(find(doc, QStringLiteral("R3")).front().y, top + 200 + 100 + 300);
    QCOMPARE(find(doc, QStringLiteral("R4")).front().y, top + 200 + 100 + 300 + 100);
    std::vector<Item> frames;
    for (const Item& item : doc.pages[0].items) {
        if (item.kind == ItemKind::Rect)
            frames.push_back(item);
    }
    // Only R3 asked for a frame. With NoSide there is no rectangle at all, rather than one without
    // sides.
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].sides, std::uint8_t(Top | Bottom));
    QCOMPARE(frames[0].y, top + 200 + 100 + 300);
    QCOMPARE(frames[0].width, 1900);
    QCOMPARE(frames[0].height, 100);
}

void TestLayout::newPageFromAHandler()
{
    Report r = listing(numbered(6));
    r.detail.beforePrint = [](BandEvent& e) {
        const QString name = e.row.text(QStringLiteral("NOME"));
        // R1 asks for a page it already stands on the top of: no empty page.
        e.newPageBefore = name == QLatin1String("R1") || name == QLatin1String("R3");
        // The page is asked for after R4 has printed, so R4 stays on page 2 and R5 opens page 3.
        e.newPageAfter = name == QLatin1String("R4");
        return true;
    };
    const Document doc = layOut(r);
    // R3 and R4 cause one break each, which makes three pages. A break for R1 as well would have
    // left a first page with nothing but its header.
    QCOMPARE(doc.pages.size(), size_t(3));
    QCOMPARE(textsOf(doc, 1).mid(3), (QStringList{"R1", "R2"}));
    QCOMPARE(textsOf(doc, 2).mid(3), (QStringList{"R3", "R4"}));
    QCOMPARE(textsOf(doc, 3), (QStringList{"CABEC", "3", "15/03/2024", "R5", "R6"}));
    QCOMPARE(find(doc, QStringLiteral("R3")).front().y, top + 200);
}

void TestLayout::newPageAfterAGroupLeavesNoEmptyPage()
{
    Report r = listing(
        rows({QStringLiteral("GRP"), QStringLiteral("NOME")}, {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}}));
    Group g;
    g.column = QStringLiteral("GRP");
    g.header.enabled = false;
    g.footer = Band(100);
    g.footer.field(0, 0, 300, 50, QStringLiteral("GRP"));
    // The request is carried out only when something else has to be printed. It separates b1 from
    // group A, but after the last footer nothing follows and no page is started.
    g.footer.newPageAfter = true;
    r.groups.push_back(std::move(g));
    Document doc = layOut(r);
    QCOMPARE(doc.pages.size(), size_t(2));
    QCOMPARE(textsOf(doc, 1).mid(3), (QStringList{"a1", "a2", "A"}));
    QCOMPARE(textsOf(doc, 2).mid(3), (QStringList{"b1", "B"}));

    // A summary after the last footer goes on the page the footer asked for.
    r.summary = Band(100);
    r.summary->label(0, 0, 300, 50, QStringLiteral("FIM"));
    // The same report is laid out again with other rows. One group is left, so the break after its
    // footer now stands directly before the summary.
    r.setRows(rows({QStringLiteral("GRP"), QStringLiteral("NOME")}, {{"A", "a1"}}));
    doc = layOut(r);
    QCOMPARE(doc.pages.size(), size_t(2));
    QCOMPARE(textsOf(doc, 1).mid(3), (QStringList{"a1", "A"}));
    QCOMPARE(textsOf(doc, 2).mid(3), (QStringList{"FIM"}));
}

void TestLayout::printsWhenEmpty()
{
    // A source that yields no rows and no source at all must print the same page.
    for (bool withSource : {true, false}) {
        Report r = listing(withSource ? numbered(0) : nullptr);
        r.title = Band(100);
        r.title->label(0, 0, 500, 50, QStringLiteral("TITULO"));
        Group g;
        // Without a row no group is opened, so its footer "RODAPE" must not appear, while the
        // title and the summary still print and the count shows 0.
        g.column = QStringLiteral("NOME");
        g.footer = Band(100);
        g.footer.label(0, 0, 300, 50, QStringLiteral("RODAPE"));
        r.groups.push_back(std::move(g));
        r.summary = Band(100);
        r.summary->label(0, 0, 300, 50, QStringLiteral("TOTAL"));
        r.summary->add(counter(ElementKind::Count, 300));
        const Document doc = layOut(r);
        QCOMPARE(doc.pages.size(), size_t(1));
        QCOMPARE(textsOf(doc), (QStringList{"CABEC", "1", "15/03/2024", "TITULO", "TOTAL", "0"}));
        QCOMPARE(find(doc, QStringLiteral("TITULO")).front().y, top + 200);
        QCOMPARE(find(doc, QStringLiteral("TOTAL")).front().y, top + 300);
    }
}

void TestLayout::compositeNumbersPagesOn()
{
    Report first = listing(numbered(30));
    Report second = listing(numbered(3));
    // The first element of the header is the "CABEC" label. The new text tells which report a page
    // belongs to.
    second.pageHeader->elements.front().text = QStringLiteral("RESUMO");
    second.title = Band(100);
    second.title->label(0, 0, 500, 50, QStringLiteral("TITULO"));
    int starts = 0;
    second.onStart = [&](Report&) { ++starts; };
    // The layout is given pointers, so both reports have to outlive it. They are laid out in the
    // order listed.
    Layout layout({&first, &second});
    layout.layOutAll();
    const Document& doc = layout.document();
    QCOMPARE(doc.pages.size(), size_t(3));
    QCOMPARE(textsOf(doc, 2).mid(0, 2), (QStringList{"CABEC", "2"}));
    // 30 rows leave 5 for page 2, after the three header texts. The room left below them is not
    // used by the second report.
    QCOMPARE(textsOf(doc, 2).size(), 3 + 5);
    // The second report starts on a page of its own, numbered on.
    QCOMPARE(textsOf(doc, 3), (QStringList{"RESUMO", "3", "15/03/2024", "TITULO", "R1", "R2", "R3"}));
    QCOMPARE(starts, 1);
}

void TestLayout::multiLineBoxContinuesOnTheNextPage()
{
    const FontStyle font;
    // The line height depends on the font found on the machine, so the box is measured in lines
    // and not given a fixed height.
    const int line = lineStep(font);
    QVERIFY(line > 0);
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("palavra%1").arg(i);

    Report r;
    r.detail = Band(2000);
    r.detail.label(0, 0, 300, 50, QStringLiteral("FICHA"));
    Element box;
    box.kind = ElementKind::Memo;
    box.x = 100;
    box.y = 100;
    box.width = 800;
    box.height = 10 * line; // ten lines
    box.text = words.join(QLatin1Char(' '));
    r.detail.add(box);
    r.setRows(numbered(1));
    const Document doc = layOut(r);

    const std::vector<Placed> all = texts(doc);
    QStringList shown;
    // Lines counted by page, with page 1 at index 0.
    std::vector<int> perPage(doc.pages.size(), 0);
    for (const Placed& t : all) {
        if (t.text == QLatin1String("FICHA"))
            continue;
        shown << t.text;
        ++perPage[size_t(t.page) - 1];
        // The box keeps its place and height on every page it continues on, so each line must
        // start between the box's top and its bottom.
        QVERIFY(t.y >= top + 100 && t.y < top + 100 + 10 * line);
        QCOMPARE(t.x, left + 100);
        // Wrapping a printed line again at the width of the box must not split it, which shows
        // that the line fits.
        QVERIFY(wrapText(font, 800, t.text).size() == 1);
    }
    // Every word is there, in order, over as many pages as it takes.
    QCOMPARE(shown.join(QLatin1Char(' ')), box.text);
    // Going on to a third page shows that the continuation itself can be continued.
    QVERIFY(doc.pages.size() > 2);
    // Each page but the last must be full. The bound is written as p + 1 < size, because size - 1
    // would wrap round on an empty vector.
    for (size_t p = 0; p + 1 < perPage.size(); ++p)
        QCOMPARE(perPage[p], 10);
    QVERIFY(perPage.back() >= 1 && perPage.back() <= 10);
    // The label is printed with the band's first page and not repeated where only the box goes on.
    QCOMPARE(find(doc, QStringLiteral("FICHA")).size(), size_t(1));
}

void TestLayout::laysOutPageByPage()
{
    Report r = listing(numbered(60));
    int starts = 0;
    r.onStart = [&](Report&) { ++starts; };
    Layout layout(r);
    // Asking for the source lays nothing out; pages come only when they are asked for.
    const PageSource source = layout.source();
    QCOMPARE(source.document().pages.size(), size_t(0));
    QVERIFY(source.layOutMore());
    QCOMPARE(source.document().pages.size(), size_t(1));
    QCOMPARE(textsOf(source.document()).size(), 3 + 25);
    QVERIFY(source.layOutMore());
    QCOMPARE(source.document().pages.size(), size_t(2));
    QVERIFY(!source.document().finished);
    // False means that no page is left to ask for, not that nothing was done: this call still adds
    // the third page, with the last 10 rows. A further call adds nothing and returns false again.
    QVERIFY(!source.layOutMore());
    QVERIFY(source.document().finished);
    QCOMPARE(source.document().pages.size(), size_t(3));
    QVERIFY(!source.layOutMore());
    QCOMPARE(source.document().pages.size(), size_t(3));
    QCOMPARE(starts, 1);
}

void TestLayout::pageStoreHandsItsBlocksOn()
{
    // Texts of 1000 characters of one letter, each with items numbered as it.
    const auto fill = [](PageStore& store, QChar letter, int texts, std::vector<QStringView>& views,
                         std::vector<Items>& items) {
        // The text and the items are local to this function, so what the store hands back must
        // point to its own copy. Otherwise the check afterwards would read memory that is gone.
        const QString text(1000, letter);
        std::vector<Item> one(3);
        for (int i = 0; i < texts; ++i) {
            // The number is the text's index in the list, taken before the text is added. It runs
            // on over several calls with the same lists, so holds() can check each entry by its
            // position.
            for (Item& item : one)
                item.ref = std::uint32_t(views.size());
            views.push_back(store.add(text));
            items.push_back(store.add(one));
        }
    };
    const auto holds = [](QChar letter, const std::vector<QStringView>& views, const std::vector<Items>& items) {
        const QString text(1000, letter);
        for (size_t i = 0; i < views.size(); ++i) {
            // The first and the last item of each run are compared, so an overlap with either
            // neighbour shows.
            if (views[i] != text || items[i].size() != 3 || items[i][0].ref != i || items[i][2].ref != i)
                return false;
        }
        return true;
    };
    // Blocks may be kept from earlier tests, since the count is shared by all stores. It is read
    // first, so that only the difference matters.
    const size_t before = PageStore::keptBytes();
    size_t firstBytes = 0;
    {
        // Some 6 MB: blocks taken from the heap and blocks mapped apart.
        PageStore first;
        std::vector<QStringView> views;
        std::vector<Items> items;
        fill(first, QLatin1Char('a'), 3000, views, items);
        QVERIFY(holds(QLatin1Char('a'), views, items));
        firstBytes = first.bytes();
    }
    // Read after the store has gone out of scope, because it is the destruction that hands its
    // blocks on. At least as many bytes as it held must now be kept, and no more than the limit.
    const size_t kept = PageStore::keptBytes();
    QVERIFY(kept >= before + firstBytes);
    QVERIFY(kept <= PageStore::keptLimit);

    // Two stores at once take kept blocks: each holds only its own texts.
    PageStore second;
    PageStore third;
    std::vector<QStringView> secondViews, thirdViews;
    std::vector<Items> secondItems, thirdItems;
    // The stores are filled in turns, so that both are taking blocks while the other is in use. A
    // block given to both would mix the letters b and c.
    for (int round = 0; round < 10; ++round) {
        fill(second, QLatin1Char('b'), 150, secondViews, secondItems);
        fill(third, QLatin1Char('c'), 150, thirdViews, thirdItems);
    }
    // Fewer bytes kept than before shows that the blocks were taken up again and not left beside
    // new ones.
    QVERIFY(PageStore::keptBytes() < kept);
    QVERIFY(holds(QLatin1Char('b'), secondViews, secondItems));
    QVERIFY(holds(QLatin1Char('c'), thirdViews, thirdItems));
    // 10 rounds of 150 make 1500 texts. The figure counts the characters and items stored, not the
    // size of the blocks holding them.
    QCOMPARE(second.bytes(), 1500 * (1000 * sizeof(char16_t) + 3 * sizeof(Item)));

    // A layout after another lays out the same pages.
    Report r = listing(numbered(200));
    // textsOf copies the texts, so the list can still be compared after its document is destroyed.
    const QStringList once = textsOf(layOut(r));
    r.setRows(numbered(200));
    QCOMPARE(textsOf(layOut(r)), once);
}

void TestLayout::stopsShortWhereRowsAreStillBeingRead_data()
{
    QTest::addColumn<int>("heldFrom");
    QTest::addColumn<int>("pagesBefore");
    // The first report gives two pages (25 and 5 rows).
    QTest::newRow("the second report's statement") << 0 << 2;
    // Of the 30 rows at hand 25 fill page 3. The other 5 belong on page 4, which does not count
    // until it is complete, so 2 + 1 pages are there.
    QTest::newRow("the second report's 31st row") << 30 << 3;
}

void TestLayout::stopsShortWhereRowsAreStillBeingRead()
{
    QFETCH(int, heldFrom);
    QFETCH(int, pagesBefore);
    bool held = true;
    Report first = listing(numbered(30));
    auto heldRows = std::make_unique<testing::HeldBackRows>(60, heldFrom, held);
    // Taken before the pointer is moved into the report, which owns the rows from then on. The
    // reference lets the test look at the rows while the layout reads them.
    testing::HeldBackRows& rows = *heldRows;
    Report second = listing(std::move(heldRows));
    Layout layout({&first, &second});
    const PageSource source = layout.source();
    // Ends when the layout has finished or has to wait. The return value alone would not do: it
    // stays true while rows are held back, as more pages are still to come.
    while (source.layOutWhatIsReady() && !layout.waitingForRows()) {
    }
    QVERIFY(layout.waitingForRows());
    QVERIFY(!source.document().finished);
    QCOMPARE(source.document().pages.size(), size_t(pagesBefore));
    // Asked again while the rows are still held back, it stops where it stood.
    QVERIFY(source.layOutWhatIsReady());
    QCOMPARE(source.document().pages.size(), size_t(pagesBefore));
    // The layout must find out that rows are missing without asking for them, since a real source
    // would make the caller wait at that point.
    QVERIFY(!rows.askedWhileHeld);

    // Releases the rows. The layout has to notice this by itself and go on from where it stopped.
    held = false;
    QVERIFY(!layout.waitingForRows());
    source.layOutAll();
    QVERIFY(!rows.askedWhileHeld);
    // Rows that were never held back give the document to compare with: an interrupted layout must
    // leave no trace in the texts.
    bool never = false;
    Report firstAgain = listing(numbered(30));
    Report secondAgain = listing(std::make_unique<testing::HeldBackRows>(60, heldFrom, never));
    Layout whole({&firstAgain, &secondAgain});
    whole.layOutAll();
    // The first report has 2 pages and the second has 25 + 25 + 10 rows on 3.
    QCOMPARE(source.document().pages.size(), size_t(5));
    QCOMPARE(textsOf(source.document()), textsOf(whole.document()));
}

void TestLayout::unknownColumnIsAFault()
{
    Report r = listing(numbered(3));
    r.detail.field(500, 0, 300, 50, QStringLiteral("NOEM"));
    Layout layout(r);
    // The misspelt name is reported on the first request for pages, instead of the field printing
    // as blank.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, layout.layOutMore());
    // The document counts as finished after the fault, so a caller that loops until it is finished
    // comes to an end.
    QVERIFY(layout.document().finished);

    // Without rows there is nothing to check a column against.
    Report empty = listing(nullptr);
    empty.detail.field(500, 0, 300, 50, QStringLiteral("NOEM"));
    QCOMPARE(layOut(empty).pages.size(), size_t(1));
}

// A join can give two columns one name: the first one is the one named, and
// every column still reaches the handlers.
void TestLayout::repeatedColumnNames()
{
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("COD"));
    r.detail.field(300, 0, 300, 50, QStringLiteral("DES"));
    r.detail.label(600, 0, 300, 50, QString(), QStringLiteral("ultima"));
    r.detail.beforePrint = [](BandEvent& e) {
        // Index 2 is DES only if both COD columns keep their places. Had the second one been
        // dropped, DES would have moved to index 1.
        e.band[QStringLiteral("ultima")].text = e.row.value(2).toString();
        return true;
    };
    r.setRows(rows({QStringLiteral("COD"), QStringLiteral("COD"), QStringLiteral("DES")},
                   {{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("d")}}));
    QCOMPARE(textsOf(layOut(r)), (QStringList{"c1", "d", "d"}));
}

void TestLayout::fieldGivenAnotherColumnByAHandler()
{
    // The columns are resolved once a run, but a field a handler moves to
    // another column shows that column from then on.
    Report r;
    r.detail = Band(50);
    r.detail.field(0, 0, 300, 50, QStringLiteral("COD"), QString());
    r.detail.beforePrint = [](BandEvent& e) {
        // The new name is in lower case and still finds DES, so names are matched without regard
        // to case. The handler runs before the band prints, so c2's own row already shows d2, and
        // c3 shows d3 without another change.
        if (e.row.text(QStringLiteral("COD")) == QLatin1String("c2"))
            e.band.elements[0].column = QStringLiteral("des");
        return true;
    };
    r.setRows(
        rows({QStringLiteral("COD"), QStringLiteral("DES")}, {{QStringLiteral("c1"), QStringLiteral("d1")},
                                                              {QStringLiteral("c2"), QStringLiteral("d2")},
                                                              {QStringLiteral("c3"), QStringLiteral("d3")}}));
    QCOMPARE(textsOf(layOut(r)), (QStringList{"c1", "d2", "d3"}));
}

void TestLayout::textsLongerThanTheirBoxAreCut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    const auto field = int(ElementKind::Field);
    const auto label = int(ElementKind::Label);
    const int left = int(Align::Left);
    const int right = int(Align::Right);
    const QString name = QStringLiteral("RECAPAGEM BOA VIAGEM LTDA");
    // Rounded up, because the measured width can have a fraction and the whole name must fit this
    // box exactly.
    const int whole = int(std::ceil(textWidth(FontStyle{}, name)));
    QTest::newRow("field that fits") << field << left << name << whole << name;
    // A null string in the last column means that the text is expected to be cut. The exact result
    // depends on the font, so it is checked by its properties.
    QTest::newRow("field cut") << field << left << name << whole / 2 << QString();
    QTest::newRow("number cut, right-aligned")
        << field << right << QStringLiteral("1,234,567.89") << 150 << QString();
    QTest::newRow("label cut") << label << left << name << 300 << QString();
    QTest::newRow("centred label cut") << label << int(Align::Center) << name << 300 << QString();
}

void TestLayout::textsLongerThanTheirBoxAreCut()
{
    QFETCH(int, kind);
    QFETCH(int, align);
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, shown);
    Report r;
    r.detail = Band(50);
    Element& e = kind == int(ElementKind::Field) ? r.detail.field(0, 0, width, 50, QStringLiteral("V"))
                                                 : r.detail.label(0, 0, width, 50, value);
    // Set before another element is added to the band, so the reference is not used after the
    // band's list has grown.
    e.align = Align(align);
    // The next column starts where this box ends.
    r.detail.label(width, 0, 300, 50, QStringLiteral("NEXT"));
    r.setRows(rows({QStringLiteral("V")}, {{value}}));
    const Document doc = layOut(r);
    const Page& page = doc.pages.at(0);
    // The detail has no frame and the report no header, so the first item is the text under test
    // and the second is its neighbour.
    const Item& item = page.items.at(0);
    const QString text = page.textOf(item).toString();
    QCOMPARE(item.width, width);
    QVERIFY2(textWidth(doc.fonts.at(item.font), text) <= width, qPrintable(text));
    // Tests for null and not for empty, as only the null string marks a cut text.
    if (!shown.isNull()) {
        QCOMPARE(text, shown);
        return;
    }
    // Cut where it stops fitting, and marked so the reader sees it goes on.
    QVERIFY2(text.endsWith(QChar(0x2026)) && value.startsWith(text.chopped(1)) && text.size() > 3,
             qPrintable(text));
    // The neighbour must come through unchanged, whatever was cut from the box before it.
    QCOMPARE(page.textOf(page.items.at(1)), QStringLiteral("NEXT"));
}

void TestLayout::masks_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    // Takes the value as a decimal string, so that a half such as 1234.45 is exact and does not
    // pass through a double first.
    const auto fixed = [](const char* s) { return QVariant::fromValue(Fixed::parse(QLatin1String(s))); };
    QTest::newRow("km, double") << QVariant(1234.56) << "#,##0.0"
                                << "1,234.6";
    // Rounding to the even digit would give 1,234.4; halves go away from zero, and for negative
    // values that means downwards.
    QTest::newRow("km, half away from zero") << fixed("1234.45") << "#,##0.0"
                                             << "1,234.5";
    QTest::newRow("km, negative half away") << fixed("-1234.45") << "#,##0.0"
                                            << "-1,234.5";
    QTest::newRow("money") << fixed("1234567.891") << "#,##0.00"
                           << "1,234,567.89";
    QTest::newRow("money, half") << QVariant(0.005) << "#,##0.00"
                                 << "0.01";
    // -1234.565 has no exact double. The result must still be the one expected from the decimal as
    // it is written.
    QTest::newRow("money, negative half") << QVariant(-1234.565) << "#,##0.00"
                                          << "-1,234.57";
    QTest::newRow("money, zero") << QVariant(0) << "#,##0.00"
                                 << "0.00";
    QTest::newRow("tread depth") << fixed("12.3455") << "#,##0.000"
                                 << "12.346";
    QTest::newRow("four decimals") << QVariant(0.12345) << "#,##0.0000"
                                   << "0.1235";
    // The fifth decimal has to survive: passed through a Fixed, which keeps four places, 0.012345
    // would become 0.0123 and show as 0.01230.
    QTest::newRow("five decimals") << QVariant(0.012345) << "#,##0.00000"
                                   << "0.01235";
    QTest::newRow("five decimals, negative") << QVariant(-0.012345) << "#,##0.00000"
                                             << "-0.01235";
    QTest::newRow("no grouping") << QVariant(1234.5) << "#0.000"
                                 << "1234.500";
    QTest::newRow("integer") << QVariant(1234) << "0"
                             << "1234";
    QTest::newRow("integer, grouped") << QVariant(qlonglong(1234567)) << "#,##0"
                                      << "1,234,567";
    // Another exact half: rounding to even would give 2.
    QTest::newRow("integer, rounded") << QVariant(2.5) << "0"
                                      << "3";
    QTest::newRow("server decimal text") << QVariant(QStringLiteral("1234.5000")) << "#,##0.00"
                                         << "1,234.50";
    QTest::newRow("server decimal text, five places") << QVariant(QStringLiteral("0.012345")) << "#,##0.00000"
                                                      << "0.01235";
    // In these masks mm is the month, unlike in Qt's own date formats, where the month is MM.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "dd/mm/yyyy"
                          << "05/03/2024";
    QTest::newRow("date as ISO text") << QVariant(QStringLiteral("2024-03-05")) << "dd/mm/yyyy"
                                      << "05/03/2024";
    QTest::newRow("empty date") << QVariant(QStringLiteral("")) << "dd/mm/yyyy"
                                << "";
    // A null number shows as blank, while the zero above shows as 0.00, so a reader can tell a
    // missing value from none.
    QTest::newRow("NULL number") << QVariant(QMetaType::fromType<double>()) << "#,##0.00"
                                 << "";
    QTest::newRow("padded code") << QVariant(QStringLiteral("AB1    ")) << ""
                                 << "AB1";
    QTest::newRow("date, no mask") << QVariant(QDate(2024, 3, 5)) << ""
                                   << "05/03/2024";
}

void TestLayout::masks()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QCOMPARE(formatValue(value, mask), shown);
}

void TestLayout::datesReadAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "2024-03-05"
                          << "05/03/2024";
    QTest::newRow("with a time") << "2024-12-31 23:59:59"
                                 << "31/12/2024";
    QTest::newRow("leap day") << "2024-02-29"
                              << "29/02/2024";
    QTest::newRow("first year") << "0001-01-01"
                                << "01/01/0001";
    // 2023 is not a leap year, so the day does not exist. It is shown as blank and not moved to 1
    // March.
    QTest::newRow("no leap day") << "2023-02-29"
                                 << "";
    QTest::newRow("month 13") << "2024-13-01"
                              << "";
    QTest::newRow("day 0") << "2024-03-00"
                           << "";
    QTest::newRow("year 0") << "0000-03-05"
                            << "";
    QTest::newRow("a letter") << "2024-0a-05"
                              << "";
    // Leading blanks are skipped, but the row after this one shows that month and day need both
    // their digits.
    QTest::newRow("padded") << " 2024-03-05"
                            << "05/03/2024";
    QTest::newRow("short") << "2024-3-5"
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void TestLayout::datesReadAsText()
{
    // As a server hands dates out in text: the cell's text shows as the
    // same date would, after what is already on the line.
    QFETCH(QString, text);
    QFETCH(QString, shown);
    db::RowBatch batch;
    batch.width = 1;
    // A cell in front of the date, so that a formatter reading from the start of the batch instead
    // of from the cell it is given would show the wrong text.
    batch.addText(QStringLiteral("padding before the date"));
    batch.addText(text, db::Cell::Type::Date);
    // The line already holds a character because append must add to it and not replace it. For an
    // unreadable date the line stays "x".
    QString line = QStringLiteral("x");
    FieldFormat(QStringLiteral("dd/mm/yyyy")).append(line, batch, batch.cells.back());
    QCOMPARE(line, QStringLiteral("x") + shown);
    QString expected;
    // The same text read into a date and then formatted must agree with the table, so the two ways
    // of showing a date cannot drift apart.
    text::appendDate(expected, db::dateOfText(text));
    QCOMPARE(shown, expected);
}

void TestLayout::dumpFormat()
{
    Report r;
    r.page.orientation = Orientation::Landscape;
    r.detail = Band(200);
    r.detail.frame = Top | LeftSide;
    r.detail.framePen = 3;
    Element& title = r.detail.label(0, 0, 500, 50, QStringLiteral("Say \"oi\""));
    title.font.bold = true;
    title.align = Align::Center;
    Element& value = r.detail.field(500, 0, 300, 50, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    value.align = Align::Right;
    Element line;
    line.kind = ElementKind::Line;
    // Offsets are from the top of the band: the line is expected at y 250 in the first row and,
    // with the band 200 high, at 450 in the second.
    line.y = 150;
    line.width = 800;
    line.penWidth = 2;
    r.detail.add(line);
    Element image;
    image.kind = ElementKind::Image;
    image.x = 900;
    image.width = 100;
    image.height = 80;
    image.image = QImage(4, 4, QImage::Format_RGB32);
    r.detail.add(image);
    r.setRows(rows({QStringLiteral("VALOR")}, {{1234.5}, {-2}}));
    const Document doc = layOut(r);
    // Both rows print the image but it is stored once, and each item refers to it by its index,
    // written as #0 in the dump.
    QCOMPARE(doc.images.size(), size_t(1));
    // The order is part of the format: the paper first, then for each band its frame followed by
    // its elements as they were added. The frame is 2970 - 200 = 2770 wide, quotes inside a text
    // are escaped, and a line without a height is written with 0.
    QCOMPARE(dumpDocument(doc), QStringLiteral("paper landscape 2970x2100\n"
                                               "1 rect 100 100 2770 200 TL pen 3\n"
                                               "1 text 100 100 500 50 center bold \"Say \\\"oi\\\"\"\n"
                                               "1 text 600 100 300 50 right \"1,234.50\"\n"
                                               "1 line 100 250 800 0 pen 2\n"
                                               "1 image 1000 100 100 80 #0\n"
                                               "1 rect 100 300 2770 200 TL pen 3\n"
                                               "1 text 100 300 500 50 center bold \"Say \\\"oi\\\"\"\n"
                                               "1 text 600 300 300 50 right \"-2.00\"\n"
                                               "1 line 100 450 800 0 pen 2\n"
                                               "1 image 1000 300 100 80 #0\n"));
}

// Supplies main() with the application object set up before the tests run. The moc include has to
// follow, because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
