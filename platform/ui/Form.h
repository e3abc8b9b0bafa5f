#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

class QAbstractButton;
class QDialog;
class QEventLoop;
class QVBoxLayout;

namespace ui {

// The own steps of an input control, run by the form around its handlers: the
// enter step before the form's enter handler, the exit step before its exit
// handler.
class FocusSteps
{
public:
    virtual ~FocusSteps() = default;
    virtual void enterStep() = 0;
    // False when the control refuses to be left; it has then put the focus back
    // into itself and the form's exit handler does not run.
    virtual bool exitStep() = 0;
    // The control lost the focus without an exit (disabled or hidden meanwhile,
    // the form hidden, or code already ran its exit).
    virtual void leaveStep() = 0;
};

// Runs one action of the user. An exception it throws (db::Error or any other)
// is shown in the error box and ends only that action. False when it threw.
bool guarded(const std::function<void()>& action);

// Whether a window stays on top of the others: by its own stacking, or by
// that of a window it belongs to or stands in front of. What it opens must
// stay on top too, or it opens behind it.
bool staysOnTop(const QWidget* window);

// Shows a dialog that is not a form (printer, file, credits box) modally; the
// form that was active gets its activation handler run as soon as it closes.
int execDialog(QDialog& dialog);

class Form;

// Around a modal window: the form that was active when the scope began gets
// its activation handler run, and the window focus back, when the scope ends.
class ReactivationScope
{
public:
    ReactivationScope();
    ~ReactivationScope();
    ReactivationScope(const ReactivationScope&) = delete;
    ReactivationScope& operator=(const ReactivationScope&) = delete;

private:
    QPointer<Form> m_form;
};

// Marks the small button beside a code field that opens a lookup, which fills
// the field and runs its exit by code. Such a button acts at once and leaves
// the field's exit pending: an exit that refuses an unknown code must not keep
// the user from the lookup that finds a valid one.
void setLookupButton(QAbstractButton* button);
bool isLookupButton(const QAbstractButton* button);

// The base of every form of the program. It runs the handlers in the order the
// forms rely on:
//  - the exit handler of a control runs when the focus moves from it to another
//    control of the same form, never when the window is merely deactivated or a
//    popup opens, and before the action of a button that is clicked, pressed by
//    its accelerator or by Enter; when the exit refuses (keeps the focus in
//    its control) or throws, the focus stays and the button does not act. An
//    exit that moves the focus on refuses nothing: the clicked control or the
//    button still gets the focus and acts. This holds for every button but a
//    lookup button (above), also one that takes no focus by a click (focus
//    policy NoFocus or TabFocus): after the exit the focus stays in the
//    control, its visit counted as left, or goes where the exit sent it;
//  - Enter moves the focus to the next control in tab order (check boxes and
//    radio buttons included); on any other button it presses it;
//  - Esc in a window another window opened presses its cancel button (below)
//    as its accelerator would; without one shown and enabled, it closes the
//    window as its close box does. It does nothing in the main window;
//  - FormActivate runs when the form is shown, whenever it becomes the active
//    window again, and right after each of its own dialogs and modal forms
//    closes, before the code that opened them goes on.
// Every handler runs guarded: an exception shows the error box and ends only
// that handler.
class Form : public QWidget
{
    Q_OBJECT
public:
    using ExitHandler = std::function<void(QObject* sender)>;

    // The owner is the window this one stays above (its transient parent) and
    // the Qt parent that destroys it.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // The exit handler of a control. When the user leaves the control the
    // sender is the control itself; code that runs the handler (a lookup)
    // passes another sender, so the handler can tell the two apart.
    void onExit(QWidget* control, ExitHandler handler);
    template <class F> void onExit(QWidget* control, void (F::*handler)(QObject* sender))
    {
        F* self = static_cast<F*>(this);
        onExit(control, [self, handler](QObject* sender) { (self->*handler)(sender); });
    }
    // Runs the exit handler of control as code does, with the given sender. The
    // visit of a focused control counts as left: it will not run again when the
    // focus moves on, unless the user edits the control first.
    void runExit(QWidget* control, QObject* sender);

    // Runs after the control's own enter step when it receives the focus.
    void onEnter(QWidget* control, std::function<void()> handler);
    // The action of a button. The exit of the control that had the focus runs
    // first; when it refuses, the action does not run.
    void onClick(QAbstractButton* button, std::function<void()> action);
    // Any other signal, guarded.
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection on(Sender* sender, Signal signal, Handler handler)
    {
        return connect(sender, signal, this, [this, handler](auto&&... args) {
            run([&] {
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    handler(args...);
                else
                    handler();
            });
        });
    }

