/*
 * Exercises the critical change of one tyre at two levels: CriticalFigures, which holds the edited
 * kilometres and their marks in memory, and AlteracaoCritica, which reads and writes the database
 * rows. A tyre read by tyre() is handed to CriticalFigures::load, enter/leave pairs then mark what
 * changed, and write() receives both, so it can compare the rows it is about to change with those
 * that were loaded. Swap and retread changes skip the figures and go straight to changeSwap and
 * changeRetread. The tests share one database, which init() empties and refills, so none depends
 * on rows left by another. The refusal and failure tests compare snapshots taken before and after
 * the call.
 */
#include "movements/critico/AlteracaoCritica.h"
#include "tests/movements_critico/CriticoTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;
using movements::AlteracaoCritica;
using movements::CriticalFigures;
using movements::CriticalRow;
using movements::CriticalTyre;
using movements::MasterCode;

namespace {

// Kilometres are given as text so that a fraction such as 42000.2 never passes through a double on
// its way to Fixed.
Fixed km(const char* text)
{
    return Fixed::parse(QLatin1String(text));
}

// The tyre that addCriticalTyre stores and that addTyreSwap uses by default; the three must agree
// or the lookups below find nothing.
const QString tyreNumber = QStringLiteral("0000001");
const QString notFoundText =
    QStringLiteral("Atenção !  Movimento de Troca não encontrado, nada foi alterado");

// A tyre in memory with the lives given, for the figures alone.
CriticalTyre tyreWith(Fixed life, Fixed total, const std::vector<Fixed>& retreads,
                      const std::vector<Fixed>& repairs = {})
{
    // The rows share company, date and document, which is enough here because the figures are
    // checked by kilometres and row position. Such a tyre must not be handed to write(), which
    // finds rows by their keys.
    CriticalTyre t;
    t.lifeKm = life;
    t.totalKm = total;
    for (Fixed r : retreads)
        t.retreads.push_back({QStringLiteral("001"), QDate(2023, 1, 1), QStringLiteral("D"), QString(), r});
    for (Fixed r : repairs)
        t.repairs.push_back({QStringLiteral("001"), QDate(2023, 1, 1), QStringLiteral("C"), QString(), r});
    return t;
}

// Selects which of the three kinds of figure a data row edits, so that one test body can cover
// them all.
enum class Field
{
    Life,
    Retread,
    Repair
};

// Plays one visit to a field: the figure found on entering it, then the one typed on leaving. The
// row counts from 0 and is ignored for Life.
void leave(CriticalFigures& f, Field field, int row, Fixed entry, Fixed value)
{
    // The entry figure has to be set first, since leaving is judged against it: entering with
    // 1000.2 and leaving with 1000.8 is no change, leaving with 1001.1 is one.
    f.enter(entry);
    if (field == Field::Life)
        f.leaveLife(value);
    else if (field == Field::Retread)
        f.leaveRetread(row, value);
    else
        f.leaveRepair(row, value);
}

} // namespace

// QTest::addColumn and QFETCH carry values through QVariant, so both enums must be known to the
// meta-type system. The macro has to stand at global scope, hence its place after the unnamed
// namespace.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(MasterCode)

class TestAlteracaoCritica : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void conditionTexts_data();
    void conditionTexts();
    void totalCheckOnLoad_data();
    void totalCheckOnLoad();
    void marksOnLeaving_data();
    void marksOnLeaving();
    void marksClearAndStay();
    void rowsBeyondTheSeventhKeepCounting();

    void loadsTheTyreWithItsLives();
    void describesTheMasterCodes_data();
    void describesTheMasterCodes();
    void listsTheSwapsOfTheCompany();

    void writesTheMarkedFigures();
    void writesTheCorrectedTotal();
    void writesNothingWithoutMarks();
    void refusedWhenTheTyreMoved_data();
    void refusedWhenTheTyreMoved();
    void failedWriteLeavesEverything_data();
    void failedWriteLeavesEverything();

    void swapChangeTakesEveryMatchingRow();
    void swapChangeWithoutReasonKeepsIt();
    void swapChangeRefusals_data();
    void swapChangeRefusals();
    void failedSwapChangeLeavesTheRows();

    void retreadChangeTakesItsOneRow();
    void retreadChangeRefusals_data();
    void retreadChangeRefusals();
    void retreadChangeOntoAnotherKeyFails();

private:
    db::Database& db() { return m_tdb.db(); }
    // Reads the fixture tyre afresh from the database on each call, so a test can call it again
    // after a change to see what was stored.
    CriticalTyre loaded();
    testing::TestDatabase m_tdb;
};

// Runs once, before the first test; the database opened here stays open for all of them.
void TestAlteracaoCritica::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

