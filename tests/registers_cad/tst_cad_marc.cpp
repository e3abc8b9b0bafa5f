// The register pattern, in depth, through the brand register.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "registers/Cad_marc.h"
#include "tests/registers_cad/CadWorld.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ui::Answer;
using ui::DialogKind;

namespace {

const QString inclusao = QStringLiteral("Você Confirma a Inclusão ?");
const QString exclusao = QStringLiteral("Você Confirma a Exclusão ?");
// Same order as the values given to insert() for PNEMARCA, so value(4) of a row read with it is
// M_FA, the brand name.
const QStringList allColumns = {"M_CO", "M_DE", "M_OBS", "M_GRU", "M_FA", "M_TIP"};

} // namespace

// One form serves all the tests: it is created at the start, shown by init() and closed by
// cleanup(). The tables are refilled before each test, so a test may change or delete rows freely,
// but it must not count on what an earlier one typed.
class TestCadMarc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loadSetsTheButtons_data();
    void loadSetsTheButtons();
    void insertStoresSixValuesAndClears();
    void insertCancelledKeepsTheForm();
    void alterChangesTheNameOnly();
    void deleteAsConfirmed_data();
    void deleteAsConfirmed();
    void failedInsertIsRolledBackAndKeepsTheForm();
    void rowRemovedMeanwhileIsReported_data();
    void rowRemovedMeanwhileIsReported();
    void buttonsActOnTheCodeShown();
    void enterFromTheLastField_data();
    void enterFromTheLastField();
    void closingClearsAndMenuShowsItAgain();

private:
    // The values come back trimmed, so a column of blanks and an empty one look the same here.
    QStringList brand(const QString& code)
    {
        return cadworld::row(m_tdb.db(), "PNEMARCA", "M_CO", code, allColumns);
    }
    // A QCOMPARE that fails in here returns from this helper only; the failure is recorded, but
    // the calling test runs on.
    void state(bool incluir, bool excluir, bool alterar);

    // Must stay declared before m_program, whose initializer takes it; the reverse order of
    // destruction also keeps the database alive until the program fixture is gone.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    TT_cad_marc* f = nullptr;
};

void TestCadMarc::initTestCase()
{
    PNEUS_START_PROGRAM(m_program, cadworld::registers());
    // Read after the start, because the variable is set by the creator function in registers(),
    // not by this class.
    f = T_cad_marc;
    QVERIFY(f);
}

void TestCadMarc::cleanupTestCase()
{
    m_program.stop();
}

void TestCadMarc::init()
{
    m_tdb.clear();
    testing::addCompany(m_tdb.db());
    // 007 has every column filled, so that an alter can be seen to leave the others alone; 008 has
    // blanks beside its name.
    cadworld::insert(m_tdb.db(), "PNEMARCA", {"007", "DESCRICAO", "OBS", "G1", "PIRELLI", "X"});
    cadworld::insert(m_tdb.db(), "PNEMARCA", {"008", "", "", "", "MICHELIN", "R"});
    f->showBeside();
    QVERIFY(uitest::waitActive(f));
    // The focus may arrive after the window becomes active, hence the retrying check.
    QTRY_VERIFY(f->Ecodi->hasFocus());
}

void TestCadMarc::cleanup()
{
    // Set up before the close, so that it is already in place if closing brings up a box.
    testing::ScriptedDialogs dialogs;
    f->close();
}

void TestCadMarc::state(bool incluir, bool excluir, bool alterar)
{
    QCOMPARE(f->Incluir->isEnabled(), incluir);
    QCOMPARE(f->Excluir->isEnabled(), excluir);
    QCOMPARE(f->Alterar->isEnabled(), alterar);
}

void TestCadMarc::loadSetsTheButtons_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // Needed beside "found": an unknown code and an empty one both find nothing, but only the
    // unknown one may be inserted.
    QTest::addColumn<bool>("blank");
    QTest::newRow("zeros on the left") << "7"
                                       << "007"
                                       << "PIRELLI" << true << false;
    QTest::newRow("full code") << "008"
                               << "008"
                               << "MICHELIN" << true << false;
    // The letter is dropped at the keyboard, which leaves "8", then filled with zeros to 008.
    QTest::newRow("letters are not typed") << "a8"
                                           << "008"
                                           << "MICHELIN" << true << false;
    QTest::newRow("unknown") << "12"
                             << "012"
                             << "" << false << false;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << false << true;
}

void TestCadMarc::loadSetsTheButtons()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(bool, blank);
    // Buttons left enabled by an earlier load are reset by each load.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "8"));
    // Starting from a stored code puts Excluir and Alterar on, so the next load has something to
    // reset.
    state(false, true, true);
    // An unknown code leaves the name as it was. Without this clear, "12" would still show
    // MICHELIN and the empty name expected could not be checked.
    f->Efabri->clear();
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, typed));
    QCOMPARE(f->Ecodi->text(), shown);
    QCOMPARE(f->Efabri->text(), name);
    // "7" gives false, true, true; "12" gives true, false, false; the empty code gives three times
    // false.
    state(!found && !blank, found, found);
}

