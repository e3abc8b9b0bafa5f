/*
 * Exercises Requisicao directly on the database, without windows: finding and writing requisitions
 * by company, date and number, and the lookups of vehicle, requester and tyre type. Before each
 * case init() rebuilds the three rows of `before`, which share the number 7, so a key compared
 * only in part would reach a wrong row. The write tests compare the whole table as text with the
 * expected rows and then check that no transaction is left open, after a refusal or an error too.
 */
#include "movements/common/Refusal.h"
#include "movements/req/Requisicao.h"
#include "tests/movements_req/ReqWorld.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using movements::Requisicao;
using movements::Requisition;
using movements::RequisitionKey;
using reqtest::day;

namespace {

const QString co1 = QStringLiteral("001");
const QString co2 = QStringLiteral("002");

// The rows every case starts from: number 7 on the same day under both
// companies, and number 7 of 001 on the next day.
const QStringList before = {
    "001|2024-03-10|7|0000001|N|[1001    ]|000123",
    "001|2024-03-11|7|0000002|R|[        ]|",
    "002|2024-03-10|7|0000003|1|[2001    ]|000900",
};

// The values written by the update, refusal and failure tests. They differ from the row of 001 on
// `day` in tyre, type, vehicle and requester, so an unwanted overwrite shows up in the comparison
// with `before`.
Requisition sample(const RequisitionKey& key)
{
    return {key, QStringLiteral("0000002"), QStringLiteral("2"), QStringLiteral("1002"),
            QStringLiteral("000555")};
}

} // namespace

class TestRequisicao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void findsByCompanyDateAndNumber_data();
    void findsByCompanyDateAndNumber();
    void insertWritesTheRow_data();
    void insertWritesTheRow();
    void insertRefusesAStoredKey();
    void updateAndRemoveTouchOnlyTheirKey_data();
    void updateAndRemoveTouchOnlyTheirKey();
    void goneRowIsRefused_data();
    void goneRowIsRefused();
    void failureBeforeCommitLeavesNothing_data();
    void failureBeforeCommitLeavesNothing();
    void vehicleAsTyped_data();
    void vehicleAsTyped();
    void requesterOfTheChosenCompany_data();
    void requesterOfTheChosenCompany();
    void typeFromTheKilometres_data();
    void typeFromTheKilometres();

private:
    db::Database& db() { return m_tdb.db(); }
    testing::TestDatabase m_tdb;
};

void TestRequisicao::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestRequisicao::init()
{
    // Emptied first, because the rows of the previous case would otherwise meet the same keys
    // again.
    m_tdb.clear();
    reqtest::world(db());
    reqtest::requisition(db(), co1, day, 7, "0000001", "N", "1001", "000123");
    reqtest::requisition(db(), co1, day.addDays(1), 7, "0000002", "R", "", "");
    reqtest::requisition(db(), co2, day, 7, "0000003", "1", "2001", "000900");
    // Proves the starting point before each case, since the write tests take `before` as what the
    // table held. The vehicle appears in brackets to make its padding to eight characters visible,
    // as in [1001    ].
    QCOMPARE(reqtest::stored(db()), before);
}

void TestRequisicao::findsByCompanyDateAndNumber_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("found"); // tyre|type|vehicle|requester, empty for none
    QTest::newRow("001") << co1 << day << 7 << "0000001|N|1001|000123";
    // A requisition without vehicle and requester is still found; both come back empty, which
    // leaves the two bars at the end.
    QTest::newRow("same number, next day") << co1 << day.addDays(1) << 7 << "0000002|R||";
    QTest::newRow("same key, other company") << co2 << day << 7 << "0000003|1|2001|000900";
    QTest::newRow("other number") << co1 << day << 8 << "";
    // 001 does have a number 7 on that next day, so a search that ignored the company would
    // wrongly find a row.
    QTest::newRow("no row that day") << co2 << day.addDays(1) << 7 << "";
}

void TestRequisicao::findsByCompanyDateAndNumber()
{
    QFETCH(QString, company);
    QFETCH(QDate, date);
    QFETCH(int, number);
    QFETCH(QString, found);
    const auto r = Requisicao(db()).find({company, date, number});
    // An empty expected text means no row. This check comes first, so the values below are read
    // only when a row was found.
    QCOMPARE(r.has_value(), !found.isEmpty());
    if (r) {
        // The vehicle is expected without the blanks it is stored with: "1001", not "1001    ".
        QCOMPARE(QStringList({r->tyre, r->type, r->vehicle, r->requester}).join(QLatin1Char('|')), found);
        QCOMPARE(r->key.company, company);
        QCOMPARE(r->key.number, number);
    }
}

