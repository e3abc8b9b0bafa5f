/*
 * Checks the database side of the tyre register without opening a form: the insert, update and
 * delete of PNEPNEU rows, the proposal of the next number, the kilometre and counter expressions,
 * and the code letters. The tests store a tyre, act through TyreRegisterPosting or a free
 * function, and read the row back as text to compare it. An update needs the tyre as loaded
 * earlier, since the posting compares it with the stored row and refuses when a column of the
 * register has changed in between. Second connections play other workstations, and injected faults
 * play a failing server. Each test starts on emptied tables with the faults switched off.
 */
#include "data/Codes.h"
#include "registers/Pneu.h"
#include "tests/registers_pneu/RegistersTesting.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <memory>

using db::Fixed;
using registers::InsertResult;
using registers::TyreData;
using registers::UpdateResult;
using tyretest::tyreRow;

namespace {

// The values the register would send, chosen to differ from the fixture's and from blank, so that
// a column left unwritten shows up in a comparison. The apostrophe in the series would break a
// statement that pasted the text in instead of binding it.
TyreData sampleData()
{
    TyreData d;
    d.brand = QStringLiteral("007");
    d.rubberType = QStringLiteral("03");
    d.supplier = QStringLiteral("A-0012");
    d.purchaseDate = QDate(2026, 3, 14);
    d.invoice = QStringLiteral("NF-998");
    // Parsed from text as a decimal, so 1234.56 comes back from the row as 1234.5600 with no
    // rounding.
    d.price = Fixed::parse(QStringLiteral("1234.56"));
    d.purchaseType = QStringLiteral("1");
    d.series = QStringLiteral("SERIE D'OURO");
    d.subCondition = QStringLiteral("3");
    d.stockEntry = QDate(2026, 3, 20);
    d.boundRetreader = QStringLiteral("R-0002");
    d.size = QStringLiteral("05");
    d.model = QStringLiteral("02");
    d.dot = QStringLiteral("DOT1234");
    return d;
}

} // namespace

class TestPneu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void insertWritesTheNewRowValues();
    void insertLeavesBlankStockEntryNull();
    void insertRefusesATakenNumber();
    void insertRefusesANumberAnotherWorkstationStored();
    void updateWritesOnlyTheRegisterColumns_data();
    void updateWritesOnlyTheRegisterColumns();
    void updateAfterAnotherWorkstation_data();
    void updateAfterAnotherWorkstation();
    void updateAndDeleteOfAVanishedTyre();
    void deleteLeavesTheMovements();
    void onePostingServesSeveralActions();
    void aFailedWriteLeavesTheRow_data();
    void aFailedWriteLeavesTheRow();
    void findReadsTheStoredRow();
    void nextFireNumber_data();
    void nextFireNumber();
    void firstLifeKm();
    void kilometresReachOnlyMountedTyres();
    void countersMoveByOne();
    void codeSets_data();
    void codeSets();

private:
    testing::TestDatabase m_tdb;
    // Built in initTestCase(), since it needs the opened database; declared after m_tdb, so it is
    // destroyed while that still exists.
    std::unique_ptr<testing::FaultInjection> m_faults;
};

void TestPneu::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Faults are limited to PNEPNEU, the table the posting writes; statements on other tables are
    // not touched.
    m_faults = std::make_unique<testing::FaultInjection>(m_tdb.db(), QStringList{QStringLiteral("PNEPNEU")});
}

void TestPneu::init()
{
    // Switched off before the clearing: a test that stopped halfway may have left a fault armed,
    // which could otherwise hit the clearing or the next test.
    m_faults->failAt(0);
    m_tdb.clear();
}

