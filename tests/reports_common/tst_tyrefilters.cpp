/*
 * Checks how the tyre filters pick rows, first as plain values and then through the controls of a
 * form. The selection tests turn a Filters case into TyreFilterValues and apply it to the nine
 * tyres of addFleet, in the SQL statement, row by row or both, and compare the last digits of the
 * tyres kept. init adds the fleet but leaves the form closed, because a form test may first have
 * to change the company parameters the form takes up on opening. Those tests then click and type,
 * and read the controls or the values kept for the run.
 */
#include "app/Empresas.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/db/Rows.h"
#include "tests/reports_common/FrameForms.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using frametest::FilterForm;
using reports::CodeRange;
using reports::EndDatePeriod;
using reports::TyreFilterRow;
using reports::TyreFilterValues;
using reports::TyreRange;
using ui::DialogKind;

namespace {

// A case of the filters: the checked condition boxes and the shown and
// checked sub-condition boxes as their digits, then periods and ranges.
struct Filters
{
    // Digit n stands for condition box n. The default has all five checked, which is also how the
    // form opens.
    QString conditions = QStringLiteral("12345");
    // Left empty, no sub-condition box is shown or checked and the sub-conditions drop no tyre.
    QString shown;
    QString checked;
    EndDatePeriod scrap;
    EndDatePeriod sale;
    // An empty end leaves that side of a range open, so {"010", ""} means from 010 upwards.
    CodeRange number;
    CodeRange brand;
    CodeRange size;
    CodeRange model;
    CodeRange type;
    CodeRange vehicle;

    TyreFilterValues values() const
    {
        TyreFilterValues v;
        // The digits count from 1 and the arrays from 0: conditions "24" sets entries 1 and 3 and
        // leaves 0, 2 and 4 false.
        for (int i = 0; i < reports::conditionCount; ++i)
            v.conditions[size_t(i)] = conditions.contains(QString::number(i + 1));
        for (int k = 0; k < reports::subConditionCount; ++k) {
            // Shown and checked are separate facts, because a box that is shown but unchecked
            // filters differently from a hidden one.
            v.subConditionShown[size_t(k)] = shown.contains(QString::number(k + 1));
            v.subConditionChecked[size_t(k)] = checked.contains(QString::number(k + 1));
        }
        v.scrap = scrap;
        v.sale = sale;
        v.number = number;
        v.brand = brand;
        v.size = size;
        v.model = model;
        v.type = type;
        v.vehicle = vehicle;
        return v;
    }
};

// An invalid QDate, passed as {}, leaves that side of the period open. With active false the dates
// are still carried but must not be applied.
EndDatePeriod period(const QDate& from, const QDate& to, bool active = true)
{
    return {active, from, to};
}

// Tyres 7, 8 and 9 end on jan10, mar20 and feb15. Cases that use jan10 and mar20 as bounds test
// the exact edge; the other dates lie between or before them.
const QDate jan1(2024, 1, 1);
const QDate jan10(2024, 1, 10);
const QDate feb1(2024, 2, 1);
const QDate feb15(2024, 2, 15);
const QDate feb28(2024, 2, 28);
const QDate mar20(2024, 3, 20);

} // namespace

// Lets a Filters value travel through addColumn and QFETCH. The macro specializes a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Filters)

class TestTyreFilters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void bothModes_data();
    void bothModes();
    void rangesInTheStatement_data();
    void rangesInTheStatement();
    void textComparison_data();
    void textComparison();

    void subConditionSetUp_data();
    void subConditionSetUp();
    void conditionBoxesShowAndEnable();
    void snapshotOfTheControls();
    void invalidDateRefusesTheRun();

private:
    db::Database& db() { return m_case.tdb.db(); }
    FilterForm& form() { return *m_case.open.form; }
    void addFleet();
    // The fixture tyres a selection keeps, by the last digit of their number.
    static QString digits(const QStringList& numbers);
    QStringList select(const reports::Clause& clause);
    void setParameters(const QString& inUse, const QStringList& captions);

    reporttest::ReportCase<FilterForm> m_case;
};

void TestTyreFilters::initTestCase()
{
    PNEUS_START_PROGRAM(m_case.program);
}

