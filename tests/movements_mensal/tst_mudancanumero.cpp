/*
 * Checks that giving a tyre a new number, or deleting it with its history, either goes through
 * completely or leaves the database as it was. Most tests take a picture of the tables with
 * contents(), run the operation, compare the tables with that picture or its rewritten() form, and
 * see that no transaction stays open. Failures are brought about by a write hook, a hidden table
 * or a colliding row, refusals by the data itself. The data-driven failure tests send both
 * operations through run(), so one body serves renumbering and deletion.
 */
#include "data/GeneralParameters.h"
#include "movements/km/IntegracaoKm.h"
#include "movements/mensal/MudancaNumero.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/movements_mensal/MensalFixture.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using movements::MudancaNumero;
using namespace mensaltest;

namespace {

// Lets a data row pick the operation, so that one test body covers both.
enum class Operation
{
    Renumber,
    Delete
};

// newNumber matters only for Renumber; a deletion ignores it, which lets the refusal rows pass an
// empty string there. Exceptions go through to the caller, where the tests check them.
void run(MudancaNumero& tyres, Operation operation, const QString& number, const QString& newNumber = fresh)
{
    if (operation == Operation::Renumber)
        tyres.renumber(number, newNumber);
    else
        tyres.deleteWithHistory(number);
}

} // namespace

// addColumn and QFETCH need Operation as a metatype. The macro specialises a Qt template and so
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Operation)

class TestMudancaNumero : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void renumberCarriesRowAndHistory_data();
    void renumberCarriesRowAndHistory();
    void deleteRemovesRowAndHistory_data();
    void deleteRemovesRowAndHistory();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void registerRowGoneMidwayIsRefused_data();
    void registerRowGoneMidwayIsRefused();
    void failureInTheMiddleLeavesNothing_data();
    void failureInTheMiddleLeavesNothing();
    void missingTableLeavesNothing_data();
    void missingTableLeavesNothing();
    void leftoverRowOfTheNewNumberCollides();
    void renumberWhileAnotherWorkstationIntegrates();
    void progressBracketsEachTable_data();
    void progressBracketsEachTable();
    void condition_data();
    void condition();

private:
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

void TestMudancaNumero::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestMudancaNumero::init()
{
    // Qt calls init() before each data row as well, not just once per test function, so a row that
    // commits its changes leaves nothing behind for the next.
    m_tdb.clear();
    world(db());
}

void TestMudancaNumero::renumberCarriesRowAndHistory_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("mounted tyre of another company, every column filled") << mounted;
    QTest::newRow("stock tyre, empty dates stay empty") << stock;
}

void TestMudancaNumero::renumberCarriesRowAndHistory()
{
    QFETCH(QString, number);
    // Taken before the operation, since the expected contents are derived from this picture and
    // not written out by hand.
    const Contents before = contents(db());
    MudancaNumero(db()).renumber(number, fresh);
    // The register row is copied whole under the new number; tread depths,
    // tyre-shop requests and the pairing table keep the old one.
    QCOMPARE(contents(db()), rewritten(before, number, fresh));
    // Counted separately as a check on the expectation itself: the tread-depth row must still be
    // found under the old number.
    QCOMPARE(rowsOf(db(), QStringLiteral("PNESULCO"), QStringLiteral("S_PNE"), number), 1);
    QVERIFY(!db().inTransaction());
}

void TestMudancaNumero::deleteRemovesRowAndHistory_data()
{
    // Both operations are tried on the same two tyres.
    renumberCarriesRowAndHistory_data();
}

void TestMudancaNumero::deleteRemovesRowAndHistory()
{
    QFETCH(QString, number);
    const Contents before = contents(db());
    MudancaNumero(db()).deleteWithHistory(number);
    // The null new number stands for a deletion in the expected picture.
    QCOMPARE(contents(db()), rewritten(before, number, QString()));
    // Tyre-shop requests are not part of the history that goes with the tyre, so this one stays
    // under the deleted number.
    QCOMPARE(rowsOf(db(), QStringLiteral("PNEMOVBORRACHARIA"), QStringLiteral("B_PN_C"), number), 1);
    QVERIFY(!db().inTransaction());
}

void TestMudancaNumero::refusalsWriteNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("newNumber");
    QTest::addColumn<bool>("parameters"); // the general parameters row is there
    QTest::addColumn<QString>("refusal");
    QTest::newRow("renumbering an unregistered tyre")
        << Operation::Renumber << unregistered << fresh << true << MudancaNumero::notRegisteredText();
    // The message is spelled out here, which pins the wording the user sees; the next row gets the
    // same refusal through numberTakenText().
    QTest::newRow("new number registered")
        << Operation::Renumber << mounted << stock << true << QStringLiteral("Número de Fogo já existe");
    // Keeping the number is refused as a taken one, not passed over as a change with nothing to
    // do.
    QTest::newRow("new number equal to the old")
        << Operation::Renumber << mounted << mounted << true << MudancaNumero::numberTakenText();
    QTest::newRow("deleting an unregistered tyre") << Operation::Delete << unregistered << QString() << true
                                                   << QStringLiteral("Pneu não existe no Cadastro");
    // Its lock keeps the integration off the tyre while it is copied.
    QTest::newRow("renumbering without the general parameters row")
        << Operation::Renumber << mounted << fresh << false << data::missingGeneralParametersText();
    QTest::newRow("deleting without the general parameters row")
        << Operation::Delete << mounted << QString() << false << data::missingGeneralParametersText();
}