// QTest calls this before each test function and again before each of its data rows, so a row that
// deletes the tyre cannot disturb the next one. The basics go in before the tyre that names their
// codes.
void TestAlteracaoCritica::init()
{
    m_tdb.clear();
    testing::addCriticalBasics(db());
    testing::addCriticalTyre(db());
}

CriticalTyre TestAlteracaoCritica::loaded()
{
    const std::optional<CriticalTyre> t = AlteracaoCritica(db()).tyre(tyreNumber);
    // QVERIFY cannot be used here: on failure it returns without a value, which a function
    // returning a CriticalTyre does not allow. qFatal ends the whole run instead.
    if (!t)
        qFatal("fixture tyre missing");
    return *t;
}

void TestAlteracaoCritica::conditionTexts_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("text");
    QTest::newRow("stock") << "0"
                           << "Estoque";
    QTest::newRow("vehicle") << "1"
                             << "Carro 1001 (DE)";
    QTest::newRow("retreader") << "2"
                               << "Reformador";
    QTest::newRow("scrap") << "3"
                           << "Sucata";
    QTest::newRow("sold") << "4"
                          << "Vendido";
    // A condition outside 0 to 4 gives an empty text, not an error.
    QTest::newRow("unknown") << "9"
                             << "";
}

void TestAlteracaoCritica::conditionTexts()
{
    QFETCH(QString, condition);
    QFETCH(QString, text);
    CriticalTyre t;
    t.condition = condition;
    // Vehicle and position carry trailing blanks, as padded columns would deliver them, and the
    // text must come out as "Carro 1001 (DE)". They are set for each condition, so the other rows
    // also prove that a tyre off the vehicle does not show them.
    t.vehicle = QStringLiteral("1001    ");
    t.position = QStringLiteral("DE ");
    QCOMPARE(t.conditionText(), text);
}

void TestAlteracaoCritica::totalCheckOnLoad_data()
{
    QTest::addColumn<Fixed>("stored");
    QTest::addColumn<Fixed>("shown");
    QTest::addColumn<bool>("marked");
    // Lives: retreads 10000.2 + 20000, open life 12000 = 42000.2.
    QTest::newRow("agrees") << km("42000.2") << km("42000.2") << false;
    // The comparison drops the fraction and does not round: 42000.9 and 42000.2 are both 42000, so
    // the stored total is kept as it is, fraction included.
    QTest::newRow("same whole kilometres") << km("42000.9") << km("42000.9") << false;
    // Only 0.3 km apart, yet 41999 and 42000 are different whole kilometres, so the sum of the
    // lives replaces the stored total and is marked for writing.
    QTest::newRow("one kilometre short") << km("41999.9") << km("42000.2") << true;
    QTest::newRow("far off") << km("50000") << km("42000.2") << true;
}

void TestAlteracaoCritica::totalCheckOnLoad()
{
    QFETCH(Fixed, stored);
    QFETCH(Fixed, shown);
    QFETCH(bool, marked);
    CriticalFigures f;
    f.load(tyreWith(km("12000"), stored, {km("10000.2"), km("20000")}));
    QCOMPARE(f.total().value, shown);
    QCOMPARE(f.total().marked, marked);
    QVERIFY(!f.life().marked);
    // Loading can mark nothing but the total, so whether anything is pending follows from that one
    // mark.
    QCOMPARE(f.pending(), marked);
    QCOMPARE(f.retreadTotal(), km("30000.2"));
}

void TestAlteracaoCritica::marksOnLeaving_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<Fixed>("value");
    QTest::addColumn<bool>("fieldMarked");
    QTest::addColumn<bool>("totalMarked");
    QTest::addColumn<Fixed>("total");
    QTest::addColumn<Fixed>("retreads");
    QTest::addColumn<Fixed>("repairs");
    // Open life 1000.2, retreads 10000 and 20000, repairs 800 and 300; total 31000.2.
    QTest::newRow("life, fraction only")
        << Field::Life << 0 << km("1000.8") << false << false << km("31000.2") << km("30000") << km("1100");
    // 1000 becomes 1001, so the life is marked and the total is summed again: 1001.1 + 30000 =
    // 31001.1.
    QTest::newRow("life, next kilometre")
        << Field::Life << 0 << km("1001.1") << true << true << km("31001.1") << km("30000") << km("1100");
    // Without a whole-kilometre change the sums are not taken again: the retreads still read 30000
    // although the row was left with 20000.9.
    QTest::newRow("retread, fraction only") << Field::Retread << 1 << km("20000.9") << false << false
                                            << km("31000.2") << km("30000") << km("1100");
    QTest::newRow("retread changed") << Field::Retread << 1 << km("25000") << true << true << km("36000.2")
                                     << km("35000") << km("1100");
    // Repairs have a sum of their own, 900 + 300 = 1200, and are no part of the tyre's total. The
    // total keeps its 31000.2 but is marked all the same, which is what makes the change pending.
    QTest::newRow("repair changed marks the total as it is")
        << Field::Repair << 0 << km("900") << true << true << km("31000.2") << km("30000") << km("1200");
    // Row 2 is the first one after the two loaded retreads. There is no database row behind it
    // that could take a figure, so the 5000 is dropped without a mark.
    QTest::newRow("empty retread row cannot change")
        << Field::Retread << 2 << km("5000") << false << false << km("31000.2") << km("30000") << km("1100");
    QTest::newRow("empty repair row cannot change")
        << Field::Repair << 6 << km("5000") << false << false << km("31000.2") << km("30000") << km("1100");
}

