/*
 * Checks that one table of columns can drive both the headings and the detail of a report. The
 * main test puts the table into two bands, lays out a single row and compares a text dump of the
 * page. The others look at the elements before any layout, and at the arithmetic that places
 * columns side by side. The expected positions follow from the table's numbers, so changing a
 * column means reworking them.
 */
#include "platform/bands/Columns.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/db/Fixed.h"

#include <QTest>

using namespace bands;

namespace {

const FontStyle tableFont{7, false, false};
const FontStyle headingFont{8, true, false};

// A code, a name the handler fills, an amount right-aligned, a date in a bold
// font of its own, and a column that has no heading.
constexpr Column table[] = {
    {.heading = "CÓD", .column = "COD", .x = 0, .width = 100, .headingWidth = 350},
    {.heading = "NOME", .x = 110, .width = 240, .name = "nome"},
    {"VALOR", "VALOR", 360, 200, "#,##0.00", Align::Right},
    {.heading = "DATA",
     .column = "DATA",
     .x = 570,
     .width = 180,
     .mask = "dd/mm/yyyy",
     .name = "quando",
     .font = FontStyle{7, true, false}},
    {nullptr, "OBS", 760, 300},
};

} // namespace

class TestColumns : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAndHeadingsComeFromTheTable();
    void elementsAreNamedForTheirHandlers();
    void sideBySidePlacesEachAfterTheOneBefore();
};

// One table gives the headings over the columns and the detail's elements
// under them: same x and width (less the inset), the column's alignment and
// mask, the table's font unless the column has its own.
void TestColumns::fieldsAndHeadingsComeFromTheTable()
{
    Report r;
    r.pageHeader = Band(50);
    // The 350 of headingWidth replaces the first column's width in its heading only; the field
    // below keeps 100. The column with a null heading adds nothing here, hence four headings over
    // five fields.
    addHeadings(*r.pageHeader, table, {0, 45, headingFont});
    r.detail = Band(40);
    // The final 5 is the inset, taken off both sides: the amount at x 360, width 200, becomes 365
    // and 190.
    addFields(r.detail, table, {0, 40, tableFont, 5});
    // The name column has no data column behind it, so its text stays empty unless this handler
    // finds the element by name and fills it from the current row.
    r.detail.beforePrint = [](BandEvent& e) {
        e.band[QStringLiteral("nome")].text = e.row.text(QStringLiteral("COD")) + QStringLiteral(" PNEUS");
        return true;
    };
    auto rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("COD"), QStringLiteral("VALOR"),
                                                         QStringLiteral("DATA"), QStringLiteral("OBS")});
    // Values go by position, in the order of the names given to MemoryRows.
    rows->add({QStringLiteral("A1"), QVariant::fromValue(db::Fixed::parse(QStringLiteral("1234.5"))),
               QDate(2026, 8, 7), QStringLiteral("nada")});
    r.setRows(std::move(rows));
    Layout layout(r);
    layout.layOutAll();

    // The page adds 100 to each x and starts at y 100; the header band of 50 then puts the detail
    // at 150. So the amount's field lands at 360 + 5 + 100 = 465.
    QCOMPARE(dumpPage(layout.document(), 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{
                 QStringLiteral("1 text 100 100 350 45 left bold \"CÓD\""),
                 QStringLiteral("1 text 210 100 240 45 left bold \"NOME\""),
                 QStringLiteral("1 text 460 100 200 45 right bold \"VALOR\""),
                 QStringLiteral("1 text 670 100 180 45 left bold \"DATA\""),
                 QStringLiteral("1 text 105 150 90 40 left \"A1\""),
                 QStringLiteral("1 text 215 150 230 40 left \"A1 PNEUS\""),
                 QStringLiteral("1 text 465 150 190 40 right \"1,234.50\""),
                 QStringLiteral("1 text 675 150 170 40 left bold \"07/08/2026\""),
                 QStringLiteral("1 text 865 150 290 40 left \"nada\""),
             }));
}

// An element takes the column's own name if it has one, otherwise its data column. The date is
// therefore found as quando while still reading DATA.
void TestColumns::elementsAreNamedForTheirHandlers()
{
    Band band;
    addFields(band, table, {0, 40, tableFont});
    QCOMPARE(band.elements.size(), std::size(table));
    const auto kinds = [&band] {
        QList<std::pair<QString, QString>> out;
        for (const Element& e : band.elements)
            out.append({e.name, e.kind == ElementKind::Field ? e.column : QStringLiteral("label")});
        return out;
    };
    QCOMPARE(kinds(), (QList<std::pair<QString, QString>>{{QStringLiteral("COD"), QStringLiteral("COD")},
                                                          {QStringLiteral("nome"), QStringLiteral("label")},
                                                          {QStringLiteral("VALOR"), QStringLiteral("VALOR")},
                                                          {QStringLiteral("quando"), QStringLiteral("DATA")},
                                                          {QStringLiteral("OBS"), QStringLiteral("OBS")}}));
    QVERIFY(band[QStringLiteral("nome")].text.isEmpty());
}

// The first x is kept and later ones are replaced, so the 0 and 999 given here are ignored. The
// gap check on the table goes by width: the first heading's 350 would overlap the next column.
void TestColumns::sideBySidePlacesEachAfterTheOneBefore()
{
    constexpr auto placed = sideBySide<3>({{{"A", "A", 40, 100}, {"B", "B", 0, 50}, {"C", "C", 999, 70}}}, 8);
    // 40 + 100 + 8 = 148, then 148 + 50 + 8 = 206. These run at compile time, so a wrong result
    // stops the build.
    static_assert(placed[0].x == 40 && placed[1].x == 148 && placed[2].x == 206);
    static_assert(narrowestGap(placed) == 8);
    QCOMPARE(placed[2].width, 70);
    // Every column of this test's table stands ten units after the one before.
    QCOMPARE(narrowestGap(table), 10);
}

QTEST_MAIN(TestColumns)
#include "tst_columns.moc"
