/*
 * Seeds a test database and checks what the data namespace's read functions give back for present,
 * absent and blank-padded rows. initTestCase writes the companies, job functions and employees
 * once; later slots add the vehicles, tyres and master rows they need, and nothing here clears the
 * tables in between. New rows must therefore keep clear of the codes other slots insert or expect
 * to be missing. Each data-driven slot takes its cases from the slot of the same name ending in
 * _data. The caption checks at the end work on plain strings and need no database.
 */
#include "data/Codes.h"
#include "data/Employees.h"
#include "data/GeneralParameters.h"
#include "data/MasterData.h"
#include "data/Positions.h"
#include "data/SwapReasons.h"
#include "data/Tyres.h"
#include "data/Vehicles.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <algorithm>

using db::Fixed;

// What one company's parameter row should read as. The cases fill it by position, so a member
// added or moved here shifts every braced value after it.
struct ExpectedParameters
{
    // False by default, so an empty ExpectedParameters stands for a missing row; the other members
    // are then not compared.
    bool found = false;
    // Shares its index with captions and entries: element 2 of all three arrays belongs to the
    // third sub-condition.
    std::array<bool, 6> inUse{};
    std::array<QString, 6> captions;
    // Stays a null date for a company whose row holds no integration date, as the case for "002"
    // expects.
    QDate lastIntegration;
    bool askOdometer = false;
    QString fidelity;
    QString automatic;
    std::array<QString, 6> entries; // as the parameters form shows them
};
// QTest identifies the type of a data column through Qt's metatype system, which is how addColumn
// and QFETCH can carry this struct.
Q_DECLARE_METATYPE(ExpectedParameters)

using MaybeEmployee = std::optional<data::Employee>;
Q_DECLARE_METATYPE(MaybeEmployee)

// The widget-free reads the entry and register forms share, on both servers:
// fixed-width texts come back without their padding, missing rows as none.
class TestReads : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, then goes through them in the order they are
    // declared. Rows written by an earlier slot are still there for a later one.
    void initTestCase();
    void generalParameters_data();
    void generalParameters();
    void employee_data();
    void employee();
    void vehicleAndOdometer();
    void positions();
    void swapReason();
    void tyreStatus();
    void masterData();
    void codeCaptions_data();
    void codeCaptions();

private:
    // Kept out of the slots section together with exec(), since Qt Test runs private slots as test
    // functions.
    db::Database& db() { return m_tdb.db(); }
    void exec(const QString& sql, const QVariantList& values = {});
    testing::TestDatabase m_tdb;
};

// Runs one statement, binding values[i] to the placeholder :v followed by i. The list order is
// thus the numbering in the SQL: {emp, cod, nom, fun} fills :v0 to :v3. Without values the
// statement runs as written.
void TestReads::exec(const QString& sql, const QVariantList& values)
{
    db::Query q(db(), sql);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The bound name goes without the colon that the SQL has: "v0" fills :v0.
        const QString name = QStringLiteral("v%1").arg(i);
        // Dates keep their type; anything else is bound as text. A numeric column is better given
        // its number in the SQL itself, as the odometer rows below do.
        if (values[i].typeId() == QMetaType::QDate)
            q.bind(name, values[i].toDate());
        else
            q.bind(name, values[i].toString());
    }
    q.exec();
}

