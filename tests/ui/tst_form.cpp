/*
 * Drives ui::Form through SampleForm with simulated keys and clicks, and checks when exit
 * handlers, button actions, activation and closing run relative to each other. init() gives each
 * test a freshly shown form and a responder that answers the message boxes; the test acts on them
 * and compares the form's log, the focus and the visible state, and cleanup() tears both down. A
 * box has to be announced with expect() before the step that shows it, and a modal window needs
 * its whenModal() action scheduled beforehand, because the call that opens it returns only after
 * it has closed.
 */
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/SampleForm.h"
#include "tests/ui/UiTesting.h"

#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QTest>
#include <QWindow>

using ui::DialogKind;

namespace {

const QString refusedDate = QStringLiteral("Data informada, incoerente...");

// How press() sets a button off. Tab presses none: it only leaves the field, to show that a
// refused exit also holds the focus without a button.
enum class Press
{
    Mouse,
    Accelerator,
    Code,
    Tab
};

// A form of the kind created on demand, counting how many are alive.
class CountedForm : public ui::Form
{
public:
    // Where the form throws. A throw in the constructor leaves no object to destroy, while a throw
    // in the activation leaves a complete one that whoever created it still has to destroy.
    enum class Failure
    {
        None,
        InConstructor,
        InActivation
    };
    // Static because ui::showOnDemand() creates the instance itself: a test can set the failure
    // and read the count only through the class.
    static inline int alive = 0;
    static inline Failure failure = Failure::None;

    explicit CountedForm(QWidget* owner) : ui::Form(owner)
    {
        if (failure == Failure::InConstructor)
            throw db::Error(QStringLiteral("tabela não encontrada"));
        // Counted after the possible throw. C++ runs no destructor for an object whose constructor
        // threw, so counting earlier would leave alive at 1 for good.
        ++alive;
    }
    ~CountedForm() override { --alive; }

protected:
    void FormActivate() override
    {
        // A standard exception here and a db::Error in the constructor, so both kinds go through
        // showOnDemand().
        if (failure == Failure::InActivation)
            throw std::runtime_error("falha ao ativar");
    }
};

// A register-like form whose close can be refused.
class ClosingForm : public SampleForm
{
public:
    using SampleForm::SampleForm;
    // Read at each close query, so a test may change it between two closes of the same form.
    bool allowClose = true;

protected:
    bool FormCloseQuery() override
    {
        // Logged before the answer is given, so a refused close leaves the same entry as an
        // accepted one.
        log << QStringLiteral("FormCloseQuery");
        return allowClose;
    }
};

} // namespace

// Lets the enum be the type of a test data column; addColumn and QFETCH need a metatype for it.
Q_DECLARE_METATYPE(Press)
enum class Move;
// The values of Move are listed further down, but a scoped enum has int as its underlying type
// from its first declaration, so it is already complete enough for the metatype.
Q_DECLARE_METATYPE(Move)

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // around each row of its data.
    void initTestCase();
    void init();
    void cleanup();

    void exitRunsBeforeTheButtonActs_data();
    void exitRunsBeforeTheButtonActs();
    void refusedDateKeepsTheFocusAndTheButtonDoesNotAct_data();
    void refusedDateKeepsTheFocusAndTheButtonDoesNotAct();
    void exitHandlerThatKeepsTheFocusStopsTheButton();
    void exitThatMovesTheFocusOnLetsTheButtonAct_data();
    void exitThatMovesTheFocusOnLetsTheButtonAct();
    void refusedPressDoesNotEatTheNextClick();
    void clickWhoseReleaseABoxTookActs();
    void enterMovesThroughTheTabOrderAndPressesTheButton();
    void enterActionReplacesTheMove();
    void noExitWhenTheWindowIsDeactivated();
    void noExitWhenAPopupOpens_data();
    void noExitWhenAPopupOpens();
    void lookupRunsTheExitWithItsOwnSender();
    void exitRunsAgainAfterALookupOnlyWhenTheUserEdits_data();
    void exitRunsAgainAfterALookupOnlyWhenTheUserEdits();
    void activationRunsOnceWhenShown();
    void activationRunsRightAfterEachDialog();
    void everyBoxBelongsToTheFormThatOpenedIt();
    void handlerErrorsEndOnlyTheirAction_data();
    void handlerErrorsEndOnlyTheirAction();
    void formForTheWholeRunHidesOnClose();
    void closeQueryCanKeepTheFormOpen();
    void escapeLeavesTheWindowAsItsCancelButtonDoes_data();
    void escapeLeavesTheWindowAsItsCancelButtonDoes();
    void escapeDoesNotLeaveTheMainWindow();
    void modalFormStandsOverItsOpener();
    void windowsAndBoxesStandInFrontOfAnOpenerOnTop();
    void formOnDemandIsModalAndDestroyedOnClose();
    void formOnDemandThatFailsIsDestroyed_data();
    void formOnDemandThatFailsIsDestroyed();
    void sampleFormWalkthrough();

private:
    void typeInto(QWidget* control, const QString& keys);

    std::unique_ptr<SampleForm> form;
    std::unique_ptr<testing::ScriptedDialogs> dialogs;
};

void TestForm::initTestCase()
{
    // A fixed today makes the completed dates predictable: "07" becomes 07/03/2024 and "0711"
    // becomes 07/11/2024.
    platform::setToday(QDate(2024, 3, 15));
}