void TestRequisicao::insertWritesTheRow_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("requester");
    QTest::addColumn<QString>("row");
    QTest::newRow("every field") << co1 << day << 8 << "0000002"
                                 << "1002"
                                 << "000555"
                                 << "001|2024-03-10|8|0000002|2|[1002    ]|000555";
    // Tyre, vehicle and requester may be empty. The empty vehicle is still stored as eight blanks,
    // and a six-digit number keeps all its digits.
    QTest::newRow("only the key") << co1 << day << 999999 << ""
                                  << ""
                                  << ""
                                  << "001|2024-03-10|999999||2|[        ]|";
    // A code of eight characters fills the column, so nothing is added to it or cut off.
    QTest::newRow("eight-character vehicle") << co1 << day << 1 << ""
                                             << "ABC12345"
                                             << ""
                                             << "001|2024-03-10|1||2|[ABC12345]|";
    // 001 already has number 7 on this same date; the row is accepted because the company is part
    // of the key.
    QTest::newRow("number of 001 used again by 002 on another day")
        << co2 << day.addDays(1) << 7 << "0000003"
        << "2001"
        << "000900"
        << "002|2024-03-11|7|0000003|2|[2001    ]|000900";
}

void TestRequisicao::insertWritesTheRow()
{
    QFETCH(QString, company);
    QFETCH(QDate, date);
    QFETCH(int, number);
    QFETCH(QString, tyre);
    QFETCH(QString, vehicle);
    QFETCH(QString, requester);
    QFETCH(QString, row);
    // The type is fixed at 2, which is why each expected row has 2 in its fifth field.
    Requisicao(db()).insert({{company, date, number}, tyre, QStringLiteral("2"), vehicle, requester});
    QStringList expected = before;
    expected << row;
    // Puts the new row where the table listing has it. Sorting as text works for the numbers used
    // here, as 1 comes before 7 and 8 and 999999 after it, but a number such as 10 would sort
    // before 7.
    expected.sort();
    QCOMPARE(reqtest::stored(db()), expected);
    // The listing above uses the same connection and would show uncommitted rows too, so this
    // check is what tells that the write was finished.
    QVERIFY(!db().inTransaction());
}

