/*
 * Checks the bulk reading of tyre lives, repairs and swaps in two ways: against the functions that
 * load one tyre at a time, over a generated fleet, and against written-out results for a few tyres
 * made by hand. The database is filled once and never cleared between tests, so rows added by a
 * test stay for the later ones unless it deletes them. Life tables are turned into text before
 * comparing, which makes a difference readable. The last test breaks a read half-way and expects
 * an error instead of a partial result.
 */
#include "app/Pneus.h"
#include "app/Vidas.h"
#include "data/Generator.h"
#include "data/LifeLoader.h"
#include "platform/Clock.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ReadFault.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using data::LifeLoader;
using data::LifeScope;
using data::LifeSlot;
using data::LifeTable;
using data::TyreLife;
using db::Fixed;

// The lives of many tyres read in one pass must be, tyre by tyre, what the
// per-tyre tables give; and a few hand-made tyres pin the rules down.
class TestLifeLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void agreesWithPerTyreTables_data();
    void agreesWithPerTyreTables();
    void edgeCases_data();
    void edgeCases();
    void rangeKeepsToItsTyres();
    void tyresOfOneTrimmedNumberTakeItsRows();
    void swapsOfManyTyresAsOfOne();
    void swapOrderAndUnknownReason();
    void failedReadIsNoShorterHistory();

private:
    db::Database& db() { return m_tdb.db(); }
    // The defaults describe a plain return: not refused, no warranty, first company. Callers name
    // only what departs from that.
    void retread(const QString& pne, const QDate& day, const QString& doc, int ro, const QString& gar = "N",
                 const QString& recusa = "N", const QString& rec = "R-0001", const QString& emp = "001");
    void repair(const QString& pne, const QDate& day, const QString& doc, int ro);
    void addEdgeTyres();
    testing::TestDatabase m_tdb;
};

void TestLifeLoader::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    platform::setToday(QDate(2024, 6, 20));
    // The generated fleet comes first and the hand-made tyres are added to it, so both kinds go
    // through the comparison with the per-tyre functions.
    data::createFleet(db(), {12, 6, 4, 2, QDate(2024, 6, 19)});
    addEdgeTyres();
}

void TestLifeLoader::cleanupTestCase()
{
    platform::setToday(QDate());
}

void TestLifeLoader::retread(const QString& pne, const QDate& day, const QString& doc, int ro,
                             const QString& gar, const QString& recusa, const QString& rec,
                             const QString& emp)
{
    db::Query q(
        db(), QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, MR_RO, "
                             "MR_VAL, MR_TIP, MR_GAR) VALUES (:emp, :pne, :recu, :dat, :doc, :rec, :ro, "
                             "120.25, '05', :gar)"));
    q.bind(QStringLiteral("emp"), emp)
        .bind(QStringLiteral("pne"), pne)
        .bind(QStringLiteral("recu"), recusa)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), doc)
        .bind(QStringLiteral("rec"), rec)
        .bind(QStringLiteral("ro"), Fixed::fromInt(ro))
        .bind(QStringLiteral("gar"), gar)
        .exec();
}

// No type is stored, which is why the type field is empty in the expected repairs. Company 001 is
// fixed as well.
void TestLifeLoader::repair(const QString& pne, const QDate& day, const QString& doc, int ro)
{
    db::Query q(db(),
                QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_PNE, MC_DAT, MC_DOC, MC_REC, MC_RO, MC_VAL) "
                               "VALUES ('001', :pne, :dat, :doc, 'R-0002', :ro, 45)"));
    q.bind(QStringLiteral("pne"), pne)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), doc)
        .bind(QStringLiteral("ro"), Fixed::fromInt(ro))
        .exec();
}