void TestForm::init()
{
    // The responder exists before the form, so a box shown while the form is being built or
    // activated would already reach it.
    dialogs = std::make_unique<testing::ScriptedDialogs>();
    form = std::make_unique<SampleForm>();
    QVERIFY(uitest::showActive(*form));
    // Showing the form runs its activation, which logs FormActivate. Clearing here lets the tests
    // compare the log from their own first step.
    form->log.clear();
}

void TestForm::cleanup()
{
    // The form goes while the responder is still there. The result is kept in a variable and
    // checked last, because a failing QVERIFY returns at once and would leave the static failure
    // set for the following tests.
    form.reset();
    const bool allShown = dialogs->allShown();
    dialogs.reset();
    CountedForm::failure = CountedForm::Failure::None;
    QVERIFY(allShown);
}

// Leaves the control focused with the typed text as it is and its exit still to come: "7" in Ecodi
// stays "7" until the exit makes it "007". Callers usually clear the log afterwards, so that it
// starts at the press.
void TestForm::typeInto(QWidget* control, const QString& keys)
{
    control->setFocus();
    QTest::keyClicks(control, keys);
}

// Presses one of the sample's buttons: "&Incluir" takes the focus, "&Gravar"
// never does.
static void press(SampleForm& form, QPushButton* button, Press how, QWidget* focused)
{
    switch (how) {
    case Press::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Press::Accelerator:
        // The key goes to the focused field, as from a keyboard, and not to the button. Any button
        // other than Incluir is taken to be Gravar, whose letter is G.
        QTest::keyClick(focused, button == form.Incluir ? Qt::Key_I : Qt::Key_G, Qt::AltModifier);
        break;
    case Press::Code:
        // QAbstractButton::click() does not move the focus by itself, so here the exit cannot come
        // from an ordinary focus change.
        button->click();
        break;
    case Press::Tab:
        QTest::keyClick(focused, Qt::Key_Tab);
        break;
    }
}

void TestForm::exitRunsBeforeTheButtonActs_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<bool>("takesFocus");
    // Two buttons by three ways of pressing give six rows: one button that takes the focus and one
    // that leaves it in the field.
    for (bool takesFocus : {true, false}) {
        const char* button = takesFocus ? "Incluir" : "Gravar";
        QTest::addRow("mouse click, %s", button) << Press::Mouse << takesFocus;
        QTest::addRow("accelerator, %s", button) << Press::Accelerator << takesFocus;
        QTest::addRow("click by code, %s", button) << Press::Code << takesFocus;
    }
}

void TestForm::exitRunsBeforeTheButtonActs()
{
    QFETCH(Press, press);
    QFETCH(bool, takesFocus);
    QPushButton* button = takesFocus ? form->Incluir : form->Gravar;
    typeInto(form->Ecodi, "7");
    form->log.clear();
    ::press(*form, button, press, form->Ecodi);
    // The handler already sees "007" for the typed "7", so the padding to three digits comes
    // before the exit handler, and the exit before the click.
    QCOMPARE(form->log, QStringList({"EcodiExit:Ecodi:007", button->objectName() + "Click"}));
    // A button that takes no focus leaves it in the field, its visit ended.
    QCOMPARE(QApplication::focusWidget(), takesFocus ? static_cast<QWidget*>(button) : form->Ecodi);
    if (!takesFocus) {
        // Bold goes with having the focus, so the field still looks current. The Tab that follows
        // must log nothing: the press has already run the exit and nothing was typed since.
        QVERIFY(form->Ecodi->font().bold());
        form->log.clear();
        QTest::keyClick(form->Ecodi, Qt::Key_Tab);
        QCOMPARE(form->log, QStringList());
    }
}

void TestForm::refusedDateKeepsTheFocusAndTheButtonDoesNotAct_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<bool>("takesFocus");
    for (bool takesFocus : {true, false}) {
        const char* button = takesFocus ? "Incluir" : "Gravar";
        QTest::addRow("mouse click, %s", button) << Press::Mouse << takesFocus;
        QTest::addRow("accelerator, %s", button) << Press::Accelerator << takesFocus;
        QTest::addRow("click by code, %s", button) << Press::Code << takesFocus;
    }
    // Here takesFocus only chooses Incluir as the button for the corrected click at the end; the
    // Tab itself presses nothing.
    QTest::newRow("tab") << Press::Tab << true;
}

void TestForm::refusedDateKeepsTheFocusAndTheButtonDoesNotAct()
{
    QFETCH(Press, press);
    QFETCH(bool, takesFocus);
    QPushButton* button = takesFocus ? form->Incluir : form->Gravar;
    // Day 31 of month 02, which exists in no year, so the exit of the date field has to refuse it.
    typeInto(form->t_dat, "3102");
    form->log.clear();
    // Announced before the press, because the box is shown and answered while the press is still
    // being handled.
    dialogs->expect(DialogKind::Message, refusedDate);
    ::press(*form, button, press, form->t_dat);
    QVERIFY(dialogs->allShown());
    // The box brought the form back: its activation ran, nothing else did.
    QCOMPARE(form->log, QStringList({"FormActivate"}));
    QCOMPARE(QApplication::focusWidget(), form->t_dat);
    QCOMPARE(form->t_dat->text(), TDataEdit::blankText);
    QVERIFY(!button->isDown());

    // Corrected, the same button acts.
    form->log.clear();
    // The refusal blanked the field, so typing starts afresh. The two digits give the day, and
    // month and year come from the fixed today: 07/03/2024.
    QTest::keyClicks(form->t_dat, "07");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(form->log, QStringList({"t_datExit:t_dat:07/03/2024", button->objectName() + "Click"}));
}