    // The button that leaves the window (its "&Sair", "&Retorna" or
    // "&Cancelar"), which Esc presses. By default the form's button named
    // Sair.
    void setCancelButton(QAbstractButton* button);

    // Replaces what Enter does in a control (a grid that picks its row, then
    // moves on). An empty action hands Enter to the control itself.
    void setEnterAction(QWidget* control, std::function<void()> action);
    // What Enter does by default: the next control in tab order gets the focus.
    void focusNext();

    // Runs an action guarded, as the form runs its handlers.
    bool run(const std::function<void()>& action);

    // Runs the activation handler now. The base calls it; exposed for code that
    // brings a form back by other means.
    void reactivate();
    // Puts the focus on control now and again right after the next run of the
    // activation handler: a lookup that hands the user on to the next field
    // closes, and the activation that then runs must not send the focus back
    // to where the form starts.
    void focusAfterActivation(QWidget* control);
    // The form whose activation runs after a dialog closes: the active window
    // when it is a form, otherwise the form whose handler is running.
    static Form* activeForm();

    // A form that lives for the whole run: shown beside its owner, not modal;
    // closing it hides it.
    void showBeside();
    // Shows the form modally until it closes; then the activation handler of
    // the form that opened it runs. It stands in front of the window that
    // opened it, whatever that window's stacking.
    void execModal();

    // Keeps the window on the available screen: shrunk to it when larger, as
    // far as its layout lets it, and moved so that its frame, title bar first,
    // is on the screen. Every showing of a window another opened does it; a
    // form that grows while shown calls it.
    void fitOnScreen();

protected:
    // The window of a form: its form variable as objectName, its caption, on
    // top of the other windows; `fixedSize` keeps the user from resizing it.
    // Returns the form's main column.
    QVBoxLayout* buildFrame(const QString& variable, const QString& caption, bool fixedSize);

    // The system's handlers.
    virtual void FormActivate() {}
    // Asked on every close (button or window frame); false keeps the form open.
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FocusTracker;

    QWidget* controlOf(QWidget* widget) const;
    void focusArrived(QWidget* widget, Qt::FocusReason reason);
    void moveLogicalFocus(QWidget* arrived, Qt::FocusReason reason, int depth);
    void runExitSteps(QWidget* control);
    void runEnterSteps(QWidget* control);
    void leaveWithoutExit(QWidget* control);
    bool settleFocusOn(QAbstractButton* button);
    bool keyPressed(QWidget* receiver, QKeyEvent* event);
    bool shortcutPressed(QAbstractButton* button);
    void escapePressed();
    void watch(QWidget* control);
    // Places a modal form over the window that opened it and in front of it.
    void standInFrontOfTheOpener();
    void centreOverOpener();

    QHash<QWidget*, ExitHandler> m_exitHandlers;
    QHash<QWidget*, std::function<void()>> m_enterHandlers;
    QHash<QWidget*, std::function<void()>> m_enterActions;
    QSet<QWidget*> m_watched;
    QPointer<QWidget> m_focused;              // the control whose visit is under way
    QPointer<QWidget> m_centreOver;           // the opener, until the first showing
    QPointer<QAbstractButton> m_pressing;     // the button whose exit runs before it acts
    QPointer<QAbstractButton> m_settled;      // the button whose exit already ran for its click
    QPointer<QWidget> m_focusAfterActivation; // the field a lookup handed the user on to
    QPointer<QAbstractButton> m_cancelButton; // the button Esc presses, when not Sair
    bool m_exitPending = false;               // its exit has not run yet
    bool m_settling = false;                  // an exit or enter step is running
    bool m_active = false;                    // the activation handler ran for this activation
    bool m_activating = false;
    QEventLoop* m_loop = nullptr;
};

// A form created on demand: created owned by owner, shown modally and destroyed
// when closed, also when creating or showing it fails.
template <class T, class... Args> void showOnDemand(QWidget* owner, Args&&... args)
{
    std::unique_ptr<T> form;
    if (guarded([&] { form = std::make_unique<T>(owner, std::forward<Args>(args)...); }))
        form->execModal();
}

// The same, with the form kept in its form variable while it is open, so other
// forms reach it there.
template <class T> void showOnDemandAs(T*& variable, QWidget* owner)
{
    std::unique_ptr<T> form;
    if (guarded([&] { form = std::make_unique<T>(owner); })) {
        variable = form.get();
        form->execModal();
    }
    variable = nullptr;
}

} // namespace ui
