/*
 * Checks the text columns that TyreHistory::load builds for one tyre from its retread, repair and
 * vehicle swap rows. Before each test, init empties the tables and sets the global codigo_empresa,
 * which load depends on because it takes no company argument. A test then inserts its rows, calls
 * load with the tyre's condition and the distance of its open life, and compares text exactly,
 * padding included. The condition matters as much as the rows: it decides whether the open life is
 * marked and how much of an unfinished swap is shown.
 */
#include "app/Pneus.h"
#include "data/Generator.h"
#include "registers/Cad_pneu2.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;

namespace {

// The helpers insert rows for this number and the tests load the same one, so both sides must keep
// the zero-padded text.
const QString tyre = QStringLiteral("0000123");

// Builds an expected column in which a line holding one space follows each entry: {"a", "b"}
// becomes {"a", " ", "b", " "}. An empty list stays empty, so n entries give 2n lines.
QStringList blankUnder(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << l << QStringLiteral(" ");
    return out;
}

} // namespace

// Qt Test runs initTestCase once and init before each test and each data row. A slot ending in
// _data fills the table for the slot of the same name. The helpers stay outside the private slots
// section because Qt Test would otherwise treat the ones without parameters as tests.
class TestHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void neverRetreaded_data();
    void neverRetreaded();
    void noKilometresNoLines();
    void twoRetreads_data();
    void twoRetreads();
    void repairs();
    void openStint_data();
    void openStint();
    void pairsByPosition();
    void otherCompanyNotShown();

private:
    db::Database& db() { return m_tdb.db(); }
    void retread(const QDate& day, const QString& doc, const QString& ro, const QString& value,
                 const QString& retreader = QStringLiteral("R-0001"));
    void swap(const QString& movement, const QDate& day, const QString& vehicle, const QString& position,
              int counter, const QString& company = QStringLiteral("001"));
    // Opened once in initTestCase and emptied by init, so the tests share a connection but no
    // rows.
    testing::TestDatabase m_tdb;
};

void TestHistorico::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestHistorico::init()
{
    m_tdb.clear();
    // Set again for each test because otherCompanyNotShown leaves it at 002, which would hide the
    // rows that the helpers write for 001.
    codigo_empresa = QStringLiteral("001");
    testing::addRetreaderBasics(db());
    // Added after the clear, which would wipe it. pairsByPosition expects this description in its
    // closed line.
    testing::addReason(db(), {.description = QStringLiteral("RODIZIO PREVENTIVO"),
                              .zeroSinceFitting = QStringLiteral("1"),
                              .subCondition = QStringLiteral("1")});
}

// Inserts an accepted retread for company 001. The ro argument is the distance of the life that
// this retread ended, so it shows up one line above the retread's own date, retreader and value.
void TestHistorico::retread(const QDate& day, const QString& doc, const QString& ro, const QString& value,
                            const QString& retreader)
{
    db::Query q(db(),
                QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_TIP, MR_VAL, MR_RO, "
                               "MR_DOC, MR_RECU, MR_GAR) VALUES ('001', :dat, :pne, :rec, '05', :val, :ro, "
                               ":doc, 'N', 'N')"));
    q.bind("dat", day)
        .bind("pne", tyre)
        .bind("rec", retreader)
        .bind("val", Fixed::parse(value))
        .bind("ro", Fixed::parse(ro))
        .bind("doc", doc)
        .exec();
}

// Inserts a fitting ("C") or a removal ("R") of the shared tyre. Each swap gets the same swapKm,
// 15432.5, so a test can't use that figure to tell two swaps apart.
void TestHistorico::swap(const QString& movement, const QDate& day, const QString& vehicle,
                         const QString& position, int counter, const QString& company)
{
    testing::addSwap(db(), {.company = company,
                            .date = day,
                            .movement = movement,
                            .vehicle = vehicle,
                            .tyre = tyre,
                            .position = position,
                            .swapKm = Fixed::parse(QStringLiteral("15432.5")),
                            .counter = counter});
}

void TestHistorico::neverRetreaded_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("in stock") << "0";
    QTest::newRow("mounted") << "1";
}

