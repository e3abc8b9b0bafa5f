/*
 * Checks how the stored retreads and repairs of one tyre become a run of numbered lives. A test
 * inserts rows through retread() or repair(), calls Carrega_Vidas or Carrega_Consertos, and reads
 * the result from the global vida_ or conserto_ arrays. Slot 1 is the life before the first event,
 * and event n opens slot n + 1. The MR_RO or MC_RO figure stored with an event closes the slot
 * before it, while the figure passed by the caller goes to the current life. The database and the
 * arrays are shared by the tests, so rows are cleared before each case.
 */
#include "app/Pneus.h"
#include "app/Vidas.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;

// Qt Test finds the private slots by name: initTestCase() runs once, init() before each test and
// again before each data row, and a slot ending in _data supplies the rows of its namesake. The
// two helpers are not slots, so they are not run as tests.
class TestVidas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void twoRetreads_data();
    void twoRetreads();
    void warrantyModes_data();
    void warrantyModes();
    void noRetreadIsOneLife();
    void moreThanFiveStaysInSixSlots();
    void otherCompanyNotCounted();
    void repairsCountRefusedToo();

private:
    // With both defaults at N the row counts in modes T and X; a case has to pass G for gar or S
    // for recusa to get anything else.
    void retread(const QString& emp, const QString& pne, const QDate& day, const QString& doc, const QString& ro,
                 const QString& gar = QStringLiteral("N"), const QString& recusa = QStringLiteral("N"));
    void repair(const QString& pne, const QDate& day, const QString& doc, const QString& ro);
    testing::TestDatabase m_tdb;
};

void TestVidas::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestVidas::init()
{
    m_tdb.clear();
    // The loaders are given no company, so it is set here. Rows stored under 001 count, and
    // otherCompanyNotCounted() relies on this value differing from its 002.
    codigo_empresa = QStringLiteral("001");
}

void TestVidas::retread(const QString& emp, const QString& pne, const QDate& day, const QString& doc,
                        const QString& ro, const QString& gar, const QString& recusa)
{
    // MR_REC, MR_VAL and MR_TIP are the same for every row. twoRetreads() reads them back as
    // R-0001, 350.5000 and 03, so a change here has to be made there too.
    db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_PNE, MR_RECU, MR_DAT, MR_DOC, MR_REC, "
                                           "MR_RO, MR_VAL, MR_TIP, MR_GAR) VALUES (:emp, :pne, :recu, :dat, :doc, "
                                           ":rec, :ro, :val, :tip, :gar)"));
    q.bind(QStringLiteral("emp"), emp)
        .bind(QStringLiteral("pne"), pne)
        .bind(QStringLiteral("recu"), recusa)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), doc)
        .bind(QStringLiteral("rec"), QStringLiteral("R-0001"))
        .bind(QStringLiteral("ro"), Fixed::parse(ro))
        .bind(QStringLiteral("val"), Fixed::parse(QStringLiteral("350.5")))
        .bind(QStringLiteral("tip"), QStringLiteral("03"))
        .bind(QStringLiteral("gar"), gar)
        .exec();
}

void TestVidas::repair(const QString& pne, const QDate& day, const QString& doc, const QString& ro)
{
    // Company 001 and the value 80 are fixed in the statement; the repair test expects that 80
    // back in conserto_valor.
    db::Query q(m_tdb.db(), QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_PNE, MC_DAT, MC_DOC, MC_REC, MC_RO, "
                                           "MC_VAL) VALUES ('001', :pne, :dat, :doc, 'C-0002', :ro, 80)"));
    q.bind(QStringLiteral("pne"), pne)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("doc"), doc)
        .bind(QStringLiteral("ro"), Fixed::parse(ro))
        .exec();
}

// The condition decides only whether the last life is finished: 1 leaves it open, 3 and 4 close
// it. Earlier lives are closed in all three rows.
void TestVidas::twoRetreads_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QString>("lastFinished");
    QTest::newRow("mounted") << "1" << "N";
    QTest::newRow("scrap") << "3" << "S";
    QTest::newRow("sold") << "4" << "S";
}