void TestAlteracaoCritica::marksOnLeaving()
{
    QFETCH(Field, field);
    QFETCH(int, row);
    QFETCH(Fixed, value);
    QFETCH(bool, fieldMarked);
    QFETCH(bool, totalMarked);
    QFETCH(Fixed, total);
    QFETCH(Fixed, retreads);
    QFETCH(Fixed, repairs);
    CriticalFigures f;
    f.load(tyreWith(km("1000.2"), km("31000.2"), {km("10000"), km("20000")}, {km("800"), km("300")}));
    // The entry figure comes from the figures themselves, as when a field is entered on the
    // screen. For the empty rows this also requires the accessors to accept an index past the
    // loaded rows.
    const Fixed entry = field == Field::Life      ? f.life().value
                        : field == Field::Retread ? f.retread(row).value
                                                  : f.repair(row).value;
    leave(f, field, row, entry, value);
    const movements::Figure& left = field == Field::Life      ? f.life()
                                    : field == Field::Retread ? f.retread(row)
                                                              : f.repair(row);
    QCOMPARE(left.marked, fieldMarked);
    QCOMPARE(f.total().marked, totalMarked);
    QCOMPARE(f.total().value, total);
    QCOMPARE(f.retreadTotal(), retreads);
    QCOMPARE(f.repairTotal(), repairs);
    // In each data row the total is marked exactly when the edited field is, so its mark also
    // tells whether anything is pending.
    QCOMPARE(f.pending(), totalMarked);
}

// Follows one set of figures through a chain of visits. Each step starts from the state the
// previous one left, so the steps cannot be reordered or removed without working out the later
// sums again.
void TestAlteracaoCritica::marksClearAndStay()
{
    CriticalFigures f;
    f.load(tyreWith(km("1000"), km("31000"), {km("10000"), km("20000")}));
    // From here on the total is 1000 + 11000 + 20000 = 32000, against the 31000 that was loaded.
    leave(f, Field::Retread, 0, km("10000"), km("11000"));
    QVERIFY(f.retread(0).marked);
    // Back in the field and out without a whole-kilometre change: the total
    // counts the change, so the row keeps its mark.
    leave(f, Field::Retread, 0, km("11000"), km("11000.5"));
    QVERIFY(f.retread(0).marked);
    // The typed fraction is kept in the row even though it marks nothing new and the sums do not
    // take it up yet.
    QCOMPARE(f.retread(0).value, km("11000.5"));
    // Typed back to the stored figure and visited again: the mark goes.
    leave(f, Field::Retread, 0, km("11000.5"), km("10000"));
    // Going from 11000.5 to 10000 is itself a whole-kilometre change, so this visit still sets the
    // mark, although the figure is the stored one again. Only the next visit, which changes
    // nothing, can clear it.
    QVERIFY(f.retread(0).marked);
    leave(f, Field::Retread, 0, km("10000"), km("10000.4"));
    QVERIFY(!f.retread(0).marked);
    // A row its panel rewrote is stored with the panel's figure.
    leave(f, Field::Retread, 1, km("20000"), km("21000"));
    // The visit before brought the total to 1000 + 10000.4 + 21000 = 32000.4, now including the
    // fraction left in row 0. The panel's 25000 then replaces the 21000.
    f.setRetread(1, km("25000"));
    // The retreads count it at once; the total waits for the next change.
    QCOMPARE(f.retreadTotal(), km("35000.4"));
    QCOMPARE(f.total().value, km("32000.4"));
    // The panel's figure now counts as the stored one, so a visit that adds only a fraction leaves
    // the row unmarked.
    leave(f, Field::Retread, 1, km("25000"), km("25000.3"));
    QVERIFY(!f.retread(1).marked);

    leave(f, Field::Life, 0, km("1000"), km("2000"));
    QVERIFY(f.life().marked);
    leave(f, Field::Life, 0, km("2000"), km("2000"));
    QVERIFY(f.life().marked);
    // 2000 + 10000.4 + 25000: the change of the life finally brings the panel's figure into the
    // total. The 0.3 typed last in row 1 is not in it, because that visit did not sum the retreads
    // again.
    QCOMPARE(f.total().value, km("37000.4"));

    // A typed total is kept, with no mark of its own.
    f.setTotal(km("40000"));
    QCOMPARE(f.total().value, km("40000"));
    f.clear();
    QVERIFY(!f.pending());
    QCOMPARE(f.retreadRows(), 0);
}