// Writes the rows the parameter and employee cases are built on. Changing one of them means
// changing the expected values in the matching _data slot too.
void TestReads::initTestCase()
{
    // Has to come before the first use of db(), which hands out the database held by m_tdb.
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Apart from the date, "001" keeps the fixture's defaults. The first parameter case spells
    // those defaults out, so a change in the fixture shows up there.
    testing::addCompany(db(), {.lastIntegration = QDate(2024, 3, 14)});
    testing::Company other;
    other.code = QStringLiteral("002");
    // The leading blank of " RECAP" is deliberate data: it must vanish from the caption but
    // survive in the form entry.
    other.subConditions = {QStringLiteral(" RECAP"), QString(), QStringLiteral("X"), QString(), QString(),
                           QStringLiteral("SEXTA")};
    other.askOdometer = QStringLiteral("S");
    other.retreaderFidelity = QStringLiteral("N");
    other.automaticNumber = QStringLiteral("S");
    testing::addCompany(db(), other);
    // Only "S" puts a sub-condition in use; a blank or a lower-case flag does not.
    exec(QStringLiteral("UPDATE PNEPARAM SET P_CON3 = ' ', P_CON6 = 's' WHERE P_EMP = '002'"));

    // The group in F_GR reaches an employee through the function code in F_FUN. MECANICO in group
    // 4 is the one expected to count as maintenance, MOTORISTA in group 1 is not.
    exec(QStringLiteral("INSERT INTO FOLFUNCA (F_CO, F_DE, F_GR) VALUES ('0001', 'MECANICO', 4)"));
    exec(QStringLiteral("INSERT INTO FOLFUNCA (F_CO, F_DE, F_GR) VALUES ('0002', 'MOTORISTA', 1)"));
    // Code 000123 exists in both companies under different names, while 000200 exists only in
    // "002". Together they cover a match in the chosen company and the fall-back to another one.
    for (const auto& [emp, cod, nom, fun] : {std::array<const char*, 4>{"001", "000123", "ANA SOUZA", "0001"},
                                             std::array<const char*, 4>{"002", "000123", "ANA OUTRA", "0002"},
                                             std::array<const char*, 4>{"002", "000200", "JOAO", "0001"}})
        exec(QStringLiteral("INSERT INTO FREFUNCI (F_EMP, F_COD, F_NOM, F_APE, F_CON, F_FUN) "
                            "VALUES (:v0, :v1, :v2, '', '01', :v3)"),
             {emp, cod, nom, fun});
}

// Flags and captions are expected independently of each other. For "002" the third and sixth
// sub-conditions are out of use because their flags are ' ' and 's', yet their captions "X" and
// "SEXTA" still come back.
void TestReads::generalParameters_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<ExpectedParameters>("expected");
    QTest::newRow("company 001") << "001"
                                 << ExpectedParameters{true,
                                                       {true, true, true, true, false, false},
                                                       {"NOVO", "USADO", "RECAPADO", "CONSERTO", "", ""},
                                                       QDate(2024, 3, 14),
                                                       false,
                                                       "S",
                                                       "N",
                                                       {"NOVO", "USADO", "RECAPADO", "CONSERTO", "", ""}};
    // The blank before a caption goes with the padding after it.
    QTest::newRow("another company's own row")
        << "002" << ExpectedParameters{true,
                                       {true, false, false, false, false, false},
                                       {"RECAP", "", "X", "", "", "SEXTA"},
                                       QDate(),
                                       true,
                                       "N",
                                       "S",
                                       {" RECAP", "", "X", "", "", "SEXTA"}};
    // No company "003" is written by initTestCase, so the read must give an empty optional rather
    // than a row of defaults.
    QTest::newRow("no row") << "003" << ExpectedParameters{};
}

void TestReads::generalParameters()
{
    QFETCH(QString, company);
    QFETCH(ExpectedParameters, expected);
    const std::optional<data::GeneralParameters> p = data::readGeneralParameters(db(), company);
    // QCOMPARE leaves the function on a mismatch, so past the check below both sides are known to
    // have a row and p can be dereferenced.
    QCOMPARE(p.has_value(), expected.found);
    if (!p)
        return;
    QCOMPARE(p->subConditionInUse, expected.inUse);
    QCOMPARE(p->subConditionCaptions, expected.captions);
    // Entries keep the blank that captions lose: " RECAP" here against "RECAP" in the line before.
    // The padding after the text is gone from both.
    QCOMPARE(p->subConditionEntries, expected.entries);
    // The expected answer is worked out from the flags instead of having its own column. A single
    // flag is enough, as "002" shows with only its first one set.
    QCOMPARE(p->anySubConditionInUse(), std::ranges::any_of(expected.inUse, [](bool b) { return b; }));
    QCOMPARE(p->lastIntegration, expected.lastIntegration);
    QCOMPARE(p->askOdometer, expected.askOdometer);
    QCOMPARE(p->retreaderFidelity, expected.fidelity);
    QCOMPARE(p->automaticNumbering, expected.automatic);
}

