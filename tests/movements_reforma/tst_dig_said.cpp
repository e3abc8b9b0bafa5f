/*
 * Drives the tyre dispatch form as a user would, by typing, clicking and pressing keys, and checks
 * the widgets and the database rows that result. Before every test the database is emptied and
 * reseeded and the form opened, so a test starts from three stocked tyres and a blank document.
 * Tests mostly run header() for date, document and retreader, then add() per tyre, then Fechar to
 * write the document. Dialogs and modal windows block the action that raises them, so their
 * answers are queued beforehand with expect() or whenModal().
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "movements/reforma/Con_said.h"
#include "movements/reforma/Dig_said.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "registers/fornec2.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Fixed;
using testing::enter;
using ui::Answer;
using ui::DialogKind;

namespace {

// The same date that header() types as 10032024; the program's clock is pinned to it.
const QDate day(2024, 3, 10);
// Question asked on a double-clicked grid row, whether that row is still unsaved or already
// written.
const QString excluir = QStringLiteral("Você Confirma a Exclusão ?");

} // namespace

// Qt Test runs the private slots by itself: initTestCase and cleanupTestCase once, init and
// cleanup around every test and also around every row of a data-driven one. A slot ending in _data
// fills the table for the slot of the same name, so the two must be renamed together.
class TestDigSaid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dispatchThroughTheForm();
    void boundRetreaderPanel_data();
    void boundRetreaderPanel();
    void tyreRefusals_data();
    void tyreRefusals();
    void kilometresAreTheTyresAtIncluir();
    void documentKeepsTheExactKilometres();
    void tyreAlreadyInTheGridIsRefused();
    void fourteenthTyreAppendsARow();
    void unsavedRowIsDropped();
    void fecharNamesTheTyreThatMoved();
    void savedDocumentShowsAndUndoes();
    void closingWithRowsAsks();
    void escapeWithRowsAsks();
    void queryHandsTheDocumentBack();
    void queryFromTheMenuOnlyBrowses();
    void supplierLookupFillsTheRetreader();

private:
    db::Database& db() { return m_tdb.db(); }
    void header(const QString& document = QStringLiteral("nf 10"));
    void add(const QString& typed);
    QString condition(const QString& tyre);
    int dispatchRows();

    // Must stay declared before m_program, which is constructed from it; members are destroyed in
    // reverse, so the database also outlives the program fixture.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    // Holds the form under test and its scripted dialogs; init opens it and cleanup closes it, so
    // widget state does not carry over between tests.
    testing::OpenForm<TT_dig_said> m_open;
};

void TestDigSaid::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // Lets forms be opened by name, as queryFromTheMenuOnlyBrowses does with T_con_said.
    registerOnDemandForms();
}

void TestDigSaid::cleanupTestCase()
{
    m_program.stop();
}

void TestDigSaid::init()
{
    m_tdb.clear();
    testing::addRetreaderBasics(db());
    // Gives three distinguishable tyres: 0000001 has 81,000 km in total, 21,000 in its current
    // life and series SX-1; 0000002 has 82,000 and 22,000, and so on. Expected cells in the tests
    // are derived from these figures.
    for (int i = 1; i <= 3; ++i)
        testing::addTyre(db(), {.number = QStringLiteral("000000%1").arg(i),
                                .totalKm = Fixed::fromInt(80000 + i * 1000),
                                .lifeKm = Fixed::fromInt(20000 + i * 1000),
                                .series = QStringLiteral("SX-%1").arg(i)});
    QVERIFY(switchCompany(QStringLiteral("001")));
    // Retreader codes in the tests depend on this mask: one upper-cased character, a dash that is
    // kept in the text, then up to four digits with spaces for blanks. Under another mask,
    // expectations such as R-0001 would fail for a reason unrelated to the form.
    QCOMPARE(mascara_fornecedor.str(), QStringLiteral(">c-9999;1; "));
    platform::setToday(day);
    QVERIFY(m_open.open());
}

void TestDigSaid::cleanup()
{
    QVERIFY(m_open.close());
}

// Fills the document's key and retreader in the order date, document, retreader. The retreader is
// typed short, R1, and the form completes it to R-0001.
void TestDigSaid::header(const QString& document)
{
    enter(m_open.form->D_DD, QStringLiteral("10032024"));
    enter(m_open.form->D_DOC, document);
    enter(m_open.form->D_FOR, QStringLiteral("R1"));
}

// Adds a tyre with whatever service is currently selected. A failed QVERIFY here returns only from
// this helper: the failure is recorded, but the calling test carries on.
void TestDigSaid::add(const QString& typed)
{
    enter(m_open.form->c_pne, typed);
    QVERIFY(m_open.form->Incluir->isEnabled());
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
}

// Reads the tyre's condition code straight from the table, bypassing the form. In these tests 0 is
// a tyre in stock, 1 a mounted one and 2 one sent to the retreader.
QString TestDigSaid::condition(const QString& tyre)
{
    return testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", tyre);
}

// Counts the rows of company 001 over all its documents, so the result equals one document's tyres
// only while a test has saved just that one.
int TestDigSaid::dispatchRows()
{
    return testing::field(db(), "SELECT COUNT(*) FROM PNESAIDA WHERE S_EMP = :key", "001").toInt();
}

// Follows one document from the blank form to the saved rows, adding the first tyre by mouse and
// the second by keyboard.
void TestDigSaid::dispatchThroughTheForm()
{
    TT_dig_said& f = *m_open.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Saída de Pneus para Reformador"));
    QCOMPARE(QApplication::focusWidget(), f.D_DD);
    QVERIFY(f.t[0]->isChecked());
    // The grid opens with 13 blank rows; fourteenthTyreAppendsARow relies on this number.
    QCOMPARE(f.Lanca->rowCount(), 13);
    for (QPushButton* b : {f.Incluir, f.Excluir, f.Fechar})
        QVERIFY(!b->isEnabled());

    header();
    // The number is upper-cased and padded to ten characters, which is why other checks trim it
    // before comparing.
    QCOMPARE(f.D_DOC->text(), QStringLiteral("NF 10     "));
    QCOMPARE(f.D_FOR->text(), QStringLiteral("R-0001"));
    QCOMPARE(f.des_for->text(), QStringLiteral("RECAPAGEM BOA VIAGEM"));
    enter(f.c_pne, QStringLiteral("1"));
    QCOMPARE(f.c_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.des_pne[0]->text(), QStringLiteral("SX-1"));
    QCOMPARE(f.des_pne[1]->text(), QStringLiteral("295/80 R22.5"));
    // The life km in the program's format, right-aligned as numbers are.
    QCOMPARE(f.des_pne[3]->text(), QStringLiteral("21,000.0"));
    QVERIFY(f.des_pne[3]->alignment() & Qt::AlignRight);
    QVERIFY(f.Incluir->isEnabled());
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // After a tyre is added the field is emptied and focused again, so the next number can be
    // typed at once; Fechar becomes available with the first row.
    QCOMPARE(QApplication::focusWidget(), f.c_pne);
    QVERIFY(f.c_pne->text().isEmpty());
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Fechar->isEnabled());
    // The service is chosen after the tyre, before it is added.
    enter(f.c_pne, QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), f.t[0]);
    // The first tyre went in with t[0] and gets letter R in the last column; this choice gives the
    // second one A.
    testing::clickBox(f.t[2]);
    QVERIFY(f.t[2]->isChecked());
    QTest::keyClick(f.t[2], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Incluir);
    QTest::keyClick(f.Incluir, Qt::Key_Return);

    QStringList grid;
    for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << f.Lanca->cell(c, r);
        grid << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(grid,
             (QStringList{"0000001|SX-1|81,000.0|21,000.0|0.00|R", "0000002|SX-2|82,000.0|22,000.0|0.00|A"}));

    QTest::mouseClick(f.Fechar, Qt::LeftButton);
    // Rows reach the table at Fechar, one per tyre; the tyre records change too, taking condition
    // 2 and the service letter.
    QCOMPARE(dispatchRows(), 2);
    QCOMPARE(condition(QStringLiteral("0000001")), QStringLiteral("2"));
    QCOMPARE(testing::field(db(), "SELECT P_SC FROM PNEPNEU WHERE P_NF = :key", "0000002"),
             QStringLiteral("A"));
    QCOMPARE(testing::field(db(), "SELECT S_KM FROM PNESAIDA WHERE S_PNE = :key", "0000002").toDouble(),
             82000.0);
    // Cleared for the next document; the date and the service stay.
    QVERIFY(f.Lanca->cell(0, 0).isEmpty());
    QVERIFY(f.D_DOC->text().trimmed().isEmpty());
    // A blank retreader field still holds the mask's dash, so an isEmpty() check would not
    // recognise it as cleared.
    QVERIFY(!movements::supplierFilled(f.D_FOR->text()));
    QCOMPARE(f.D_DD->text(), QStringLiteral("10/03/2024"));
    QVERIFY(f.t[2]->isChecked());
    QVERIFY(!f.Fechar->isEnabled());
}

// Covers the ways an unbound tyre may be stored. The third row is a blank masked field saved as it
// stood: a space, the dash and four spaces.
void TestDigSaid::boundRetreaderPanel_data()
{
    QTest::addColumn<QString>("stored"); // P_RECAP
    QTest::addColumn<QString>("shown");
    QTest::newRow("bound") << "R-0001"
                           << "R-0001";
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("none, as the mask left it") << " -    "
                                               << "";
    QTest::newRow("none, a dash") << "-"
                                  << "";
}

// The tyre's panel names the retreader it is bound to, and nothing when none.
void TestDigSaid::boundRetreaderPanel()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Changes the tyre before its number is typed, since the panel is filled when the number is
    // entered.
    db::Query(db(), QStringLiteral("UPDATE PNEPNEU SET P_RECAP = :rec WHERE P_NF = '0000001'"))
        .bind(QStringLiteral("rec"), stored)
        .exec();
    header();
    enter(m_open.form->c_pne, QStringLiteral("1"));
    // Proves the tyre was found; without it, the empty retreader expected in three of the rows
    // could also come from a panel that was never filled.
    QCOMPARE(m_open.form->des_pne[0]->text(), QStringLiteral("SX-1"));
    QCOMPARE(m_open.form->des_pne[2]->text(), shown);
}

// Each row names an SQL change to make first (empty for none), the number typed, the dialog
// expected, and the text and focus left afterwards.
void TestDigSaid::tyreRefusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stays"); // what the tyre field holds afterwards
    QTest::addColumn<QString>("focus");
    // Number 9 is not among the seeded tyres, so no change is needed to make it unknown.
    QTest::newRow("not registered") << ""
                                    << "9" << int(DialogKind::Warning) << "Atenção ! Pneu não Encontrado"
                                    << ""
                                    << "c_pne";
    // The tyre exists here, but a size without a record is reported with the same message as an
    // unknown tyre.
    QTest::newRow("size not registered") << "UPDATE PNEPNEU SET P_MED = '77' WHERE P_NF = '0000001'"
                                         << "1" << int(DialogKind::Warning) << "Atenção ! Pneu não Encontrado"
                                         << ""
                                         << "c_pne";
    QTest::newRow("mounted") << "UPDATE PNEPNEU SET P_CO = '1' WHERE P_NF = '0000001'"
                             << "1" << int(DialogKind::Warning) << "Atenção ! Pneu não encontra-se em Estoque"
                             << ""
                             << "c_pne";
    // Unlike the other refusals, the number stays and focus moves to the retreader, the other half
    // of the mismatch: R-0001 was typed while the tyre is bound to R-0002.
    QTest::newRow("bound to another retreader")
        << "UPDATE PNEPNEU SET P_RECAP = 'R-0002' WHERE P_NF = '0000001'"
        << "1" << int(DialogKind::Message)
        << "De acordo com o Cadastro, este Pneu não pode ser enviado para esta Recapadora"
        << "0000001"
        << "D_FOR";
}

void TestDigSaid::tyreRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, stays);
    QFETCH(QString, focus);
    if (!change.isEmpty())
        db().exec(change);
    header();
    // Queued before typing, because the refusal appears while the number is being entered, not at
    // Incluir.
    m_open.dialogs->expect(DialogKind(kind), message);
    enter(m_open.form->c_pne, typed);
    QCOMPARE(m_open.form->c_pne->text(), stays);
    QVERIFY(!m_open.form->Incluir->isEnabled());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// The figures must be current when the row is added: the grid has to show 90,000.0 and 30,000.0,
// not the 81,000.0 and 21,000.0 stored when the number was typed.
void TestDigSaid::kilometresAreTheTyresAtIncluir()
{
    header();
    enter(m_open.form->c_pne, QStringLiteral("1"));
    // The tyre runs on meanwhile, and the form is activated again.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_KM = 90000, P_RO = 30000 WHERE P_NF = '0000001'"));
    m_open.form->reactivate();
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    QCOMPARE(m_open.form->Lanca->cell(2, 0), QStringLiteral("90,000.0"));
    QCOMPARE(m_open.form->Lanca->cell(3, 0), QStringLiteral("30,000.0"));
}

// The grid shows one decimal; the document keeps the tyre's kilometres to
// the last of their four.
void TestDigSaid::documentKeepsTheExactKilometres()
{
    db().exec(
        QStringLiteral("UPDATE PNEPNEU SET P_KM = 90000.1234, P_RO = 1234567.8765 WHERE P_NF = '0000001'"));
    header();
    add(QStringLiteral("1"));
    QCOMPARE(m_open.form->Lanca->cell(2, 0), QStringLiteral("90,000.1"));
    QCOMPARE(m_open.form->Lanca->cell(3, 0), QStringLiteral("1,234,567.9"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    QCOMPARE(dispatchRows(), 1);
    // Compared as fixed-point values, so all four decimals count and no binary rounding enters.
    // Copying the displayed 90,000.1 into the document would fail here.
    QCOMPARE(db::fixedOf(testing::field(db(), "SELECT S_KM FROM PNESAIDA WHERE S_PNE = :key", "0000001")),
             db::Fixed::parse(QStringLiteral("90000.1234")));
    QCOMPARE(db::fixedOf(testing::field(db(), "SELECT S_RO FROM PNESAIDA WHERE S_PNE = :key", "0000001")),
             db::Fixed::parse(QStringLiteral("1234567.8765")));
}

// A repeated tyre passes entry and is refused only at Incluir; the warning is queued after the
// number is typed, to pin down that moment. The second row stays blank and the field is cleared.
void TestDigSaid::tyreAlreadyInTheGridIsRefused()
{
    header();
    add(QStringLiteral("1"));
    enter(m_open.form->c_pne, QStringLiteral("1"));
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção ! Pneu já incluído neste Documento"));
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    QVERIFY(m_open.form->Lanca->cell(0, 1).isEmpty());
    QVERIFY(m_open.form->c_pne->text().isEmpty());
}

void TestDigSaid::fourteenthTyreAppendsARow()
{
    // Adds tyres 4 to 14 beside the three seeded ones. The number is zero-filled to seven digits,
    // so 4 becomes 0000004 and 14 becomes 0000014.
    for (int i = 4; i <= 14; ++i)
        testing::addTyre(db(), {.number = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'))});
    header();
    for (int i = 1; i <= 14; ++i)
        add(QString::number(i));
    // One tyre more than the 13 opening rows makes the grid grow; the save below shows that the
    // appended row is written like the others.
    QCOMPARE(m_open.form->Lanca->rowCount(), 14);
    QCOMPARE(m_open.form->Lanca->cell(0, 13), QStringLiteral("0000014"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    QCOMPARE(dispatchRows(), 14);
}

// Removing a row that was never saved only touches the grid. The row below moves up, and Fechar
// stays enabled until the last tyre is gone.
void TestDigSaid::unsavedRowIsDropped()
{
    header();
    add(QStringLiteral("1"));
    add(QStringLiteral("2"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir, Answer::Ok);
    testing::doubleClickRow(m_open.form->Lanca, 0);
    QCOMPARE(m_open.form->Lanca->cell(0, 0), QStringLiteral("0000002"));
    QVERIFY(m_open.form->Lanca->cell(0, 1).isEmpty());
    // Nothing was written for it: the tyre keeps its service letter.
    QCOMPARE(testing::field(db(), "SELECT P_SC FROM PNEPNEU WHERE P_NF = :key", "0000001"),
             QStringLiteral("0"));
    QVERIFY(m_open.form->Fechar->isEnabled());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir, Answer::Ok);
    testing::doubleClickRow(m_open.form->Lanca, 0);
    QVERIFY(!m_open.form->Fechar->isEnabled());
}

// Stock is checked again at Fechar, and saving is all or nothing: tyre 0000001 is still valid and
// comes first, yet it is not written either. The grid keeps its rows after the warning.
void TestDigSaid::fecharNamesTheTyreThatMoved()
{
    header();
    add(QStringLiteral("1"));
    add(QStringLiteral("2"));
    // Mounts the tyre after the form has accepted it, so only the check at Fechar can notice.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1' WHERE P_NF = '0000002'"));
    m_open.dialogs->expect(DialogKind::Warning,
                           QStringLiteral("Atenção ! Pneu 0000002 não encontra-se em Estoque"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    QCOMPARE(dispatchRows(), 0);
    QCOMPARE(condition(QStringLiteral("0000001")), QStringLiteral("0"));
    QCOMPARE(m_open.form->Lanca->cell(0, 1), QStringLiteral("0000002"));
}

// Reopens a saved document, undoes one tyre by double-click and then the rest with Excluir. Tyre
// 0000003 is set back to stock in between, so it no longer qualifies for the undo.
void TestDigSaid::savedDocumentShowsAndUndoes()
{
    header();
    add(QStringLiteral("1"));
    add(QStringLiteral("2"));
    add(QStringLiteral("3"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    // The third tyre comes back from the retreader meanwhile.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '0' WHERE P_NF = '0000003'"));

    TT_dig_said& f = *m_open.form;
    // Date and number are enough to bring up a saved document; the retreader, its name and the
    // tyres are then filled from what was stored.
    enter(f.D_DD, QStringLiteral("10032024"));
    enter(f.D_DOC, QStringLiteral("NF 10"));
    QCOMPARE(f.D_FOR->text(), QStringLiteral("R-0001"));
    QCOMPARE(f.des_for->text(), QStringLiteral("RECAPAGEM BOA VIAGEM"));
    QCOMPARE(f.Lanca->cell(2, 0), QStringLiteral("81,000.0"));
    QCOMPARE(f.Lanca->cell(4, 0), QStringLiteral("0.00"));
    // The selection rests on the last of the three loaded rows, index 2.
    QCOMPARE(f.Lanca->currentRow(), 2);
    QVERIFY(f.Excluir->isEnabled());
    QVERIFY(!f.Fechar->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    // A saved document takes no further tyres.
    testing::addTyre(db(), {.number = QStringLiteral("0000009")});
    // Tyre 0000009 is newly registered, so Incluir staying disabled is due to the saved document
    // and not to an unknown number.
    enter(f.c_pne, QStringLiteral("9"));
    QVERIFY(!f.Incluir->isEnabled());

    m_open.dialogs->expect(DialogKind::InformationOkCancel, excluir, Answer::Ok);
    testing::doubleClickRow(f.Lanca, 0);
    // On a saved document the confirmed double-click takes effect in the database at once: the
    // tyre returns to condition 0 and the three rows become two, without Fechar.
    QCOMPARE(condition(QStringLiteral("0000001")), QStringLiteral("0"));
    QCOMPARE(dispatchRows(), 2);
    QCOMPARE(f.Lanca->cell(0, 0), QStringLiteral("0000002"));
    QVERIFY(f.Fechar->isEnabled());

    // The whole undo leaves the tyre that is back from the retreader.
    m_open.dialogs->expect(
        DialogKind::Warning,
        QStringLiteral("Atenção ! Pneus que não se encontram no Reformador permanecem no Documento: "
                       "0000003"));
    // Tyre 0000002 goes back to stock and its row is deleted, while the row of 0000003 remains and
    // is named in the warning. The form is cleared even though the document still has that row.
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    QCOMPARE(condition(QStringLiteral("0000002")), QStringLiteral("0"));
    QCOMPARE(dispatchRows(), 1);
    QVERIFY(f.Lanca->cell(0, 0).isEmpty());
    QVERIFY(!f.Excluir->isEnabled());
}

// Tries both answers to the pending-rows question. Cancel keeps the form open; Ok closes it,
// blanks the grid and the date, and writes nothing.
void TestDigSaid::closingWithRowsAsks()
{
    header();
    add(QStringLiteral("1"));
    const QString pending = QStringLiteral("Existem lançamentos pendentes, Confirme a Saida");
    m_open.dialogs->expect(DialogKind::InformationOkCancel, pending, Answer::Cancel);
    m_open.form->close();
    QVERIFY(m_open.form->isVisible());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, pending, Answer::Ok);
    m_open.form->close();
    QVERIFY(!m_open.form->isVisible());
    QVERIFY(m_open.form->Lanca->cell(0, 0).isEmpty());
    QVERIFY(m_open.form->D_DD->isBlank());
    QCOMPARE(dispatchRows(), 0);
}

// Esc leaves the dispatch as "&Sair" does: with tyres not yet written it
// asks first, and Cancel keeps the document on the screen.
void TestDigSaid::escapeWithRowsAsks()
{
    header();
    add(QStringLiteral("1"));
    const QString pending = QStringLiteral("Existem lançamentos pendentes, Confirme a Saida");
    m_open.dialogs->expect(DialogKind::InformationOkCancel, pending, Answer::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Needed because the form would also remain visible if Esc had done nothing; this confirms
    // that the question was really asked.
    QVERIFY(m_open.dialogs->allShown());
    QVERIFY(m_open.form->isVisible());
    QCOMPARE(m_open.form->Lanca->cell(0, 0), QStringLiteral("0000001"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, pending, Answer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_open.form->isVisible());
    QCOMPARE(dispatchRows(), 0);
}

// Saves two documents, picks the second in the query window and expects it back on the form as a
// saved document, with Excluir enabled.
void TestDigSaid::queryHandsTheDocumentBack()
{
    header(QStringLiteral("A1"));
    add(QStringLiteral("1"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    header(QStringLiteral("B2"));
    add(QStringLiteral("2"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);

    QStringList seen;
    // Installed before the click on BitBtn2, which does not return until the modal window closes.
    // The lambda works inside that window, so capturing seen by reference is valid and its
    // contents are complete afterwards.
    uitest::whenModal([&](QWidget* modal) {
        auto* q = qobject_cast<TT_con_said*>(modal);
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QStringLiteral("Consulta de Saídas para Recapador"));
        QVERIFY(!q->p_ini->isEnabled());
        for (int r = 0; r < q->DBGrid1->rowCount(); ++r)
            seen << q->DBGrid1->cellText(r, 1).trimmed();
        // Index 1 is the second document, B2; choosing the first row would not show that the
        // selection is respected.
        q->DBGrid1->setCurrentRow(1);
        QTest::mouseClick(q->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(m_open.form->BitBtn2, Qt::LeftButton);
    // Records who opened the query: A when it comes from this form, D for the supplier lookup.
    // Only with the former is the chosen document loaded here.
    QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
    QCOMPARE(seen, (QStringList{"A1", "B2"}));
    QCOMPARE(m_open.form->D_DOC->text().trimmed(), QStringLiteral("B2"));
    QCOMPARE(m_open.form->Lanca->cell(0, 0), QStringLiteral("0000002"));
    QVERIFY(m_open.form->Excluir->isEnabled());
}

void TestDigSaid::queryFromTheMenuOnlyBrowses()
{
    header();
    add(QStringLiteral("1"));
    QTest::mouseClick(m_open.form->Fechar, Qt::LeftButton);
    // Stands for an opening from elsewhere than the dispatch form. The same button then closes the
    // window without handing anything over, even though the dispatch form is open and passed
    // along.
    origem_consulta = QStringLiteral("Z");
    uitest::whenModal([&](QWidget* modal) {
        auto* q = qobject_cast<TT_con_said*>(modal);
        QVERIFY(q && q->BitBtn1->isEnabled());
        QCOMPARE(q->DBGrid1->cellText(0, 4), QStringLiteral("81,000.0"));
        QTest::mouseClick(q->BitBtn1, Qt::LeftButton);
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_said"), m_open.form.get()));
    QVERIFY(m_open.form->D_DOC->text().trimmed().isEmpty());
    QVERIFY(m_open.form->Lanca->cell(0, 0).isEmpty());
}

// Picks the second supplier, so the code and name must come from the selected row and not merely
// from the first one. The name is filled together with the code, without typing in the field.
void TestDigSaid::supplierLookupFillsTheRetreader()
{
    uitest::whenModal([](QWidget* modal) {
        auto* lookup = qobject_cast<TT_fornec2*>(modal);
        QVERIFY(lookup);
        lookup->DBGrid1->setCurrentRow(1);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(m_open.form->bot_doc, Qt::LeftButton);
    QCOMPARE(origem_consulta.str(), QStringLiteral("D"));
    QCOMPARE(m_open.form->D_FOR->text(), QStringLiteral("R-0002"));
    QCOMPARE(m_open.form->des_for->text(), QStringLiteral("RECAUCHUTADORA SANTA LUZIA"));
    // On to the tyre, not back to the date where the form starts.
    QTRY_COMPARE(QApplication::focusWidget(), m_open.form->c_pne);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDigSaid)
#include "tst_dig_said.moc"