// Nine retreads of 1000 and an open life of 500 make the loaded 9500, while only seven rows are
// offered for editing. Summing just those seven would give 7500 and mark a total that is right.
void TestAlteracaoCritica::rowsBeyondTheSeventhKeepCounting()
{
    CriticalFigures f;
    f.load(tyreWith(km("500"), km("9500"), std::vector<Fixed>(9, km("1000"))));
    QCOMPARE(f.retreadRows(), 7);
    QCOMPARE(f.retreadTotal(), km("9000"));
    QVERIFY(!f.total().marked);
    leave(f, Field::Retread, 0, km("1000"), km("2000"));
    // The two rows not shown still count: nothing of them leaves P_KM.
    QCOMPARE(f.retreadTotal(), km("10000"));
    // 2000 + 8 x 1000 + 500 = 10500.
    QCOMPARE(f.total().value, km("10500"));
}

void TestAlteracaoCritica::loadsTheTyreWithItsLives()
{
    AlteracaoCritica change(db());
    // An unknown number is answered with an empty optional, not with an exception, so callers have
    // to test the result before using it.
    QVERIFY(!change.tyre(QStringLiteral("0000099")));
    const CriticalTyre t = loaded();
    QCOMPARE(t.company, QStringLiteral("001"));
    QCOMPARE(t.series, QStringLiteral("SER-77"));
    QCOMPARE(t.conditionText(), QStringLiteral("Carro 1001 (DE)"));
    QCOMPARE(t.lifeKm, km("12000"));
    QCOMPARE(t.totalKm, km("42000"));
    // The refused return is no life; the other company's retread is one.
    QCOMPARE(t.retreads.size(), size_t(2));
    QCOMPARE(t.retreads[0].document.trimmed(), QStringLiteral("D1"));
    QCOMPARE(t.retreads[1].company, QStringLiteral("002"));
    QCOMPARE(t.retreads[1].date, QDate(2023, 6, 10));
    QCOMPARE(t.retreads[1].retreader.trimmed(), QStringLiteral("R-0002"));
    QCOMPARE(t.retreads[1].km, km("20000"));
    // Every repair counts, refused or not.
    QCOMPARE(t.repairs.size(), size_t(2));
    QCOMPARE(t.repairs[1].document.trimmed(), QStringLiteral("C2"));
    CriticalFigures f;
    f.load(t);
    QVERIFY(!f.pending());
    QCOMPARE(f.retreadRows(), 2);
    // 800 + 300, the refused C2 included; the retreads, in contrast, leave the refused D9 out.
    QCOMPARE(f.repairTotal(), km("1100"));
}

void TestAlteracaoCritica::describesTheMasterCodes_data()
{
    QTest::addColumn<MasterCode>("code");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("missing");
    QTest::newRow("brand") << MasterCode::Brand << "001" << QStringList{"RODAFORTE PNEUS"}
                           << "Atenção !  Marca não encontrada";
    QTest::newRow("size") << MasterCode::Size << "01" << QStringList{"295/80 R22.5"}
                          << "Atenção !  Medida não encontrada";
    QTest::newRow("diagonal model") << MasterCode::Model << "01" << QStringList{"TRACAO", "16", "Diagonal"}
                                    << "Atenção !  Modelo não encontrado";
    QTest::newRow("radial model") << MasterCode::Model << "02" << QStringList{"ESTRADA", "18", "Radial"}
                                  << "Atenção !  Modelo não encontrado";
    QTest::newRow("rubber type") << MasterCode::RubberType << "05" << QStringList{"BORRACHUDO", "PRE-MOLDADA"}
                                 << "Atenção !  Tipo de Borracha não encontrado";
    // An empty list in this column stands for a code that is not registered, for which describe()
    // must return no value at all.
    QTest::newRow("brand missing") << MasterCode::Brand << "009" << QStringList()
                                   << "Atenção !  Marca não encontrada";
    QTest::newRow("rubber type missing")
        << MasterCode::RubberType << "99" << QStringList() << "Atenção !  Tipo de Borracha não encontrado";
}