void TestMudancaNumero::refusalsWriteNothing()
{
    QFETCH(Operation, operation);
    QFETCH(QString, number);
    QFETCH(QString, newNumber);
    QFETCH(bool, parameters);
    QFETCH(QString, refusal);
    // Removed only for the two data rows that test its absence; the other refusals must be reached
    // with the parameters in place.
    if (!parameters)
        db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    // Rows left under the unregistered number by a register deletion stay.
    history(db(), unregistered, 3);
    const Contents before = contents(db());
    MudancaNumero tyres(db());
    // A refusal has to come before the first history table is started, so the progress callback
    // must not have run at all.
    int reports = 0;
    tyres.setProgress([&](int, bool) { ++reports; });
    try {
        run(tyres, operation, number, newNumber);
        // QFAIL leaves the test function, so an operation that wrongly goes through does not reach
        // the comparisons below.
        QFAIL("not refused");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), refusal);
    }
    QCOMPARE(reports, 0);
    QCOMPARE(contents(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestMudancaNumero::registerRowGoneMidwayIsRefused_data()
{
    QTest::addColumn<Operation>("operation");
    // Number of the write before which the register row is made to vanish, counted from 1 as the
    // hook counts.
    QTest::addColumn<int>("write");
    // The copy is the first write of a renumbering, the register's delete
    // the last of either.
    QTest::newRow("renumber, before the copy") << Operation::Renumber << 1;
    // Write 7 follows the copy and the five history tables (1 + 5 + 1). By then the new number has
    // its row and its history, and the refusal has to take these back as well.
    QTest::newRow("renumber, before the register delete") << Operation::Renumber << 7;
    // A deletion makes no copy, so the register's delete is write 6 (5 + 1).
    QTest::newRow("delete, before the register delete") << Operation::Delete << 6;
}

// Success is reported only when the register row itself was copied and
// deleted: a row that vanished despite the lock rolls everything back.
void TestMudancaNumero::registerRowGoneMidwayIsRefused()
{
    QFETCH(Operation, operation);
    QFETCH(int, write);
    const Contents before = contents(db());
    MudancaNumero tyres(db());
    // The hook runs before write n and on the same connection, so its DELETE belongs to the
    // operation's own transaction. The rollback therefore brings this row back too, which is why
    // the contents can be compared with the picture taken before.
    tyres.setWriteHook([&](int n) {
        if (n == write)
            db::Query(db(), QStringLiteral("DELETE FROM PNEPNEU WHERE P_NF = :nf"))
                .bind(QStringLiteral("nf"), mounted)
                .exec();
    });
    try {
        run(tyres, operation, mounted);
        QFAIL("not refused");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), MudancaNumero::notRegisteredText());
    }
    QCOMPARE(contents(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestMudancaNumero::failureInTheMiddleLeavesNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("write");
    // Renumbering: the copy, five history tables, the old row's delete.
    for (int n = 1; n <= 7; ++n)
        QTest::addRow("renumber, write %d", n) << Operation::Renumber << n;
    // Deletion: five history tables, then the register row.
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("delete, write %d", n) << Operation::Delete << n;
}

void TestMudancaNumero::failureInTheMiddleLeavesNothing()
{
    QFETCH(Operation, operation);
    QFETCH(int, write);
    const Contents before = contents(db());
    MudancaNumero tyres(db());
    // Throwing from the hook stops the operation just before write n. With n = 1 nothing has been
    // written yet; with n = 7 of a renumbering only the old register row is still to go.
    tyres.setWriteHook([&](int n) {
        if (n == write)
            throw db::Error(QStringLiteral("injected"));
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, run(tyres, operation, mounted));
    QCOMPARE(contents(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestMudancaNumero::missingTableLeavesNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("table");
    // The table chosen decides how far the operation gets. PNEREQUI is the fourth history table,
    // so a renumbering has made the copy and changed three tables, four writes, when the server
    // refuses.
    QTest::newRow("renumber, requisitions missing") << Operation::Renumber << "PNEREQUI";
    QTest::newRow("renumber, dispatches missing") << Operation::Renumber << "PNESAIDA";
    // PNEMOVTR is the third history table: two deletions have gone through before the refusal.
    QTest::newRow("delete, swaps missing") << Operation::Delete << "PNEMOVTR";
    QTest::newRow("delete, dispatches missing") << Operation::Delete << "PNESAIDA";
}

// A statement the server itself refuses after earlier ones went through.
void TestMudancaNumero::missingTableLeavesNothing()
{
    QFETCH(Operation, operation);
    QFETCH(QString, table);
    const Contents before = contents(db());
    {
        // The block ends the hiding before contents() runs again, as the comparison needs the
        // table back.
        kmtest::HiddenTable hidden(db(), table);
        MudancaNumero tyres(db());
        QVERIFY_THROWS_EXCEPTION(db::Error, run(tyres, operation, mounted));
        QVERIFY(!db().inTransaction());
    }
    QCOMPARE(contents(db()), before);
}

// A register deletion leaves the movements behind: a dispatch kept under the
// new number with the same key as one of the tyre's makes the last history
// table fail, and the server's refusal undoes the four before it.
void TestMudancaNumero::leftoverRowOfTheNewNumberCollides()
{
    // The new number has no register row, so it counts as free and the copy passes. The clash
    // comes only at write 6, the fifth history table.
    data::insertRow(db(), QStringLiteral("PNESAIDA"),
                    {QStringLiteral("001"), QDate(2024, 1, 2), QStringLiteral("DOC1"),
                     QStringLiteral("R-0001"), fresh, money("1"), money("1"), money("1"),
                     QStringLiteral("R")});
    const Contents before = contents(db());
    QVERIFY_THROWS_EXCEPTION(db::Error, MudancaNumero(db()).renumber(mounted, fresh));
    QCOMPARE(contents(db()), before);
    QVERIFY(!db().inTransaction());
}

// Another workstation integrates a day of the tyre's vehicle while the tyre
// is renumbered: the day reaches the row under the new number.
void TestMudancaNumero::renumberWhileAnotherWorkstationIntegrates()
{
    const QDate day(2024, 6, 3);
    kmtest::vehicle(db(), QStringLiteral("1001"));
    kmtest::fuel(db(), QStringLiteral("1001"), day, kmtest::km("250"));
    // Works through a connection of its own, opened with the same settings, so the two operations
    // meet only in the database.
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        movements::IntegracaoKm(workstation, {QStringLiteral("001")}).integrate(day);
    });
    MudancaNumero tyres(db());
    // Started from the hook of write 1, the integration falls inside the open transaction of the
    // renumbering, before the copy. Started earlier, it could finish on the old number and the
    // overlap would not be tested.
    tyres.setWriteHook([&](int n) {
        if (n == 1)
            other.startAndWait();
    });
    tyres.renumber(mounted, fresh);
    // Checked first, so that a failed integration shows up as such and not as wrong kilometres.
    QCOMPARE(other.finish(), QString());
    QCOMPARE(kmtest::tyreKm(db(), fresh), QStringLiteral("61484.5000/1484.5000/484.5000"));
    // The integration must not leave or bring back a register row under the old number.
    QCOMPARE(rowsOf(db(), QStringLiteral("PNEPNEU"), QStringLiteral("P_NF"), mounted), 0);
}

void TestMudancaNumero::progressBracketsEachTable_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("renumber") << Operation::Renumber;
    QTest::newRow("delete") << Operation::Delete;
}

// Each report sees its table before and after its statement: the old
// number's rows are all still there when it starts, none when it is done.
void TestMudancaNumero::progressBracketsEachTable()
{
    QFETCH(Operation, operation);
    QStringList reports;
    MudancaNumero tyres(db());
    // The callback gets an index into historyTables() and whether that table is done. It counts on
    // the operation's own connection, so it sees the changes before they are committed.
    tyres.setProgress([&](int table, bool done) {
        const movements::HistoryTable& t = movements::historyTables()[table];
        // The two-argument arg() fills %1 and %2 in one go; the count then takes %3.
        reports << QStringLiteral("%1 %2 %3")
                       .arg(QLatin1String(t.table), done ? QStringLiteral("done") : QStringLiteral("start"))
                       .arg(rowsOf(db(), QLatin1String(t.table), QLatin1String(t.tyreColumn), mounted));
    });
    run(tyres, operation, mounted);
    // Five tables with two reports each, in the order they are handled. The copy and the delete of
    // the register row are not reported, so both operations give the same ten lines.
    QCOMPARE(reports,
             QStringList({"PNEMOVRE start 2", "PNEMOVRE done 0", "PNEMOVCO start 1", "PNEMOVCO done 0",
                          "PNEMOVTR start 2", "PNEMOVTR done 0", "PNEREQUI start 2", "PNEREQUI done 0",
                          "PNESAIDA start 2", "PNESAIDA done 0"}));
}

void TestMudancaNumero::condition_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("condition");
    QTest::newRow("mounted") << mounted << "1";
    QTest::newRow("stock") << stock << "0";
    QTest::newRow("unregistered") << unregistered << "none";
}

void TestMudancaNumero::condition()
{
    QFETCH(QString, number);
    QFETCH(QString, condition);
    // An unregistered tyre yields no value at all; value_or() turns that into "none", which keeps
    // it apart from an empty condition.
    QCOMPARE(MudancaNumero(db()).condition(number).value_or(QStringLiteral("none")), condition);
}

// No widgets are used, so a QCoreApplication is enough. The .moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMudancaNumero)
#include "tst_mudancanumero.moc"
