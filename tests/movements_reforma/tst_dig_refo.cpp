/*
 * Drives the form that records tyres coming back from the retreader, by typing and clicking as a
 * user would, and then reads the database to see what was posted. init() sends tyre 0000001 to
 * R-0001 and opens the form; key() types date, document and tyre, which makes the form load either
 * the dispatch or a return already stored. Dialogs are announced with expect() before the action
 * that raises them, since they open while that action is still running. Many results are checked
 * through tyreRow(), which puts the tyre's main register values on one line.
 */
#include "app/Empresas.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "main/Forms.h"
#include "movements/reforma/Con_movc.h"
#include "movements/reforma/Con_movr.h"
#include "movements/reforma/Dig_refo.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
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

// Serves both as today's date and as the date of the returns, and is the 20052024 that key()
// types.
const QDate day(2024, 5, 20);
const QString inclusao = QStringLiteral("Você Confirma a Inclusão ?");
const QString exclusao = QStringLiteral("Você Confirma a Exclusão ?");

// A return of tyre 1 on document "RET 7", as if recorded earlier.
movements::ReturnEntry stored(movements::ReturnKind kind)
{
    movements::ReturnEntry e;
    e.company = QStringLiteral("001");
    e.date = day;
    // Has to agree with what key() types, once the form has put it in capitals; date, document and
    // tyre together make the form find the stored return.
    e.document = QStringLiteral("RET 7");
    e.tyre = QStringLiteral("0000001");
    e.retreader = QStringLiteral("R-0001");
    e.kind = kind;
    e.rubberType = QStringLiteral("05");
    return e;
}

} // namespace

class TestDigRefo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void retreadThroughTheForm();
    void servicePresetFromTheDispatch_data();
    void servicePresetFromTheDispatch();
    void refusalToScrap();
    void incluirRefusals_data();
    void incluirRefusals();
    void serviceNotAskedIsQuestioned();
    void tyreNotAtTheRetreader();
    void freeReturnUnderTheOption();
    void storedReturnShowsAndUndoes();
    void declinedUndoClearsTheForm();
    void retreadQueryHandsTheReturnBack();
    void repairQueryListsTheCompanysRepairs();
    void typeLookupStandsBesideItsField();

private:
    db::Database& db() { return m_tdb.db(); }
    // Tyre 1 (or another) dispatched to R-0001 on 02/05 for service.
    void atRetreader(const QString& tyre, const QString& service);
    // Types the three key fields in order. The tyre comes last because leaving its field starts
    // the lookup, which needs the date and the document.
    void key(const QString& tyre = QStringLiteral("1"));
    QString tyreRow(const QString& tyre);

    // m_program is built from m_tdb, so the order of these two matters.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<TT_dig_refo> m_open;
};

void TestDigRefo::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
    // The form opens its query windows on demand, so they must be registered before a test clicks
    // one of the lookup buttons.
    registerOnDemandForms();
}

void TestDigRefo::cleanupTestCase()
{
    m_program.stop();
}

void TestDigRefo::init()
{
    m_tdb.clear();
    testing::addRetreaderBasics(db());
    // The tyre is sent out before the form opens, so a test can type its number at once.
    atRetreader(QStringLiteral("0000001"), QStringLiteral("R"));
    QVERIFY(switchCompany(QStringLiteral("001")));
    // Set before the form opens; the retread query opened from it starts on this date.
    platform::setToday(day);
    QVERIFY(m_open.open());
}

void TestDigRefo::cleanup()
{
    // The option is a global that outlives the form. Qt runs cleanup() after a failed test too, so
    // the setting does not reach the next one.
    opcao_retorno_livre = false;
    QVERIFY(m_open.close());
}

void TestDigRefo::atRetreader(const QString& tyre, const QString& service)
{
    // Register row and dispatch row tell the same story: condition "2" for a tyre at the
    // retreader, document S1 of 02/05/2024, 50,000 km in total and 20,000 in the current life.
    testing::addTyre(db(), {.number = tyre,
                            .condition = QStringLiteral("2"),
                            .service = service,
                            .totalKm = Fixed::fromInt(50000),
                            .lifeKm = Fixed::fromInt(20000),
                            .swapKm = Fixed::fromInt(5000),
                            .dispatchDocument = QStringLiteral("S1"),
                            .dispatchDate = QDate(2024, 5, 2),
                            .dispatchRetreader = QStringLiteral("R-0001"),
                            .boundRetreader = QStringLiteral("R-0001")});
    db::Query q(db(),
                QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, "
                               "S_TIP) VALUES ('001', :dat, 'S1', 'R-0001', :pne, 50000, 20000, 0, :tip)"));
    q.bind("dat", QDate(2024, 5, 2)).bind("pne", tyre).bind("tip", service).exec();
}