void TestPneu::insertWritesTheNewRowValues()
{
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db())
                 .insert(QStringLiteral("002"), QStringLiteral("0000042"), sampleData()),
             InsertResult::Inserted);
    // The whole row is compared, not just the fields of sampleData(), so the starting values of
    // the movement columns are fixed here too. Zero, empty text and <null> are kept apart: P_CA is
    // empty while P_DC is null. P_SC receives the purchase type, here 1, and P_CO starts at 0 for
    // stock.
    const QMap<QString, QString> expected = {{"P_EM", "002"},
                                             {"P_NF", "0000042"},
                                             {"P_MA", "007"},
                                             {"P_TI", "03"},
                                             {"P_FO", "A-0012"},
                                             {"P_DA", "2026-03-14"},
                                             {"P_NO", "NF-998"},
                                             {"P_VA", "1234.5600"},
                                             {"P_CP", "1"},
                                             {"P_CO", "0"},
                                             {"P_CA", ""},
                                             {"P_PO", ""},
                                             {"P_SC", "1"},
                                             {"P_KM", "0.0000"},
                                             {"P_RO", "0.0000"},
                                             {"P_KT", "0.0000"},
                                             {"P_SE", "SERIE D'OURO"},
                                             {"P_NR", "0"},
                                             {"P_NC", "0"},
                                             {"P_NT", "0"},
                                             {"P_DC", "<null>"},
                                             {"P_DF", "<null>"},
                                             {"P_VF", "0.0000"},
                                             {"P_LA", ""},
                                             {"P_DOC", ""},
                                             {"P_ENV", "<null>"},
                                             {"P_REF", ""},
                                             {"P_C2", "3"},
                                             {"P_DE", "2026-03-20"},
                                             {"P_RECAP", "R-0002"},
                                             {"P_MED", "05"},
                                             {"P_MOD", "02"},
                                             {"P_DOT", "DOT1234"}};
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000042")), expected);
}

void TestPneu::insertLeavesBlankStockEntryNull()
{
    TyreData d = sampleData();
    // An invalid QDate stands for a blank date field; it has to reach the row as null, not as some
    // default day.
    d.stockEntry = QDate();
    d.purchaseType = QStringLiteral("0");
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db())
                 .insert(QStringLiteral("001"), QStringLiteral("0000043"), d),
             InsertResult::Inserted);
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000043"));
    QCOMPARE(row.value("P_DE"), QStringLiteral("<null>"));
    QCOMPARE(row.value("P_CP"), QStringLiteral("0"));
    // The second half of the proof that P_SC follows the purchase type: type 0 gives 0 here, type
    // 1 gave 1 in the test above.
    QCOMPARE(row.value("P_SC"), QStringLiteral("0"));
}

void TestPneu::insertRefusesATakenNumber()
{
    // The number exists under another company: it is the same tyre.
    testing::addTyre(m_tdb.db(), {.company = QStringLiteral("002"),
                                  .number = QStringLiteral("0000042"),
                                  .series = QStringLiteral("ORIGINAL")});
    // Taken before the refused insert, so the comparison shows that neither the company nor the
    // series of the stored tyre was overwritten.
    const auto before = tyreRow(m_tdb.db(), QStringLiteral("0000042"));
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db())
                 .insert(QStringLiteral("001"), QStringLiteral("0000042"), sampleData()),
             InsertResult::NumberTaken);
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000042")), before);
    // A refusal must also end its transaction; one left open would carry over into the next action
    // on this connection.
    QVERIFY(!m_tdb.db().inTransaction());
}

void TestPneu::insertRefusesANumberAnotherWorkstationStored()
{
    // Both workstations proposed the same automatic number; the other one
    // stored it first through its own connection.
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000041")});
    // The greatest stored number, 0000041, plus one. An optional without a value would become
    // empty text and fail the comparison below.
    const QString proposed = registers::nextFireNumber(m_tdb.db()).value_or(QString());
    QCOMPARE(proposed, QStringLiteral("0000042"));
    // A connection of its own to the same database, so the number is really stored by somebody
    // else and not merely seen through this session.
    db::Database other;
    QString error;
    QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
    TyreData theirs = sampleData();
    theirs.series = QStringLiteral("DA OUTRA ESTACAO");
    QCOMPARE(registers::TyreRegisterPosting(other).insert(QStringLiteral("001"), proposed, theirs),
             InsertResult::Inserted);
    other.close();

    // The proposal was free when it was made, so only the insert itself can notice that it has
    // been taken since. It must refuse and not overwrite the other's tyre.
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db()).insert(QStringLiteral("001"), proposed, sampleData()),
             InsertResult::NumberTaken);
    QCOMPARE(tyreRow(m_tdb.db(), proposed).value("P_SE"), QStringLiteral("DA OUTRA ESTACAO"));
    // Two rows: the 0000041 stored at the start and the other workstation's 0000042. A third would
    // mean that the refused insert had left something behind.
    QCOMPARE(tyretest::count(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")), 2);
    // The next proposal goes past the stored number.
    QCOMPARE(registers::nextFireNumber(m_tdb.db()).value_or(QString()), QStringLiteral("0000043"));
}

void TestPneu::updateWritesOnlyTheRegisterColumns_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("stockColumns");
    // The sub-condition and stock-entry date are the register's while the tyre is in stock.
    QTest::newRow("in stock") << "0" << true;
    // At the retreader the same two columns must keep their stored values, though the data passed
    // in holds others.
    QTest::newRow("at the retreader") << "2" << false;
}