// The cases pin down the search order: the chosen company first, then the lowest company code that
// has the employee, and none only when no company knows the code.
void TestReads::employee_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("company");
    QTest::addColumn<MaybeEmployee>("expected");
    QTest::newRow("the chosen company's employee")
        << "000123"
        << "001" << MaybeEmployee(data::Employee{"001", "ANA SOUZA", 4});
    // The row of "001" sorts lower, so this fails if the fall-back order is applied before the
    // chosen company is tried.
    QTest::newRow("same code, other company chosen")
        << "000123"
        << "002" << MaybeEmployee(data::Employee{"002", "ANA OUTRA", 1});
    QTest::newRow("chosen company has none: lowest company code")
        << "000123"
        << "003" << MaybeEmployee(data::Employee{"001", "ANA SOUZA", 4});
    // JOAO holds function 0001, so his group is 4 although he is found through the fall-back.
    QTest::newRow("only in another company") << "000200"
                                             << "001" << MaybeEmployee(data::Employee{"002", "JOAO", 4});
    QTest::newRow("unknown code") << "999999"
                                  << "001" << MaybeEmployee();
}

void TestReads::employee()
{
    QFETCH(QString, code);
    QFETCH(QString, company);
    QFETCH(MaybeEmployee, expected);
    const MaybeEmployee found = data::findEmployee(db(), code, company);
    // Guards the dereferences below: when found holds a value and this passes, expected holds one
    // as well.
    QCOMPARE(found.has_value(), expected.has_value());
    if (found) {
        QCOMPARE(found->company, expected->company);
        QCOMPARE(found->name, expected->name);
        // Compares whether the group is 4 and not the group number itself: ANA SOUZA gives true,
        // ANA OUTRA with group 1 gives false.
        QCOMPARE(found->maintenance(), expected->jobGroup == 4);
    }
}

// The vehicle is looked up by its code alone, and its company "002" is part of the answer. The
// same code then ties the fuel log rows to the odometer reading.
void TestReads::vehicleAndOdometer()
{
    testing::addVehicle(db(), {.company = "002",
                               .code = "1001",
                               .plate = "ABC-1234",
                               .condition = "V",
                               .chassisModel = "07",
                               .km = Fixed::fromInt(1500)});
    const std::optional<data::Vehicle> v = data::readVehicle(db(), QStringLiteral("1001"));
    QVERIFY(v);
    // The last value, the chassis number, is not set in the row above; it is what addVehicle fills
    // in for vehicle 1001.
    QCOMPARE(*v, (data::Vehicle{"002", "V", "ABC-1234", "07", Fixed::fromInt(1500), "9VT00000000001001"}));
    QVERIFY(!data::readVehicle(db(), QStringLiteral("9999")));

    const QDate day(2024, 3, 14);
    // Three readings on one day with the highest in the middle. Taking the first row would give
    // 120300 and the last 120100, so only the maximum passes. The number goes in through %1 and
    // the date through :v0.
    for (const int km : {120300, 120450, 120100})
        exec(QStringLiteral("INSERT INTO MANABAST (A_EMP, A_CAR, A_DAT, A_HKM, A_HFI) VALUES ('002', '1001', "
                            ":v0, 0, %1)")
                 .arg(km),
             {day});
    QCOMPARE(data::odometerOn(db(), QStringLiteral("1001"), day), std::optional(Fixed::fromInt(120450)));
    // A day without readings gives none; the reading of the day before is not carried over.
    QCOMPARE(data::odometerOn(db(), QStringLiteral("1001"), day.addDays(1)), std::optional<Fixed>());
}

void TestReads::positions()
{
    // Inserted against alphabetical order, so the sorted result below cannot come from the order
    // of insertion.
    for (const char* pos : {"TE", "DE", "DD1"})
        exec(QStringLiteral("INSERT INTO PNEPOSIC (P_POS, P_DES, P_ATU) VALUES (:v0, 'X', 'S')"), {pos});
    // Chassis 07 gets two of the three positions; DD1 turning up in its list would mean the
    // chassis was not filtered on.
    for (const char* pos : {"TE", "DE"})
        exec(QStringLiteral("INSERT INTO PNEASSOC (A_CHA, A_POS) VALUES ('07', :v0)"), {pos});
    QCOMPARE(data::positionCodes(db()), (QStringList{"DD1", "DE", "TE"}));
    QCOMPARE(data::chassisPositions(db(), QStringLiteral("07")), (QStringList{"DE", "TE"}));
    // A chassis without positions gives an empty list, not an error.
    QCOMPARE(data::chassisPositions(db(), QStringLiteral("08")), QStringList());
}