void TestRequisicao::insertRefusesAStoredKey()
{
    try {
        Requisicao(db()).insert(sample({co1, day, 7}));
        // Reached when insert() returns normally; QFAIL records the failure and leaves the test.
        QFAIL("stored twice");
    } catch (const movements::Refusal& r) {
        // The text is compared exactly, including the two blanks after the exclamation mark.
        QCOMPARE(r.message(),
                 QStringLiteral("Atenção !  Requisição já cadastrada nesta Data com este Número"));
    }
    // The refused sample has other values than the stored row, so equality also rules out that the
    // old row was overwritten.
    QCOMPARE(reqtest::stored(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestRequisicao::updateAndRemoveTouchOnlyTheirKey_data()
{
    QTest::addColumn<bool>("removing");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("after");
    // Number 7 of 001 exists on two days. An update that left out the date would also change
    // before[1], and one that left out the company would change before[2].
    QTest::newRow("update of 001") << false << co1 << day
                                   << QStringList{"001|2024-03-10|7|0000002|2|[1002    ]|000555", before[1],
                                                  before[2]};
    QTest::newRow("update of the next day")
        << false << co1 << day.addDays(1)
        << QStringList{before[0], "001|2024-03-11|7|0000002|2|[1002    ]|000555", before[2]};
    QTest::newRow("update of 002") << false << co2 << day
                                   << QStringList{before[0], before[1],
                                                  "002|2024-03-10|7|0000002|2|[1002    ]|000555"};
    // The rows that stay are listed in full, so removing one too many fails as surely as removing
    // none.
    QTest::newRow("removal of 001") << true << co1 << day << QStringList{before[1], before[2]};
    QTest::newRow("removal of 002") << true << co2 << day << QStringList{before[0], before[1]};
}

void TestRequisicao::updateAndRemoveTouchOnlyTheirKey()
{
    QFETCH(bool, removing);
    QFETCH(QString, company);
    QFETCH(QDate, date);
    QFETCH(QStringList, after);
    Requisicao requisitions(db());
    if (removing)
        requisitions.remove({company, date, 7});
    else
        requisitions.update(sample({company, date, 7}));
    QCOMPARE(reqtest::stored(db()), after);
    QVERIFY(!db().inTransaction());
}

void TestRequisicao::goneRowIsRefused_data()
{
    QTest::addColumn<bool>("removing");
    QTest::newRow("update") << false;
    QTest::newRow("removal") << true;
}

// The vanished row is imitated by a key that is not stored: init() writes number 7 only, and
// number 8 is asked for. Both writes must refuse instead of quietly changing no row.
void TestRequisicao::goneRowIsRefused()
{
    QFETCH(bool, removing);
    // Deleted meanwhile, e.g. by the total deletion of its tyre at another workstation.
    const RequisitionKey key{co1, day, 8};
    Requisicao requisitions(db());
    try {
        if (removing)
            requisitions.remove(key);
        else
            requisitions.update(sample(key));
        QFAIL("written");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(),
                 QStringLiteral("Atenção !  Requisição excluída por outra operação. Nada foi gravado"));
    }
    // Nothing may be written either: an update that inserted the missing row would add number 8
    // here.
    QCOMPARE(reqtest::stored(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestRequisicao::failureBeforeCommitLeavesNothing_data()
{
    QTest::addColumn<int>("write"); // 0 insert, 1 update, 2 removal
    QTest::newRow("insert") << 0;
    QTest::newRow("update") << 1;
    QTest::newRow("removal") << 2;
}

void TestRequisicao::failureBeforeCommitLeavesNothing()
{
    QFETCH(int, write);
    Requisicao requisitions(db());
    // The hook throws in the middle of the write, like a lost connection. If it were not called,
    // the write would go through and the QFAIL below would report it.
    requisitions.setWriteHook([](int) { throw db::Error(QStringLiteral("conexão perdida")); });
    try {
        // Insert takes the free number 8, update and removal the stored 7, so none of them meets
        // the refusals tested above before the hook can throw.
        if (write == 0)
            requisitions.insert(sample({co1, day, 8}));
        else if (write == 1)
            requisitions.update(sample({co1, day, 7}));
        else
            requisitions.remove({co1, day, 7});
        QFAIL("committed");
    } catch (const db::Error& e) {
        // The database error must reach the caller with its own text, not turned into another
        // message.
        QCOMPARE(e.message(), QStringLiteral("conexão perdida"));
    }
    // The row written before the error has to be undone, not just left uncommitted, since this
    // connection would still see it.
    QCOMPARE(reqtest::stored(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestRequisicao::vehicleAsTyped_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("found"); // company|condition|plate|chassis model
    QTest::newRow("active of 001") << "1002"
                                   << "001|A|PLA-1002|002";
    // The lookup takes a code and no company, so a vehicle of 002 is found as well; the caller
    // learns the owner from the company returned.
    QTest::newRow("of 002") << "2001"
                            << "002|A|PLA-2001|001";
    // A sold vehicle is returned with condition V instead of being hidden, which leaves the
    // decision to the caller.
    QTest::newRow("sold") << "1003"
                          << "001|V|PLA-1003|001";
    QTest::newRow("trailing blanks do not count") << "1001    "
                                                  << "001|A|PLA-1001|001";
    // Unlike tyre numbers, the vehicle code is matched as typed: 01001 does not find 1001.
    QTest::newRow("not filled with zeros") << "01001"
                                           << "";
    QTest::newRow("not registered") << "9999"
                                    << "";
}

void TestRequisicao::vehicleAsTyped()
{
    QFETCH(QString, code);
    QFETCH(QString, found);
    const auto v = Requisicao(db()).vehicle(code);
    QCOMPARE(v ? QStringList({v->company, v->condition, v->plate, v->chassisModel}).join(QLatin1Char('|'))
               : QString(),
             found);
}

void TestRequisicao::requesterOfTheChosenCompany_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("found"); // company|name|maintenance
    QTest::newRow("of the chosen company") << "000123" << co1 << "001|JOAO|S";
    QTest::newRow("another job group") << "000124" << co1 << "001|MOTORISTA|N";
    // 000555 is registered in both companies under different names. The company passed decides:
    // 001 gives ANA, 002 gives BETE.
    QTest::newRow("in both, 001 chosen") << "000555" << co1 << "001|ANA|S";
    QTest::newRow("in both, 002 chosen") << "000555" << co2 << "002|BETE|S";
    // When the chosen company lacks the code, the other company's employee is returned, so callers
    // have to look at the company in the result.
    QTest::newRow("only in the other company") << "000900" << co1 << "002|PEDRO|S";
    // Gives no result at all, the same as a code that is not registered.
    QTest::newRow("job missing") << "000777" << co1 << "";
    QTest::newRow("not registered") << "000001" << co1 << "";
}

void TestRequisicao::requesterOfTheChosenCompany()
{
    QFETCH(QString, code);
    QFETCH(QString, company);
    QFETCH(QString, found);
    const auto r = Requisicao(db()).requester(code, company);
    QCOMPARE(r ? QStringList({r->company, r->name, r->maintenance() ? "S" : "N"}).join(QLatin1Char('|'))
               : QString(),
             found);
}

// The type depends on whole kilometres with the decimals cut off. 1000.9 and 1000.2 both count as
// 1000 and give N, while 1001.0 and 1000.9 count as 1001 and 1000 and give R, though they are only
// 0.1 apart. Rounding would turn the first pair into 1001 and 1000 and wrongly give R.
void TestRequisicao::typeFromTheKilometres_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("life");
    QTest::addColumn<QString>("type");
    QTest::newRow("never run") << "0"
                               << "0"
                               << "N";
    QTest::newRow("first life, decimals differ") << "1000.9"
                                                 << "1000.2"
                                                 << "N";
    QTest::newRow("retreaded") << "1500"
                               << "500"
                               << "R";
    QTest::newRow("one kilometre apart") << "1001.0"
                                         << "1000.9"
                                         << "R";
}

void TestRequisicao::typeFromTheKilometres()
{
    QFETCH(QString, total);
    QFETCH(QString, life);
    QFETCH(QString, type);
    // Called on the class itself, with no database; the texts are parsed to fixed-point values, so
    // the decimals are exact.
    QCOMPARE(Requisicao::typeOf(db::Fixed::parse(total), db::Fixed::parse(life)), type);
}

// No widgets are used, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestRequisicao)
#include "tst_requisicao.moc"