void TestAlteracaoCritica::describesTheMasterCodes()
{
    QFETCH(MasterCode, code);
    QFETCH(QString, value);
    QFETCH(QStringList, texts);
    QFETCH(QString, missing);
    // The basics register only the diagonal model 01; the radial row of the table needs this
    // second one. It is inserted for the other data rows too, where it does no harm.
    db::Query(db()).exec(QStringLiteral("INSERT INTO PNEMODEL (MO_COD, MO_DES, MO_CLO, MO_EST) "
                                        "VALUES ('02', 'ESTRADA', '18', 'R')"));
    const std::optional<QStringList> found = AlteracaoCritica(db()).describe(code, value);
    QCOMPARE(found.has_value(), !texts.isEmpty());
    if (found)
        QCOMPARE(*found, texts);
    // The text depends on the kind of code alone, so it is checked even where the value was found.
    QCOMPARE(movements::masterMissing(code), missing);
}

// Four swaps of one tyre go in and two come out for company 001: the list is limited to the
// company asked for and to reasons that can be described.
void TestAlteracaoCritica::listsTheSwapsOfTheCompany()
{
    testing::addTyreSwap(db(), {"C", QDate(2024, 1, 5), "DE", 1});
    testing::addTyreSwap(db(), {"R", QDate(2024, 3, 1), "DE", 2, "002", km("5432.16")});
    // Another company's movement and one whose reason is not registered stay out.
    testing::addTyreSwap(db(), {"R", QDate(2024, 2, 1), "DD", 3, "001", Fixed(), "2001", "002"});
    testing::addTyreSwap(db(), {"R", QDate(2024, 4, 1), "DD", 4, "999"});
    AlteracaoCritica change(db());
    const std::vector<movements::CriticalSwap> swaps = change.swaps(QStringLiteral("001"), tyreNumber);
    QCOMPARE(swaps.size(), size_t(2));
    QVERIFY(swaps[0].fitting());
    QCOMPARE(swaps[0].date, QDate(2024, 1, 5));
    QCOMPARE(swaps[1].movement, QStringLiteral("R"));
    QCOMPARE(swaps[1].vehicle.trimmed(), QStringLiteral("1001"));
    QCOMPARE(swaps[1].position.trimmed(), QStringLiteral("DE"));
    QCOMPARE(swaps[1].km, km("5432.16"));
    QCOMPARE(swaps[1].reason.trimmed(), QStringLiteral("002"));
    QCOMPARE(swaps[1].description, QStringLiteral("FURO"));
    QCOMPARE(swaps[1].document.trimmed(), QStringLiteral("2"));
    // The swap kept out of the list of 001 appears for the company that recorded it.
    QCOMPARE(change.swaps(QStringLiteral("002"), tyreNumber).size(), size_t(1));

    QCOMPARE(change.positions(), (QStringList{"DD", "DE", "TDE"}));
    QCOMPARE(change.reasonName(QStringLiteral("001")).value_or(QString()), QStringLiteral("DESGASTE"));
    QVERIFY(!change.reasonName(QStringLiteral("999")));
    // Vehicles of every company.
    QVERIFY(change.vehicleExists(QStringLiteral("2001")));
    QVERIFY(!change.vehicleExists(QStringLiteral("9999")));
}

