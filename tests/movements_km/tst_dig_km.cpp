#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CurrencyEdit.h"
#include "movements/km/Dig_km.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/movements_km/KmForms.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using kmtest::enter;
using kmtest::km;
using ui::Answer;
using ui::DialogKind;

namespace {

// P_KM/P_RO/P_KT as tyreKm prints them for a tyre built by init; a tyre equal to it received
// nothing.
const QString start = QStringLiteral("1000.0000/500.0000/100.0000");

} // namespace

class TestDigKm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addsThroughTheForm();
    void negativeFigureTakesOff();
    void zeroKeepsIncluirDisabled();
    void vehicleRefusals_data();
    void vehicleRefusals();
    void vehicleOfAnotherCompany_data();
    void vehicleOfAnotherCompany();
    void sevenDigitCodes_data();
    void sevenDigitCodes();
    void companyListSwitchesAndClears();
    void lookupFillsTheVehicle();

private:
    db::Database& db() { return m_tdb.db(); }

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    kmtest::OpenForm<TT_dig_km> m_open;
};

void TestDigKm::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    registerOnDemandForm(QStringLiteral("T_con_veic"), [](QWidget* owner) {
        ui::showOnDemand<kmtest::LookupStandIn>(owner, "k_ca", QStringLiteral("1001"), "k_km");
    });
}

void TestDigKm::cleanupTestCase()
{
    m_program.stop();
}

// Company "001" is current. 1001 carries 0000001 at DD and 0000002 at a
// position marked "N"; 2001 belongs to "002"; 1003 is sold, 1004 scrapped,
// 1005 in a condition of its own; 0000123 is a seven-digit code.
void TestDigKm::init()
{
    m_tdb.clear();
    testing::addCompany(db());
    testing::Company second;
    second.code = QStringLiteral("002");
    second.name = QStringLiteral("TRANSPORTES SEGUNDA LTDA");
    testing::addCompany(db(), second);
    kmtest::position(db(), QStringLiteral("DD"), QStringLiteral("S"));
    kmtest::position(db(), QStringLiteral("EST"), QStringLiteral("N"));
    kmtest::vehicle(db(), QStringLiteral("1001"));
    kmtest::vehicle(db(), QStringLiteral("2001"), QStringLiteral("002"));
    kmtest::vehicle(db(), QStringLiteral("1003"), QStringLiteral("001"), QString(), QStringLiteral("V"));
    kmtest::vehicle(db(), QStringLiteral("1004"), QStringLiteral("001"), QString(), QStringLiteral("S"));
    kmtest::vehicle(db(), QStringLiteral("1005"), QStringLiteral("001"), QString(), QStringLiteral("X"));
    kmtest::vehicle(db(), QStringLiteral("0000123"));
    // The tyres start with equal figures and differ in vehicle and position, so a changed
    // accumulator tells which of the two decided.
    for (const char* number : {"0000001", "0000002", "0000003", "0000004"}) {
        const QString n = QLatin1String(number);
        const QString vehicle = n == QLatin1String("0000003")   ? QStringLiteral("2001")
                                : n == QLatin1String("0000004") ? QStringLiteral("0000123")
                                                                : QStringLiteral("1001");
        kmtest::tyre(db(), n, QStringLiteral("1"), vehicle,
                     n == QLatin1String("0000002") ? QStringLiteral("EST") : QStringLiteral("DD"), km("1000"),
                     km("500"), km("100"));
    }
    // This option and the current company are globals that tests change, so both are put back
    // before the form opens.
    opcao_codigo_carro_sete = false;
    QVERIFY(switchCompany(QStringLiteral("001")));
    QVERIFY(m_open.open());
}

void TestDigKm::cleanup()
{
    QVERIFY(m_open.close());
}

// The full path by keyboard. A vehicle alone leaves Incluir disabled; the figure enables it and
// the focus moves there. 1,234.5 is added to 1,000, 500 and 100, while 0000002 on the same vehicle
// stays at start, because its position EST is marked N.
void TestDigKm::addsThroughTheForm()
{
    TT_dig_km& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Digitação de Km por Carro"));
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(f.todas_as_empresas->count(), 2);
    QCOMPARE(QApplication::focusWidget(), f.k_ca);
    QVERIFY(!f.Incluir->isEnabled());

    enter(f.k_ca, QStringLiteral("1001"));
    QCOMPARE(f.car_des1->text(), QStringLiteral("PLA-1001"));
    QCOMPARE(f.car_des2->text(), QStringLiteral("CHASSI1001"));
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.k_km);
    enter(f.k_km, QStringLiteral("1234.5"));
    QCOMPARE(f.k_km->text(), QStringLiteral("1,234.5"));
    QVERIFY(f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Incluir);

    QTest::keyClick(f.Incluir, Qt::Key_Return);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")),
             QStringLiteral("2234.5000/1734.5000/1334.5000"));
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000002")), start);
    QVERIFY(f.k_ca->text().isEmpty());
    QCOMPARE(f.k_km->value(), db::Fixed());
    QVERIFY(f.car_des1->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.k_ca);
}

// The field shows the figure rounded and in parentheses, but the write uses the typed value: 1,000
// - 30.25 = 969.75, where the shown 30.3 would give 969.70.
void TestDigKm::negativeFigureTakesOff()
{
    TT_dig_km& f = *m_open.form;
    enter(f.k_ca, QStringLiteral("1001"));
    enter(f.k_km, QStringLiteral("-30.25"));
    QCOMPARE(f.k_km->text(), QStringLiteral("(30.3)"));
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000001")), QStringLiteral("969.7500/469.7500/69.7500"));
}