void TestDigRefo::key(const QString& tyre)
{
    // Typed without separators, in lower case and without leading zeros on purpose: the fields
    // make 20/05/2024, RET 7 and 0000001 of it.
    enter(m_open.form->r_dat, QStringLiteral("20052024"));
    enter(m_open.form->r_doc, QStringLiteral("ret 7"));
    enter(m_open.form->r_pne, tyre);
}

// P_CO|P_NR|P_NC|P_RO|P_TI
QString TestDigRefo::tyreRow(const QString& tyre)
{
    db::Query q(db(), QStringLiteral("SELECT P_CO, P_NR, P_NC, P_RO, P_TI FROM PNEPNEU WHERE P_NF = :pne"));
    q.bind("pne", tyre).exec();
    // An unknown tyre gives an empty text, which matches none of the expected lines.
    if (!q.next())
        return QString();
    // A tyre as atRetreader() leaves it reads 2|0|0|20000.0000|01: at the retreader, no retreads,
    // no repairs, 20,000 km in this life, rubber type 01.
    return QStringList{q.trimmed("P_CO"), QString::number(q.integer("P_NR")),
                       QString::number(q.integer("P_NC")), q.fixed("P_RO").toString(), q.trimmed("P_TI")}
        .join(QLatin1Char('|'));
}