// Fire numbers 99000nn, above the generated ones.
void TestLifeLoader::addEdgeTyres()
{
    // Fields not named here keep the defaults of the fixture, including its company.
    auto tyre = [&](const char* number, const char* condition, int lifeKm) {
        testing::addTyre(db(), {.number = QLatin1String(number),
                                .condition = QLatin1String(condition),
                                .lifeKm = Fixed::fromInt(lifeKm)});
    };
    tyre("9900001", "1", 1234); // no returns at all
    tyre("9900002", "3", 500);  // two returns on one date, scrapped
    // B2 is written before A1 although A1 must be read first: on equal dates the document decides.
    // A1 then closes the first life with 30000, B2 closes the second with 100, and the tyre's own
    // 500 closes the third.
    retread("9900002", QDate(2023, 3, 10), "B2", 100);
    retread("9900002", QDate(2023, 3, 10), "A1", 30000);
    tyre("9900003", "0", 0); // its retreader is not registered; just back, no km yet
    retread("9900003", QDate(2023, 5, 2), "D1", 41000, "N", "N", "Z-9999");
    tyre("9900004", "1", 800); // open life after a retread, a refused one and one of another company
    // Only E1 counts for company 001. E2 is refused and E3 belongs to company 002, so the life
    // begun by E1 stays open with the tyre's 800 km.
    retread("9900004", QDate(2022, 1, 5), "E1", 52000);
    retread("9900004", QDate(2022, 6, 5), "E2", 0, "N", "S");
    retread("9900004", QDate(2022, 7, 5), "E3", 9000, "N", "N", "R-0001", "002");
    // Again the later document goes in first. Repairs form a chain of their own: 6000, 7000 and
    // then 800, with the retread's 52000 playing no part.
    repair("9900004", QDate(2022, 3, 1), "C1", 7000);
    repair("9900004", QDate(2022, 3, 1), "C0", 6000);
    tyre("9900005", "4", 70); // every warranty, and more lives than the table holds
    // The letters repeat in threes: W0, W3 and W6 are G, W1, W4 and W7 are S, W2, W5 and W8 are N.
    const char* warranties[] = {"G", "S", "N", "G", "S", "N", "G", "S", "N"};
    // Every return has its own distance, 10000 + i, so the expected text shows which return closed
    // which life.
    for (int i = 0; i < 9; ++i)
        retread("9900005", QDate(2020, 1, 1).addMonths(i * 3), QStringLiteral("W%1").arg(i), 10000 + i,
                QLatin1String(warranties[i]));
    // Older swaps all carry MT_INT 0 and go by date; a swap whose reason is not
    // registered is still read.
    testing::addSwap(db(), {.date = QDate(2022, 2, 1),
                            .document = 7,
                            .movement = "R",
                            .vehicle = "1001",
                            .tyre = "9900004",
                            .position = "DE",
                            .reason = "999"});
    // Written after the February swap but dated before it; with equal counters the reading has to
    // put it first.
    testing::addSwap(db(), {.date = QDate(2022, 1, 10),
                            .document = 8,
                            .movement = "C",
                            .vehicle = "1001",
                            .tyre = "9900004",
                            .position = "DE",
                            .reason = "002"});
    // The oldest date but the highest counter, so it must come last: the counter outranks the
    // date.
    testing::addSwap(db(), {.date = QDate(2021, 1, 10),
                            .document = 9,
                            .movement = "C",
                            .vehicle = "1002",
                            .tyre = "9900004",
                            .position = "TE",
                            .reason = "001",
                            .counter = 5});
    // A tyre of the other company, with a retread it got while it was in the first.
    testing::addTyre(db(), {.company = QStringLiteral("002"),
                            .number = QStringLiteral("9900006"),
                            .condition = QStringLiteral("1"),
                            .lifeKm = Fixed::fromInt(3)});
    // F1 carries company 001 while the tyre is in 002; F2 and F3 carry 002, one with each of the
    // warranties G and S.
    retread("9900006", QDate(2021, 1, 1), "F1", 20000, "G", "N", "R-0002", "001");
    retread("9900006", QDate(2022, 1, 1), "F2", 21000, "G", "N", "R-0002", "002");
    retread("9900006", QDate(2023, 1, 1), "F3", 22000, "S", "N", "R-0002", "002");
    // Seven repairs, two more than the five slots after the first life can take, with distances
    // 500 to 506.
    for (int i = 0; i < 7; ++i)
        repair("9900005", QDate(2020, 2, 1).addMonths(i * 3), QStringLiteral("K%1").arg(i), 500 + i);
}