void TestTyreFilters::cleanupTestCase()
{
    m_case.stop();
}

void TestTyreFilters::init()
{
    QVERIFY(m_case.begin());
    addFleet();
}

void TestTyreFilters::cleanup()
{
    // Runs after the selection tests too, which never open the form.
    QVERIFY(m_case.end());
}

// 1-3 in stock (sub-conditions 1, 2, none), 4-5 mounted, 6 at the
// retreader with sub-condition 3, 7-8 scrapped, 9 sold.
void TestTyreFilters::addFleet()
{
    // The number is n padded to seven digits, so its last digit names the tyre. Stored conditions
    // run from 0 to 4 while the boxes count from 1: tyre 4 with condition "1" belongs to box 2.
    const auto tyre = [this](int n, const QString& condition, const QString& sub, const QString& brand) {
        testing::Tyre t{.number = QString::number(n).rightJustified(7, u'0'),
                        .brand = brand,
                        .condition = condition,
                        .subCondition = sub};
        return t;
    };
    const QString none;
    testing::addTyre(db(), tyre(1, "0", "1", "005"));
    testing::addTyre(db(), tyre(2, "0", "2", "005"));
    testing::addTyre(db(), tyre(3, "0", none, "005"));
    // Tyre 4 stands apart by size 02 and vehicle 1001, tyre 5 by model 03, brand 020 and vehicle
    // 2002, and tyre 6 by type 05. Each range case can therefore single out one tyre; changing
    // these values changes the expected strings.
    testing::Tyre t4 = tyre(4, "1", none, "010");
    t4.vehicle = QStringLiteral("1001");
    t4.position = QStringLiteral("DE");
    t4.size = QStringLiteral("02");
    testing::addTyre(db(), t4);
    testing::Tyre t5 = tyre(5, "1", "1", "020");
    t5.vehicle = QStringLiteral("2002");
    t5.position = QStringLiteral("DE");
    t5.model = QStringLiteral("03");
    testing::addTyre(db(), t5);
    testing::Tyre t6 = tyre(6, "2", "3", "005");
    t6.rubberType = QStringLiteral("05");
    testing::addTyre(db(), t6);
    // From here on the tyres get an end date; tyres 1 to 6 are added without one, which the period
    // cases depend on.
    testing::Tyre t7 = tyre(7, "3", none, "010");
    t7.endDate = jan10;
    testing::addTyre(db(), t7);
    testing::Tyre t8 = tyre(8, "3", none, "005");
    t8.endDate = mar20;
    testing::addTyre(db(), t8);
    testing::Tyre t9 = tyre(9, "4", none, "005");
    t9.endDate = feb15;
    testing::addTyre(db(), t9);
}

QString TestTyreFilters::digits(const QStringList& numbers)
{
    // Keeps the order of the list, so a wrong sort order fails as well as a wrong selection. One
    // digit is enough only while the fleet stays within tyres 1 to 9.
    QString out;
    for (const QString& n : numbers)
        out += n.right(1);
    return out;
}

QStringList TestTyreFilters::select(const reports::Clause& clause)
{
    // The clause text is put straight after :emp, so it has to begin with its own space and AND.
    // The clause also brings named values, which bindTo has to supply before the rows are read.
    db::Query q(db(), QStringLiteral("SELECT %1 FROM PNEPNEU WHERE P_EM = :emp%2 ORDER BY P_NF")
                          .arg(reports::tyreFilterColumns, clause.sql));
    q.bind(QStringLiteral("emp"), QStringLiteral("001"));
    clause.bindTo(q);
    QStringList numbers;
    db::Rows rows(q);
    while (rows.next())
        numbers << TyreFilterRow::from(rows.row()).number;
    return numbers;
}