void TestDigRefo::retreadThroughTheForm()
{
    TT_dig_refo& f = *m_open.form;
    // The state of the empty form: retread is the preset kind, so only its group of fields is
    // shown.
    QCOMPARE(f.windowTitle(), QStringLiteral("Digitação de Reformas e Consertos"));
    QCOMPARE(QApplication::focusWidget(), f.r_dat);
    QVERIFY(f.tipo1->isChecked());
    QVERIFY(f.reforma->isVisibleTo(&f));
    QVERIFY(!f.conserto->isVisibleTo(&f));

    key();
    // The document field fills its text with blanks up to ten characters.
    QCOMPARE(f.r_doc->text(), QStringLiteral("RET 7     "));
    QCOMPARE(f.r_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(f.des_p1->text(), QStringLiteral("02/05/2024"));
    QCOMPARE(f.des_p2->text(), QStringLiteral("S1"));
    // No return is stored under this key, so it can be included but not undone.
    QVERIFY(f.Incluir->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
    // The retreader of the tyre's dispatch comes as the default.
    QCOMPARE(f.r_rec->text(), QStringLiteral("R-0001"));
    QCOMPARE(QApplication::focusWidget(), f.r_rec);
    // Return accepts the proposed retreader and brings up its name.
    QTest::keyClick(f.r_rec, Qt::Key_Return);
    QCOMPARE(f.des_rec->text(), QStringLiteral("RECAPAGEM BOA VIAGEM"));
    // A rubber type that is not registered is refused and typed again.
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Tipo não encontrado"));
    enter(f.r_tip, QStringLiteral("99"));
    QVERIFY(f.r_tip->text().trimmed().isEmpty());
    QVERIFY(f.des_tip->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.r_tip);
    // The one digit is completed to the registered code 05.
    enter(f.r_tip, QStringLiteral("5"));
    QCOMPARE(f.r_tip->text(), QStringLiteral("05"));
    QCOMPARE(f.des_tip->text(), QStringLiteral("BORRACHUDO"));
    testing::clickBox(f.t2);
    enter(f.r_val, QStringLiteral("385.9"));
    QCOMPARE(f.r_val->text(), QStringLiteral("385.90"));
    QCOMPARE(QApplication::focusWidget(), f.Incluir);

    // Announced before the key press, because the question is asked from inside it.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::keyClick(f.Incluir, Qt::Key_Return);
    // The retread is counted, the life starts again at 0 km with rubber type 05, and the tyre is
    // back in stock with condition 0.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("0|1|0|0.0000|05"));
    // Compared as a number, so that the count of decimals in the database text does not matter.
    QCOMPARE(testing::field(db(), "SELECT MR_VAL FROM PNEMOVRE WHERE MR_PNE = :key", "0000001").toDouble(),
             385.9);
    QCOMPARE(testing::field(db(), "SELECT MR_TREF FROM PNEMOVRE WHERE MR_PNE = :key", "0000001"),
             QStringLiteral("2"));
    // Cleared for the next tyre of the same document.
    QCOMPARE(f.r_dat->text(), QStringLiteral("20/05/2024"));
    QCOMPARE(f.r_doc->text(), QStringLiteral("RET 7     "));
    QVERIFY(f.r_pne->text().isEmpty());
    QCOMPARE(f.r_val->text(), QStringLiteral("0.00"));
    // The focus skips date and document, which were kept, and waits for the next tyre.
    QCOMPARE(QApplication::focusWidget(), f.r_pne);
}

void TestDigRefo::servicePresetFromTheDispatch_data()
{
    QTest::addColumn<QString>("service");
    // Object name of the radio button that should be checked, looked up with findChild().
    QTest::addColumn<QString>("kind"); // tipo1, tipo2 or tipo3
    QTest::addColumn<bool>("warranty");
    QTest::addColumn<bool>("without");
    QTest::newRow("retread") << "R"
                             << "tipo1" << false << false;
    QTest::newRow("repair") << "C"
                            << "tipo2" << false << false;
    QTest::newRow("both") << "A"
                          << "tipo3" << false << false;
    QTest::newRow("under warranty") << "G"
                                    << "tipo1" << true << false;
    // "S" keeps the kind on screen and ticks "Sem Garantia".
    QTest::newRow("without warranty") << "S"
                                      << "tipo2" << false << true;
}

void TestDigRefo::servicePresetFromTheDispatch()
{
    QFETCH(QString, service);
    QFETCH(QString, kind);
    QFETCH(bool, warranty);
    QFETCH(bool, without);
    // Only the register row is changed; the dispatch row still says "R". The preset therefore has
    // to come from P_SC.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_SC = '%1'").arg(service));
    // Starts from the repair kind, so that "R", "A" and "G" have to change it, while "S" is seen
    // to leave it alone.
    m_open.form->tipo2->setChecked(true);
    key();
    QVERIFY(m_open.form->findChild<QRadioButton*>(kind)->isChecked());
    QCOMPARE(m_open.form->gara->isChecked(), warranty);
    QCOMPARE(m_open.form->sem->isChecked(), without);
    // Kind tipo3 covers both services and shows both groups; the other two show just their own.
    QCOMPARE(m_open.form->reforma->isVisibleTo(m_open.form.get()), kind != QLatin1String("tipo2"));
    QCOMPARE(m_open.form->conserto->isVisibleTo(m_open.form.get()), kind != QLatin1String("tipo1"));
    // Under warranty the values cannot be typed.
    QCOMPARE(m_open.form->r_val->isEnabled(), !warranty);
    QCOMPARE(m_open.form->r_val2->isEnabled(), !warranty);
}

void TestDigRefo::refusalToScrap()
{
    TT_dig_refo& f = *m_open.form;
    key();
    QTest::keyClick(f.r_rec, Qt::Key_Return);
    // Ticking the refusal opens reason and destination and closes the fields of a retread.
    testing::clickBox(f.recu);
    QVERIFY(f.moti->isEnabled());
    QVERIFY(f.des2->isEnabled());
    QVERIFY(!f.r_rec->isEnabled());
    QVERIFY(!f.r_tip->isEnabled());
    QVERIFY(!f.r_val->isEnabled());
    enter(f.moti, QStringLiteral("carcaca cortada"));
    QCOMPARE(f.moti->text(), QStringLiteral("CARCACA CORTADA"));
    // The second destination scraps the tyre.
    testing::clickBox(f.des2);
    // No rubber type is needed for a refusal.
    m_open.dialogs->expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // Condition 3 for scrapped. Nothing was done to the tyre, so no retread is counted, and the
    // 20,000 km and rubber type 01 stay.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("3|0|0|20000.0000|01"));
    QCOMPARE(testing::field(db(), "SELECT MR_TIP FROM PNEMOVRE WHERE MR_PNE = :key", "0000001"), QString());
    // The choice between the destinations is kept in the movement; the reason goes to the tyre's
    // register row, checked next.
    QCOMPARE(testing::field(db(), "SELECT MR_DEST FROM PNEMOVRE WHERE MR_PNE = :key", "0000001"),
             QStringLiteral("S"));
    QCOMPARE(testing::field(db(), "SELECT P_LA FROM PNEPNEU WHERE P_NF = :key", "0000001"),
             QStringLiteral("CARCACA CORTADA"));
    // The refusal box is cleared with its effects.
    QVERIFY(!f.recu->isChecked());
    QVERIFY(f.des1->isChecked());
    QVERIFY(!f.moti->isEnabled());
    QVERIFY(f.r_rec->isEnabled());
}

void TestDigRefo::incluirRefusals_data()
{
    // SQL run before the form is filled in; empty when the fixture's data serve as they are.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("retreader"); // left in its field
    QTest::addColumn<QString>("rubberType");
    // The dialog kind goes through the table as an int, which needs no metatype, and is cast back
    // in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("retreader not shown")
        << ""
        << ""
        << "05" << int(DialogKind::Warning) << "Atenção !  Obrigatória a identificação do Reformador"
        << "r_rec";
    QTest::newRow("no rubber type") << ""
                                    << "R-0001"
                                    << "" << int(DialogKind::Warning)
                                    << "Atenção !  Obrigatória a identificação do Tipo de Reforma"
                                    << "r_tip";
    // The register binds the tyre to R-0002 while R-0001 is entered, so the refusal must come
    // although the dispatch itself names R-0001.
    QTest::newRow("bound elsewhere")
        << "UPDATE PNEPNEU SET P_RECAP = 'R-0002'"
        << "R-0001"
        << "05" << int(DialogKind::Message)
        << "De acordo com o Cadastro, este Pneu não pode sofre reformas/consertos nesta "
           "Recapadora"
        << "r_rec";
}

void TestDigRefo::incluirRefusals()
{
    QFETCH(QString, change);
    QFETCH(QString, retreader);
    QFETCH(QString, rubberType);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    if (!change.isEmpty())
        db().exec(change);
    key();
    // Replaces the retreader proposed from the dispatch, which would otherwise hide the empty
    // case. Return then runs the field's own check.
    m_open.form->r_rec->setText(retreader);
    QTest::keyClick(m_open.form->r_rec, Qt::Key_Return);
    if (!rubberType.isEmpty())
        enter(m_open.form->r_tip, rubberType);
    m_open.dialogs->expect(DialogKind(kind), message);
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    // The user has to land on the field that needs correcting.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Still at the retreader with its counters unchanged: the refusal came before the posting.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("2|0|0|20000.0000|01"));
    // The entry stays on screen, so the user need not type it again.
    QCOMPARE(m_open.form->r_pne->text(), QStringLiteral("0000001"));
}

void TestDigRefo::serviceNotAskedIsQuestioned()
{
    TT_dig_refo& f = *m_open.form;
    key();
    QTest::keyClick(f.r_rec, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.tipo1);
    // The tyre was sent out for a retread, so choosing a repair departs from what was ordered. The
    // choice alone raises no question.
    testing::clickBox(f.tipo2);
    QVERIFY(f.tipo2->isChecked());
    QVERIFY(f.conserto->isVisible());
    const QString question = QStringLiteral("Serviço não solicitado para este Pneu.\n Confirme !");
    m_open.dialogs->expect(DialogKind::WarningOkCancel, question, Answer::Cancel);
    // The question comes when the focus leaves the kind group, not when the button is clicked.
    f.r_val2->setFocus(); // leaves the group
    // Cancel brings the focus back to the choice; the second attempt, answered with Ok, lets it go
    // on.
    QCOMPARE(QApplication::focusWidget(), f.tipo2);
    m_open.dialogs->expect(DialogKind::WarningOkCancel, question, Answer::Ok);
    f.r_val2->setFocus();
    enter(f.r_val2, QStringLiteral("40"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(f.Incluir, Qt::LeftButton);
    // One repair is counted. A repair does not end a life, so the 20,000 km and the rubber type
    // stay as they were.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("0|0|1|20000.0000|01"));
}

void TestDigRefo::tyreNotAtTheRetreader()
{
    // Condition 0 puts the tyre in stock, so there is nothing to return, although its dispatch row
    // exists.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '0'"));
    m_open.dialogs->expect(DialogKind::Warning,
                           QStringLiteral("Atenção !  Pneu não encontra-se no Reformador"));
    key();
    // The refused number is cleared and has to be typed again.
    QVERIFY(m_open.form->r_pne->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_open.form->r_pne);
    m_open.dialogs->expect(DialogKind::Warning, QStringLiteral("Atenção !  Pneu não encontrado"));
    // A number missing from the register gets a message of its own.
    enter(m_open.form->r_pne, QStringLiteral("9"));
}

void TestDigRefo::freeReturnUnderTheOption()
{
    // With this option the same warning still appears, but the tyre is kept and the return can go
    // on. cleanup() switches it off again.
    opcao_retorno_livre = true;
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1'"));
    m_open.dialogs->expect(DialogKind::Warning,
                           QStringLiteral("Atenção !  Pneu não encontra-se no Reformador"));
    key();
    QCOMPARE(m_open.form->r_pne->text(), QStringLiteral("0000001"));
    // The tyre is mounted, so the dispatch details stay empty; only the retreader is still
    // proposed.
    QVERIFY(m_open.form->des_p1->text().isEmpty());
    QCOMPARE(m_open.form->r_rec->text(), QStringLiteral("R-0001"));
    // After the warning the form is active again with the focus on the date.
    QCOMPARE(QApplication::focusWidget(), m_open.form->r_dat);
    enter(m_open.form->r_rec, QStringLiteral("R1"));
    enter(m_open.form->r_tip, QStringLiteral("05"));
    m_open.dialogs->expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(m_open.form->Incluir, Qt::LeftButton);
    // The mounted tyre keeps its whole register line: condition, counters, kilometres and even
    // rubber type 01, although 05 was typed.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("1|0|0|20000.0000|01"));
    // The life goes on in P_RO, so the movement carries 0 km; with 20,000 here the same kilometres
    // would count twice.
    QCOMPARE(testing::field(db(), "SELECT MR_RO FROM PNEMOVRE WHERE MR_PNE = :key", "0000001").toDouble(),
             0.0);
}

void TestDigRefo::storedReturnShowsAndUndoes()
{
    // Both kinds at once, so that a retread row and a repair row have to be found, shown and
    // undone together.
    movements::ReturnEntry e = stored(movements::ReturnKind::Both);
    e.retreadValue = Fixed::fromInt(300);
    e.repairValue = Fixed::fromInt(40);
    e.note = QStringLiteral("MANCHAO");
    e.warranty = QStringLiteral("S");
    // Posted without the form, so the test looks at loading and undoing only.
    movements::RetornoPosting(db()).include(e);

    TT_dig_refo& f = *m_open.form;
    // A kind that differs from the stored one, so tipo3 can only come from the stored return.
    f.tipo2->setChecked(true);
    key();
    QVERIFY(f.tipo3->isChecked());
    QCOMPARE(f.r_rec->text(), QStringLiteral("R-0001"));
    QCOMPARE(f.des_rec->text(), QStringLiteral("RECAPAGEM BOA VIAGEM"));
    QCOMPARE(f.des_tip->text(), QStringLiteral("BORRACHUDO"));
    QCOMPARE(f.r_val->text(), QStringLiteral("300.00"));
    QCOMPARE(f.r_val2->text(), QStringLiteral("40.00"));
    QCOMPARE(f.des_con->text(), QStringLiteral("MANCHAO"));
    QVERIFY(f.sem->isChecked());
    // A stored return can be undone but not edited or included again.
    QVERIFY(!f.GroupBox3->isEnabled());
    QVERIFY(!f.Incluir->isEnabled());
    QVERIFY(f.Excluir->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Excluir);

    // The undo follows the stored rows, whatever is changed on screen.
    f.tipo1->setChecked(true);
    f.recu->setChecked(true);
    m_open.dialogs->expect(DialogKind::InformationOkCancel, exclusao, Answer::Ok);
    QTest::mouseClick(f.Excluir, Qt::LeftButton);
    // Condition, counters and kilometres are back as at the dispatch: 2, 0, 0 and 20,000. The
    // rubber type remains the 05 of the return.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("2|0|0|20000.0000|05"));
    // The repair row must go too, though the screen was changed to a plain retread.
    QCOMPARE(testing::field(db(), "SELECT COUNT(*) FROM PNEMOVCO WHERE MC_PNE = :key", "0000001"),
             QStringLiteral("0"));
    // The form is ready for a new entry again.
    QVERIFY(f.GroupBox3->isEnabled());
    QVERIFY(!f.Excluir->isEnabled());
}

void TestDigRefo::declinedUndoClearsTheForm()
{
    movements::RetornoPosting(db()).include(stored(movements::ReturnKind::Repair));
    key();
    QVERIFY(m_open.form->tipo2->isChecked());
    m_open.dialogs->expect(DialogKind::InformationOkCancel, exclusao, Answer::Cancel);
    QTest::mouseClick(m_open.form->Excluir, Qt::LeftButton);
    // The repair is still posted: in stock, one repair counted, the life running on at 20,000 km.
    QCOMPARE(tyreRow(QStringLiteral("0000001")), QStringLiteral("0|0|1|20000.0000|01"));
    // Declining does not leave the return on screen; the tyre has to be typed again to undo it.
    QVERIFY(m_open.form->r_pne->text().isEmpty());
    QVERIFY(!m_open.form->Excluir->isEnabled());
}

void TestDigRefo::retreadQueryHandsTheReturnBack()
{
    movements::RetornoPosting(db()).include(stored(movements::ReturnKind::Retread));

    QString title;
    // Set up before the click below, which does not return while the modal query is open. The
    // title is copied out and compared after it has closed.
    uitest::whenModal([&](QWidget* modal) {
        auto* q = qobject_cast<TT_con_movr*>(modal);
        QVERIFY(q);
        title = q->windowTitle();
        // Opens on today's returns; the retreader range takes the company's mask.
        QCOMPARE(q->datai->text(), QStringLiteral("20/05/2024"));
        QCOMPARE(q->r_ini->text(), QStringLiteral(" -    "));
        QCOMPARE(q->DBGrid1->rowCount(), 1);
        // Closes the query and hands the selected return to the form.
        QTest::mouseClick(q->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(m_open.form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Consulta Movimento de Reformas"));
    // Nothing was typed in the form, so document and tyre can only come from the query. The return
    // is then loaded as if keyed, ready to be undone.
    QCOMPARE(m_open.form->r_pne->text(), QStringLiteral("0000001"));
    QCOMPARE(m_open.form->r_doc->text().trimmed(), QStringLiteral("RET 7"));
    QVERIFY(m_open.form->Excluir->isEnabled());
    QCOMPARE(m_open.form->des_tip->text(), QStringLiteral("BORRACHUDO"));
}

void TestDigRefo::repairQueryListsTheCompanysRepairs()
{
    db::Query q(db(), QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE, MC_REC, MC_VAL) "
                                     "VALUES (:emp, :dat, :doc, '0000001', :rec, 10)"));
    // Two repairs of company "001" with different retreaders, then one of "002" that must stay
    // out; the query is bound anew for each.
    q.bind("emp", "001").bind("dat", QDate(2023, 1, 1)).bind("doc", "C1").bind("rec", "R-0001").exec();
    q.bind("emp", "001").bind("dat", QDate(2024, 1, 1)).bind("doc", "C2").bind("rec", "R-0002").exec();
    q.bind("emp", "002").bind("dat", QDate(2024, 1, 1)).bind("doc", "C3").bind("rec", "R-0002").exec();
    TT_con_movc form(MenuPrinc);
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Consulta Movimento de Consertos"));
    // The date starts empty here, unlike in the retread query, so the repair of 2023 is listed as
    // well.
    QVERIFY(form.datai->isBlank());
    QCOMPARE(form.DBGrid1->rowCount(), 2);
    // A retreader typed short is normalised by the mask and bounds the rows.
    enter(form.r_ini, QStringLiteral("R2"));
    QCOMPARE(form.r_ini->text(), QStringLiteral("R-0002"));
    // From R-0002 on only C2 is left; C1 lies below the bound and C3 belongs to the other company.
    QCOMPARE(form.DBGrid1->rowCount(), 1);
    QCOMPARE(form.DBGrid1->cellText(0, 1).trimmed(), QStringLiteral("C2"));
    // Stands in for a click on the title of column 4, the value, which sorts by it. The list must
    // still be filled afterwards.
    emit form.DBGrid1->titleClicked(4);
    QCOMPARE(form.DBGrid1->cellText(0, 4), QStringLiteral("10.00"));
    form.close();
}

// The rubber-type lookup stands right after its two-character field, not past
// the wider value field below it.
void TestDigRefo::typeLookupStandsBesideItsField()
{
    // Positions mean something only once the group is shown and laid out.
    QVERIFY(m_open.form->reforma->isVisible());
    const int gap = testing::gapAfter(m_open.form->r_tip, m_open.form->SpeedButton3);
    // A negative gap would be an overlap; up to 12 pixels still count as beside the field. The
    // message gives the measured distance.
    QVERIFY2(gap >= 0 && gap <= 12, qPrintable(QString("%1 px apart").arg(gap)));
}

QTEST_MAIN(TestDigRefo)
#include "tst_dig_refo.moc"