void TestCadMarc::insertStoresSixValuesAndClears()
{
    // The name of the brand shown before is the proposal for the new code.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    // 009 is not stored, so the load changes the code and the buttons but leaves PIRELLI in the
    // name.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "9"));
    state(true, false, false);
    QCOMPARE(f->Efabri->text(), QStringLiteral("PIRELLI"));
    // The apostrophe would end a quoted SQL text early, so reading the name back whole shows that
    // it travels as data.
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "D'OURO PNEUS"));
    testing::ScriptedDialogs dialogs;
    // The answer has to be scripted before the click, because the box opens while the click is
    // being handled.
    dialogs.expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(f->Incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QCOMPARE(brand("009"), (QStringList{"009", "", "", "", "D'OURO PNEUS", "R"}));
    // brand() trims, so the column is read raw here: the form stores three blanks in M_GRU, not an
    // empty text.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT M_GRU FROM PNEMARCA WHERE M_CO = '009'"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("M_GRU")), QStringLiteral("   "));
    QCOMPARE(f->Ecodi->text(), QString());
    QCOMPARE(f->Efabri->text(), QString());
    state(false, false, false);
    QTRY_VERIFY(f->Ecodi->hasFocus());
    // A transaction still open here would reach into the next write on the program's connection.
    QVERIFY(!MenuPrinc->db.inTransaction());
}

// "&Incluir" clicked straight from the code field: the load runs first and
// the click goes on.
void TestCadMarc::insertCancelledKeepsTheForm()
{
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "10"));
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "NOVA"));
    f->Ecodi->setFocus();
    QTRY_VERIFY(f->Ecodi->hasFocus());
    // Counts on the whole code being selected when the field gets the focus. Deleting just the
    // last character of 010 would leave 01, and the 9 would make 019 instead of the 009 expected
    // below.
    QTest::keyClick(f->Ecodi, Qt::Key_Backspace);
    QTest::keyClicks(f->Ecodi, "9");
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::InformationOkCancel, inclusao, Answer::Cancel);
    // No Enter was pressed, so the code is still a bare 9 at this point; the padding and the
    // lookup have to happen as the click takes the focus away.
    QTest::mouseClick(f->Incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QVERIFY(brand("009").isEmpty());
    QCOMPARE(f->Ecodi->text(), QStringLiteral("009"));
    // NOVA was typed under 010 and survives the move to 009, because neither code is stored.
    QCOMPARE(f->Efabri->text(), QStringLiteral("NOVA"));
    state(true, false, false);
}

void TestCadMarc::alterChangesTheNameOnly()
{
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "PIRELLI SA"));
    // Updates are not confirmed: any box would fail the test.
    testing::ScriptedDialogs dialogs;
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 0);
    // Only the fifth value differs from the row set up by init(); an update that wrote the
    // insert's defaults would turn G1 into blanks and X into R.
    QCOMPARE(brand("007"), (QStringList{"007", "DESCRICAO", "OBS", "G1", "PIRELLI SA", "X"}));
    // A second row that stays the same shows that the update is limited to the code.
    QCOMPARE(brand("008").value(4), QStringLiteral("MICHELIN"));
    QCOMPARE(f->Ecodi->text(), QString());
    QCOMPARE(f->Efabri->text(), QString());
    state(false, false, false);
}

void TestCadMarc::deleteAsConfirmed_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancelar") << false;
}

void TestCadMarc::deleteAsConfirmed()
{
    QFETCH(bool, confirmed);
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "8"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::InformationOkCancel, exclusao, confirmed ? Answer::Ok : Answer::Cancel);
    QTest::mouseClick(f->Excluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    // The row is gone exactly when the box was confirmed, so the flag itself is the expected
    // value.
    QCOMPARE(brand("008").isEmpty(), confirmed);
    QVERIFY(!brand("007").isEmpty());
    QCOMPARE(f->Ecodi->text(), confirmed ? QString() : QStringLiteral("008"));
    QCOMPARE(f->Efabri->text(), confirmed ? QString() : QStringLiteral("MICHELIN"));
    // Confirmed leaves the cleared form with no button on; cancelled leaves 008 loaded, with
    // Excluir and Alterar on.
    state(false, !confirmed, !confirmed);
}

