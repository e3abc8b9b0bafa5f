/*
 * Drives the requisition browse TT_con_req on a test database, alone and as the modal window
 * behind the form TT_cad_req. The program starts once; before each test init() rebuilds the same
 * seven rows, chooses company 001 and fixes today's date, so the expected lists all depend on
 * those rows. The listing tests open the window through browse() and read the requisition numbers
 * from column 0 of the grid. The tests that accept or leave the browse first close m_open, then
 * open the form and act on the browse from a callback while it is modal.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "main/Forms.h"
#include "movements/req/Cad_req.h"
#include "movements/req/Con_req.h"
#include "platform/Clock.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "tests/movements_req/ReqWorld.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using reqtest::day;
using testing::enter;

namespace {

// Expected title colours: sortColor marks the column the grid is ordered by, titleColor the
// others.
const QColor sortColor(193, 198, 238);
const QColor titleColor(231, 227, 232);

// The numbers the grid lists, top to bottom.
QStringList numbers(const ui::QueryGrid* grid)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->cellText(row, 0).trimmed();
    return out;
}

} // namespace

class TestConReq : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void activationListsByDate();
    void filters_data();
    void filters();
    void orders_data();
    void orders();
    void okDisabledWithoutRows();
    void acceptLoadsTheRequisition_data();
    void acceptLoadsTheRequisition();
    void otherLettersWriteNothing_data();
    void otherLettersWriteNothing();

private:
    db::Database& db() { return m_tdb.db(); }
    // The browse opened from the menu.
    TT_con_req* browse();

    // Declaration order matters: m_program is built from m_tdb, so m_tdb has to exist first and be
    // destroyed after it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_con_req> m_open;
};

void TestConReq::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // otherLettersWriteNothing opens the browse by its name, T_con_req, through openOnDemandForm.
    registerOnDemandForms();
}

void TestConReq::cleanupTestCase()
{
    m_program.stop();
}

// Requisitions of 001 by number: 7 the day before, 2, 3 and 5 on the day (2
// and 3 for the same tyre), 9 the day after, 1 two days after; 4 is of 002.
void TestConReq::init()
{
    m_tdb.clear();
    reqtest::world(db());
    const QString co1 = QStringLiteral("001");
    // The rows go in out of order on purpose: 001 is inserted as 5, 3, 9, 1, 7, 2 but listed by
    // date as 7, 2, 3, 5, 9, 1, so a grid that kept insertion order would fail.
    reqtest::requisition(db(), co1, day, 5, "0000003", "R", "2001", "000900");
    reqtest::requisition(db(), co1, day, 3, "0000001", "N", "1001", "000555");
    reqtest::requisition(db(), co1, day.addDays(1), 9, "0000002", "1", "", "000123");
    reqtest::requisition(db(), co1, day.addDays(2), 1, "0000001", "2", "1002", "000124");
    reqtest::requisition(db(), co1, day.addDays(-1), 7, "", "N", "1001", "");
    reqtest::requisition(db(), co1, day, 2, "0000001", "R", "2001", "000900");
    // Same day as 2, 3 and 5, so the company alone keeps number 4 out of the expected lists.
    reqtest::requisition(db(), QStringLiteral("002"), day, 4, "0000002", "N", "1001", "000123");
    platform::setToday(day);
    QVERIFY(switchCompany(co1));
    // The caller's letter is set before the browse opens.
    m_open.watchDialogs();
}

void TestConReq::cleanup()
{
    QVERIFY(m_open.close());
}

// Null when it did not become the active window.
TT_con_req* TestConReq::browse()
{
    origem_consulta = QStringLiteral("Z");
    // Callers check the pointer with QVERIFY before using it, since a failed reopen gives null
    // here.
    return m_open.reopen() ? m_open.form.get() : nullptr;
}

void TestConReq::activationListsByDate()
{
    TT_con_req* b = browse();
    QVERIFY(b);
    QCOMPARE(b->objectName(), QStringLiteral("T_con_req"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Consulta Requisições de Pneus ao Estoque"));
    QCOMPARE(numbers(b->DBGrid1), (QStringList{"7", "2", "3", "5", "9", "1"}));
    // Row 1 is number 2, the first of the three on the day, so its columns are compared with that
    // row of init().
    QCOMPARE(b->DBGrid1->cellText(1, 1), QStringLiteral("10/03/2024"));
    QCOMPARE(b->DBGrid1->cellText(1, 2).trimmed(), QStringLiteral("0000001"));
    QCOMPARE(b->DBGrid1->cellText(1, 3).trimmed(), QStringLiteral("R"));
    QCOMPARE(b->DBGrid1->cellText(1, 4).trimmed(), QStringLiteral("2001"));
    QCOMPARE(b->DBGrid1->cellText(1, 5).trimmed(), QStringLiteral("000900"));
    QCOMPARE(b->DBGrid1->titles()->sectionColor(1), sortColor);
    QCOMPARE(b->DBGrid1->titles()->sectionColor(0), titleColor);
    QVERIFY(b->BitBtn1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), b->dat1);
}

void TestConReq::filters_data()
{
    QTest::addColumn<QStringList>("typed"); // field=text pairs, typed in order
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("from a date") << QStringList{"dat1=11032024"} << QStringList{"9", "1"};
    QTest::newRow("up to a date") << QStringList{"dat2=10032024"} << QStringList{"7", "2", "3", "5"};
    QTest::newRow("one day") << QStringList{"dat1=10032024", "dat2=10032024"} << QStringList{"2", "3", "5"};
    // The 2 typed has to count as 0000002. Compared as plain text, an unfilled "2" would sort
    // after 0000003 and the list would be empty.
    QTest::newRow("from a tyre") << QStringList{"pne1=2"} << QStringList{"5", "9"};
    QTest::newRow("up to a tyre, the empty one included")
        << QStringList{"pne2=1"} << QStringList{"7", "2", "3", "1"};
    QTest::newRow("one vehicle, stored padded to 8")
        << QStringList{"car1=1001", "car2=1001"} << QStringList{"7", "3"};
    QTest::newRow("from a vehicle") << QStringList{"car1=1002"} << QStringList{"2", "5", "1"};
    // Number 9 has no vehicle and sorts below 1001, so an upper bound alone keeps it, just as
    // number 7 without a tyre is kept above.
    QTest::newRow("up to a vehicle, the blank one included")
        << QStringList{"car2=1001"} << QStringList{"7", "3", "9"};
    // Tyre 0000001 is on 2, 3 and 1; the date bound drops 2 and 3 of 10/03 and leaves number 1 of
    // 12/03, which shows that the bounds add up.
    QTest::newRow("tyre and date") << QStringList{"pne1=1", "pne2=1", "dat1=11032024"} << QStringList{"1"};
    QTest::newRow("nothing within the bounds") << QStringList{"dat1=01012030"} << QStringList{};
}

void TestConReq::filters()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, listed);
    TT_con_req* b = browse();
    QVERIFY(b);
    for (const QString& pair : typed) {
        // Splits at the equals sign: "dat1=11032024" gives the field dat1 and the text 11032024.
        // The first part must match the widget's object name exactly, because findChild returns
        // null for an unknown one.
        const QString field = pair.section(QLatin1Char('='), 0, 0);
        enter(b->findChild<QLineEdit*>(field), pair.section(QLatin1Char('='), 1));
    }
    QCOMPARE(numbers(b->DBGrid1), listed);
    QCOMPARE(b->DBGrid1->titles()->sectionColor(1), sortColor);
    QCOMPARE(b->BitBtn1->isEnabled(), !listed.isEmpty());
}

void TestConReq::orders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Nº") << 0 << QStringList{"1", "2", "3", "5", "7", "9"};
    QTest::newRow("DATA, same tyre by number") << 1 << QStringList{"7", "2", "3", "5", "9", "1"};
    // Number 7 has no tyre and comes first. Within tyre 0000001 number 1 follows 2 and 3 because
    // its date is later, so equal values are not ordered by number alone.
    QTest::newRow("PNEU") << 2 << QStringList{"7", "2", "3", "1", "9", "5"};
    // Digits sort before letters: type 1 (9), type 2 (1), then N (7, 3) and R (2, 5). Of the two N
    // rows, 7 is first for its earlier date.
    QTest::newRow("BORRACHA") << 3 << QStringList{"9", "1", "7", "3", "2", "5"};
    QTest::newRow("VEÍCULO") << 4 << QStringList{"9", "7", "3", "1", "2", "5"};
    QTest::newRow("SOLICITANTE") << 5 << QStringList{"7", "9", "1", "3", "2", "5"};
}

void TestConReq::orders()
{
    QFETCH(int, column);
    QFETCH(QStringList, listed);
    TT_con_req* b = browse();
    QVERIFY(b);
    // The signal is emitted directly, so the test does not depend on where the title is drawn.
    emit b->DBGrid1->titleClicked(column);
    QCOMPARE(numbers(b->DBGrid1), listed);
    for (int c = 0; c < b->DBGrid1->columnCount(); ++c)
        QCOMPARE(b->DBGrid1->titles()->sectionColor(c), c == column ? sortColor : titleColor);
    // Leaving a filter field lists by date again.
    enter(b->car1, QString());
    QCOMPARE(numbers(b->DBGrid1), (QStringList{"7", "2", "3", "5", "9", "1"}));
}

void TestConReq::okDisabledWithoutRows()
{
    // The row of 002 stays in the table, so an empty grid here also shows that other companies are
    // left out.
    db().exec(QStringLiteral("DELETE FROM PNEREQUI WHERE R_EMP = '001'"));
    TT_con_req* b = browse();
    QVERIFY(b);
    QCOMPARE(b->DBGrid1->rowCount(), 0);
    QVERIFY(!b->BitBtn1->isEnabled());
}

void TestConReq::acceptLoadsTheRequisition_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Ok") << false;
    QTest::newRow("double-click") << true;
}

void TestConReq::acceptLoadsTheRequisition()
{
    QFETCH(bool, doubleClick);
    // The form brings its own dialog responder.
    QVERIFY(m_open.close());
    testing::OpenForm<TT_cad_req> open;
    QVERIFY(open.open());
    TT_cad_req& f = *open.form;
    // A failing QVERIFY inside the callback returns from the callback alone. The flag then stays
    // false, and the check after the click ends the test as well.
    bool closed = false;
    // Installed before the click on botao1, since the browse is modal and has to be answered while
    // that click is still being handled.
    uitest::whenModal([&](QWidget* modal) {
        auto* b = qobject_cast<TT_con_req*>(modal);
        QVERIFY(b);
        b->DBGrid1->setCurrentRow(4); // number 9, the day after
        if (doubleClick)
            emit b->DBGrid1->rowDoubleClicked(4);
        else
            QTest::mouseClick(b->BitBtn1, Qt::LeftButton);
        closed = b->isHidden();
    });
    QTest::mouseClick(f.botao1, Qt::LeftButton);
    QVERIFY(closed);
    // The test sets no letter itself, so this A comes from opening the browse with botao1.
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(f.dat->date(), day.addDays(1));
    QCOMPARE(f.num->value(), 9);
    QCOMPARE(f.num->text(), QStringLiteral("9"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000002"));
    // The stored row holds the code 000123; the form has to look up the name to show JOAO.
    QCOMPARE(f.des_sol->text(), QStringLiteral("JOAO"));
    // Number 9 was stored with type 1, which the form shows as tipo3.
    QVERIFY(f.tipo3->isChecked());
    QVERIFY(f.Alterar->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(open.close());
}

void TestConReq::otherLettersWriteNothing_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("retorna");
    QTest::newRow("menu, Ok") << "Z" << false;
    QTest::newRow("another letter, Ok") << "H" << false;
    QTest::newRow("Retorna") << "A" << true;
}

void TestConReq::otherLettersWriteNothing()
{
    QFETCH(QString, letter);
    QFETCH(bool, retorna);
    // The form brings its own dialog responder.
    QVERIFY(m_open.close());
    testing::OpenForm<TT_cad_req> open;
    QVERIFY(open.open());
    TT_cad_req& f = *open.form;
    // Gives the form a known content, number 3 with tyre 0000001, that a stray write would
    // replace.
    enter(f.num, QStringLiteral("3"));
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    uitest::whenModal([&](QWidget* modal) {
        auto* b = qobject_cast<TT_con_req*>(modal);
        QVERIFY(b);
        // Row 4 is number 9 with tyre 0000002, different from the form in both fields compared
        // below.
        b->DBGrid1->setCurrentRow(4);
        QTest::mouseClick(retorna ? b->BitBtn2 : b->BitBtn1, Qt::LeftButton);
    });
    // Set by hand just before opening by name, because going through botao1 would give the letter
    // A in each case.
    origem_consulta = letter;
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_req"), &f));
    QCOMPARE(f.num->value(), 3);
    QCOMPARE(f.pne->text(), QStringLiteral("0000001"));
    QVERIFY(open.close());
}

QTEST_MAIN(TestConReq)
#include "tst_con_req.moc"