void TestForm::exitHandlerThatKeepsTheFocusStopsTheButton()
{
    // Takes the place of the sample's own handler, as the log holds no EcodiExit afterwards.
    // Setting the focus back to the field being left is how a handler refuses without showing a
    // box.
    form->onExit(form->Ecodi, [this](QObject*) {
        form->log << QStringLiteral("refused");
        form->Ecodi->setFocus();
    });
    typeInto(form->Ecodi, "1");
    // Nothing is typed between the two passes: a refused exit stays pending, so the second button
    // has to run it again.
    for (QPushButton* button : {form->Incluir, form->Gravar}) {
        form->log.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form->log, QStringList({"refused"}));
        QCOMPARE(QApplication::focusWidget(), form->Ecodi);
    }
    // The lookup still opens: it is the way to a code the exit accepts.
    form->log.clear();
    // This BitBtn2 is the lookup's own button, found among the children of the modal window, and
    // not the form's button of the same name that is clicked next.
    uitest::whenModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn2")->click(); });
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->log, QStringList({"BitBtn2Click", "FormActivate", "BitBtn2Click:fim"}));
    // Polled, because the focus returns to the field only when the window system has made the form
    // active again.
    QTRY_COMPARE(QApplication::focusWidget(), form->Ecodi);
}

enum class Move
{
    ToTheNextField,
    OffTheButtonAndBack // disables and enables the button it was leaving for
};

void TestForm::exitThatMovesTheFocusOnLetsTheButtonAct_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Press>("press");
    QTest::addColumn<Move>("move");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("focus");
    // Incluir ends with the focus in each of its rows, and the short stop at valor logs no
    // valorEnter. Gravar takes no focus, so valor keeps it and its enter is logged before the
    // click.
    for (auto [name, press] :
         {std::pair{"mouse click", Press::Mouse}, std::pair{"accelerator", Press::Accelerator},
          std::pair{"click by code", Press::Code}}) {
        QTest::addRow("%s, Incluir, to the next field", name)
            << "Incluir" << press << Move::ToTheNextField << QStringList{"exit", "IncluirClick"} << "Incluir";
        QTest::addRow("%s, Incluir, off the button and back", name)
            << "Incluir" << press << Move::OffTheButtonAndBack << QStringList{"exit", "IncluirClick"}
            << "Incluir";
        // A button that takes no focus acts from where the exit sent it.
        QTest::addRow("%s, Gravar, to the next field", name)
            << "Gravar" << press << Move::ToTheNextField << QStringList{"exit", "valorEnter", "GravarClick"}
            << "valor";
    }
    // The box starts unchecked, so one effective click logs ativo:true. A click handled twice
    // would add a second entry.
    QTest::newRow("mouse click, check box, to the next field")
        << "ativo" << Press::Mouse << Move::ToTheNextField << QStringList{"exit", "ativo:true"} << "ativo";
}