void TestCadMarc::failedInsertIsRolledBackAndKeepsTheForm()
{
    // The code has to be looked up while it is still free, otherwise Incluir would not be enabled.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "9"));
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "NOVA"));
    // Another workstation stores the code first; the key refuses the second.
    cadworld::insert(m_tdb.db(), "PNEMARCA", {"009", "", "", "", "OUTRA", "R"});
    QString serverText;
    // Provokes the same refusal directly, with the values the form will send, to learn the
    // server's own wording instead of fixing it in the test.
    try {
        cadworld::insert(m_tdb.db(), "PNEMARCA", {"009", "", "", "   ", "NOVA", "R"});
    } catch (const db::Error& e) {
        serverText = e.message();
    }
    // Had the duplicate been accepted, no error would have been caught and the text would be
    // empty; the test stops here in that case.
    QVERIFY(!serverText.isEmpty());
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    // The user confirms first and the refusal follows, so two boxes come from one click.
    dialogs.expect(DialogKind::Error, serverText);
    QTest::mouseClick(f->Incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QVERIFY(!MenuPrinc->db.inTransaction());
    QCOMPARE(brand("009").value(4), QStringLiteral("OUTRA"));
    QCOMPARE(f->Ecodi->text(), QStringLiteral("009"));
    QCOMPARE(f->Efabri->text(), QStringLiteral("NOVA"));
    state(true, false, false);
    // The connection is free for the next write.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "10"));
    dialogs.expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(f->Incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    // The name typed before the failure was kept, and 010 is unknown too, so NOVA is stored
    // without being typed again.
    QCOMPARE(brand("010").value(4), QStringLiteral("NOVA"));
}

void TestCadMarc::rowRemovedMeanwhileIsReported_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("warning");
    QTest::newRow("alter") << false << "Atenção !  Código não encontrado, nada foi alterado";
    QTest::newRow("delete") << true << "Atenção !  Código não encontrado, nada foi excluído";
}

void TestCadMarc::rowRemovedMeanwhileIsReported()
{
    QFETCH(bool, remove);
    QFETCH(QString, warning);
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "PIRELLI SA"));
    // Deleted behind the form, after the load: the form still shows 007 and has both Alterar and
    // Excluir on.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEMARCA WHERE M_CO = '007'"));
    testing::ScriptedDialogs dialogs;
    // Excluir asks before it finds out that the row is gone; Alterar does not ask, so the warning
    // is its only box.
    if (remove)
        dialogs.expect(DialogKind::InformationOkCancel, exclusao, Answer::Ok);
    dialogs.expect(DialogKind::Warning, warning);
    QTest::mouseClick(remove ? f->Excluir : f->Alterar, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QVERIFY(brand("007").isEmpty());
    // The form keeps what it shows and now offers the insert.
    QCOMPARE(f->Ecodi->text(), QStringLiteral("007"));
    QCOMPARE(f->Efabri->text(), QStringLiteral("PIRELLI SA"));
    state(true, false, false);
    QVERIFY(!MenuPrinc->db.inTransaction());
}

void TestCadMarc::buttonsActOnTheCodeShown()
{
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    QVERIFY(cadworld::typeAndLeave(f->Efabri, "ALTERADO"));
    // Code puts another code into the field without leaving it.
    f->Ecodi->setText(QStringLiteral("8"));
    testing::ScriptedDialogs dialogs;
    // ALTERADO was typed for 007. Without a fresh load at the click, it would be written over the
    // name of 008.
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    // 008 was loaded first and written as stored; 007 was never touched.
    QCOMPARE(brand("008").value(4), QStringLiteral("MICHELIN"));
    QCOMPARE(brand("007").value(4), QStringLiteral("PIRELLI"));
    QCOMPARE(dialogs.shown().size(), 0);

    // A code that is not stored leaves nothing to delete.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    // Already three digits, so the text is the key as it stands. The click looks it up, finds
    // nothing, and ends without asking for confirmation.
    f->Ecodi->setText(QStringLiteral("055"));
    QTest::mouseClick(f->Excluir, Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 0);
    // Both rows from init() are still there.
    QCOMPARE(cadworld::count(m_tdb.db(), "PNEMARCA"), 2);
    state(true, false, false);
}

void TestCadMarc::enterFromTheLastField_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("next");
    QTest::newRow("found") << "7"
                           << "Alterar";
    QTest::newRow("not found") << "9"
                               << "Incluir";
    // With no code all three buttons are off, so Enter has no button to go to and returns to the
    // code.
    QTest::newRow("blank") << ""
                           << "Ecodi";
}

void TestCadMarc::enterFromTheLastField()
{
    QFETCH(QString, code);
    QFETCH(QString, next);
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, code));
    QTRY_VERIFY(f->Efabri->hasFocus());
    QTest::keyClick(f->Efabri, Qt::Key_Return);
    // The controls carry their variable names as object names, which lets the data rows name the
    // next one as text.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
}

void TestCadMarc::closingClearsAndMenuShowsItAgain()
{
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "7"));
    QCOMPARE(f->Efabri->text(), QStringLiteral("PIRELLI"));
    // Closing hides the form but does not destroy it: f is used again below and must stay valid.
    f->close(); // the window frame
    QVERIFY(!f->isVisible());
    QCOMPARE(f->Ecodi->text(), QString());
    QCOMPARE(f->Efabri->text(), QString());
    state(false, false, false);
    // Goes through the menu item instead of showBeside(), so that the menu's own way to the form
    // is checked as well.
    MenuPrinc->menuItemClick(QStringLiteral("menu101"));
    QVERIFY(uitest::waitActive(f));
    QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Marcas"));
    QTRY_VERIFY(f->Ecodi->hasFocus());
    QTest::mouseClick(f->Sair, Qt::LeftButton);
    QVERIFY(!f->isVisible());
}

// The test class is declared in a source file, so its meta-object code has to be included after
// it, as the next line does.
QTEST_MAIN(TestCadMarc)
#include "tst_cad_marc.moc"