// Without retread rows the whole distance belongs to the first life, which is still open and so
// carries the (*) mark. Stock and mounted tyres must give the same text.
void TestHistorico::neverRetreaded()
{
    QFETCH(QString, condition);
    const TyreHistory h = TyreHistory::load(db(), tyre, condition, Fixed::parse(QStringLiteral("12345.6")));
    QCOMPARE(h.retreads[0], blankUnder({QStringLiteral("1ª Vida")}));
    // The date entry is an empty string while the retreader and value entries are one space.
    // QCOMPARE tells these apart, so the difference has to be kept.
    QCOMPARE(h.retreads[1], blankUnder({QString()}));
    QCOMPARE(h.retreads[2], blankUnder({QStringLiteral(" ")}));
    QCOMPARE(h.retreads[3], blankUnder({QStringLiteral("(*)   12,345.6")}));
    QCOMPARE(h.retreads[4], blankUnder({QStringLiteral(" ")}));
    // The repairs page shows the same open period as "Novo".
    QCOMPARE(h.repairs[0], blankUnder({QStringLiteral("Novo")}));
    QCOMPARE(h.repairs[3], blankUnder({QStringLiteral("(*)   12,345.6")}));
}

// With no rows and a zero distance not even the "1ª Vida" line appears: the columns are empty
// lists, not blank entries.
void TestHistorico::noKilometresNoLines()
{
    const TyreHistory h = TyreHistory::load(db(), tyre, QStringLiteral("0"), Fixed());
    for (const QStringList& column : h.retreads)
        QVERIFY(column.isEmpty());
    for (const QStringList& column : h.repairs)
        QVERIFY(column.isEmpty());
    QVERIFY(h.swaps.isEmpty());
}

void TestHistorico::twoRetreads_data()
{
    // The length of the km list also tells the test how many lives to expect: three when the open
    // life has run, two when its distance is zero.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("openKm");
    QTest::addColumn<QStringList>("km");
    QTest::newRow("running its third life") << "1"
                                            << "8000" << QStringList{"60,000.5", "41,000.0", "(*)   8,000.0"};
    // Condition 3 closes the last life, so its distance loses the (*) mark although the figure is
    // the same 8,000.0.
    QTest::newRow("scrapped in its third life") << "3"
                                                << "8000" << QStringList{"60,000.5", "41,000.0", "8,000.0"};
    // Right after the second retread the open life has no kilometres.
    QTest::newRow("just retreaded") << "0"
                                    << "0" << QStringList{"60,000.5", "41,000.0"};
}

// Two retreads make up to three lives. Each row is split over two of them: DOC1 gives 60,000.5 to
// "1ª Vida", which it ended, and 02/05/2023 and 350.50 to "1º Recape", which it began.
void TestHistorico::twoRetreads()
{
    QFETCH(QString, condition);
    QFETCH(QString, openKm);
    QFETCH(QStringList, km);
    retread(QDate(2023, 5, 2), QStringLiteral("DOC1"), QStringLiteral("60000.5"), QStringLiteral("350.5"));
    retread(QDate(2024, 6, 1), QStringLiteral("DOC2"), QStringLiteral("41000"), QStringLiteral("1234"),
            QStringLiteral("R-0077")); // a retreader no longer registered
    const TyreHistory h = TyreHistory::load(db(), tyre, condition, Fixed::parse(openKm));
    const QStringList lives{"1ª Vida", "1º Recape", "2º Recape"};
    const QStringList dates{"", "02/05/2023", "01/06/2024"};
    // R-0077 has no name to show, so its entry is the code and the separating space.
    const QStringList retreaders{" ", "R-0001 RECAPAGEM BOA VIAGEM", "R-0077 "};
    const QStringList values{" ", "350.50", "1,234.00"};
    // Cutting every column to the length of km checks that a life without distance is left out
    // whole, with its date, retreader and value, and not just its kilometres.
    QCOMPARE(h.retreads[0], blankUnder(lives.mid(0, km.size())));
    QCOMPARE(h.retreads[1], blankUnder(dates.mid(0, km.size())));
    QCOMPARE(h.retreads[2], blankUnder(retreaders.mid(0, km.size())));
    QCOMPARE(h.retreads[3], blankUnder(km));
    QCOMPARE(h.retreads[4], blankUnder(values.mid(0, km.size())));
}