namespace {

// 120.2500 as 120.25, 0.0000 as 0.
QString number(Fixed value)
{
    // Relies on the text having a decimal point, where the chopping of zeros stops: 30000.0000
    // becomes "30000." and then 30000. A text without the point would lose zeros that count.
    QString text = value.toString();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Writes a slot as date, document, retreader, value, type, km and finished flag. Slots count from
// 1, so entry 0 is skipped.
QString describe(const LifeTable& t)
{
    QStringList lines;
    for (size_t k = 1; k < t.size(); ++k)
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(t[k].date, t[k].document, t[k].retreader, number(t[k].value), t[k].type,
                          number(t[k].km), t[k].finished);
    return lines.join(QStringLiteral(" ; "));
}

} // namespace

void TestLifeLoader::agreesWithPerTyreTables_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("mode");
    // Two companies by five modes give ten rows. X stands for a letter without a meaning of its
    // own, which both ways of reading must treat alike.
    for (const char* company : {"001", "002"}) {
        for (const char* mode : {"T", "G", "S", "N", "X"})
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(company), QLatin1String(mode))))
                << QString::fromLatin1(company) << QString::fromLatin1(mode);
    }
}

void TestLifeLoader::agreesWithPerTyreTables()
{
    QFETCH(QString, company);
    QFETCH(QString, mode);
    // The per-tyre functions are not given a company, so this global has to be set before they are
    // called.
    codigo_empresa = company;

    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_EM = :emp"));
    q.bind(QStringLiteral("emp"), company).exec();
    QVERIFY(q.next());
    // Counted independently of the loader, so that a tyre it leaves out is noticed; the loop below
    // sees only the tyres it returned.
    const int tyresOfCompany = q.integer(QStringLiteral("N"));
    q.close();

    const std::vector<TyreLife> tyres = LifeLoader(db()).load({company, {}, {}}, mode);
    QCOMPARE(int(tyres.size()), tyresOfCompany);
    int retreaded = 0;
    int repaired = 0;
    for (const TyreLife& t : tyres) {
        // Fills the table that currentLives() hands out, replacing the previous tyre's, so the
        // comparison must follow before the next call.
        Carrega_Vidas(db(), t.number, mode, t.condition, t.lifeKm);
        QCOMPARE(describe(t.lives), describe(currentLives()));
        // The text leaves out entry 0, so the tables are compared directly as well; the text comes
        // first because its failure message can be read.
        QVERIFY(t.lives == currentLives());
        Carrega_Consertos(db(), t.number, t.condition, t.lifeKm);
        QCOMPARE(describe(t.repairs), describe(currentRepairs()));
        QVERIFY(t.repairs == currentRepairs());
        // Slot 1 is the life before any return and has no date. A date in slot 2 therefore means
        // at least one return was found.
        retreaded += t.lives[2].date.isEmpty() ? 0 : 1;
        repaired += t.repairs[2].date.isEmpty() ? 0 : 1;
    }
    // The comparison means something only when lives were found.
    QVERIFY(retreaded > 0);
    QVERIFY(repaired > 0);
}