void TestTyreFilters::bothModes_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("text"); // the tyres the text mode lists
    QTest::addColumn<QString>("page"); // the tyres the page layout lists

    QTest::newRow("all five conditions") << Filters{} << "123456789"
                                         << "123456789";
    // The modes differ here: with no box checked the text mode sets no condition at all, while the
    // page layout finds no checked box for any tyre and lists none.
    QTest::newRow("no condition") << Filters{.conditions = ""} << "123456789"
                                  << "";
    QTest::newRow("two conditions") << Filters{.conditions = "24"} << "4578"
                                    << "4578";
    // The text mode keeps only tyres whose sub-condition is checked, here 1 and 5, both with "1".
    // The page layout drops only tyres whose box is shown but unchecked, so it loses just tyre 2.
    QTest::newRow("sc2 unchecked, every condition") << Filters{.shown = "12", .checked = "1"} << "15"
                                                    << "13456789";
    // Tyre 3 has no sub-condition: the text mode leaves it out, and the page layout keeps it
    // because no unchecked box matches it.
    QTest::newRow("sc2 unchecked, stock only")
        << Filters{.conditions = "1", .shown = "12", .checked = "1"} << "1"
        << "13";
    // Tyre 6 has sub-condition 3, whose box is hidden. The text mode drops it together with the
    // tyres that have none, while the page layout keeps them all.
    QTest::newRow("empty and hidden sub-conditions") << Filters{.shown = "12", .checked = "12"} << "125"
                                                     << "123456789";
    // Sub-conditions count only while the stock box is checked. Otherwise the text mode would keep
    // tyre 5 alone out of these six.
    QTest::newRow("c1 unchecked ignores sub-conditions")
        << Filters{.conditions = "2345", .shown = "12", .checked = "1"} << "456789"
        << "456789";
    // With nothing checked the text mode makes no sub-condition test. The page layout drops 1, 2
    // and 5, the last one mounted, so its test is not limited to stock.
    QTest::newRow("shown boxes all unchecked") << Filters{.shown = "12"} << "123456789"
                                               << "346789";
    // A start date removes tyres 1 to 6, which have no end date. Sold tyre 9 stays because its
    // date, feb15, also lies after jan1.
    QTest::newRow("scrap from: no end date, left out") << Filters{.scrap = period(jan1, {})} << "789"
                                                       << "789";
    // With only an upper bound a tyre without an end date passes. Tyres 8 and 9 end after feb1 and
    // drop out, although 9 is sold and not scrapped.
    QTest::newRow("scrap to alone: no end date stays") << Filters{.scrap = period({}, feb1)} << "1234567"
                                                       << "1234567";
    // Tyre 7 ends on the lower bound, tyre 8 on the upper one and tyre 9 between them.
    QTest::newRow("both bounds included") << Filters{.scrap = period(jan10, mar20)} << "789"
                                          << "789";
    // The one-day period matches no tyre of the fleet, so the list would be empty if the inactive
    // period were applied.
    QTest::newRow("period of an unchecked box")
        << Filters{.conditions = "1235", .scrap = period(jan1, jan1, false)} << "1234569"
        << "1234569";
    // The sale period also tests scrapped tyres: 7 ends before feb1 and 8 after feb28, so only 9
    // is left.
    QTest::newRow("sale period") << Filters{.sale = period(feb1, feb28)} << "9"
                                 << "9";
    // The stock box is checked, yet tyres 1 to 3 go because they have no end date to compare with
    // jan1.
    QTest::newRow("stock and scrap with a scrap start")
        << Filters{.conditions = "14", .scrap = period(jan1, {})} << "78"
        << "78";
    QTest::newRow("brand from 010") << Filters{.brand = {"010", ""}} << "457"
                                    << "457";
    // Only tyre 5, with brand 020, lies above the bound.
    QTest::newRow("brand up to 010") << Filters{.brand = {"", "010"}} << "12346789"
                                     << "12346789";
    QTest::newRow("brand 010 alone") << Filters{.brand = {"010", "010"}} << "47"
                                     << "47";
    QTest::newRow("size") << Filters{.size = {"02", ""}} << "4"
                          << "4";
    QTest::newRow("model") << Filters{.model = {"03", "03"}} << "5"
                           << "5";
    // Tyre 6 has type 05, above 01; the types of the others lie within the bound.
    QTest::newRow("type") << Filters{.type = {"", "01"}} << "12345789"
                          << "12345789";
    // Tyre 5 is mounted on 2002 and goes. The tyres that are not mounted are not tested against
    // the range and stay.
    QTest::newRow("vehicle on mounted tyres only") << Filters{.vehicle = {"1001", "1001"}} << "12346789"
                                                   << "12346789";
    // Neither row test looks at the fire number unless asked to, so all nine tyres stay despite
    // the range 3 to 5.
    QTest::newRow("fire number is not a row test by default")
        << Filters{.number = {"0000003", "0000005"}} << "123456789"
        << "123456789";
}