// Zero would change no accumulator, so it counts as no figure and the button stays out of reach.
void TestDigKm::zeroKeepsIncluirDisabled()
{
    TT_dig_km& f = *m_open.form;
    enter(f.k_ca, QStringLiteral("1001"));
    enter(f.k_km, QStringLiteral("0"));
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(QApplication::focusWidget() != f.Incluir);
}

// The kind travels as an int so that -1 can stand for a refusal without a dialog, as with
// condition X of vehicle 1005.
void TestDigKm::vehicleRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("not registered") << "9999" << int(DialogKind::Warning) << "Veículo não encontrado";
    QTest::newRow("sold") << "1003" << int(DialogKind::Message)
                          << "Veículo encontra-se em condição de Vendido";
    QTest::newRow("scrapped") << "1004" << int(DialogKind::Message)
                              << "Veículo encontra-se em condição de Sucata";
    QTest::newRow("other condition, no message") << "1005" << -1 << "";
}

// The outcome is the same with or without a dialog: code and description are emptied and the focus
// returns to k_ca.
void TestDigKm::vehicleRefusals()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QFETCH(QString, message);
    TT_dig_km& f = *m_open.form;
    if (kind >= 0)
        m_open.dialogs->expect(DialogKind(kind), message);
    enter(f.k_ca, code);
    QVERIFY(f.k_ca->text().isEmpty());
    QVERIFY(f.car_des1->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.k_ca);
    QVERIFY(!f.Incluir->isEnabled());
}

void TestDigKm::vehicleOfAnotherCompany_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Confirming changes the company of the whole program to 002 and keeps the vehicle, so the 10 km
// reach its tyre 0000003: 1,000 + 10 = 1,010. Cancelling keeps 001 and empties the code.
void TestDigKm::vehicleOfAnotherCompany()
{
    QFETCH(bool, confirm);
    TT_dig_km& f = *m_open.form;
    m_open.dialogs->expect(DialogKind::WarningOkCancel,
                           QStringLiteral("Veículo pertence a empresa 002 Confirme !"),
                           confirm ? Answer::Ok : Answer::Cancel);
    enter(f.k_ca, QStringLiteral("2001"));
    if (confirm) {
        QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
        QCOMPARE(f.todas_as_empresas->currentCode(), QStringLiteral("002"));
        QCOMPARE(f.car_des1->text(), QStringLiteral("PLA-2001"));
        QCOMPARE(f.k_ca->text(), QStringLiteral("2001"));
        enter(f.k_km, QStringLiteral("10"));
        QTest::mouseClick(f.Incluir, Qt::LeftButton);
        QCOMPARE(kmtest::tyreKm(db(), QStringLiteral("0000003")),
                 QStringLiteral("1010.0000/510.0000/110.0000"));
    } else {
        QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
        QVERIFY(f.k_ca->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.k_ca);
    }
}

// An empty third column stands for a code that is not found. With the option, 123 and 1 23 both
// become 0000123; without it, 123 is searched as typed and no vehicle has that code.
void TestDigKm::sevenDigitCodes_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("looked");
    QTest::newRow("option fills zeros") << true << "123"
                                        << "0000123";
    QTest::newRow("option drops inner blanks") << true << "1 23"
                                               << "0000123";
    QTest::newRow("without the option as typed") << false << "123"
                                                 << "";
}

void TestDigKm::sevenDigitCodes()
{
    QFETCH(bool, option);
    QFETCH(QString, typed);
    QFETCH(QString, looked);
    opcao_codigo_carro_sete = option;
    TT_dig_km& f = *m_open.form;
    if (looked.isEmpty())
        m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Veículo não encontrado"));
    enter(f.k_ca, typed);
    QCOMPARE(f.k_ca->text(), looked);
    // The fixture builds a plate from the last four characters of the code, so 0000123 gives
    // PLA-0123.
    QCOMPARE(f.car_des1->text(), looked.isEmpty() ? QString() : QStringLiteral("PLA-0123"));
}

// Changing the company in the list drops the vehicle already entered, since 1001 belongs to 001.
void TestDigKm::companyListSwitchesAndClears()
{
    TT_dig_km& f = *m_open.form;
    enter(f.k_ca, QStringLiteral("1001"));
    f.todas_as_empresas->setFocus();
    QTest::keyClick(f.todas_as_empresas, Qt::Key_Down);
    QCOMPARE(codigo_empresa.str(), QStringLiteral("002"));
    QVERIFY(f.k_ca->text().isEmpty());
    QVERIFY(f.car_des1->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.k_ca);
}

void TestDigKm::lookupFillsTheVehicle()
{
    TT_dig_km& f = *m_open.form;
    origem_consulta = QStringLiteral("Z");
    kmtest::acceptLookup();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    QCOMPARE(kmtest::lookupLetter, QStringLiteral("B"));
    QCOMPARE(f.k_ca->text(), QStringLiteral("1001"));
    QCOMPARE(f.car_des1->text(), QStringLiteral("PLA-1001"));
}

QTEST_MAIN(TestDigKm)
#include "tst_dig_km.moc"