void TestHistorico::repairs()
{
    db::Query q(db(),
                QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE, MC_REC, MC_VAL, MC_RO, "
                               "MC_RECU) VALUES ('001', :dat, :doc, :pne, 'R-0002', :val, :ro, :recu)"));
    // The tyre is bound for the first row only; the second exec below relies on that binding being
    // kept.
    q.bind("dat", QDate(2024, 2, 1)).bind("doc", "C1").bind("pne", tyre).bind("val", Fixed::fromInt(80));
    q.bind("ro", Fixed::fromInt(9000)).bind("recu", "N").exec();
    // A refused repair counts as a period too.
    q.bind("dat", QDate(2024, 4, 1)).bind("doc", "C2").bind("val", Fixed()).bind("ro", Fixed::fromInt(15000));
    q.bind("recu", "S").exec();
    const TyreHistory h = TyreHistory::load(db(), tyre, QStringLiteral("0"), Fixed::fromInt(15500));
    QCOMPARE(h.repairs[0], blankUnder({"Novo", "1º", "2º"}));
    QCOMPARE(h.repairs[1], blankUnder({" ", "01/02/2024", "01/04/2024"}));
    QCOMPARE(h.repairs[2],
             blankUnder({" ", "R-0002 RECAUCHUTADORA SANTA LUZIA", "R-0002 RECAUCHUTADORA SANTA LUZIA"}));
    // Distances are shown as stored, not as differences: the second period reads 15,000.0, not
    // 6,000.0. The last line is the open distance passed to load.
    QCOMPARE(h.repairs[3], blankUnder({"9,000.0", "15,000.0", "(*)   15,500.0"}));
    // A value of zero, as on the refused repair, prints as one space and not as 0.00.
    QCOMPARE(h.repairs[4], blankUnder({" ", "80.00", " "}));
}

void TestHistorico::openStint_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("line");
    // Fitted on 10/03, the vehicle fuels on 10/03 (not counted), 11/03 and 12/03.
    QTest::newRow("mounted")
        << "1"
        << "10/03/2024               1001     DE    <em aberto>                          "
           "     650.0";
    // Without a removal, and with the tyre off the vehicle, the line keeps nothing but the fitting
    // date.
    QTest::newRow("in stock") << "0"
                              << "10/03/2024";
}

void TestHistorico::openStint()
{
    QFETCH(QString, condition);
    QFETCH(QString, line);
    swap(QStringLiteral("C"), QDate(2024, 3, 10), QStringLiteral("1001"), QStringLiteral("DE"), 1);
    // Three fuellings of 325 each. Leaving out the one on the fitting day gives 2 x 325 = 650.0,
    // the distance in the mounted row.
    for (int d = 10; d <= 12; ++d)
        data::insertRow(db(), QStringLiteral("MANABAST"),
                        {QStringLiteral("001"), QStringLiteral("1001"), QDate(2024, 3, d),
                         Fixed::fromInt(325).toString(), QVariant()});
    const TyreHistory h = TyreHistory::load(db(), tyre, condition, Fixed());
    // The mounted line is already written out in full, and width 0 adds nothing to it. The stock
    // line is the date filled up with spaces to 78 characters.
    QCOMPARE(h.swaps, QStringList{line.leftJustified(condition == QLatin1String("1") ? 0 : 78)});
}

void TestHistorico::pairsByPosition()
{
    // Two fittings and one removal: the removal pairs with the first fitting,
    // whatever the dates.
    swap(QStringLiteral("C"), QDate(2024, 1, 5), QStringLiteral("1001"), QStringLiteral("DE"), 1);
    swap(QStringLiteral("R"), QDate(2024, 2, 7), QStringLiteral("1001"), QStringLiteral("DE"), 2);
    swap(QStringLiteral("C"), QDate(2024, 2, 9), QStringLiteral("2002"), QStringLiteral("TDI"), 3);
    const TyreHistory h = TyreHistory::load(db(), tyre, QStringLiteral("0"), Fixed());
    // The first line joins 05/01 with 07/02. The fitting of 09/02 finds no removal, and since the
    // condition is 0 it shows its date alone, padded to 78 characters.
    QCOMPARE(h.swaps,
             (QStringList{"05/01/2024  07/02/2024   1001     DE    RODIZIO PREVENTIVO                   "
                          "  15,432.5",
                          QStringLiteral("09/02/2024").leftJustified(78)}));
}

// The swap belongs to company 002, so it must stay hidden while the global says 001 and appear
// once the global is changed, with no other change to the data.
void TestHistorico::otherCompanyNotShown()
{
    swap(QStringLiteral("C"), QDate(2024, 1, 5), QStringLiteral("1001"), QStringLiteral("DE"), 1,
         QStringLiteral("002"));
    QVERIFY(TyreHistory::load(db(), tyre, QStringLiteral("1"), Fixed()).swaps.isEmpty());
    codigo_empresa = QStringLiteral("002");
    QCOMPARE(TyreHistory::load(db(), tyre, QStringLiteral("0"), Fixed()).swaps.size(), 1);
}

// Runs under a QCoreApplication, so a test here can't create widgets. The moc include that follows
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHistorico)
#include "tst_historico.moc"