void TestReads::swapReason()
{
    exec(QStringLiteral("INSERT INTO PNETROCA (T_CO, T_DE, T_DT, T_ZQ, T_ZR, T_SC) "
                        "VALUES ('004', 'FURO', '2', '1', '0', '3')"));
    // T_ZQ '1' and T_ZR '0' come back as true and false, while T_DT and T_SC stay text. Swapping
    // the two flags in the read would fail here because they differ.
    QCOMPARE(data::readSwapReason(db(), QStringLiteral("004")),
             std::optional(data::SwapReason{"FURO", "2", true, false, "3"}));
    QVERIFY(!data::readSwapReason(db(), QStringLiteral("005")));
}

// Checks a single tyre read by its number, then the list of tyres mounted on its vehicle. The
// fixture's swapKm is read back as sinceFittingKm and its retreads as life; the three distances
// differ, so a mix-up of columns shows.
void TestReads::tyreStatus()
{
    testing::addTyre(db(), {.number = "0000042",
                            .condition = "1",
                            .vehicle = "1001",
                            .position = "DE",
                            .totalKm = Fixed::fromInt(900),
                            .lifeKm = Fixed::fromInt(300),
                            .swapKm = Fixed::fromInt(50),
                            .retreads = 2});
    const std::optional<data::TyreStatus> t = data::readTyreStatus(db(), QStringLiteral("0000042"));
    QVERIFY(t);
    QCOMPARE(t->condition, QStringLiteral("1"));
    QCOMPARE(t->vehicle, QStringLiteral("1001"));
    QCOMPARE(t->position, QStringLiteral("DE"));
    QCOMPARE(t->totalKm, Fixed::fromInt(900));
    QCOMPARE(t->lifeKm, Fixed::fromInt(300));
    QCOMPARE(t->sinceFittingKm, Fixed::fromInt(50));
    QCOMPARE(t->life, 2);
    QVERIFY(!data::readTyreStatus(db(), QStringLiteral("0000043")));

    db::Query q(db());
    // Takes a query without SQL from the caller and leaves it ready for next(); no exec() is
    // needed in between.
    data::selectMountedTyres(q, QStringLiteral("1001"));
    QVERIFY(q.next());
    QCOMPARE(q.trimmed(QStringLiteral("P_NF")), QStringLiteral("0000042"));
    // One tyre was added to vehicle 1001 in this program, so a second row would mean the selection
    // is too wide or repeats rows.
    QVERIFY(!q.next());
}

// Asks each lookup for a code that was just written and for one that was not, so both the found
// value and the empty optional are covered.
void TestReads::masterData()
{
    exec(QStringLiteral("INSERT INTO PNEMARCA (M_CO, M_DE, M_OBS, M_GRU, M_FA, M_TIP) "
                        "VALUES ('001', 'MARCA', '', '', 'FABRICANTE', 'N')"));
    exec(QStringLiteral("INSERT INTO PNEMEDID (ME_COD, ME_DES) VALUES ('01', '275/80 R22.5')"));
    exec(QStringLiteral(
        "INSERT INTO PNEMODEL (MO_COD, MO_DES, MO_CLO, MO_EST) VALUES ('03', 'LISO', '16', 'D')"));
    exec(QStringLiteral("INSERT INTO PNETIPO (D_CO, D_DE, D_BO) VALUES ('05', 'BORRACHA', 'BORRACHUDO')"));
    exec(QStringLiteral(
        "INSERT INTO MANCHASS (C_EM, C_CO, C_MA, C_MO, C_NP) VALUES ('001', '17', 'MARCA', 'MOD', 10)"));
    exec(QStringLiteral(
        "INSERT INTO MANCHASS (C_EM, C_CO, C_MA, C_MO, C_NP) VALUES ('002', '18', 'OUTRA', 'X', NULL)"));
    // The maker comes from M_FA, not from the brand's own description: "FABRICANTE" and not
    // "MARCA".
    QCOMPARE(data::brandMaker(db(), QStringLiteral("001")), std::optional(QStringLiteral("FABRICANTE")));
    QCOMPARE(data::brandMaker(db(), QStringLiteral("002")), std::optional<QString>());
    QCOMPARE(data::sizeDescription(db(), QStringLiteral("01")),
             std::optional(QStringLiteral("275/80 R22.5")));
    QCOMPARE(data::sizeDescription(db(), QStringLiteral("02")), std::optional<QString>());
    exec(QStringLiteral("INSERT INTO ESTFORNE (F_CO, F_NO, F_FA, F_SI, F_TE, F_CT, F_OBS1, F_OBS2, F_EMAIL) "
                        "VALUES ('A-0012', 'RECAPADORA SUL', '', 'C', '', '', '', '', '')"));
    QCOMPARE(data::supplierName(db(), QStringLiteral("A-0012")),
             std::optional(QStringLiteral("RECAPADORA SUL")));
    QCOMPARE(data::supplierName(db(), QStringLiteral("A-0013")), std::optional<QString>());
    QCOMPARE(data::readTyreModel(db(), QStringLiteral("03")),
             std::optional(data::TyreModel{"LISO", "16", "D"}));
    QVERIFY(!data::readTyreModel(db(), QStringLiteral("04")));
    QCOMPARE(data::readRubberType(db(), QStringLiteral("05")),
             std::optional(data::RubberType{"BORRACHA", "BORRACHUDO"}));
    QVERIFY(!data::readRubberType(db(), QStringLiteral("06")));
    QCOMPARE(data::readChassisModel(db(), QStringLiteral("001"), QStringLiteral("17")),
             std::optional(data::ChassisModel{"MARCA", "MOD", "10"}));
    // A chassis model is read within its company.
    QVERIFY(!data::readChassisModel(db(), QStringLiteral("001"), QStringLiteral("18")));
    // A NULL in C_NP reads as an empty string and the model is still found, whereas the numeric 10
    // above reads as the text "10".
    QCOMPARE(data::readChassisModel(db(), QStringLiteral("002"), QStringLiteral("18")),
             std::optional(data::ChassisModel{"OUTRA", "X", ""}));
}