void TestLifeLoader::edgeCases_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("lives");
    QTest::addColumn<QString>("repairs");
    // An unused slot: no date, document, retreader or type, zero value and km, not finished.
    const QString empty = QStringLiteral("|||0||0|N");
    // Fills up to slot 6, the last one; emptyFrom(4) gives three empty slots.
    auto emptyFrom = [&](int slot) {
        QStringList rest;
        for (int k = slot; k <= 6; ++k)
            rest << empty;
        return rest.join(QStringLiteral(" ; "));
    };
    // Without returns the only life takes the tyre's own 1234 km and stays open, in both tables.
    QTest::newRow("no returns") << "9900001"
                                << "T"
                                << "|||0||1234|N ; " + emptyFrom(2) << "|||0||1234|N ; " + emptyFrom(2);
    QTest::newRow("two returns on one date, by document")
        << "9900002"
        << "T"
        << "|||0||30000|S ; 10/03/2023|A1|R-0001|120.25|05|100|S ; 10/03/2023|B2|R-0001|120.25|05|500|S ; " +
               emptyFrom(4)
        << "|||0||500|S ; " + emptyFrom(2);
    // The return closes the first life with 41000 km and opens one at 0. The retreader's code is
    // shown although no register knows it.
    QTest::newRow("retreader not registered, new life without km")
        << "9900003"
        << "T"
        << "|||0||41000|S ; 02/05/2023|D1|Z-9999|120.25|05|0|N ; " + emptyFrom(3)
        << "|||0||0|N ; " + emptyFrom(2);
    QTest::newRow("open life; refused and other company left out")
        << "9900004"
        << "T"
        << "|||0||52000|S ; 05/01/2022|E1|R-0001|120.25|05|800|N ; " + emptyFrom(3)
        << "|||0||6000|S ; 01/03/2022|C0|R-0002|45||7000|S ; 01/03/2022|C1|R-0002|45||800|N ; " +
               emptyFrom(4);
    // The mode picks the returns first and the lives are chained afterwards: W0 runs to 10003, the
    // distance of W3 and not of the skipped W1. The condition of this tyre finishes its last life,
    // with 70 km.
    QTest::newRow("under warranty")
        << "9900005"
        << "G"
        << "|||0||10000|S ; 01/01/2020|W0|R-0001|120.25|05|10003|S ; "
           "01/10/2020|W3|R-0001|120.25|05|10006|S ; 01/07/2021|W6|R-0001|120.25|05|70|S ; " +
               emptyFrom(5)
        << QString();
    // Z gives the returns marked N, so a letter other than T, G or S means the normal ones.
    QTest::newRow("normal ones, any other letter")
        << "9900005"
        << "Z"
        << "|||0||10002|S ; 01/07/2020|W2|R-0001|120.25|05|10005|S ; "
           "01/04/2021|W5|R-0001|120.25|05|10008|S ; 01/01/2022|W8|R-0001|120.25|05|70|S ; " +
               emptyFrom(5)
        << QString();
    // Five returns fit after the first life. The sixth, W5, only lends its 10005 to close the life
    // W4 began; the later returns and the tyre's 70 km do not appear. The repairs do the same with
    // K5 and its 505.
    QTest::newRow("more lives than slots: the sixth closes the fifth")
        << "9900005"
        << "T"
        << "|||0||10000|S ; 01/01/2020|W0|R-0001|120.25|05|10001|S ; 01/04/2020|W1|R-0001|120.25|05|10002|S "
           "; "
           "01/07/2020|W2|R-0001|120.25|05|10003|S ; 01/10/2020|W3|R-0001|120.25|05|10004|S ; "
           "01/01/2021|W4|R-0001|120.25|05|10005|S"
        << "|||0||500|S ; 01/02/2020|K0|R-0002|45||501|S ; 01/05/2020|K1|R-0002|45||502|S ; "
           "01/08/2020|K2|R-0002|45||503|S ; 01/11/2020|K3|R-0002|45||504|S ; 01/02/2021|K4|R-0002|45||505|S";
}

void TestLifeLoader::edgeCases()
{
    QFETCH(QString, number);
    QFETCH(QString, mode);
    QFETCH(QString, lives);
    QFETCH(QString, repairs);
    const std::vector<TyreLife> tyres =
        LifeLoader(db()).load({QStringLiteral("001"), QStringLiteral("9900001"), {}}, mode);
    // The empty upper end leaves the range open, so it takes 9900001 to 9900005; 9900006 lies
    // above them too but belongs to company 002.
    QCOMPARE(int(tyres.size()), 5);
    const auto t =
        std::find_if(tyres.begin(), tyres.end(), [&](const TyreLife& t) { return t.number == number; });
    QVERIFY(t != tyres.end());
    QCOMPARE(describe(t->lives), lives);
    // An empty text marks rows that say nothing about repairs, since these do not depend on the
    // mode being tried.
    if (!repairs.isEmpty())
        QCOMPARE(describe(t->repairs), repairs);
}