// Only an exit that keeps the focus refuses: one that moves it on (to the
// field that follows, or off a button it disables and enables again) still
// lets the button the user pressed act, at the first press.
void TestForm::exitThatMovesTheFocusOnLetsTheButtonAct()
{
    QFETCH(QString, button);
    QFETCH(Press, press);
    QFETCH(Move, move);
    QFETCH(QStringList, log);
    QFETCH(QString, focus);
    // Looked up as QAbstractButton, the common base, because the rows name push buttons as well as
    // a check box.
    auto* target = form->findChild<QAbstractButton*>(button);
    QVERIFY(target);
    connect(form->ativo, &QCheckBox::toggled, form.get(),
            [this](bool on) { form->log << QStringLiteral("ativo:%1").arg(on ? "true" : "false"); });
    form->onExit(form->Ecodi, [&](QObject*) {
        form->log << QStringLiteral("exit");
        if (move == Move::ToTheNextField) {
            form->valor->setFocus();
        } else {
            // Qt moves the focus away from a focused widget that gets disabled. Enabling it again
            // does not bring the focus back, so the form has to finish the press on its own.
            target->setEnabled(false);
            target->setEnabled(true);
        }
    });
    typeInto(form->Ecodi, "7");
    form->log.clear();
    // A check box reacts only over its indicator and label, so it is clicked near its left edge;
    // the centre of a wide box could miss both.
    if (auto* pushButton = qobject_cast<QPushButton*>(target))
        ::press(*form, pushButton, press, form->Ecodi);
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    QCOMPARE(form->log, log);
    // Compared by name because the form is rebuilt for each row, so the data cannot hold pointers
    // to its widgets.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// The release of a click whose press an exit refused may never come (a box
// of the exit took it): the next click on the same button still acts.
void TestForm::refusedPressDoesNotEatTheNextClick()
{
    bool refuse = true;
    form->onExit(form->Ecodi, [&](QObject*) {
        form->log << QStringLiteral("exit");
        if (refuse)
            form->Ecodi->setFocus();
    });
    typeInto(form->Ecodi, "1");
    form->log.clear();
    QTest::mousePress(form->Incluir, Qt::LeftButton);
    // The release goes to the grid, so Incluir never gets the one that belongs to its press.
    // Whatever the form remembers of the refused press must not swallow the whole click made
    // below.
    QTest::mouseRelease(form->Lanca->viewport(), Qt::LeftButton);
    QCOMPARE(form->log, QStringList({"exit"}));
    QCOMPARE(QApplication::focusWidget(), form->Ecodi);
    // From here the handler accepts. The second click then runs the pending exit once and acts
    // once.
    refuse = false;
    form->log.clear();
    QTest::mouseClick(form->Incluir, Qt::LeftButton);
    QCOMPARE(form->log, QStringList({"exit", "IncluirClick"}));
}

// The exit shows a box while the mouse is still down; the release goes to
// the box. The click is whole: the button acts once the box closes.
void TestForm::clickWhoseReleaseABoxTookActs()
{
    form->onExit(form->Ecodi, [this](QObject*) {
        form->log << QStringLiteral("exit");
        // Sent from inside the handler, while the press on Incluir is still being handled, so the
        // button gets no release of its own.
        QTest::mouseRelease(form->Lanca->viewport(), Qt::LeftButton);
        form->valor->setFocus();
    });
    typeInto(form->Ecodi, "1");
    form->log.clear();
    QTest::mousePress(form->Incluir, Qt::LeftButton);
    // Polled, since the action may come from the event loop after mousePress() has returned.
    QTRY_COMPARE(form->log, QStringList({"exit", "IncluirClick"}));
    // With the release gone elsewhere, nothing but the form can bring the button back up.
    QVERIFY(!form->Incluir->isDown());
}

void TestForm::enterMovesThroughTheTabOrderAndPressesTheButton()
{
    typeInto(form->Ecodi, "5");
    form->log.clear();
    QTest::keyClick(form->Ecodi, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->numero);
    QCOMPARE(form->Ecodi->text(), QString("005"));
    QCOMPARE(form->log, QStringList({"EcodiExit:Ecodi:005"}));

    // Check box, combo box and grid pass Enter on; the check box stays as it was.
    const QList<QWidget*> order = {form->t_dat, form->valor, form->forn,   form->ativo,
                                   form->lista, form->Lanca, form->Incluir};
    // Each key goes to whichever control has the focus, so one wrong step makes the rest of the
    // chain fail. The fields are passed blank and no box is announced, so their exits have to
    // accept blank. This loop uses the keypad's Enter, the steps around it the main Return key.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(!form->ativo->isChecked());
    form->log.clear();
    // On a button Enter presses instead of moving on, so the focus stays where it is.
    QTest::keyClick(form->Incluir, Qt::Key_Return);
    QCOMPARE(form->log, QStringList({"IncluirClick"}));
    QCOMPARE(QApplication::focusWidget(), form->Incluir);
}

void TestForm::enterActionReplacesTheMove()
{
    // setCell() and cell() take the column first and then the row: this is column 0 of row 1.
    form->Lanca->setCell(0, 1, "0000123");
    form->setEnterAction(form->Lanca, [this] {
        form->log << QStringLiteral("pick:") + form->Lanca->cell(0, form->Lanca->currentRow());
        // The action replaces the move completely, so it has to move the focus itself. After the
        // grid comes Incluir.
        form->focusNext();
    });
    form->Lanca->setFocus();
    // Row first here, unlike setCell(): this selects row 1, the one filled above.
    form->Lanca->setCurrentCell(1, 0);
    form->log.clear();
    QTest::keyClick(form->Lanca, Qt::Key_Return);
    QCOMPARE(form->log, QStringList({"pick:0000123"}));
    QCOMPARE(QApplication::focusWidget(), form->Incluir);
    // An empty action gives Enter to the control itself.
    form->setEnterAction(form->Ecodi, {});
    form->Ecodi->setFocus();
    QTest::keyClick(form->Ecodi, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->Ecodi);
}

void TestForm::noExitWhenTheWindowIsDeactivated()
{
    typeInto(form->Ecodi, "7");
    form->log.clear();
    QWidget other;
    other.setWindowTitle("outra");
    QVERIFY(uitest::showActive(other));
    QVERIFY(!form->isActiveWindow());
    QCOMPARE(form->log, QStringList());
    // The unpadded text and the bold font show from the field itself that no exit ran, besides the
    // empty log.
    QCOMPARE(form->Ecodi->text(), QString("7"));
    QVERIFY(form->Ecodi->font().bold());

    QVERIFY(uitest::showActive(*form));
    QCOMPARE(QApplication::focusWidget(), form->Ecodi);
    QCOMPARE(form->log, QStringList({"FormActivate"}));
    // The exit has stayed pending through the deactivation and runs at the first real move out of
    // the field.
    QTest::keyClick(form->Ecodi, Qt::Key_Tab);
    QCOMPARE(form->log, QStringList({"FormActivate", "EcodiExit:Ecodi:007"}));
}

void TestForm::noExitWhenAPopupOpens_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("context menu") << true;
    QTest::newRow("drop-down list") << false;
}

void TestForm::noExitWhenAPopupOpens()
{
    QFETCH(bool, menu);
    typeInto(form->Ecodi, "7");
    form->log.clear();
    QMenu popup(form.get());
    popup.addAction("Copiar");
    QWidget* shown = nullptr;
    if (menu) {
        popup.popup(form->Ecodi->mapToGlobal(QPoint(2, 2)));
        shown = &popup;
    } else {
        form->lista->showPopup();
        // The drop-down list is an internal window of the combo box, reachable here only as the
        // active popup.
        shown = QApplication::activePopupWidget();
    }
    QVERIFY(shown);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    if (menu)
        popup.close();
    else
        form->lista->hidePopup();
    QTRY_COMPARE(QApplication::focusWidget(), form->Ecodi);
    // Empty also of FormActivate: closing a popup does not count as coming back to the form.
    QCOMPARE(form->log, QStringList());
    QCOMPARE(form->Ecodi->text(), QString("7"));
}