// Each case carries two unrelated inputs: code goes to the condition and destination lookups,
// structure only to its own caption.
void TestReads::codeCaptions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("conditionCaption");
    QTest::addColumn<QString>("conditionDescription");
    QTest::addColumn<QString>("conditionState");
    QTest::addColumn<QString>("destinationCaption");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("structureCaption");
    QTest::newRow("first") << "0"
                           << "Estoque"
                           << "Estoque"
                           << "Em estoque"
                           << "Estoque"
                           << "D"
                           << "Diagonal";
    // The same digit means different things in the two lists: "1" is "Carro" as a condition but
    // "Recapador" as a destination.
    QTest::newRow("mounted") << "1"
                             << "Carro"
                             << "Carro (Rodando)"
                             << "Rodando"
                             << "Recapador"
                             << "R"
                             << "Radial";
    QTest::newRow("last") << "4"
                          << "Vendido"
                          << "Vendido"
                          << "Vendido"
                          << "Vendido"
                          << "R"
                          << "Radial";
    // Only the structure is padded here: "D " must still be recognised as diagonal.
    QTest::newRow("padded") << "2"
                            << "Reformador"
                            << "Em reforma"
                            << "Reformando"
                            << "Conserto"
                            << "D "
                            << "Diagonal";
    // A code past the end of the lists gives empty texts, but the structure has no such blank:
    // anything that is not "D", even an empty string, reads as "Radial".
    QTest::newRow("outside the lists") << "5"
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "Radial";
    // "01" has the value of a listed code but two characters, so it finds nothing. The lower-case
    // "d" is not taken for "D" and falls to "Radial".
    QTest::newRow("not one digit") << "01"
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "d"
                                   << "Radial";
}

void TestReads::codeCaptions()
{
    QFETCH(QString, code);
    QFETCH(QString, conditionCaption);
    QFETCH(QString, conditionDescription);
    QFETCH(QString, conditionState);
    QFETCH(QString, destinationCaption);
    QFETCH(QString, structure);
    QFETCH(QString, structureCaption);
    QCOMPARE(data::conditionCaption(code), conditionCaption);
    QCOMPARE(data::conditionDescription(code), conditionDescription);
    QCOMPARE(data::conditionState(code), conditionState);
    QCOMPARE(data::destinationCaption(code), destinationCaption);
    QCOMPARE(data::structureCaption(structure), structureCaption);
    // Five captions go with codes "0" to "4", which is why the cases use "4" as the last code and
    // "5" as the first one outside.
    QCOMPARE(data::conditionCaptions().size(), 5);
    QCOMPARE(data::destinationCaptions().size(), 5);
    QCOMPARE(data::structureCaptions(), QStringList({"Diagonal", "Radial"}));
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestReads)
#include "tst_reads.moc"