// The text mode: the condition and sub-condition clauses in the statement,
// the rest row by row; the page layout: every test row by row.
void TestTyreFilters::bothModes()
{
    QFETCH(Filters, filters);
    QFETCH(QString, text);
    QFETCH(QString, page);
    const TyreFilterValues values = filters.values();

    // Both clauses join one statement, so a tyre has to pass the condition and the sub-condition.
    // The periods and ranges are left to textRowAccepted in the loop.
    reports::Clause clause = values.conditionClause();
    clause.append(values.subConditionClause());
    QStringList listed;
    db::Query q(db(), QStringLiteral("SELECT %1 FROM PNEPNEU WHERE P_EM = :emp%2 ORDER BY P_NF")
                          .arg(reports::tyreFilterColumns, clause.sql));
    q.bind(QStringLiteral("emp"), QStringLiteral("001"));
    clause.bindTo(q);
    db::Rows rows(q);
    while (rows.next()) {
        const TyreFilterRow row = TyreFilterRow::from(rows.row());
        if (values.textRowAccepted(row))
            listed << row.number;
    }
    QCOMPARE(digits(listed), text);

    // Emptied for the second mode, which would otherwise add its tyres to those of the text mode.
    listed.clear();
    // Reads the tyres without any filter clause, so whatever is left out of this list was refused
    // by pageLayoutRowAccepted.
    db::Query all(db(),
                  QStringLiteral("SELECT %1 FROM PNEPNEU ORDER BY P_NF").arg(reports::tyreFilterColumns));
    db::Rows allRows(all);
    while (allRows.next()) {
        const TyreFilterRow row = TyreFilterRow::from(allRows.row());
        if (values.pageLayoutRowAccepted(row))
            listed << row.number;
    }
    QCOMPARE(digits(listed), page);
}

void TestTyreFilters::rangesInTheStatement_data()
{
    QTest::addColumn<Filters>("filters");
    // Held as int so that the enum needs no metatype of its own; the test turns it back into a
    // TyreRange.
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("statement"); // the tyres the statement gives
    QTest::addColumn<QString>("perRow");    // the tyres a per-row test keeps
    QTest::newRow("fire numbers 3 to 5")
        << Filters{.number = {"0000003", "0000005"}} << int(TyreRange::FireNumber) << "345"
        << "345";
    QTest::newRow("fire numbers from 8")
        << Filters{.number = {"0000008", ""}} << int(TyreRange::FireNumber) << "89"
        << "89";
    // In the statement the vehicle range holds for every condition.
    QTest::newRow("vehicle 1001") << Filters{.vehicle = {"1001", "1001"}} << int(TyreRange::Vehicle) << "4"
                                  << "12346789";
    // A tyre without a vehicle passes an upper bound in the statement as well, so only tyre 5 on
    // 2002 drops out. With the lower bound 1001 in the case above, those tyres fail.
    QTest::newRow("vehicles up to 1500")
        << Filters{.vehicle = {"", "1500"}} << int(TyreRange::Vehicle) << "12346789"
        << "12346789";
}

void TestTyreFilters::rangesInTheStatement()
{
    QFETCH(Filters, filters);
    QFETCH(int, range);
    QFETCH(QString, statement);
    QFETCH(QString, perRow);
    const TyreFilterValues values = filters.values();
    const auto which = TyreRange(range);
    // Only the range clause goes into this statement, with no condition clause beside it, so the
    // result shows the effect of the range alone.
    QCOMPARE(digits(select(values.rangeClause(which))), statement);

    QStringList kept;
    db::Query all(db(),
                  QStringLiteral("SELECT %1 FROM PNEPNEU ORDER BY P_NF").arg(reports::tyreFilterColumns));
    db::Rows allRows(all);
    // A tyre has to pass both tests to be kept. For the fire number the page layout does the
    // filtering and the text test has to skip the range; for the vehicle the page layout still
    // drops mounted tyre 5.
    while (allRows.next()) {
        const TyreFilterRow row = TyreFilterRow::from(allRows.row());
        // The page layouts that test the fire number per row, and the text
        // mode once the statement holds the range (nothing left to test).
        if (values.pageLayoutRowAccepted(row, which == TyreRange::FireNumber) &&
            values.textRowAccepted(row, which))
            kept << row.number;
    }
    QCOMPARE(digits(kept), perRow);
}