void TestLifeLoader::rangeKeepsToItsTyres()
{
    // Both ends belong to the range: 9900002 and 9900004 are expected along with the one between.
    const std::vector<TyreLife> tyres = LifeLoader(db()).load(
        {QStringLiteral("001"), QStringLiteral("9900002"), QStringLiteral("9900004")}, "T");
    QStringList numbers;
    for (const TyreLife& t : tyres)
        numbers << t.number;
    QCOMPARE(numbers, QStringList({"9900002", "9900003", "9900004"}));
    const LifeLoader::RowsByTyre rows = LifeLoader(db()).retreads(
        {QStringLiteral("001"), QStringLiteral("9900002"), QStringLiteral("9900004")});
    QStringList keys = rows.keys();
    // Sorted so the comparison does not rest on the order in which the container lists its keys.
    keys.sort();
    QCOMPARE(keys, QStringList({"9900002", "9900003", "9900004"}));
    // Three returns were written for this tyre; the refused one and the one of company 002 are
    // already gone at this level.
    QCOMPARE(int(rows.value(QStringLiteral("9900004")).size()), 1);
}

// Two register rows whose fire numbers differ only by a leading blank are one
// number to the returns: each tyre has their lives, closed with its own km.
void TestLifeLoader::tyresOfOneTrimmedNumberTakeItsRows()
{
    testing::addTyre(db(), {.number = QStringLiteral(" 880001"), .condition = QStringLiteral("1"),
                            .lifeKm = Fixed::fromInt(300)});
    testing::addTyre(db(), {.number = QStringLiteral("880001"), .condition = QStringLiteral("3"),
                            .lifeKm = Fixed::fromInt(400)});
    retread("880001", QDate(2023, 1, 10), "T1", 20000);
    repair("880001", QDate(2022, 5, 10), "T0", 9000);
    LifeScope scope{QStringLiteral("001"), {}, {}};
    // The numbers are listed as the register holds them, blank included, while the returns were
    // written with the trimmed number only.
    scope.numbers = {QStringLiteral(" 880001"), QStringLiteral("880001")};
    const std::vector<TyreLife> tyres = LifeLoader(db()).load(scope, QStringLiteral("T"));
    QCOMPARE(int(tyres.size()), 2);
    // The four empty slots 3 to 6, since one return fills slots 1 and 2.
    const QString rest = QStringLiteral(" ; |||0||0|N ; |||0||0|N ; |||0||0|N ; |||0||0|N");
    // The servers may sort the two numbers either way: each is told by its
    // condition, the scrapped one's current life finished.
    QStringList conditions;
    for (const TyreLife& t : tyres) {
        // The number comes back trimmed from both rows, so it cannot tell them apart.
        QCOMPARE(t.number, QStringLiteral("880001"));
        conditions << t.condition;
        const QString current = t.condition == QLatin1String("3") ? QStringLiteral("400|S") : QStringLiteral("300|N");
        QCOMPARE(describe(t.lives), "|||0||20000|S ; 10/01/2023|T1|R-0001|120.25|05|" + current + rest);
        QCOMPARE(describe(t.repairs), "|||0||9000|S ; 10/05/2022|T0|R-0002|45||" + current + rest);
    }
    conditions.sort();
    // Proves that both tyres were seen, and not one of them twice.
    QCOMPARE(conditions, QStringList({"1", "3"}));
}

void TestLifeLoader::swapsOfManyTyresAsOfOne()
{
    for (const char* company : {"001", "002"}) {
        LifeLoader loader(db());
        const LifeLoader::SwapsByTyre all = loader.swaps({QLatin1String(company), {}, {}});
        // Keeps the loop from passing with little or nothing to compare.
        QVERIFY(all.size() > 10);
        for (auto it = all.constBegin(); it != all.constEnd(); ++it)
            QVERIFY2(it.value() == loader.swapsOf(QLatin1String(company), it.key()), qPrintable(it.key()));
    }
}