void TestForm::lookupRunsTheExitWithItsOwnSender()
{
    typeInto(form->Ecodi, "9");
    form->log.clear();
    // The click waits for the lookup to be active, so that it arrives as a user's would. It runs
    // inside the mouseClick() below, which returns only after the lookup has closed and the
    // handler has logged its last entry.
    uitest::whenModal([](QWidget* modal) {
        QVERIFY(uitest::waitActive(modal));
        QTest::mouseClick(modal->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    // The lookup button leaves the user's exit to the lookup; the opener's
    // activation ran before its handler went on.
    QCOMPARE(form->log,
             QStringList({"BitBtn2Click", "EcodiExit:BitBtn1:042", "FormActivate", "BitBtn2Click:fim"}));
    // The valorEnter entry is missing from the comparison above and present below: the lookup had
    // already chosen the amount, but the field is entered only once the form is active again.
    QTRY_VERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form->valor);
    // The field's visit ended with the lookup's call: no second exit.
    QCOMPARE(form->log, QStringList({"BitBtn2Click", "EcodiExit:BitBtn1:042", "FormActivate",
                                     "BitBtn2Click:fim", "valorEnter"}));
}

void TestForm::exitRunsAgainAfterALookupOnlyWhenTheUserEdits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("exits");
    // An empty text stands for not typing at all. The code the lookup wrote was already handled by
    // the exit it called, so leaving the field logs nothing.
    QTest::newRow("left as the lookup wrote it") << QString() << QStringList();
    QTest::newRow("edited by the user") << QString("5") << QStringList({"EcodiExit:Ecodi:005"});
}

void TestForm::exitRunsAgainAfterALookupOnlyWhenTheUserEdits()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, exits);
    // Keeps the focus in the code field after the lookup, so the test itself can leave it with
    // Tab.
    form->lookupMovesFocus = false;
    form->Ecodi->setFocus();
    uitest::whenModal([](QWidget* modal) { modal->findChild<QPushButton*>("BitBtn1")->click(); });
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form->Ecodi);
    form->log.clear();
    if (!typed.isEmpty()) {
        // Typing over the selection replaces the 042 the lookup wrote, so "5" becomes 005 rather
        // than being added to it.
        form->Ecodi->selectAll();
        QTest::keyClicks(form->Ecodi, typed);
    }
    QTest::keyClick(form->Ecodi, Qt::Key_Tab);
    QCOMPARE(form->log, exits);
}

void TestForm::activationRunsOnceWhenShown()
{
    // A form of its own, because init() has already cleared the first activation from the shared
    // one.
    SampleForm another;
    QVERIFY(uitest::showActive(another));
    // Lets events already queued run, so that a second activation arriving late would still be in
    // the log.
    QTest::qWait(0);
    QCOMPARE(another.log, QStringList({"FormActivate"}));
}

void TestForm::activationRunsRightAfterEachDialog()
{
    // The entries around each box show that the activation runs before the call returns:
    // FormActivate stands between antes and meio, and again between meio and depois.
    form->limparAction = [this] {
        form->log << QStringLiteral("antes");
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        form->log << QStringLiteral("meio");
        ui::informationOkCancel(QStringLiteral("Você Confirma a Inclusão ?"));
        form->log << QStringLiteral("depois");
    };
    dialogs->expect(DialogKind::Warning, "Atenção !  Pneu não encontrado")
        .expect(DialogKind::InformationOkCancel, "Você Confirma a Inclusão ?");
    form->Limpar->setFocus();
    form->log.clear();
    form->Limpar->click();
    QCOMPARE(form->log,
             QStringList({"LimparClick", "antes", "FormActivate", "meio", "FormActivate", "depois"}));

    // A dialog that is not a message box (printer, file) brings it back too.
    form->log.clear();
    QDialog other(form.get());
    // Scheduled first, because execDialog() blocks until the dialog is accepted.
    uitest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    QCOMPARE(ui::execDialog(other), int(QDialog::Accepted));
    QCOMPARE(form->log, QStringList({"FormActivate"}));
}

// Right after a box closes the window system has not given the activation
// back: the next box of the same action must still belong to the form, or it
// opens behind the forms that stay on top.
void TestForm::everyBoxBelongsToTheFormThatOpenedIt()
{
    form->limparAction = [] {
        ui::warning(QStringLiteral("Atenção ! Pneu pertence a Empresa 002"));
        ui::message(QStringLiteral("Trocas realizadas com sucesso !"));
        ui::informationOkCancel(QStringLiteral("Você Confirma a Inclusão ?"));
    };
    dialogs->setBoxesTakeActivation(true);
    dialogs->expect(DialogKind::Warning, "Atenção ! Pneu pertence a Empresa 002")
        .expect(DialogKind::Message, "Trocas realizadas com sucesso !")
        .expect(DialogKind::InformationOkCancel, "Você Confirma a Inclusão ?");
    form->Limpar->click();
    QCOMPARE(dialogs->shown().size(), 3);
    // The owner is compared for each of the three boxes, since it is the second and third that
    // open before the activation is back.
    for (const auto& box : dialogs->shown())
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(form.get()));

    // A box of no form's action, with a form on screen, still has that form.
    dialogs->reset();
    // Leaves Qt with no active window, so the owner has to be found in another way than by asking
    // for the active one.
    QApplication::setActiveWindow(nullptr);
    dialogs->expect(DialogKind::Error, "Erro inesperado.");
    ui::error(QStringLiteral("Erro inesperado."));
    QCOMPARE(dialogs->shown().constFirst().owner.data(), static_cast<QWidget*>(form.get()));

    // Other dialogs get the form as their owner too.
    QDialog other;
    QWidget* owner = nullptr;
    uitest::whenModal([&owner](QWidget* modal) {
        // Read while the dialog is open. It was built without a parent, so the one seen here was
        // given to it by execDialog().
        owner = modal->parentWidget();
        static_cast<QDialog*>(modal)->accept();
    });
    QApplication::setActiveWindow(nullptr);
    ui::execDialog(other);
    QCOMPARE(owner, static_cast<QWidget*>(form.get()));
}