void TestPneu::updateWritesOnlyTheRegisterColumns()
{
    QFETCH(QString, condition);
    QFETCH(bool, stockColumns);
    // A tyre with every movement column filled.
    testing::Tyre t;
    // The values are all unlike what an insert would write, so a movement column that the update
    // reset would be noticed.
    t.company = QStringLiteral("002");
    t.number = QStringLiteral("0000077");
    t.condition = condition;
    t.vehicle = QStringLiteral("1001");
    t.position = QStringLiteral("DE");
    t.service = QStringLiteral("R");
    t.totalKm = Fixed::parse(QStringLiteral("81234.5"));
    t.lifeKm = Fixed::parse(QStringLiteral("12345.6"));
    t.swapKm = Fixed::parse(QStringLiteral("2345.7"));
    t.retreads = 2;
    t.repairs = 1;
    t.swaps = 9;
    t.lastSwap = QDate(2026, 1, 2);
    t.endDate = QDate(2026, 1, 3);
    t.saleValue = Fixed::fromInt(10);
    t.endText = QStringLiteral("LAUDO");
    t.dispatchDocument = QStringLiteral("DOC1");
    t.dispatchDate = QDate(2026, 1, 4);
    t.dispatchRetreader = QStringLiteral("R-0001");
    t.stockEntry = QDate(2025, 12, 1);
    testing::addTyre(m_tdb.db(), t);
    // The text copy serves the comparison, while the loaded tyre below is what the update measures
    // the stored row against.
    const auto before = tyreRow(m_tdb.db(), t.number);
    const auto loaded = registers::findTyre(m_tdb.db(), t.number);
    QVERIFY(loaded);

    TyreData d = sampleData();
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db()).update(*loaded, d), UpdateResult::Updated);
    // Starts as the row before the update and gets just the register's columns replaced; whatever
    // is not listed in changed must therefore come back untouched, for example P_KM, P_CA and
    // P_DOC.
    auto expected = before;
    QMap<QString, QString> changed = {{"P_MA", "007"},        {"P_TI", "03"},           {"P_FO", "A-0012"},
                                      {"P_DA", "2026-03-14"}, {"P_NO", "NF-998"},       {"P_VA", "1234.5600"},
                                      {"P_CP", "1"},          {"P_SE", "SERIE D'OURO"}, {"P_MED", "05"},
                                      {"P_MOD", "02"},        {"P_RECAP", "R-0002"},    {"P_DOT", "DOT1234"}};
    // In stock, the sub-condition and the stock-entry date are added to the expected changes. At
    // the retreader they stay out of the map, so the old values are demanded.
    if (stockColumns) {
        changed["P_C2"] = QStringLiteral("3");
        changed["P_DE"] = QStringLiteral("2026-03-20");
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(tyreRow(m_tdb.db(), t.number), expected);
    QVERIFY(!m_tdb.db().inTransaction());

    // A blank stock-entry date clears it, in stock.
    const auto reloaded = registers::findTyre(m_tdb.db(), t.number);
    QVERIFY(reloaded);
    d.stockEntry = QDate();
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db()).update(*reloaded, d), UpdateResult::Updated);
    // The same blank date gives null in stock, while at the retreader the 2025-12-01 of the
    // fixture remains.
    QCOMPARE(tyreRow(m_tdb.db(), t.number).value("P_DE"),
             stockColumns ? QStringLiteral("<null>") : QStringLiteral("2025-12-01"));
}