void TestVidas::twoRetreads()
{
    QFETCH(QString, condicao);
    QFETCH(QString, lastFinished);
    // Stored out of date order: the table follows the dates.
    retread(QStringLiteral("001"), QStringLiteral("0000123"), QDate(2024, 6, 1), QStringLiteral("DOC2"),
            QStringLiteral("41000"));
    retread(QStringLiteral("001"), QStringLiteral("0000123"), QDate(2023, 5, 2), QStringLiteral("DOC1"),
            QStringLiteral("60000.5"));
    // By date DOC1 comes first, so its 60000.5 closes slot 1. DOC2's 41000 closes slot 2, the life
    // DOC1 opened, and the 12000 passed here goes to slot 3.
    Carrega_Vidas(m_tdb.db(), QStringLiteral("0000123"), QStringLiteral("T"), condicao, Fixed::fromInt(12000));
    // No retread opened the first life, so it has neither date nor value.
    QCOMPARE(vida_data[1], QString());
    QCOMPARE(vida_valor[1], Fixed());
    QCOMPARE(vida_rodagem[1].toString(), QStringLiteral("60000.5000"));
    QCOMPARE(vida_encerrada[1], QStringLiteral("S"));
    QCOMPARE(vida_data[2], QStringLiteral("02/05/2023"));
    QCOMPARE(vida_documento[2], QStringLiteral("DOC1"));
    QCOMPARE(vida_reformador[2], QStringLiteral("R-0001"));
    QCOMPARE(vida_valor[2].toString(), QStringLiteral("350.5000"));
    QCOMPARE(vida_tipo[2], QStringLiteral("03"));
    QCOMPARE(vida_rodagem[2].toString(), QStringLiteral("41000.0000"));
    QCOMPARE(vida_encerrada[2], QStringLiteral("S"));
    QCOMPARE(vida_data[3], QStringLiteral("01/06/2024"));
    QCOMPARE(vida_documento[3], QStringLiteral("DOC2"));
    QCOMPARE(vida_rodagem[3].toString(), QStringLiteral("12000.0000"));
    QCOMPARE(vida_encerrada[3], lastFinished);
    // Nothing in this class resets the arrays, so unused slots must come out of the load blank and
    // marked N, whatever an earlier case left there.
    for (int k = 4; k <= 6; ++k) {
        QCOMPARE(vida_data[k], QString());
        QCOMPARE(vida_rodagem[k], Fixed());
        QCOMPARE(vida_encerrada[k], QStringLiteral("N"));
    }
}

// The mode filters on MR_GAR. Among the accepted rows A and C carry N and B carries G: T takes all
// three, G takes B, X takes the two marked N, and S takes none, so S does not mean the same as a
// stored N.
void TestVidas::warrantyModes_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QStringList>("documents"); // slots 2.. in order
    QTest::newRow("all") << "T" << QStringList{"A", "B", "C"};
    QTest::newRow("warranty") << "G" << QStringList{"B"};
    QTest::newRow("without warranty") << "S" << QStringList{};
    QTest::newRow("normal") << "X" << QStringList{"A", "C"};
}

void TestVidas::warrantyModes()
{
    QFETCH(QString, modo);
    QFETCH(QStringList, documents);
    const QString pne = QStringLiteral("0000777");
    retread(QStringLiteral("001"), pne, QDate(2023, 1, 1), QStringLiteral("A"), QStringLiteral("10000"));
    retread(QStringLiteral("001"), pne, QDate(2023, 2, 1), QStringLiteral("B"), QStringLiteral("20000"),
            QStringLiteral("G"));
    retread(QStringLiteral("001"), pne, QDate(2023, 3, 1), QStringLiteral("C"), QStringLiteral("30000"));
    // A refused retread never counts.
    retread(QStringLiteral("001"), pne, QDate(2023, 4, 1), QStringLiteral("R"), QStringLiteral("40000"),
            QStringLiteral("N"), QStringLiteral("S"));
    Carrega_Vidas(m_tdb.db(), pne, modo, QStringLiteral("0"), Fixed::fromInt(5));
    QStringList got;
    // Stops at the first blank document, so a gap left by a retread that was filtered out would
    // shorten the list and fail the comparison.
    for (int k = 2; k <= 6 && !vida_documento[k].isEmpty(); ++k)
        got << vida_documento[k];
    QCOMPARE(got, documents);
    // The current life sits one slot after the last retread counted: slot 4 for mode T, slot 1 for
    // mode S. If the refused R were counted in mode T, slot 4 would hold its 40000 instead of 5.
    QCOMPARE(vida_rodagem[documents.size() + 1], Fixed::fromInt(5));
}