void TestForm::handlerErrorsEndOnlyTheirAction_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("databaseError");
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QString>("shown");
    const QString server = "relation \"pnemarca\" does not exist";
    // A failure without words still says what failed.
    const QString silent = "A operação em \"Amostra\" falhou sem mensagem de erro.";
    QTest::newRow("exit, database") << "exit" << true << server << server;
    QTest::newRow("exit, other") << "exit" << false << "falhou"
                                 << "falhou";
    QTest::newRow("click, database") << "click" << true << server << server;
    QTest::newRow("click, other") << "click" << false << "falhou"
                                  << "falhou";
    QTest::newRow("click, database without words") << "click" << true << "" << silent;
    // A lone blank counts as no words, just like the empty text of the row above.
    QTest::newRow("exit, other without words") << "exit" << false << " " << silent;
}

void TestForm::handlerErrorsEndOnlyTheirAction()
{
    QFETCH(QString, where);
    QFETCH(bool, databaseError);
    QFETCH(QString, thrown);
    QFETCH(QString, shown);
    // The same text thrown as either type must give the same box, so the rows differ only in the
    // exception.
    const auto fail = [databaseError, thrown] {
        if (databaseError)
            throw db::Error(thrown);
        throw std::runtime_error(thrown.toStdString());
    };
    const QString text = shown;
    // The click on Limpar below reaches both places: it first runs the exit of Ecodi and then, if
    // that succeeds, the action of the button.
    if (where == "exit")
        form->onExit(form->Ecodi, [&](QObject*) { fail(); });
    else
        form->limparAction = fail;
    typeInto(form->Ecodi, "1");
    form->log.clear();
    dialogs->expect(DialogKind::Error, text);
    QTest::mouseClick(form->Limpar, Qt::LeftButton);
    QVERIFY(dialogs->allShown());
    if (where == "exit") {
        // The failed exit keeps the focus; the button did not act.
        QCOMPARE(form->log, QStringList({"FormActivate"}));
        QCOMPARE(QApplication::focusWidget(), form->Ecodi);
        // Puts the sample's own handler back; the failing one would stop the next button as well.
        form->onExit(form->Ecodi, &SampleForm::EcodiExit);
    } else {
        // LimparClick is logged before the action throws, and FormActivate follows once the error
        // box has closed.
        QCOMPARE(form->log, QStringList({"EcodiExit:Ecodi:001", "LimparClick", "FormActivate"}));
    }
    // The form goes on working.
    form->log.clear();
    form->Incluir->click();
    // Only the end is compared, because after a failed exit the pending EcodiExit is logged before
    // the click.
    QVERIFY(form->log.endsWith("IncluirClick"));
}

void TestForm::formForTheWholeRunHidesOnClose()
{
    QWidget owner;
    QVERIFY(uitest::showActive(owner));
    // A QPointer turns null when its object is destroyed, which lets the checks below tell a
    // hidden form from a deleted one. The owner destroys the form at the end of the test.
    QPointer<SampleForm> beside = new SampleForm(&owner);
    QVERIFY(beside->isWindow());
    beside->showBeside();
    QVERIFY(uitest::waitActive(beside));
    QCOMPARE(beside->windowHandle()->transientParent(), owner.windowHandle());
    QCOMPARE(beside->windowModality(), Qt::NonModal);
    QCOMPARE(beside->log, QStringList({"FormActivate"}));

    beside->close();
    QVERIFY(beside);
    QVERIFY(!beside->isVisible());
    beside->showBeside();
    QVERIFY(uitest::waitActive(beside));
    QCOMPARE(beside->log, QStringList({"FormActivate", "FormActivate"}));

    // Shown modally (the association registers), it also outlives the close.
    uitest::whenModal([](QWidget* modal) { modal->close(); });
    beside->execModal();
    QVERIFY(beside);
    QVERIFY(!beside->isVisible());
    // The modality lasts only for execModal(). If it stayed, the next showBeside() would block the
    // other windows.
    QCOMPARE(beside->windowModality(), Qt::NonModal);
}