// Marks one figure in each table and leaves an unmarked neighbour beside it, to show that the
// write touches the marked rows alone.
void TestAlteracaoCritica::writesTheMarkedFigures()
{
    const CriticalTyre t = loaded();
    CriticalFigures f;
    f.load(t);
    leave(f, Field::Retread, 1, km("20000"), km("21000.5"));
    leave(f, Field::Repair, 0, km("800"), km("900"));
    // The life is left last and the total follows it: 12500 + 10000 + 21000.5 = 43500.5. The
    // repair's 900 changes nothing in that sum.
    leave(f, Field::Life, 0, km("12000"), km("12500"));
    QVERIFY(AlteracaoCritica(db()).write(t, f));

    QCOMPARE(testing::fixedField(db(), "SELECT P_RO FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("12500"));
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("43500.5"));
    // The other company's row by its own key; the unmarked and the refused rows stay.
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D2"),
             km("21000.5"));
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D1"), km("10000"));
    QCOMPARE(testing::fixedField(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_DOC = :key", "D9"), km("5000"));
    QCOMPARE(testing::fixedField(db(), "SELECT MC_RO FROM PNEMOVCO WHERE MC_DOC = :key", "C1"), km("900"));
    QCOMPARE(testing::fixedField(db(), "SELECT MC_RO FROM PNEMOVCO WHERE MC_DOC = :key", "C2"), km("300"));
    QCOMPARE(testing::livesGap(db(), tyreNumber), Fixed());
}

// No field is edited here: the mark that load() puts on a wrong total is enough to make write()
// store 12000 + 10000 + 20000 = 42000. The unmarked open life stays as it was.
void TestAlteracaoCritica::writesTheCorrectedTotal()
{
    db::Query(db()).exec(QStringLiteral("UPDATE PNEPNEU SET P_KM = 40000"));
    const CriticalTyre t = loaded();
    CriticalFigures f;
    f.load(t);
    QVERIFY(f.total().marked);
    QVERIFY(AlteracaoCritica(db()).write(t, f));
    QCOMPARE(testing::fixedField(db(), "SELECT P_KM FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("42000"));
    QCOMPARE(testing::fixedField(db(), "SELECT P_RO FROM PNEPNEU WHERE P_NF = :key", tyreNumber),
             km("12000"));
}

void TestAlteracaoCritica::writesNothingWithoutMarks()
{
    const CriticalTyre t = loaded();
    CriticalFigures f;
    f.load(t);
    // Only a figure that rounds to the same kilometres.
    leave(f, Field::Life, 0, km("12000"), km("12000.7"));
    const QStringList before = testing::retreaderTables(db());
    // False tells the caller that there was nothing to write; the snapshots show that the tables
    // were indeed left alone.
    QVERIFY(!AlteracaoCritica(db()).write(t, f));
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestAlteracaoCritica::refusedWhenTheTyreMoved_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("text");
    QTest::newRow("retread deleted")
        << "DELETE FROM PNEMOVRE WHERE MR_DOC = 'D2'"
        << "Atenção !  Reforma do Pneu alterada após a consulta, nada foi alterado";
    // The date belongs to the key of a retread row. Once it has moved to 11 June, the row loaded
    // with 10 June can no longer be found, just as if it had been deleted.
    QTest::newRow("retread redated")
        << "UPDATE PNEMOVRE SET MR_DAT = '2023-06-11' WHERE MR_DOC = 'D2'"
        << "Atenção !  Reforma do Pneu alterada após a consulta, nada foi alterado";
    QTest::newRow("repair deleted")
        << "DELETE FROM PNEMOVCO WHERE MC_DOC = 'C1'"
        << "Atenção !  Conserto do Pneu alterado após a consulta, nada foi alterado";
    // Both figures move together, as when a journey of 100 km is posted. Writing the loaded sums
    // over them would lose those 100 km, hence the refusal.
    QTest::newRow("kilometres posted") << "UPDATE PNEPNEU SET P_RO = 12100, P_KM = 42100"
                                       << "Atenção !  Km do Pneu alterada após a consulta, nada foi alterado";
    QTest::newRow("tyre deleted") << "DELETE FROM PNEPNEU"
                                  << "Atenção !  Pneu não encontrado, nada foi alterado";
}

void TestAlteracaoCritica::refusedWhenTheTyreMoved()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, text);
    const CriticalTyre t = loaded();
    CriticalFigures f;
    f.load(t);
    // Both retreads and the first repair are edited so that, whichever row was changed meanwhile,
    // the write has a figure to store there.
    leave(f, Field::Retread, 0, km("10000"), km("10500"));
    leave(f, Field::Retread, 1, km("20000"), km("20500"));
    leave(f, Field::Repair, 0, km("800"), km("850"));
    // Another workstation, between the load and "&Alterar".
    db::Query(db()).exec(meanwhile);
    // Taken after the other workstation's change: that one must survive, and only what write()
    // itself does is under test. A refusal over the repair must leave the tyre and the retreads as
    // they were too.
    const QStringList before = testing::retreaderTables(db());
    try {
        AlteracaoCritica(db()).write(t, f);
        QFAIL("the write went through");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), text);
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

// The numbers follow the order of the writes: the tyre first, then the marked retreads in row
// order, then the repair. A change of that order in write() has to be carried over to these names.
void TestAlteracaoCritica::failedWriteLeavesEverything_data()
{
    QTest::addColumn<int>("failing");
    QTest::newRow("the tyre") << 1;
    QTest::newRow("the first retread") << 2;
    QTest::newRow("the second retread") << 3;
    QTest::newRow("the repair") << 4;
}

void TestAlteracaoCritica::failedWriteLeavesEverything()
{
    QFETCH(int, failing);
    const CriticalTyre t = loaded();
    CriticalFigures f;
    f.load(t);
    leave(f, Field::Retread, 0, km("10000"), km("10500"));
    leave(f, Field::Retread, 1, km("20000"), km("20500"));
    leave(f, Field::Repair, 0, km("800"), km("850"));
    const QStringList before = testing::retreaderTables(db());
    AlteracaoCritica change(db());
    int writes = 0;
    // The hook receives the running number of the write, counted from 1. Throwing at 3, for
    // instance, fails with the tyre and the first retread already passed, so the rollback has
    // something to undo.
    change.setWriteHook([&](int write) {
        writes = write;
        if (write == failing)
            throw db::Error(QStringLiteral("falha provocada"));
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, change.write(t, f));
    // The last number seen is the failing one, so nothing further was attempted after the error.
    QCOMPARE(writes, failing);
    QCOMPARE(testing::retreaderTables(db()), before);
    // An open transaction left behind would swallow the next operation on this connection.
    QVERIFY(!db().inTransaction());
}

void TestAlteracaoCritica::swapChangeTakesEveryMatchingRow()
{
    // A fitting and a removal of the same day, vehicle and position, and an
    // earlier fitting elsewhere.
    testing::addTyreSwap(db(), {"C", QDate(2024, 1, 5), "DD", 1});
    testing::addTyreSwap(db(), {"R", QDate(2024, 3, 1), "DE", 2});
    testing::addTyreSwap(db(), {"C", QDate(2024, 3, 1), "DE", 3});
    // The first five values find the rows (company, tyre, date, vehicle, position), the last four
    // replace date, vehicle, position and reason. Fitted or removed is not part of the search, so
    // both swaps of 1 March change together and the result is 2. The padded vehicle and position
    // must still match.
    const int changed = AlteracaoCritica(db()).changeSwap(
        {"001", tyreNumber, QDate(2024, 3, 1), "1001    ", "DE ", QDate(2024, 3, 2), "2001", "TDE", "002"});
    QCOMPARE(changed, 2);
    QCOMPARE(testing::swapRows(db()), (QStringList{"C|2024-01-05|1001|DD|001", "R|2024-03-02|2001|TDE|002",
                                                   "C|2024-03-02|2001|TDE|002"}));
}

// Blank input means different things by field: a reason of blanks leaves the stored 002 alone,
// whereas an empty vehicle is really written, seen as nothing between two bars in the expected
// row.
void TestAlteracaoCritica::swapChangeWithoutReasonKeepsIt()
{
    testing::addTyreSwap(db(), {"C", QDate(2024, 1, 5), "DD", 1, "002"});
    // A blank vehicle is written blank.
    QCOMPARE(AlteracaoCritica(db()).changeSwap(
                 {"001", tyreNumber, QDate(2024, 1, 5), "1001", "DD", QDate(2024, 1, 6), "", "DE", "   "}),
             1);
    QCOMPARE(testing::swapRows(db()), QStringList{"C|2024-01-06||DE|002"});
}

// Date and position are the new values; the old ones are fixed in the test and match the stored
// swap. The first two rows therefore fail on the blank input alone, the last two on a key that
// finds no swap.
void TestAlteracaoCritica::swapChangeRefusals_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("oldVehicle");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank date") << "001" << QDate() << "1001"
                                << "DE"
                                << "Atenção !  Informe a Data";
    QTest::newRow("no position") << "001" << QDate(2024, 3, 2) << "1001"
                                 << ""
                                 << "Atenção !  Informe a Posição";
    QTest::newRow("no such movement") << "001" << QDate(2024, 3, 2) << "1002"
                                      << "DE" << notFoundText;
    // The same tyre, date, vehicle and position exist, but under company 001; asking as 002 must
    // not reach them.
    QTest::newRow("another company's") << "002" << QDate(2024, 3, 2) << "1001"
                                       << "DE" << notFoundText;
}

void TestAlteracaoCritica::swapChangeRefusals()
{
    QFETCH(QString, company);
    QFETCH(QDate, date);
    QFETCH(QString, oldVehicle);
    QFETCH(QString, position);
    QFETCH(QString, text);
    testing::addTyreSwap(db(), {"R", QDate(2024, 3, 1), "DE", 1});
    const QStringList before = testing::swapRows(db());
    try {
        AlteracaoCritica(db()).changeSwap(
            {company, tyreNumber, QDate(2024, 3, 1), oldVehicle, "DE", date, "1001", position, "001"});
        QFAIL("the change went through");
    } catch (const movements::Refusal& r) {
        QCOMPARE(r.message(), text);
    }
    QCOMPARE(testing::swapRows(db()), before);
    QVERIFY(!db().inTransaction());
}

void TestAlteracaoCritica::failedSwapChangeLeavesTheRows()
{
    testing::addTyreSwap(db(), {"R", QDate(2024, 3, 1), "DE", 1});
    const QStringList before = testing::swapRows(db());
    AlteracaoCritica change(db());
    // Fails at the first write whatever its number, so the one matching row must come back
    // unchanged.
    change.setWriteHook([](int) { throw db::Error(QStringLiteral("falha provocada")); });
    QVERIFY_THROWS_EXCEPTION(db::Error, change.changeSwap({"001", tyreNumber, QDate(2024, 3, 1), "1001", "DE",
                                                           QDate(2024, 3, 9), "1001", "DD", ""}));
    QCOMPARE(testing::swapRows(db()), before);
}

void TestAlteracaoCritica::retreadChangeTakesItsOneRow()
{
    const CriticalTyre t = loaded();
    // The loaded row serves as the key and the braces hold the new date, retreader and kilometres.
    // Row 1 belongs to company 002, so the change must go by the company of the row and not by
    // that of the tyre, which is 001.
    AlteracaoCritica(db()).changeRetread(tyreNumber, t.retreads[1],
                                         {QDate(2023, 7, 1), "R-0001", km("25000")});
    const CriticalTyre after = loaded();
    QCOMPARE(after.retreads[1].company, QStringLiteral("002"));
    QCOMPARE(after.retreads[1].date, QDate(2023, 7, 1));
    QCOMPARE(after.retreads[1].retreader.trimmed(), QStringLiteral("R-0001"));
    QCOMPARE(after.retreads[1].km, km("25000"));
    QCOMPARE(after.retreads[0].km, km("10000"));
    // The total is left for the next load to correct.
    QCOMPARE(after.totalKm, km("42000"));
    CriticalFigures f;
    f.load(after);
    QVERIFY(f.total().marked);
    // 12000 + 10000 + 25000; the stored 42000 differs, so load() marks the total and a later
    // write() would store it.
    QCOMPARE(f.total().value, km("47000"));
}

void TestAlteracaoCritica::retreadChangeRefusals_data()
{
    QTest::addColumn<int>("row"); // -1: a key that has no row
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("retreader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("message");
    // Blanks around a dash are what an unfilled retreader field holds, so they count as no
    // retreader, as does the dash alone.
    QTest::newRow("blank retreader") << 0 << QDate(2023, 1, 11) << " -    "
                                     << "Recapador não informado." << true;
    QTest::newRow("dash only") << 0 << QDate(2023, 1, 11) << "-"
                               << "Recapador não informado." << true;
    QTest::newRow("blank date") << 0 << QDate() << "R-0001"
                                << "Atenção !  Informe a Data" << false;
    QTest::newRow("row gone") << -1 << QDate(2023, 1, 11) << "R-0001"
                              << "Atenção !  Movimento de Reforma não encontrado, nada foi alterado" << false;
}

void TestAlteracaoCritica::retreadChangeRefusals()
{
    QFETCH(int, row);
    QFETCH(QDate, date);
    QFETCH(QString, retreader);
    QFETCH(QString, text);
    QFETCH(bool, message);
    const CriticalTyre t = loaded();
    CriticalRow key = row < 0 ? t.retreads[0] : t.retreads[size_t(row)];
    // Company, date, document and tyre identify a retread together. Changing only the company is
    // enough to make a key that no row answers to, while the rest stays plausible.
    if (row < 0)
        key.company = QStringLiteral("002"); // D1 was recorded by 001
    const QStringList before = testing::retreaderTables(db());
    try {
        AlteracaoCritica(db()).changeRetread(tyreNumber, key, {date, retreader, km("1")});
        QFAIL("the change went through");
    } catch (const movements::RetreaderRefusal& r) {
        QCOMPARE(r.message(), text);
        // The refusal also carries the kind of dialog that shows it: an unnamed retreader is a
        // Message, the other refusals are not.
        QCOMPARE(r.kind() == ui::DialogKind::Message, message);
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestAlteracaoCritica::retreadChangeOntoAnotherKeyFails()
{
    // A second D1 of the same company and tyre, a year after the fixture's. The test relies on
    // retreads[0] being the older one: moving the 2024 row to its own date would meet no other
    // row.
    testing::addRetread(db(), {.date = QDate(2024, 1, 10), .document = "D1", .km = km("1")});
    const CriticalTyre t = loaded();
    const QStringList before = testing::retreaderTables(db());
    // The same company, document and tyre already stand on that date.
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             AlteracaoCritica(db()).changeRetread(tyreNumber, t.retreads[0],
                                                                  {QDate(2024, 1, 10), "R-0001", km("2")}));
    QCOMPARE(testing::retreaderTables(db()), before);
    QVERIFY(!db().inTransaction());
}

// Runs under QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestAlteracaoCritica)
#include "tst_alteracaocritica.moc"