void TestPneu::updateAfterAnotherWorkstation_data()
{
    // The state the tyre has when it is loaded. The other workstation's statement may change it
    // afterwards.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("theirs"); // SET list another workstation wrote after the load
    QTest::addColumn<bool>("refused");

    // Every column the register writes: a change by someone else refuses the update.
    QTest::newRow("brand") << "1"
                           << "P_MA = '002'" << true;
    QTest::newRow("rubber type, by a retread") << "1"
                                               << "P_TI = '02'" << true;
    // The value must differ from the one the fixture stores, otherwise there would be no change to
    // detect. The same holds for the other refused rows.
    QTest::newRow("supplier") << "1"
                              << "P_FO = 'A-0012'" << true;
    QTest::newRow("purchase date") << "1"
                                   << "P_DA = NULL" << true;
    QTest::newRow("invoice") << "1"
                             << "P_NO = 'NF-2'" << true;
    QTest::newRow("value") << "1"
                           << "P_VA = 99.5" << true;
    QTest::newRow("purchase type") << "1"
                                   << "P_CP = '1'" << true;
    QTest::newRow("series") << "1"
                            << "P_SE = 'OUTRA'" << true;
    QTest::newRow("bound retreader, by a dispatch")
        << "0"
        << "P_CO = '2', P_REF = 'R-0002', P_RECAP = 'R-0002'" << true;
    QTest::newRow("size") << "1"
                          << "P_MED = '02'" << true;
    QTest::newRow("model") << "1"
                           << "P_MOD = '02'" << true;
    QTest::newRow("dot") << "1"
                         << "P_DOT = 'D2'" << true;
    QTest::newRow("sub-condition in stock") << "0"
                                            << "P_C2 = '4'" << true;
    QTest::newRow("stock entry in stock") << "0"
                                          << "P_DE = NULL" << true;
    // No field of the register is altered here: the state alone moves from 0 to 1. That is enough
    // to refuse, because the sub-condition and stock entry belong to the register only in stock.
    QTest::newRow("tyre in stock fitted") << "0"
                                          << "P_CO = '1', P_CA = '1002', P_PO = 'DD'" << true;
    // Columns of the movements are not the register's: they stay as written.
    QTest::newRow("removal sets the sub-condition") << "1"
                                                    << "P_CO = '0', P_C2 = '4', P_DE = NULL" << false;
    // The kilometres grow from posting to posting. If they counted as a change, a register left
    // open would be refused after an ordinary entry of kilometres.
    QTest::newRow("kilometres") << "1"
                                << "P_KM = P_KM + 10, P_RO = P_RO + 10, P_KT = P_KT + 10" << false;
    QTest::newRow("dispatch columns") << "2"
                                      << "P_SC = 'R', P_DOC = 'D-7', P_REF = 'R-0009'" << false;
}

void TestPneu::updateAfterAnotherWorkstation()
{
    QFETCH(QString, condition);
    QFETCH(QString, theirs);
    QFETCH(bool, refused);
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000077"),
                                  .purchaseDate = QDate(2025, 1, 1),
                                  .condition = condition,
                                  .totalKm = Fixed::fromInt(500),
                                  .series = QStringLiteral("ORIGINAL"),
                                  .stockEntry = QDate(2025, 1, 2)});
    // The order matters: load first, then the other's write, then the update. Loading after the
    // write would give a matching row and nothing would be refused.
    const auto loaded = registers::findTyre(m_tdb.db(), QStringLiteral("0000077"));
    QVERIFY(loaded);
    {
        // The block ends the second connection before this one writes, so its statement is
        // finished by then.
        db::Database other;
        QString error;
        QVERIFY2(other.open(m_tdb.settings(), &error), qPrintable(error));
        other.exec(QStringLiteral("UPDATE PNEPNEU SET ") + theirs);
    }
    // The row as the other workstation left it is the yardstick: a refused update must keep it
    // exactly, and an accepted one must not bring back older movement values.
    const auto afterTheirs = tyreRow(m_tdb.db(), QStringLiteral("0000077"));

    // Begins with the loaded values and changes the DOT alone, as a user would who edits one
    // field. The remaining register columns are written back as they were loaded.
    TyreData edited = loaded->data;
    edited.dot = QStringLiteral("DOT-NOVO");
    // The loaded tyre goes in beside the edited data, because the comparison is with what was read
    // and not with what is to be written.
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db()).update(*loaded, edited),
             refused ? UpdateResult::ChangedMeanwhile : UpdateResult::Updated);
    auto expected = afterTheirs;
    if (!refused) {
        expected["P_DOT"] = QStringLiteral("DOT-NOVO");
        // The mask's empty text of the fixture is written back as no retreader.
        expected["P_RECAP"] = QString();
    }
    QCOMPARE(tyreRow(m_tdb.db(), QStringLiteral("0000077")), expected);
    QVERIFY(!m_tdb.db().inTransaction());
}