void TestForm::modalFormStandsOverItsOpener()
{
    SampleForm opener;
    opener.setGeometry(100, 80, 500, 400);
    QVERIFY(uitest::showActive(opener));
    // Like the text preview: a form of the whole run, with no owner.
    SampleForm resident;
    // Smaller than the opener, so centring moves it visibly: leaving frames aside, its left edge
    // goes to 100 + (500 - 200) / 2 = 250 and its top to 80 + (400 - 120) / 2 = 220.
    resident.resize(200, 120);

    // Copied while the window is open, because the checks run after it has closed.
    struct Seen
    {
        QRect geometry;
        QWindow* transientParent = nullptr;
        bool active = false;
    };
    auto showModally = [&resident] {
        Seen seen;
        uitest::whenModal([&seen](QWidget* modal) {
            seen.active = QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; });
            seen.geometry = modal->frameGeometry();
            seen.transientParent = modal->windowHandle()->transientParent();
            modal->close();
        });
        resident.execModal();
        return seen;
    };

    const Seen first = showModally();
    QVERIFY(first.active);
    QCOMPARE(first.transientParent, opener.windowHandle());
    // Up to two pixels are allowed, one for each axis, since halving odd sizes rounds the centre.
    QVERIFY2((first.geometry.center() - opener.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4 over %5,%6")
                            .arg(first.geometry.x())
                            .arg(first.geometry.y())
                            .arg(first.geometry.width())
                            .arg(first.geometry.height())
                            .arg(opener.frameGeometry().center().x())
                            .arg(opener.frameGeometry().center().y())));

    // Where the user left it, it opens again.
    resident.move(30, 40);
    const Seen second = showModally();
    QVERIFY(second.active);
    QCOMPARE(second.geometry.topLeft(), resident.frameGeometry().topLeft());
    QCOMPARE(second.transientParent, opener.windowHandle());
}

// An opener that stays on top (the report forms) keeps a window it opens in
// front only if that window stays on top too, and so does each real box
// opened from there; a box is as wide as its caption needs.
void TestForm::windowsAndBoxesStandInFrontOfAnOpenerOnTop()
{
    SampleForm opener;
    // Set before the window is shown, as changing the flags of a visible window makes Qt hide it.
    opener.setWindowFlag(Qt::WindowStaysOnTopHint);
    QVERIFY(uitest::showActive(opener));
    // Like the text preview: a form of the whole run, with no owner.
    SampleForm resident;
    const QString caption = QStringLiteral("Rozurad or Evari");
    const QString before = ui::dialogCaption();
    ui::setDialogCaption(caption);
    // Without a responder ui::message() opens a real box, whose owner, flags and width can be
    // measured. It also means that the test has to close the box itself.
    ui::setResponder(nullptr);
    struct Seen
    {
        bool onTop = false;
        QWindow* transientParent = nullptr;
        QWidget* boxOwner = nullptr;
        bool boxOnTop = false;
        int boxWidth = 0;
    } seen;
    uitest::whenModal([&](QWidget* modal) {
        QVERIFY(uitest::waitActive(modal));
        seen.onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.transientParent = modal->windowHandle()->transientParent();
        // Scheduled from inside the outer window's loop and before the box opens, so it runs in
        // the loop of the box.
        uitest::whenModal([&](QWidget* box) {
            seen.boxOwner = box->parentWidget();
            seen.boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.boxWidth = box->frameGeometry().width();
            box->close();
        });
        // run() makes this an action of the resident form, which is why the box is expected to
        // belong to it and not to the opener.
        resident.run([] { ui::message(QStringLiteral("Fim de impressão.")); });
        modal->close();
    });
    resident.execModal();
    // The responder and the caption are put back before the first check, because a failing check
    // leaves the function at once.
    ui::setResponder(dialogs.get());
    ui::setDialogCaption(before);
    QVERIFY(seen.onTop);
    QCOMPARE(seen.transientParent, opener.windowHandle());
    QCOMPARE(seen.boxOwner, static_cast<QWidget*>(&resident));
    QVERIFY(seen.boxOnTop);
    QVERIFY2(seen.boxWidth >= ui::captionWidth(caption),
             qPrintable(QStringLiteral("%1 < %2").arg(seen.boxWidth).arg(ui::captionWidth(caption))));
}

void TestForm::closeQueryCanKeepTheFormOpen()
{
    ClosingForm closing;
    QVERIFY(uitest::showActive(closing));
    closing.allowClose = false;
    QVERIFY(!closing.close());
    QVERIFY(closing.isVisible());
    closing.allowClose = true;
    QVERIFY(closing.close());
    QVERIFY(!closing.isVisible());
    // One query for each close(), the refused one included, and no activation in between.
    QCOMPARE(closing.log, QStringList({"FormActivate", "FormCloseQuery", "FormCloseQuery"}));
}

enum class CancelButton
{
    None,       // the window's close box only
    Sair,       // a button named Sair, found by its name
    Declared,   // a button the form names as its cancel button
    HiddenSair, // a Sair the form hides
};
Q_DECLARE_METATYPE(CancelButton)

void TestForm::escapeLeavesTheWindowAsItsCancelButtonDoes_data()
{
    QTest::addColumn<CancelButton>("cancel");
    QTest::addColumn<bool>("allowClose");
    QTest::addColumn<QStringList>("log");
    // The order is the point: the exit turns the pending "7" into 007 first, then the button acts,
    // and its close() asks the query.
    const QStringList pressed = {"EcodiExit:Ecodi:007", "CancelClick", "FormCloseQuery"};
    QTest::newRow("Sair, after the pending exit") << CancelButton::Sair << true << pressed;
    QTest::newRow("declared button, after the pending exit") << CancelButton::Declared << true << pressed;
    // The log is the same as for an accepted close; only the visibility checked at the end
    // differs.
    QTest::newRow("Sair whose close is refused") << CancelButton::Sair << false << pressed;
    // No EcodiExit here although "7" is pending: the close box does not run the exit.
    QTest::newRow("no button: as the close box")
        << CancelButton::None << true << QStringList{"FormCloseQuery"};
    QTest::newRow("hidden Sair: as the close box")
        << CancelButton::HiddenSair << true << QStringList{"FormCloseQuery"};
    QTest::newRow("close box refused") << CancelButton::None << false << QStringList{"FormCloseQuery"};
}