void TestVidas::noRetreadIsOneLife()
{
    // No row is stored for this tyre, so slot 1 is both the first and the current life: it takes
    // the 900 passed in, and condition 3 closes it.
    Carrega_Vidas(m_tdb.db(), QStringLiteral("0000001"), QStringLiteral("T"), QStringLiteral("3"),
                  Fixed::fromInt(900));
    QCOMPARE(vida_rodagem[1], Fixed::fromInt(900));
    QCOMPARE(vida_encerrada[1], QStringLiteral("S"));
    QCOMPARE(vida_encerrada[2], QStringLiteral("N"));
}

// Tests both sides of the limit. Six slots hold the first life and five retreads, so a sixth
// retread has no slot of its own but still closes the last one.
void TestVidas::moreThanFiveStaysInSixSlots()
{
    const QString pne = QStringLiteral("0000555");
    for (int i = 1; i <= 7; ++i)
        retread(QStringLiteral("001"), pne, QDate(2020, i, 1), QStringLiteral("D%1").arg(i),
                QString::number(i * 1000));
    Carrega_Vidas(m_tdb.db(), pne, QStringLiteral("T"), QStringLiteral("1"), Fixed::fromInt(77));
    // D5 opens slot 6 and D6 closes it with 6 * 1000 = 6000. The 77 of the current life must not
    // land here, and the slot is finished even though condition 1 leaves a current life open.
    QCOMPARE(vida_documento[6], QStringLiteral("D5"));
    QCOMPARE(vida_rodagem[6], Fixed::fromInt(6000));
    QCOMPARE(vida_encerrada[6], QStringLiteral("S"));

    // Exactly five: slot 6 is the current life.
    m_tdb.clear();
    for (int i = 1; i <= 5; ++i)
        retread(QStringLiteral("001"), pne, QDate(2020, i, 1), QStringLiteral("D%1").arg(i),
                QString::number(i * 1000));
    Carrega_Vidas(m_tdb.db(), pne, QStringLiteral("T"), QStringLiteral("1"), Fixed::fromInt(77));
    // The same slot held 6000 and S after the first load, so this also shows that a second load
    // replaces the old values.
    QCOMPARE(vida_documento[6], QStringLiteral("D5"));
    QCOMPARE(vida_rodagem[6], Fixed::fromInt(77));
    QCOMPARE(vida_encerrada[6], QStringLiteral("N"));
}

// The tyre number is the same but the row belongs to 002. If it were counted, slot 1 would hold
// 60000 and slot 2 would show DOC1.
void TestVidas::otherCompanyNotCounted()
{
    retread(QStringLiteral("002"), QStringLiteral("0000123"), QDate(2023, 5, 2), QStringLiteral("DOC1"),
            QStringLiteral("60000"));
    Carrega_Vidas(m_tdb.db(), QStringLiteral("0000123"), QStringLiteral("T"), QStringLiteral("1"), Fixed::fromInt(1));
    QCOMPARE(vida_rodagem[1], Fixed::fromInt(1));
    QCOMPARE(vida_documento[2], QString());
}

// Repairs shift in the same way as retreads and are also stored out of date order here. C1's 15000
// closes slot 1, C2's 30000 closes slot 2, and the 500 passed in goes to slot 3, which condition 4
// closes.
void TestVidas::repairsCountRefusedToo()
{
    repair(QStringLiteral("0000123"), QDate(2024, 2, 1), QStringLiteral("C2"), QStringLiteral("30000"));
    repair(QStringLiteral("0000123"), QDate(2024, 1, 1), QStringLiteral("C1"), QStringLiteral("15000"));
    Carrega_Consertos(m_tdb.db(), QStringLiteral("0000123"), QStringLiteral("4"), Fixed::fromInt(500));
    QCOMPARE(conserto_rodagem[1], Fixed::fromInt(15000));
    QCOMPARE(conserto_documento[2], QStringLiteral("C1"));
    QCOMPARE(conserto_data[2], QStringLiteral("01/01/2024"));
    QCOMPARE(conserto_valor[2], Fixed::fromInt(80));
    QCOMPARE(conserto_rodagem[2], Fixed::fromInt(30000));
    QCOMPARE(conserto_documento[3], QStringLiteral("C2"));
    QCOMPARE(conserto_rodagem[3], Fixed::fromInt(500));
    QCOMPARE(conserto_encerrado[3], QStringLiteral("S"));
    QCOMPARE(conserto_encerrado[4], QStringLiteral("N"));
}

// No window system is needed, so the test runs on a core application object. The moc include has
// to follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVidas)
#include "tst_vidas.moc"