void TestTyreFilters::textComparison_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("inside");
    QTest::newRow("lower bound included") << "010"
                                          << ""
                                          << "010" << true;
    QTest::newRow("upper bound included") << ""
                                          << "010"
                                          << "010" << true;
    QTest::newRow("below") << "010"
                           << ""
                           << "009" << false;
    QTest::newRow("above") << ""
                           << "010"
                           << "011" << false;
    // "010" is the beginning of "0100" and therefore sorts before it, so it falls below the lower
    // bound.
    QTest::newRow("shorter text first") << "0100"
                                        << ""
                                        << "010" << false;
    QTest::newRow("longer text after its beginning") << ""
                                                     << "010"
                                                     << "0100" << false;
    // The first characters decide: "1" comes before "9", so "10" lies below "9" although the
    // number is larger.
    QTest::newRow("by character code, not as numbers") << "9"
                                                       << ""
                                                       << "10" << false;
    // "A" has a higher character code than "9", so a number that starts with a letter lies above
    // even 9999999.
    QTest::newRow("letters after digits") << ""
                                          << "9999999"
                                          << "A000001" << false;
    // "Z" is 0x5A and "a" is 0x61, so a comparison that ignored case or followed a language's
    // sorting rules would fail here.
    QTest::newRow("upper case before lower case") << "a"
                                                  << ""
                                                  << "Z" << false;
    QTest::newRow("no bounds") << ""
                               << ""
                               << "anything" << true;
}

void TestTyreFilters::textComparison()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, value);
    QFETCH(bool, inside);
    // The extra parentheses are needed: without them the preprocessor would split the macro
    // argument at the comma inside the braces.
    QCOMPARE((CodeRange{from, to}.contains(value)), inside);
}

// Rewrites the six sub-condition settings of company 001. Character k of inUse goes to P_CONk and
// caption k to P_SCOk. It has to run before the form opens, since the form takes the settings up
// then.
void TestTyreFilters::setParameters(const QString& inUse, const QStringList& captions)
{
    QString sql = QStringLiteral("UPDATE PNEPARAM SET ");
    // For k = 1 this adds "P_CON1 = :con1, P_SCO1 = :sco1, "; the sixth pair gets no comma,
    // because WHERE follows.
    for (int k = 1; k <= 6; ++k)
        sql += QStringLiteral("P_CON%1 = :con%1, P_SCO%1 = :sco%1%2")
                   .arg(k)
                   .arg(k < 6 ? QStringLiteral(", ") : QString());
    db::Query q(db(), sql + QStringLiteral(" WHERE P_EMP = '001'"));
    for (int k = 1; k <= 6; ++k) {
        // mid() and value() return an empty string past the end, so a short argument binds empty
        // text instead of failing.
        q.bind(QStringLiteral("con%1").arg(k), inUse.mid(k - 1, 1));
        q.bind(QStringLiteral("sco%1").arg(k), captions.value(k - 1));
    }
    q.exec();
}

void TestTyreFilters::subConditionSetUp_data()
{
    QTest::addColumn<bool>("row");        // company "001" has a PNEPARAM row
    QTest::addColumn<QString>("inUse");   // P_CON1 to P_CON6
    QTest::addColumn<QString>("visible"); // boxes shown, by digit
    const QStringList captions{"NOVO", "USADO", "RECAPADO", "CONSERTO", "OUTRO", "SEXTO"};
    QTest::newRow("P_CON3 alone") << true << "NNSNNN"
                                  << "3";
    QTest::newRow("1, 2 and 6") << true << "SSNNNS"
                                << "126";
    QTest::newRow("none in use") << true << "NNNNNN"
                                 << "";
    // All six are marked in use before the row is deleted, so an empty form shows that nothing is
    // displayed without the row.
    QTest::newRow("no parameters row") << false << "SSSSSS"
                                       << "";
}

