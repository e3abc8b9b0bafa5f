/*
 * Checks a text grid through its public calls and simulated mouse and key input: stored cells,
 * read-only behaviour, the row reported on a double click, title colours and column widths. Each
 * test slot builds its own grid, gives it columns before rows and cells, and reads the result
 * back, so no state passes from one slot to the next. Slots that depend on input, painting or
 * widths show the grid before they read the result. One slot is data driven and runs once for each
 * row of its _data partner.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/FormTesting.h"
#include "tests/ui/UiTesting.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The colour in the middle of a title, left of its caption.
QColor titleColor(QHeaderView* header, int section)
{
    // The viewport is grabbed, not the header, because section positions are given in viewport
    // coordinates.
    const QImage image = header->viewport()->grab().toImage();
    // Four pixels inside the right edge of the section: one that starts at 100 and is 80 wide is
    // sampled at x 176. The caption must not reach that far, or its ink would be read as the
    // title's colour.
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) - 4;
    return image.pixelColor(x, header->height() / 2);
}

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT

private slots:
    void captionsAndCells();
    void cellsAreReadOnly();
    void doubleClickReportsTheRow();
    void titleColoursAndFonts();
    void columnAlignment();
    void columnsShowTheirWholeTitle();
    void columnsFitTheirCells_data();
    void columnsFitTheirCells();
    void refilledGridRefits();
};

void TestGrids::captionsAndCells()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "SÉRIE", "KM", "RODAGEM", "VALOR", "TIPO"});
    grid.setRowCount(13);
    QCOMPARE(grid.columnCount(), 6);
    QCOMPARE(grid.caption(1), QString("SÉRIE"));
    grid.setCaption(1, "SERIE");
    QCOMPARE(grid.caption(1), QString("SERIE"));
    QCOMPARE(grid.cell(0, 0), QString());
    grid.setCell(0, 0, "0000123");
    // setCell and cell take the column first, then the row: this is column 4 of row 0. The leading
    // blanks must come back, since the text is compared untrimmed.
    grid.setCell(4, 0, "       0.00");
    grid.setCell(0, 12, "0000999");
    QCOMPARE(grid.cell(0, 0), QString("0000123"));
    QCOMPARE(grid.cell(4, 0), QString("       0.00"));
    QCOMPARE(grid.cell(0, 12), QString("0000999"));
    grid.setCell(0, 0, "0000124");
    QCOMPARE(grid.cell(0, 0), QString("0000124"));
    // Clearing empties the texts but leaves the 13 rows and the captions in place.
    grid.clearCells();
    QCOMPARE(grid.cell(0, 12), QString());
    QCOMPARE(grid.rowCount(), 13);
    QCOMPARE(grid.caption(0), QString("PNEU"));
}

void TestGrids::cellsAreReadOnly()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU"});
    grid.setRowCount(1);
    grid.setCell(0, 0, "0000123");
    QVERIFY(uitest::showActive(grid));
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, "99");
    QTest::keyClick(&grid, Qt::Key_F2);
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport, while the
    // keys above go to the grid itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 0)).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 0)).center());
    // An open text editor would be a QLineEdit somewhere below the grid; findChild searches all
    // levels, so none may exist after typing, F2 and both kinds of click.
    QVERIFY(!grid.findChild<QLineEdit*>());
    QCOMPARE(grid.cell(0, 0), QString("0000123"));
}

void TestGrids::doubleClickReportsTheRow()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "KM"});
    grid.setRowCount(3);
    grid.setCell(1, 2, "10.0");
    QVERIFY(uitest::showActive(grid));
    QSignalSpy rows(&grid, &ui::StringGrid::rowDoubleClicked);
    // item takes the row first, unlike setCell: this is the cell filled above with setCell(1, 2).
    const QPoint cell = grid.visualItemRect(grid.item(2, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    // The spy was attached before this single click, so a count of 0 shows that one click reports
    // nothing.
    QCOMPARE(rows.count(), 0);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 2);
    // The whole row is selected.
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
    // selectedRows lists a row just when all its columns are selected, so the size of 1 above
    // proves more than one selected cell would.
    QCOMPARE(grid.currentRow(), 2);
}

void TestGrids::titleColoursAndFonts()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "KM", "VALOR"});
    grid.resize(400, 120);
    QVERIFY(uitest::showActive(grid));
    ui::GridHeader* titles = grid.titles();
    // Before any colour is set, a title has the button face colour.
    QCOMPARE(titleColor(titles, 0), ui::fromBgr(ui::clBtnFace));
    titles->setDefaultColor(QColor(231, 227, 232));
    titles->setSectionColor(1, QColor(193, 198, 238));
    QCOMPARE(titleColor(titles, 0), QColor(231, 227, 232));
    QCOMPARE(titleColor(titles, 1), QColor(193, 198, 238));
    QCOMPARE(titleColor(titles, 2), QColor(231, 227, 232));
    // The reset drops the colour of section 1 but keeps the default set above, so the title
    // returns to 231, 227, 232 and not to the button face.
    titles->resetSectionColors();
    QCOMPARE(titleColor(titles, 1), QColor(231, 227, 232));

    QFont big = titles->sectionFont(0);
    big.setPointSize(big.pointSize() * 2);
    titles->setSectionFont(2, big);
    QCOMPARE(titles->sectionFont(2), big);
    // For a horizontal header the size hint is a width, and it has to follow the font given to
    // that section.
    QVERIFY(titles->sectionSizeHint(2) > titles->sectionSizeHint(0));
}

void TestGrids::columnAlignment()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "KM"});
    grid.setRowCount(2);
    // One cell is filled before the alignment is set and one after it; both must end up right
    // aligned.
    grid.setCell(1, 0, "1.0");
    grid.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid.setCell(1, 1, "2.0");
    QCOMPARE(grid.item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(grid.item(1, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    grid.setCell(0, 1, "x");
    // Column 0 keeps left alignment, also in row 1, where no text was set.
    QCOMPARE(grid.item(1, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
}

// A title longer than the default column width keeps its last letters, also
// when a caption is changed later.
void TestGrids::columnsShowTheirWholeTitle()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "KM NA POSIÇÃO", "MOVIMENTAÇÃO"});
    grid.setCaption(0, "DATA DA MOVIMENTAÇÃO");
    grid.resize(900, 200);
    QVERIFY(uitest::showActive(grid));
    // No section is given a font of its own here, so the metrics of section 0 serve for all
    // columns.
    const QFontMetrics metrics(grid.titles()->sectionFont(0));
    for (int column = 0; column < grid.columnCount(); ++column)
        QVERIFY2(grid.titles()->sectionSize(column) >= metrics.horizontalAdvance(grid.caption(column)),
                 qPrintable(grid.caption(column)));
}

void TestGrids::columnsFitTheirCells_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("room for every column") << 900 << false;
    QTest::newRow("narrower than its columns") << 260 << true;
}

// A cell longer than its column widens it; a grid too narrow for its columns
// scrolls sideways and still shows every text whole.
void TestGrids::columnsFitTheirCells()
{
    QFETCH(int, width);
    QFETCH(bool, scrolls);
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "MOTIVO", "KM"});
    grid.setRowCount(3);
    grid.resize(width, 200);
    QVERIFY(uitest::showActive(grid));
    grid.setCell(0, 0, "0000123");
    grid.setCell(1, 1, "PNEU RETIRADO POR DESGASTE IRREGULAR");
    grid.setCell(2, 2, "1.234.567,8");
    QVERIFY2(testing::cutCells(&grid).isEmpty(), qPrintable(testing::cutCells(&grid).join("; ")));
    QVERIFY(grid.columnWidth(1) > grid.columnWidth(0));
    // Pending layout events are handled first, so the scroll bar range and the viewport width
    // below belong to the new column widths.
    QCoreApplication::processEvents();
    QCOMPARE(grid.horizontalScrollBar()->maximum() > 0, scrolls);
    QCOMPARE(grid.horizontalHeader()->length() > grid.viewport()->width(), scrolls);
}

// Rows given again (a filter read again) fit the columns to the new texts;
// rows without text bring back the widths the columns started with.
void TestGrids::refilledGridRefits()
{
    ui::StringGrid grid;
    grid.setColumns({"PNEU", "MOTIVO"});
    grid.resize(900, 200);
    QVERIFY(uitest::showActive(grid));
    const int unfitted = grid.columnWidth(1);
    const auto fill = [&grid](const QStringList& reasons) {
        // Going through zero rows drops the old texts, so the new widths cannot depend on them.
        grid.setRowCount(0);
        grid.setRowCount(int(reasons.size()));
        for (int row = 0; row < reasons.size(); ++row) {
            grid.setCell(0, row, "0000123");
            grid.setCell(1, row, reasons[row]);
        }
    };
    fill({"DESGASTE", "PNEU RETIRADO POR DESGASTE IRREGULAR"});
    const int wide = grid.columnWidth(1);
    QVERIFY(testing::cutCells(&grid).isEmpty());
    fill({"FURO", "CORTE"});
    QVERIFY(testing::cutCells(&grid).isEmpty());
    const int narrow = grid.columnWidth(1);
    QVERIFY2(narrow < wide, qPrintable(QString("%1 after %2").arg(narrow).arg(wide)));
    // Short cells narrow the column no further than its title needs.
    QVERIFY(narrow >= grid.titles()->sectionSizeHint(1));
    grid.setRowCount(0);
    grid.setRowCount(2);
    QCOMPARE(grid.columnWidth(1), unfitted);
    // This text extends the longest one used before, so the column must grow past the earlier wide
    // width.
    fill({"PNEU RETIRADO POR DESGASTE IRREGULAR E CORTE LATERAL"});
    QVERIFY(grid.columnWidth(1) > wide);
    QVERIFY(testing::cutCells(&grid).isEmpty());
}

QTEST_MAIN(TestGrids)
#include "tst_grids.moc"