// Esc in a window another opened: its cancel button acts as by its accelerator
// (the pending exit first), or the window closes as by its close box; the
// close query decides in both.
void TestForm::escapeLeavesTheWindowAsItsCancelButtonDoes()
{
    QFETCH(CancelButton, cancel);
    QFETCH(bool, allowClose);
    QFETCH(QStringList, log);
    // The owner makes this a window opened by another, the case in which Esc leaves.
    ClosingForm opened(form.get());
    opened.allowClose = allowClose;
    if (cancel != CancelButton::None) {
        auto* button = new QPushButton(QStringLiteral("&Sair"), &opened);
        // The declared button gets another name, so that only setCancelButton() can lead Esc to
        // it.
        button->setObjectName(cancel == CancelButton::Declared ? QStringLiteral("BitBtn3")
                                                               : QStringLiteral("Sair"));
        opened.layout()->addWidget(button);
        opened.onClick(button, [&opened] {
            opened.log << QStringLiteral("CancelClick");
            opened.close();
        });
        if (cancel == CancelButton::Declared)
            opened.setCancelButton(button);
        if (cancel == CancelButton::HiddenSair)
            button->hide();
    }
    QVERIFY(uitest::showActive(opened));
    typeInto(opened.Ecodi, QStringLiteral("7"));
    opened.log.clear();
    QTest::keyClick(opened.Ecodi, Qt::Key_Escape);
    QCOMPARE(opened.log, log);
    QCOMPARE(opened.isVisible(), !allowClose);
}

void TestForm::escapeDoesNotLeaveTheMainWindow()
{
    typeInto(form->Ecodi, QStringLiteral("7"));
    form->log.clear();
    QTest::keyClick(form->Ecodi, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    // The form has no owner, so Esc does nothing at all: no close query, and the pending exit
    // stays pending.
    QVERIFY(form->log.isEmpty());
    QCOMPARE(QApplication::focusWidget(), form->Ecodi);
}

void TestForm::formOnDemandIsModalAndDestroyedOnClose()
{
    bool wasModal = false;
    uitest::whenModal([&](QWidget* modal) {
        // CountedForm has no Q_OBJECT, which qobject_cast would require, hence dynamic_cast. The
        // form must be alive, modal and owned by the opener while it is open.
        wasModal = dynamic_cast<CountedForm*>(modal) && modal->isModal() && CountedForm::alive == 1 &&
                   modal->parentWidget() == form.get();
        modal->close();
    });
    ui::showOnDemand<CountedForm>(form.get());
    QVERIFY(wasModal);
    // Checked straight after the call, with no event loop run in between, so the form has to be
    // gone by the time showOnDemand() returns.
    QCOMPARE(CountedForm::alive, 0);
    QCOMPARE(form->log, QStringList({"FormActivate"}));
}

void TestForm::formOnDemandThatFailsIsDestroyed_data()
{
    QTest::addColumn<CountedForm::Failure>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("opens");
    // The constructor throws before there is a window, so only the error box appears. In the next
    // row the window does open, and the failure comes from its activation.
    QTest::newRow("creating it") << CountedForm::Failure::InConstructor << "tabela não encontrada" << false;
    QTest::newRow("showing it") << CountedForm::Failure::InActivation << "falha ao ativar" << true;
}

void TestForm::formOnDemandThatFailsIsDestroyed()
{
    QFETCH(CountedForm::Failure, failure);
    QFETCH(QString, message);
    QFETCH(bool, opens);
    // Has to be set before the form is created, since the constructor reads it. cleanup() sets it
    // back to None.
    CountedForm::failure = failure;
    dialogs->expect(DialogKind::Error, message);
    bool opened = false;
    uitest::whenModal([&](QWidget* modal) {
        opened = true;
        modal->close();
    });
    ui::showOnDemand<CountedForm>(form.get());
    QCOMPARE(opened, opens);
    // Zero for both failures: the first form was never counted, the second was counted and then
    // destroyed.
    QCOMPARE(CountedForm::alive, 0);
    QVERIFY(dialogs->allShown());
}

void TestForm::sampleFormWalkthrough()
{
    form->Ecodi->setFocus();
    // Types into whatever has the focus and leaves with Enter, so the calls below rely on the tab
    // order and each has to succeed for the next to reach its field.
    const auto enter = [](const QString& keys) {
        QWidget* control = QApplication::focusWidget();
        QTest::keyClicks(control, keys);
        QTest::keyClick(control, Qt::Key_Return);
    };
    enter("7");
    enter("12");
    enter("0711");
    // Typed with a decimal comma. The exit logs it as 1,234.50 and the value equals 1234.5.
    enter("1234,5");
    // The mask turns the letter into a capital, puts in the dash and fills the unused places with
    // blanks, giving "A-12" and two blanks.
    enter("a12");
    enter(QString()); // check box
    enter(QString()); // company list
    enter(QString()); // grid
    QCOMPARE(QApplication::focusWidget(), form->Incluir);
    QTest::keyClick(form->Incluir, Qt::Key_Return);
    QCOMPARE(form->log,
             QStringList({"EcodiExit:Ecodi:007", "numeroExit:numero:12", "t_datExit:t_dat:07/11/2024",
                          "valorEnter", "valorExit:valor:1,234.50", "fornExit:forn:A-12  ", "IncluirClick"}));
    QCOMPARE(form->valor->value(), db::Fixed::parse("1234.5"));
    QCOMPARE(form->numero->value(), 12);
    QVERIFY(!form->Ecodi->font().bold());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