void TestTyreFilters::subConditionSetUp()
{
    QFETCH(bool, row);
    QFETCH(QString, inUse);
    QFETCH(QString, visible);
    const QStringList captions{"NOVO", "USADO", "RECAPADO", "CONSERTO", "OUTRO", "SEXTO"};
    setParameters(inUse, captions);
    if (!row)
        db::Query(db(), QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'")).exec();
    QVERIFY(m_case.open.open());
    reports::TyreFilters& f = form().filters;

    // Lists the boxes on show and puts a minus after an unchecked one. Comparing with plain digits
    // therefore also proves that each shown box is checked.
    const auto shown = [&f] {
        QString out;
        for (int k = 0; k < 6; ++k) {
            // isHidden() asks about the box itself, whereas isVisible() would also depend on the
            // widgets around it.
            if (!f.sc[size_t(k)]->isHidden()) {
                out += QString::number(k + 1);
                if (!f.sc[size_t(k)]->isChecked())
                    out += QLatin1Char('-');
            }
        }
        return out;
    };
    QCOMPARE(shown(), visible);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(f.sc[size_t(k)]->objectName(), QStringLiteral("sc%1").arg(k + 1));
        // Captions are set on the hidden boxes too; without a row none is.
        QCOMPARE(f.sc[size_t(k)]->text(), row ? captions[k] : QString());
    }

    // The user's choice lasts until the next activation.
    for (QCheckBox* box : f.sc) {
        if (!box->isHidden())
            testing::clickBox(box);
    }
    // values() returns an optional, so the result has to be tested before it is used.
    const std::optional<TyreFilterValues> chosen = form().filters.values();
    QVERIFY(chosen);
    // Covers the hidden boxes too: they were not clicked, and they must not be reported as
    // checked.
    for (int k = 0; k < 6; ++k)
        QVERIFY(!chosen->subConditionChecked[size_t(k)]);
    // Gives the brand field some content, so that the reset below has something to clear; leaving
    // the field pads 7 to 007.
    testing::enter(f.ma1, QStringLiteral("7"));
    QCOMPARE(f.ma1->text(), QStringLiteral("007"));
    // A new activation checks the shown boxes again and empties the range field, undoing both
    // changes made above.
    form().reactivate();
    QCOMPARE(shown(), visible);
    QVERIFY(f.ma1->text().isEmpty());
}

void TestTyreFilters::conditionBoxesShowAndEnable()
{
    QVERIFY(m_case.open.open());
    reports::TyreFilters& f = form().filters;
    const QStringList captions{"Estoque", "Carro", "Reformador", "Sucata", "Vendido"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(f.c[size_t(i)]->text(), captions[i]);
        QVERIFY(f.c[size_t(i)]->isChecked());
    }
    QCOMPARE(f.condicao->title(), QStringLiteral(" Condição "));
    QCOMPARE(f.filtro->title(), QStringLiteral(" Filtro "));
    QCOMPARE(QApplication::focusWidget(), f.c1);
    QVERIFY(f.cond2->isVisible());
    QVERIFY(f.s1->isEnabled() && f.v2->isEnabled());

    // The sub-condition group follows the stock box: it disappears when c1 is unchecked and
    // returns when c1 is checked again.
    testing::clickBox(f.c1);
    QVERIFY(!f.cond2->isVisible());
    testing::clickBox(f.c1);
    QVERIFY(f.cond2->isVisible());

    testing::enter(f.s1, QStringLiteral("01012024"));
    QCOMPARE(f.s1->text(), QStringLiteral("01/01/2024"));
    // c4 governs the scrap dates s1 and s2, and c5 the sale dates v1 and v2. Each pair has to
    // change without touching the other.
    testing::clickBox(f.c4);
    QVERIFY(!f.s1->isEnabled() && !f.s2->isEnabled());
    QVERIFY(f.v1->isEnabled() && f.v2->isEnabled());
    // Disabling the field keeps its text, so a typed date is still there when the box is checked
    // again.
    QCOMPARE(f.s1->text(), QStringLiteral("01/01/2024"));
    testing::clickBox(f.c5);
    QVERIFY(!f.v1->isEnabled() && !f.v2->isEnabled());
    testing::clickBox(f.c4);
    QVERIFY(f.s1->isEnabled() && f.s2->isEnabled());
    QVERIFY(!f.v1->isEnabled());
    // The condition boxes keep their state over an activation.
    form().reactivate();
    // c4 ended checked and c5 unchecked, so a reset to the opening state would show up in c5.
    QVERIFY(f.c4->isChecked() && !f.c5->isChecked());
}

