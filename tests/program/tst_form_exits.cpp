#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "tests/program/DemoLogin.h"
#include "tests/support/FormTesting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Answers every box with Cancel and counts them: the forms' own exits may
// speak while the probe takes the focus; a button that acted may too.
class CountingDialogs : public ui::DialogResponder
{
public:
    CountingDialogs() { ui::setResponder(this); }
    ~CountingDialogs() override { ui::setResponder(nullptr); }
    ui::Answer respond(ui::DialogKind, const QString&, const QString& text, QWidget*) override
    {
        texts << text;
        return ui::Answer::Cancel;
    }
    QStringList texts;
};

// A control of the form, as opposed to a part Qt builds inside one (a grid's
// scroll bars, a line edit's clear button), whose state follows the layout.
bool ownControl(const QWidget* w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           !name.startsWith(QLatin1String("_q_"));
}

// What a user sees of a form: its controls' texts, ticks, states and the
// rows of its grids. A button that acted changes it, shows a box or opens a
// window.
QStringList stateOf(QWidget* form)
{
    QStringList state{form->isVisible() ? "visible" : "hidden"};
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!ownControl(w))
            continue;
        QString s = w->objectName() + (w->isEnabled() ? "+" : "-") + (w->isVisibleTo(form) ? "v" : "h");
        if (auto* line = qobject_cast<QLineEdit*>(w))
            s += line->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            s += label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            s += button->isChecked() ? "x" : "o";
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            s += QString::number(combo->currentIndex());
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            s += QString::number(view->model()->rowCount());
        state << s;
    }
    return state;
}

// The form's own buttons, as the user can reach them: shown, enabled, not a
// part of another control. Lookup buttons leave the exit to their lookup.
QList<QAbstractButton*> buttonsOf(QWidget* form)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (ownControl(b) && !ui::isLookupButton(b) && b->window() == form && b->isVisible() &&
            b->isEnabled())
            buttons << b;
    }
    return buttons;
}

enum class Press
{
    Mouse,
    Accelerator
};

} // namespace

// Every form of the program, every button of it: with the focus in a field
// whose exit refuses to let it go, pressing the button runs that exit and
// nothing else; the button acts only after a pending exit has let it go.
class TestFormExits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyButtonRunsThePendingExitFirst_data();
    void everyButtonRunsThePendingExitFirst();
    void escapeLeavesEveryForm_data();
    void escapeLeavesEveryForm();

private:
    testing::TestDatabase m_tdb;
    QTemporaryDir m_dir;
};

void TestFormExits::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    platform::setToday(QDate(2026, 6, 10));
    registerOnDemandForms();
    {
        testing::ScriptedDialogs quiet;
        QVERIFY(startProgram(m_tdb.writeProgramConfig(m_dir.path()), residentForms()));
    }
    m_tdb.clear();
    data::createDemo(m_tdb.db());
    programtest::logInAsDemoAdministrator();
}

void TestFormExits::cleanupTestCase()
{
    endProgram();
}

void TestFormExits::everyButtonRunsThePendingExitFirst_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("resident");
    for (const QString& name : residentFormNames()) {
        // The resident page layout of the life analysis sheet has no control.
        if (name == QLatin1String("qr_analise"))
            continue;
        QTest::newRow(qPrintable(name)) << name << true;
    }
    for (const QString& name : onDemandFormNames())
        QTest::newRow(qPrintable(name)) << name << false;
}

