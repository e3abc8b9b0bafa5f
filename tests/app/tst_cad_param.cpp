/*
 * Drives the parameter form TCad_param with clicks and keys and checks what it shows and what it
 * leaves in company 001's row of PNEPARAM. One test database and one started program serve the
 * whole run, while the rows are rebuilt before each test. A test shows a form, changes its fields,
 * leaves by Alterar or Sair and reads the stored value back through column(). The date field gets
 * most of the cases, since a blank, partial or impossible date must not wipe the stored one.
 */
#include "app/Cad_param.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/Data.h"
#include "platform/Clock.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::DialogKind;

class TestCadParam : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadsTheRowOf001();
    void savesAndCloses();
    void blankDateKeepsStoredDateUnlessEntered();
    void sairWritesNothing();
    void dateTypedThenAlterar_data();
    void dateTypedThenAlterar();
    void incompleteDateNeverWritesNull();
    void missingRowClosesAtOnce();

private:
    QString column(const QString& name);
    testing::TestDatabase m_tdb;
    // Built from m_tdb, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    testing::ProgramFixture m_program{m_tdb};
};

void TestCadParam::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // Pins today, which the date cases rest on: a blank date is filled with 15/12/2026, and a
    // typed day takes its missing month and year from here.
    platform::setToday(QDate(2026, 12, 15));
    QVERIFY(m_program.start());
}

void TestCadParam::cleanupTestCase()
{
    m_program.stop();
}

// Qt Test runs this before each test function and each data row, so a test may change or delete
// row 001 without spoiling the next.
void TestCadParam::init()
{
    m_tdb.clear();
    testing::Company c;
    // Five days before the pinned today, so that a kept date can be told from a filled one.
    c.lastIntegration = QDate(2026, 12, 10);
    c.subConditions = {QStringLiteral("NOVO"),   QStringLiteral("USADO"), QString(), QString(), QString(),
                       QStringLiteral("RESERVA")};
    c.retreaderFidelity = QStringLiteral("S");
    testing::addCompany(m_tdb.db(), c);
    // Another company's row is never the one shown.
    testing::Company other;
    other.code = QStringLiteral("002");
    // The reverse of what 001 shows for these two boxes, so loading or saving the wrong row fails
    // a comparison.
    other.retreaderFidelity = QStringLiteral("N");
    other.automaticNumber = QStringLiteral("S");
    testing::addCompany(m_tdb.db(), other);
    // Values other than "S" read as unticked.
    m_tdb.db().exec(QStringLiteral("UPDATE PNEPARAM SET P_CON2 = ' ', P_CON3 = 'X', P_TRO_HOD = '' "
                                   "WHERE P_EMP = '001'"));
}

// The name goes into the statement as text because a column name cannot be bound, so pass only
// literals. P_KM comes back as an ISO date, the rest trimmed, and a missing row gives a marker
// that differs from an empty value.
QString TestCadParam::column(const QString& name)
{
    db::Query q(m_tdb.db(), QStringLiteral("SELECT %1 AS V FROM PNEPARAM WHERE P_EMP = '001'").arg(name));
    q.exec();
    if (!q.next())
        return QStringLiteral("<sem linha>");
    const QDate d = q.date(QStringLiteral("V"));
    return name == QLatin1String("P_KM") ? d.toString(Qt::ISODate) : q.text(QStringLiteral("V")).trimmed();
}

void TestCadParam::loadsTheRowOf001()
{
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Cadastro de Parâmetros"));
    QCOMPARE(form.t_dat->text(), QStringLiteral("10/12/2026"));
    QVERIFY(form.con[0]->isChecked());
    // con counts from 0 and the columns from 1: con[1] shows the blank init put in P_CON2, con[2]
    // the X in P_CON3.
    QVERIFY(!form.con[1]->isChecked());
    QVERIFY(!form.con[2]->isChecked());
    // The captions as the user typed them, without the column's padding.
    QCOMPARE(form.sc[0]->text(), QStringLiteral("NOVO"));
    QCOMPARE(form.sc[1]->text(), QStringLiteral("USADO"));
    QCOMPARE(form.sc[2]->text(), QString());
    QCOMPARE(form.sc[5]->text(), QStringLiteral("RESERVA"));
    QVERIFY(!form.tro_hod->isChecked());
    QVERIFY(form.fid->isChecked());
    QVERIFY(!form.aut->isChecked());
    QCOMPARE(form.sc[0]->maxLength(), 10);
    // Without a focus policy the button does not take the focus when clicked, so a date being
    // typed is still in its field when the press arrives; dateTypedThenAlterar covers that case.
    QCOMPARE(form.Alterar->focusPolicy(), Qt::NoFocus);
}