void TestTyreFilters::snapshotOfTheControls()
{
    QVERIFY(m_case.open.open());
    reports::TyreFilters& f = form().filters;
    testing::enter(f.s1, QStringLiteral("0101"));   // the year from today
    testing::enter(f.v2, QStringLiteral("150224")); // a two-digit year
    testing::clickBox(f.c5);                        // v2 then plays no part
    // The fields bring codes to full width on leaving them: 42 becomes 0000042, 10 becomes 010, 2
    // becomes 02, and ab12 becomes AB12. As ranges compare text, an unpadded bound would select
    // other tyres.
    testing::enter(f.p_ini, QStringLiteral("42"));
    testing::enter(f.ma2, QStringLiteral("10"));
    testing::enter(f.me1, QStringLiteral("2"));
    testing::enter(f.c_fin, QStringLiteral("ab12"));
    form().tipo_imp->setCurrentIndex(FilterForm::textOutput);
    QTest::mouseClick(form().visualizar, Qt::LeftButton);

    // The form keeps the values taken at the click in run, so the checks below see what the report
    // was given and not the controls as they are now.
    QVERIFY(form().run);
    const TyreFilterValues& v = *form().run;
    QCOMPARE(v.conditions, (std::array<bool, 5>{true, true, true, true, false}));
    QVERIFY(v.scrap.active);
    QCOMPARE(v.scrap.from, QDate(2024, 1, 1));
    // The second scrap date was left blank and has to arrive as an invalid date, which means an
    // open end.
    QVERIFY(!v.scrap.to.isValid());
    // v2 holds a valid date, but its box c5 is unchecked, so the period has to arrive inactive.
    QVERIFY(!v.sale.active);
    QCOMPARE(v.number.from, QStringLiteral("0000042"));
    QVERIFY(v.number.to.isEmpty());
    QCOMPARE(v.brand.to, QStringLiteral("010"));
    QCOMPARE(v.size.from, QStringLiteral("02"));
    QCOMPARE(v.vehicle.to, QStringLiteral("AB12"));
    QVERIFY(v.model.isEmpty() && v.type.isEmpty());
    // The default company's sub-conditions 1 to 4 are in use.
    QCOMPARE(v.subConditionShown, (std::array<bool, 6>{true, true, true, true, false, false}));
    // The shown boxes start out checked and the two hidden ones count as unchecked, which makes
    // both arrays equal here.
    QCOMPARE(v.subConditionChecked, (std::array<bool, 6>{true, true, true, true, false, false}));
}

void TestTyreFilters::invalidDateRefusesTheRun()
{
    QVERIFY(m_case.open.open());
    reports::TyreFilters& f = form().filters;
    form().tipo_imp->setCurrentIndex(FilterForm::textOutput);
    // A text the field never accepted from the user, in a field the run tests.
    f.s2->setText(QStringLiteral("31/02/2024"));
    // Expected before the click, because the message appears while the click is being handled.
    m_case.open.dialogs->expect(DialogKind::Message, QStringLiteral("Data informada, incoerente..."));
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QVERIFY(m_case.open.dialogs->allShown());
    // The refusal has to come before any values are kept; the date field is then emptied and given
    // the focus so that the user can type again.
    QVERIFY(!form().run);
    QVERIFY(f.s2->isBlank());
    QCOMPARE(QApplication::focusWidget(), f.s2);

    // The same text while its box is unchecked plays no part.
    testing::clickBox(f.c4);
    // Set again because the refusal above blanked the field.
    f.s2->setText(QStringLiteral("31/02/2024"));
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    // run was empty after the refusal, so a value here can only come from this second click.
    QVERIFY(form().run);
    QVERIFY(!form().run->scrap.active);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestTyreFilters)
#include "tst_tyrefilters.moc"