void TestLifeLoader::swapOrderAndUnknownReason()
{
    const std::vector<data::TyreSwap> swaps = LifeLoader(db()).swapsOf(QStringLiteral("001"), "9900004");
    // Expected order: 10 January 2022, 1 February 2022, and then the swap of 2021, which has
    // counter 5 against 0.
    QCOMPARE(int(swaps.size()), 3);
    QCOMPARE(swaps[0].date, QDate(2022, 1, 10));
    QCOMPARE(swaps[0].reason, QStringLiteral("RODIZIO PREVENTIVO"));
    QVERIFY(swaps[0].reasonFound);
    QCOMPARE(swaps[1].date, QDate(2022, 2, 1));
    // An unknown reason keeps its code and gets an empty text with reasonFound false; an inner
    // join would have lost the swap.
    QCOMPARE(swaps[1].reasonCode, QStringLiteral("999"));
    QVERIFY(!swaps[1].reasonFound);
    QVERIFY(swaps[1].reason.isEmpty());
    QCOMPARE(swaps[2].counter, 5);
    QCOMPARE(swaps[2].vehicle, QStringLiteral("1002"));
    QCOMPARE(swaps[2].movement, QStringLiteral("C"));
}

// A read that fails part-way ends the load with the failure: the callers
// never get the swaps of part of the tyres as if they were all.
void TestLifeLoader::failedReadIsNoShorterHistory()
{
    const bool postgres = testing::server() == QLatin1String("postgres");
    // On the server, more rows than the connection's buffers hold: copies of
    // one tyre's swaps under fire numbers 1000001 on.
    QString tyre;
    {
        db::Query first(db(), QStringLiteral("SELECT MIN(MT_PNE) AS PNE FROM PNEMOVTR WHERE MT_EMP = '001'"));
        QVERIFY(first.exec().next());
        // The block ends this query before the copying starts on the same connection.
        tyre = first.trimmed(QStringLiteral("PNE"));
    }
    // Compared as text. The tyre copied has to sort below the copies, or the deletion by range
    // further down could take its own rows.
    QVERIFY(tyre < QLatin1String("1000000"));
    // The smaller number is enough where the rows are not sent ahead through a server connection.
    testing::copyRow(db(), QStringLiteral("PNEMOVTR"), QStringLiteral("MT_PNE"), tyre,
                     postgres ? 100000 : 300);
    QString told;
    {
        // Tied to the text of the swaps statement. The block ends the fault before the DELETE uses
        // the connection again.
        testing::ReadFault fault(db(), m_tdb.settings(), QStringLiteral("FROM PNEMOVTR LEFT JOIN PNETROCA"));
        try {
            LifeLoader(db()).swaps({QStringLiteral("001"), {}, {}});
        } catch (const db::Error& e) {
            // Left empty when nothing is thrown, which is how a read that ended early without an
            // error is recognised below.
            told = e.message();
        }
        // If the fault never struck, the rest of the test would prove nothing.
        QVERIFY(fault.happened());
    }
    // Done before the message is judged, because a failing QVERIFY2 returns at once and would
    // leave the copies behind. Compared as text, 9900001 and its neighbours lie outside the range.
    db().exec(QStringLiteral("DELETE FROM PNEMOVTR WHERE MT_PNE > '1000000' AND MT_PNE < '2000000'"));
    QVERIFY2(!told.isEmpty(), "the swaps ended without a word");
    // Only here is the wording fixed: the message has to report a lost connection. Elsewhere any
    // message will do.
    if (postgres)
        QVERIFY2(told.startsWith(QStringLiteral("Conexão com o banco de dados perdida")), qPrintable(told));
}

QTEST_GUILESS_MAIN(TestLifeLoader)
#include "tst_lifeloader.moc"