void TestFormExits::everyButtonRunsThePendingExitFirst()
{
    QFETCH(QString, form);
    QFETCH(bool, resident);
    CountingDialogs dialogs;
    QStringList failures;
    int pressed = 0;
    bool reached = false;
    const auto check = [&](QWidget* window) {
        auto* f = qobject_cast<ui::Form*>(window);
        if (!f || !uitest::waitActive(f))
            return;
        reached = true;
        auto* probe = new QLineEdit(f);
        probe->setObjectName(QStringLiteral("sonda"));
        probe->show();
        int exits = 0;
        f->onExit(probe, [&](QObject*) {
            ++exits;
            probe->setFocus();
        });
        for (Press how : {Press::Mouse, Press::Accelerator}) {
            for (QAbstractButton* button : buttonsOf(f)) {
                const QKeySequence accelerator = QKeySequence::mnemonic(button->text());
                if (how == Press::Accelerator && accelerator.isEmpty())
                    continue;
                // Reaching the probe may run the exit of the form's own field.
                probe->setFocus();
                QTest::keyClicks(probe, QStringLiteral("1"));
                // ... which may also disable or hide the button.
                if (QApplication::focusWidget() != probe || !button->isEnabled() || !button->isVisible())
                    continue;
                const QStringList before = stateOf(f);
                const qsizetype boxes = dialogs.texts.size();
                exits = 0;
                // A window the button opens runs its own loop inside the press.
                bool opened = false;
                QTimer::singleShot(0, f, [&opened, f] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal != f) {
                        opened = true;
                        modal->close();
                    }
                });
                if (how == Press::Mouse)
                    QTest::mouseClick(button, Qt::LeftButton);
                else
                    QTest::keyClick(probe, accelerator[0].key(), accelerator[0].keyboardModifiers());
                QTest::qWait(0);
                ++pressed;
                const QString what = QStringLiteral("%1 %2").arg(
                    button->objectName(),
                    how == Press::Mouse ? QStringLiteral("clicked") : accelerator.toString());
                if (exits != 1)
                    failures << QStringLiteral("%1: the exit ran %2 times").arg(what).arg(exits);
                else if (opened || dialogs.texts.size() != boxes || stateOf(f) != before ||
                         QApplication::focusWidget() != probe)
                    failures << QStringLiteral("%1: acted although the exit kept the focus").arg(what);
                if (!f->isVisible())
                    return;
            }
        }
        delete probe;
        f->close();
    };
    if (resident) {
        auto* f = qobject_cast<ui::Form*>(residentForm(form));
        QVERIFY(f);
        f->showBeside();
        check(f);
        if (f->isVisible())
            f->close();
    } else {
        uitest::whenModal([&](QWidget* modal) {
            check(modal);
            if (modal->isVisible())
                modal->close();
        });
        // The tyre history opens over the tyre register only.
        QWidget* owner =
            form == QLatin1String("T_cad_pneu2") ? residentForm(QStringLiteral("T_cad_pneu")) : MenuPrinc;
        QVERIFY(openOnDemandForm(form, owner));
    }
    if (!reached)
        QSKIP("the form does not open on the demo data");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(pressed > 0);
}

void TestFormExits::escapeLeavesEveryForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("resident");
    for (const QString& name : residentFormNames()) {
        // The text view is shown with a work file (its own test), the
        // resident layout of the life analysis sheet is no window.
        if (name != QLatin1String("qr_analise") && name != QLatin1String("T_Visualizar"))
            QTest::newRow(qPrintable(name)) << name << true;
    }
    for (const QString& name : onDemandFormNames())
        QTest::newRow(qPrintable(name)) << name << false;
}

// Every window the menu or a form opens (registers, entries, queries,
// lookups, report forms) closes with Esc, as its own close button does.
void TestFormExits::escapeLeavesEveryForm()
{
    QFETCH(QString, form);
    QFETCH(bool, resident);
    CountingDialogs dialogs;
    bool reached = false;
    bool left = false;
    const auto pressEscape = [&](QWidget* window) {
        auto* f = qobject_cast<ui::Form*>(window);
        if (!f || !uitest::waitActive(f))
            return;
        reached = true;
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == f ? focused : f, Qt::Key_Escape);
        QTest::qWait(0);
        left = !f->isVisible();
    };
    if (resident) {
        auto* f = qobject_cast<ui::Form*>(residentForm(form));
        QVERIFY(f);
        f->showBeside();
        pressEscape(f);
        if (f->isVisible())
            f->close();
    } else {
        uitest::whenModal([&](QWidget* modal) {
            pressEscape(modal);
            if (modal->isVisible())
                modal->close();
        });
        QWidget* owner =
            form == QLatin1String("T_cad_pneu2") ? residentForm(QStringLiteral("T_cad_pneu")) : MenuPrinc;
        QVERIFY(openOnDemandForm(form, owner));
    }
    if (!reached)
        QSKIP("the form does not open on the demo data");
    QVERIFY2(left, qPrintable(dialogs.texts.join(QLatin1Char('\n'))));
    // Leaving a window that was just opened asks nothing.
    QVERIFY2(dialogs.texts.isEmpty(), qPrintable(dialogs.texts.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFormExits)
#include "tst_form_exits.moc"