void TestCadParam::savesAndCloses()
{
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    form.con[2]->setChecked(true);
    form.con[0]->setChecked(false);
    form.sc[2]->setText(QStringLiteral("RECAP"));
    form.sc[0]->clear();
    form.aut->setChecked(true);
    form.fid->setChecked(false);
    form.t_dat->setDate(QDate(2026, 12, 14));
    QTest::mouseClick(form.Alterar, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(column(QStringLiteral("P_CON1")), QStringLiteral("N"));
    // This box was not touched: its stored blank becomes N because saving writes the unticked
    // state too.
    QCOMPARE(column(QStringLiteral("P_CON2")), QStringLiteral("N"));
    QCOMPARE(column(QStringLiteral("P_CON3")), QStringLiteral("S"));
    QCOMPARE(column(QStringLiteral("P_SCO1")), QString());
    QCOMPARE(column(QStringLiteral("P_SCO3")), QStringLiteral("RECAP"));
    QCOMPARE(column(QStringLiteral("P_TRO_HOD")), QStringLiteral("N"));
    QCOMPARE(column(QStringLiteral("P_FID")), QStringLiteral("N"));
    QCOMPARE(column(QStringLiteral("P_AUT")), QStringLiteral("S"));
    QCOMPARE(column(QStringLiteral("P_KM")), QStringLiteral("2026-12-14"));
    // Company 002's row is untouched.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT P_FID, P_AUT FROM PNEPARAM WHERE P_EMP = '002'"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.trimmed(QStringLiteral("P_FID")), QStringLiteral("N"));
    QCOMPARE(q.trimmed(QStringLiteral("P_AUT")), QStringLiteral("S"));
}

void TestCadParam::blankDateKeepsStoredDateUnlessEntered()
{
    {
        TCad_param form;
        QVERIFY(uitest::showActive(form));
        form.t_dat->setDate(QDate());
        QTest::mouseClick(form.Alterar, Qt::LeftButton);
        QCOMPARE(column(QStringLiteral("P_KM")), QStringLiteral("2026-12-10"));
    }
    // Entering the blank date and leaving it fills today, which is written.
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    form.t_dat->setDate(QDate());
    form.t_dat->setFocus();
    // The field must really hold the focus before it is left, or there would be no exit to fill
    // the date.
    QTRY_VERIFY(form.t_dat->hasFocus());
    form.sc[0]->setFocus();
    QTRY_COMPARE(form.t_dat->text(), QStringLiteral("15/12/2026"));
    QTest::mouseClick(form.Alterar, Qt::LeftButton);
    QCOMPARE(column(QStringLiteral("P_KM")), QStringLiteral("2026-12-15"));
}

void TestCadParam::sairWritesNothing()
{
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    form.aut->setChecked(true);
    QTest::mouseClick(form.Sair, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(column(QStringLiteral("P_AUT")), QStringLiteral("N"));
}

// Qt Test pairs this with dateTypedThenAlterar by the _data suffix. The three inputs run by click
// and by accelerator, six rows in all: 1412 becomes 14/12/2026, 03 becomes 03/12/2026, and 3102, a
// 31 February, is refused and leaves the 10th stored.
void TestCadParam::dateTypedThenAlterar_data()
{
    QTest::addColumn<bool>("accelerator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");
    for (bool accelerator : {false, true}) {
        const char* how = accelerator ? "Alt+A" : "click";
        QTest::addRow("day and month, %s", how) << accelerator << "1412" << false << "2026-12-14";
        QTest::addRow("day alone, %s", how) << accelerator << "03" << false << "2026-12-03";
        QTest::addRow("impossible date, %s", how) << accelerator << "3102" << true << "2026-12-10";
    }
}

// The date is typed and "&Alterar" pressed at once, the focus still in the
// field: its exit completes or refuses the date before anything is written.
void TestCadParam::dateTypedThenAlterar()
{
    QFETCH(bool, accelerator);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    testing::ScriptedDialogs dialogs;
    // Scripted before the press, as the message comes up while the press is being handled.
    if (refused)
        dialogs.expect(DialogKind::Message, QStringLiteral("Data informada, incoerente..."));
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    form.t_dat->setFocus();
    QTRY_VERIFY(form.t_dat->hasFocus());
    QTest::keyClicks(form.t_dat, typed);
    if (accelerator)
        QTest::keyClick(form.t_dat, Qt::Key_A, Qt::AltModifier);
    else
        QTest::mouseClick(form.Alterar, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    // A refused date keeps the form open; an accepted one saves and closes it.
    QCOMPARE(form.isVisible(), refused);
    QCOMPARE(column(QStringLiteral("P_KM")), stored);
    if (refused) {
        QCOMPARE(QApplication::focusWidget(), form.t_dat);
        QCOMPARE(form.t_dat->text(), TDataEdit::blankText);
    }
}

void TestCadParam::incompleteDateNeverWritesNull()
{
    TCad_param form;
    QVERIFY(uitest::showActive(form));
    // Put there by code, so no exit of the field completes it.
    form.t_dat->setText(QStringLiteral("12/  /    "));
    // A day without month or year is no date, so the save goes through and leaves P_KM as it was.
    QTest::mouseClick(form.Alterar, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(column(QStringLiteral("P_KM")), QStringLiteral("2026-12-10"));
}

void TestCadParam::missingRowClosesAtOnce()
{
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    // Declared before the form so that it outlives it.
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error, QStringLiteral("Arquivo de Parâmetros não encontrado"));
    TCad_param form;
    form.show();
    QTRY_VERIFY(dialogs.allShown());
    QTRY_VERIFY(!form.isVisible());
    // No row was loaded, so the fields stay unticked and empty, not filled from company 002.
    QVERIFY(!form.con[0]->isChecked());
    QCOMPARE(form.sc[0]->text(), QString());
    QCOMPARE(dialogs.shown().size(), 1);
}

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestCadParam)
#include "tst_cad_param.moc"