// A tyre that is gone has its own answer, distinct from a changed one: the update says Missing and
// a second delete returns false. Neither may throw, create the row again or leave a transaction
// open.
void TestPneu::updateAndDeleteOfAVanishedTyre()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000005")});
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000006")});
    const auto loaded = registers::findTyre(m_tdb.db(), QStringLiteral("0000006"));
    QVERIFY(loaded);
    QVERIFY(registers::TyreRegisterPosting(m_tdb.db()).remove(QStringLiteral("0000006")));
    QCOMPARE(registers::TyreRegisterPosting(m_tdb.db()).update(*loaded, sampleData()), UpdateResult::Missing);
    QVERIFY(!registers::TyreRegisterPosting(m_tdb.db()).remove(QStringLiteral("0000006")));
    QVERIFY(!m_tdb.db().inTransaction());
    // 0000005 is the one left. It shows that the delete was confined to its number and that the
    // late update inserted nothing.
    QCOMPARE(tyretest::count(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU")), 1);
}

// The delete takes the tyre's row and no more: the swap stored for 0000005 in PNEMOVTR must still
// be counted afterwards, and the neighbour 0000006 must remain in the register.
void TestPneu::deleteLeavesTheMovements()
{
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000005")});
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000006")});
    testing::addSwap(m_tdb.db(), {.date = QDate(2026, 2, 1),
                                  .vehicle = QStringLiteral("1001"),
                                  .tyre = QStringLiteral("0000005"),
                                  .position = QStringLiteral("DE")});
    QVERIFY(registers::TyreRegisterPosting(m_tdb.db()).remove(QStringLiteral("0000005")));
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000005")).isEmpty());
    QVERIFY(!tyreRow(m_tdb.db(), QStringLiteral("0000006")).isEmpty());
    QCOMPARE(tyretest::count(m_tdb.db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR WHERE MT_PNE = "
                                                        "'0000005'")),
             1);
}

// The statements are prepared once per posting: each action binds its own
// values again.
void TestPneu::onePostingServesSeveralActions()
{
    // One object is kept for the whole test, whereas the other tests mostly make a new one for a
    // single call. A value still bound from the call before would appear in the wrong row.
    registers::TyreRegisterPosting posting(m_tdb.db());
    TyreData d = sampleData();
    QCOMPARE(posting.insert(QStringLiteral("001"), QStringLiteral("0000001"), d), InsertResult::Inserted);
    d.series = QStringLiteral("SEGUNDO");
    QCOMPARE(posting.insert(QStringLiteral("002"), QStringLiteral("0000002"), d), InsertResult::Inserted);
    // A refusal in the middle must not spoil the object for the updates and deletes that follow.
    QCOMPARE(posting.insert(QStringLiteral("001"), QStringLiteral("0000001"), d), InsertResult::NumberTaken);

    const auto first = registers::findTyre(m_tdb.db(), QStringLiteral("0000001"));
    const auto second = registers::findTyre(m_tdb.db(), QStringLiteral("0000002"));
    QVERIFY(first && second);
    d.dot = QStringLiteral("DOT-A");
    QCOMPARE(posting.update(*first, d), UpdateResult::Updated);
    d.dot = QStringLiteral("DOT-B");
    // Follows the update of the other tyre directly, so both the compared old values and the new
    // DOT have to be bound again: the row must end with DOT-B and keep company 002.
    QCOMPARE(posting.update(*second, d), UpdateResult::Updated);
    QVERIFY(posting.remove(QStringLiteral("0000001")));
    QVERIFY(!posting.remove(QStringLiteral("0000001")));
    // The deleted tyre is updated with the same object, right after a delete that found nothing;
    // the answer must be Missing and not that of the previous update.
    QCOMPARE(posting.update(*first, d), UpdateResult::Missing);

    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000001")).isEmpty());
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000002"));
    QCOMPARE(row.value("P_EM"), QStringLiteral("002"));
    QCOMPARE(row.value("P_SE"), QStringLiteral("SEGUNDO"));
    QCOMPARE(row.value("P_DOT"), QStringLiteral("DOT-B"));
    QVERIFY(!m_tdb.db().inTransaction());
}

// Names the posting call that a data row of aFailedWriteLeavesTheRow() makes, so that the three
// cases share one body.
enum class RegisterWrite
{
    Insert,
    Update,
    Remove
};

void TestPneu::aFailedWriteLeavesTheRow_data()
{
    QTest::addColumn<RegisterWrite>("action");
    QTest::newRow("insert") << RegisterWrite::Insert;
    QTest::newRow("update") << RegisterWrite::Update;
    QTest::newRow("delete") << RegisterWrite::Remove;
}

// A server error in the write is no taken number nor a vanished tyre: it
// reaches the form, and nothing is left behind.
void TestPneu::aFailedWriteLeavesTheRow()
{
    QFETCH(RegisterWrite, action);
    testing::addTyre(m_tdb.db(), {.number = QStringLiteral("0000005")});
    const auto loaded = registers::findTyre(m_tdb.db(), QStringLiteral("0000005"));
    QVERIFY(loaded);
    // The row's values in the order of its column names, taken while no fault is armed.
    const QStringList before = {tyreRow(m_tdb.db(), QStringLiteral("0000005")).values()};
    registers::TyreRegisterPosting posting(m_tdb.db());
    // Armed only now, after the tyre has been stored and loaded, so the fault meets the posting's
    // own work and not the preparation.
    m_faults->failAt(1);
    switch (action) {
    case RegisterWrite::Insert:
        // The insert uses the free number 0000006, so NumberTaken cannot be the answer. The error
        // has to come out as db::Error and not as a result value.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, posting.insert(QStringLiteral("001"), QStringLiteral("0000006"), sampleData()));
        break;
    case RegisterWrite::Update:
        // The loaded tyre still matches its row, so neither Missing nor ChangedMeanwhile would be
        // right here.
        QVERIFY_THROWS_EXCEPTION(db::Error, posting.update(*loaded, sampleData()));
        break;
    case RegisterWrite::Remove:
        QVERIFY_THROWS_EXCEPTION(db::Error, posting.remove(QStringLiteral("0000005")));
        break;
    }
    // Switched off before the row is read back, so that the checks below cannot run into the fault
    // themselves.
    m_faults->failAt(0);
    // The exception must not skip the rollback, otherwise the connection would stay inside the
    // failed transaction.
    QVERIFY(!m_tdb.db().inTransaction());
    QCOMPARE(QStringList(tyreRow(m_tdb.db(), QStringLiteral("0000005")).values()), before);
    // Matters for the insert case: the number it tried must not exist afterwards.
    QVERIFY(tyreRow(m_tdb.db(), QStringLiteral("0000006")).isEmpty());
}

void TestPneu::findReadsTheStoredRow()
{
    // An unknown number gives an empty optional and no exception, which is what callers test
    // before they use the tyre.
    QVERIFY(!registers::findTyre(m_tdb.db(), QStringLiteral("0000042")));
    testing::addTyre(m_tdb.db(), {.company = QStringLiteral("002"),
                                  .number = QStringLiteral("0000042"),
                                  .condition = QStringLiteral("1"),
                                  .vehicle = QStringLiteral("1001"),
                                  .position = QStringLiteral("DE"),
                                  .service = QStringLiteral("A"),
                                  .totalKm = Fixed::parse(QStringLiteral("10.5")),
                                  .retreads = 3,
                                  .subCondition = QStringLiteral("9"),
                                  .dot = QStringLiteral("X1")});
    const auto t = registers::findTyre(m_tdb.db(), QStringLiteral("0000042"));
    QVERIFY(t);
    QCOMPARE(t->company, QStringLiteral("002"));
    QCOMPARE(t->condition, QStringLiteral("1"));
    QCOMPARE(t->vehicle, QStringLiteral("1001"));
    // Compared without surrounding blanks, so padding from a column of fixed width does not
    // matter. The supplier below is treated the same way.
    QCOMPARE(t->position.trimmed(), QStringLiteral("DE"));
    QCOMPARE(t->service, QStringLiteral("A"));
    QCOMPARE(t->totalKm, Fixed::parse(QStringLiteral("10.5")));
    QCOMPARE(t->retreads, 3);
    QCOMPARE(t->data.subCondition, QStringLiteral("9"));
    QCOMPARE(t->data.dot, QStringLiteral("X1"));
    // F-0001 is not set above; it comes from the fixture's default, so the supplier is read from
    // the row as well.
    QCOMPARE(t->data.supplier.trimmed(), QStringLiteral("F-0001"));
}

void TestPneu::nextFireNumber_data()
{
    // Split at the colon by the test: "002:0000500" is number 0000500 of company 002.
    QTest::addColumn<QStringList>("stored"); // "company:number"
    QTest::addColumn<QString>("next");       // empty: none can be established

    QTest::newRow("empty register") << QStringList() << QString();
    // The greatest number stands in the middle of the list, so neither the first nor the last one
    // stored can pass for it.
    QTest::newRow("greatest plus one")
        << QStringList{"001:0000007", "001:0001234", "001:0000999"} << "0001235";
    // Company 002 holds the greatest number, so the next one is 0000501 although 001 has got no
    // further than 0000010. A fire number is unique across the companies.
    QTest::newRow("over all companies") << QStringList{"001:0000010", "002:0000500"} << "0000501";
    // The carry must keep the seven places: 0009999 plus one is 0010000, with two leading zeros.
    QTest::newRow("carry") << QStringList{"001:0009999"} << "0010000";
    // The numbers are compared as text, where the A of 00012A4 sorts after the 3 of 0001234. The
    // greatest cannot be counted on, and the search does not fall back on the smaller, purely
    // numeric one.
    QTest::newRow("greatest has a letter") << QStringList{"001:0001234", "001:00012A4"} << QString();
    QTest::newRow("greatest is all letters") << QStringList{"001:0000001", "001:ABC"} << QString();
    // 9999999 plus one would need eight digits, more than a number has, so there is no proposal.
    QTest::newRow("no room for another") << QStringList{"001:9999999"} << QString();
}

void TestPneu::nextFireNumber()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    for (const QString& s : stored)
        testing::addTyre(m_tdb.db(), {.company = s.section(':', 0, 0), .number = s.section(':', 1)});
    // The missing proposal becomes empty text, which lets one column of the data rows describe
    // both outcomes.
    QCOMPARE(registers::nextFireNumber(m_tdb.db()).value_or(QString()), next);
}

void TestPneu::firstLifeKm()
{
    // A tyre without a return from the retreader has no first life on record, and the answer is
    // zero.
    QCOMPARE(registers::firstLifeKm(m_tdb.db(), QStringLiteral("0000042")), Fixed());
    // Just what matters for the choice is passed in: company, date, tyre, kilometres and whether
    // the work was refused. Document and destination are the same for each return.
    auto addReturn = [&](const char* company, QDate date, const char* tyre, const char* km,
                         const char* refused) {
        testing::addRetreadReturn(m_tdb.db(), {.company = QLatin1String(company),
                                               .date = date,
                                               .document = QStringLiteral("D1"),
                                               .tyre = QLatin1String(tyre),
                                               .lifeKm = testing::fixed(km),
                                               .refused = QLatin1String(refused),
                                               .destination = QStringLiteral("0")});
    };
    // The later return is stored first; the first return was a refusal under another company.
    addReturn("001", QDate(2026, 5, 1), "0000042", "30000.2", "N");
    // This is the one to be found. Its date, 2025-11-03, lies before 2026-05-01, and neither its
    // being stored second nor the S for refused nor the other company may rule it out.
    addReturn("002", QDate(2025, 11, 3), "0000042", "41234.5", "S");
    // Older than both, but of another tyre; if the search ignored the number, the result would be
    // 99.0.
    addReturn("001", QDate(2020, 1, 1), "0000043", "99.0", "N");
    QCOMPARE(registers::firstLifeKm(m_tdb.db(), QStringLiteral("0000042")),
             Fixed::parse(QStringLiteral("41234.5")));
}

void TestPneu::kilometresReachOnlyMountedTyres()
{
    const char* conditions = "01234";
    // The index serves both as the last digit of the number and as the state, so 0000001 is the
    // mounted tyre and the other four must stay as they are.
    for (int i = 0; i < 5; ++i)
        testing::addTyre(m_tdb.db(), {.number = QStringLiteral("000000%1").arg(i),
                                      .condition = QString(QLatin1Char(conditions[i])),
                                      .totalKm = Fixed::parse(QStringLiteral("100.1")),
                                      .lifeKm = Fixed::parse(QStringLiteral("50.2")),
                                      .swapKm = Fixed::parse(QStringLiteral("0.3"))});
    // Builds the update as a posting of kilometres would, from the assignments and the mounted
    // condition, and returns how many rows it reached. The sign adds with 1 and takes off with -1;
    // the bound figure itself stays positive.
    auto post = [&](const char* km, int sign) {
        db::Query q(m_tdb.db(), QStringLiteral("UPDATE PNEPNEU SET %1 WHERE %2")
                                    .arg(registers::kilometreAssignments(m_tdb.db().dialect(),
                                                                         QStringLiteral(":km"), sign),
                                         registers::mountedOnly));
        q.bind(QStringLiteral("km"), Fixed::parse(QLatin1String(km))).exec();
        return q.rowsAffected();
    };
    // One row of five: the mounted tyre.
    QCOMPARE(post("0.1234", 1), 1);
    QCOMPARE(post("12.0001", 1), 1);
    for (int i = 0; i < 5; ++i) {
        const auto row = tyreRow(m_tdb.db(), QStringLiteral("000000%1").arg(i));
        const bool mounted = i == 1;
        // Traced for the mounted tyre: 100.1 + 0.1234 + 12.0001 = 112.2235. The same 12.1235 takes
        // P_RO from 50.2 to 62.3235 and P_KT from 0.3 to 12.4235, so a single posting has to move
        // the three columns together.
        QCOMPARE(row.value("P_KM"), mounted ? QStringLiteral("112.2235") : QStringLiteral("100.1000"));
        QCOMPARE(row.value("P_RO"), mounted ? QStringLiteral("62.3235") : QStringLiteral("50.2000"));
        QCOMPARE(row.value("P_KT"), mounted ? QStringLiteral("12.4235") : QStringLiteral("0.3000"));
    }
    // The undo takes the same figures off again, exactly.
    post("12.0001", -1);
    post("0.1234", -1);
    // The four decimals must come back to the starting figures without a remainder; binary
    // fractions could leave a tiny difference here.
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000001"));
    QCOMPARE(row.value("P_KM"), QStringLiteral("100.1000"));
    QCOMPARE(row.value("P_RO"), QStringLiteral("50.2000"));
    QCOMPARE(row.value("P_KT"), QStringLiteral("0.3000"));
}

void TestPneu::countersMoveByOne()
{
    testing::addTyre(m_tdb.db(),
                     {.number = QStringLiteral("0000009"), .retreads = 2, .repairs = 0, .swaps = 5});
    // Three steps in a single statement, in both directions: P_NR goes from 2 to 3, P_NC from 0 to
    // 1 and P_NT from 5 back to 4. The start at 0 shows that the first step up works as well.
    m_tdb.db().exec(QStringLiteral("UPDATE PNEPNEU SET %1, %2, %3 WHERE P_NF = '0000009'")
                        .arg(registers::counterStep(QStringLiteral("P_NR"), 1),
                             registers::counterStep(QStringLiteral("P_NC"), 1),
                             registers::counterStep(QStringLiteral("P_NT"), -1)));
    const auto row = tyreRow(m_tdb.db(), QStringLiteral("0000009"));
    QCOMPARE(row.value("P_NR"), QStringLiteral("3"));
    QCOMPARE(row.value("P_NC"), QStringLiteral("1"));
    QCOMPARE(row.value("P_NT"), QStringLiteral("4"));
}

void TestPneu::codeSets_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("letter");
    // The mark is the service in brackets, or a single blank when none is to be shown.
    QTest::addColumn<QString>("mark");

    QTest::newRow("stock") << "0"
                           << "0"
                           << "E"
                           << " ";
    // The service R stands in the row, but the tyre is mounted and not at the retreader, so no
    // mark is shown.
    QTest::newRow("mounted") << "1"
                             << "R"
                             << "C"
                             << " ";
    // State 2 is the one that shows a mark. The five services R, C, A, G and S each get their own
    // letter in brackets, while the state letter stays R.
    QTest::newRow("retread") << "2"
                             << "R"
                             << "R"
                             << "(R)";
    QTest::newRow("repair") << "2"
                            << "C"
                            << "R"
                            << "(C)";
    QTest::newRow("both") << "2"
                          << "A"
                          << "R"
                          << "(A)";
    QTest::newRow("warranty") << "2"
                              << "G"
                              << "R"
                              << "(G)";
    QTest::newRow("no warranty") << "2"
                                 << "S"
                                 << "R"
                                 << "(S)";
    // P_SC can still hold the purchase type that the insert puts there. A 1 is none of the
    // services, so even in state 2 the mark stays blank.
    QTest::newRow("purchase type at the retreader") << "2"
                                                    << "1"
                                                    << "R"
                                                    << " ";
    QTest::newRow("scrap") << "3"
                           << ""
                           << "S"
                           << " ";
    QTest::newRow("sold") << "4"
                          << ""
                          << "V"
                          << " ";
    // The known states run from 0 to 4. For a 7, as for an empty state, no letter is given, and
    // the service R beside it does not bring up a mark.
    QTest::newRow("unknown condition") << "7"
                                       << "R"
                                       << " "
                                       << " ";
    QTest::newRow("blank condition") << ""
                                     << "R"
                                     << " "
                                     << " ";
}

void TestPneu::codeSets()
{
    QFETCH(QString, condition);
    QFETCH(QString, service);
    QFETCH(QString, letter);
    QFETCH(QString, mark);
    // The listings print the letter of a known condition and nothing for any other.
    QCOMPARE(data::conditionLetter(condition), letter.trimmed());
    // The mark is compared with its blank: serviceMark() returns one space and not empty text,
    // whereas the state letter above is expected empty for an unknown state.
    QCOMPARE(registers::serviceMark(condition, service), mark);
}

// No form or widget is used here, so a main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestPneu)
#include "tst_pneu.moc"
