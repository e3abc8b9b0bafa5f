#include "platform/ui/Form.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace ui {

namespace {

// The dynamic property that marks a lookup button.
const char* const lookupProperty = "lookupButton";

// The forms whose handlers are running, innermost last.
QList<QPointer<Form>>& runningForms()
{
    static QList<QPointer<Form>> forms;
    return forms;
}

Form* formOf(QObject* object)
{
    return object && object->isWidgetType() ? qobject_cast<Form*>(static_cast<QWidget*>(object)->window())
                                            : nullptr;
}

// Keys that change the text of a control, as opposed to the keys that only
// move the focus or the cursor.
bool editsText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        return true;
    }
}

} // namespace

// Watches the whole application once: focus changes go to the form of the
// window that received the focus; Enter and button accelerators go to the form
// of the focused control; the mouse press that moved the focus onto a control
// whose arrival was refused is swallowed, so the button under it does not act.
// A toggle runs the pending exit when it is pressed, before the click changes
// its state, and a refused exit swallows that press too.
class FocusTracker : public QObject
{
public:
    static FocusTracker& instance()
    {
        static FocusTracker* tracker = new FocusTracker(qApp);
        return *tracker;
    }

    void swallowPressOn(QWidget* target) { m_swallowPress = target; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_lastReason = static_cast<QFocusEvent*>(event)->reason();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press starts a new click: the release of a click swallowed
            // while a box of its exit was open never came here.
            if (object->isWidgetType())
                m_swallowRelease = nullptr;
            if (m_swallowPress && object->isWidgetType()) {
                QWidget* target = m_swallowPress;
                m_swallowPress = nullptr;
                auto* widget = static_cast<QWidget*>(object);
                if (widget == target || target->isAncestorOf(widget)) {
                    m_swallowRelease = widget;
                    return true;
                }
            }
            // A box the exit showed took the release of this click: the click
            // is whole, and the button acts on it.
            if (auto* button = qobject_cast<QAbstractButton*>(object);
                button && button->isEnabled() &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                QTimer::singleShot(0, button, [button] {
                    if (button->isEnabled() && button->isVisible())
                        button->click();
                });
                return true;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(object);
                button && button->isCheckable() && button->isEnabled() &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (Form* form = formOf(button); form && !form->settleFocusOn(button)) {
                    m_swallowRelease = button;
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease && object == m_swallowRelease) {
                m_swallowRelease = nullptr;
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (object == QApplication::focusWidget()) {
                if (Form* form = formOf(object))
                    return form->keyPressed(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
            } else if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && object->isWidgetType() &&
                       static_cast<QWidget*>(object)->isWindow()) {
                // Esc belongs to the whole window: it reaches it also when
                // no control has the focus, or when the control it was meant
                // for let it pass.
                if (auto* form = qobject_cast<Form*>(object))
                    return form->keyPressed(form, static_cast<QKeyEvent*>(event));
            }
            break;
        case QEvent::Shortcut:
            if (auto* button = qobject_cast<QAbstractButton*>(object)) {
                if (Form* form = formOf(button); form && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
                    return form->shortcutPressed(button);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FocusTracker(QObject* parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // A window losing the focus (now is null) is no exit.
            if (Form* form = formOf(now))
                form->focusArrived(now, m_lastReason);
        });
    }

    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
    QPointer<QWidget> m_swallowPress;
    QPointer<QWidget> m_swallowRelease;
};

void setLookupButton(QAbstractButton* button)
{
    button->setProperty(lookupProperty, true);
}

bool isLookupButton(const QAbstractButton* button)
{
    return button->property(lookupProperty).toBool();
}

bool guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::Error& e) {
        error(e.message());
    } catch (const std::exception& e) {
        error(QString::fromUtf8(e.what()));
    } catch (...) {
        error(QStringLiteral("Erro inesperado."));
    }
    return false;
}

ReactivationScope::ReactivationScope() : m_form(Form::activeForm()) {}

ReactivationScope::~ReactivationScope()
{
    if (m_form && m_form->isVisible()) {
        m_form->reactivate();
        m_form->activateWindow();
    }
}

bool staysOnTop(const QWidget* window)
{
    for (const QWidget* w = window ? window->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
        for (const QWindow* t = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; t;
             t = t->transientParent()) {
            if (t->flags().testFlag(Qt::WindowStaysOnTopHint))
                return true;
        }
    }
    return false;
}

int execDialog(QDialog& dialog)
{
    ReactivationScope scope;
    // A dialog without an owner opens behind the forms, which stay on top.
    if (!dialog.parentWidget()) {
        if (QWidget* owner = dialogOwner(); owner && owner != &dialog)
            dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
    }
    if (staysOnTop(dialog.parentWidget()))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return dialog.exec();
}

Form::Form(QWidget* owner) : QWidget(owner, Qt::Window)
{
    FocusTracker::instance();
}

Form::~Form()
{
    // The controls die after the members, in the base destructor.
    for (QWidget* control : std::as_const(m_watched))
        disconnect(control, &QObject::destroyed, this, nullptr);
    if (m_loop)
        m_loop->quit();
}

// Handlers are kept by control; a control destroyed before the form takes
// its handlers with it.
void Form::watch(QWidget* control)
{
    if (m_watched.contains(control))
        return;
    m_watched.insert(control);
    connect(control, &QObject::destroyed, this, [this, control] {
        m_watched.remove(control);
        m_exitHandlers.remove(control);
        m_enterHandlers.remove(control);
        m_enterActions.remove(control);
    });
}

void Form::onExit(QWidget* control, ExitHandler handler)
{
    watch(control);
    m_exitHandlers.insert(control, std::move(handler));
}

void Form::onEnter(QWidget* control, std::function<void()> handler)
{
    watch(control);
    m_enterHandlers.insert(control, std::move(handler));
}

void Form::setEnterAction(QWidget* control, std::function<void()> action)
{
    watch(control);
    m_enterActions.insert(control, std::move(action));
}

void Form::onClick(QAbstractButton* button, std::function<void()> action)
{
    connect(button, &QAbstractButton::clicked, this, [this, button, action = std::move(action)] {
        if (settleFocusOn(button))
            run(action);
    });
}

void Form::runExit(QWidget* control, QObject* sender)
{
    if (control == m_focused)
        m_exitPending = false;
    const auto it = m_exitHandlers.constFind(control);
    if (it != m_exitHandlers.constEnd() && *it) {
        const ExitHandler handler = *it; // the handler may replace itself
        run([&] { handler(sender); });
    }
}

bool Form::run(const std::function<void()>& action)
{
    runningForms().append(this);
    const bool ok = guarded(action);
    runningForms().removeLast();
    return ok;
}

Form* Form::activeForm()
{
    if (auto* form = qobject_cast<Form*>(QApplication::activeWindow()))
        return form;
    const auto& forms = runningForms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

QVBoxLayout* Form::buildFrame(const QString& variable, const QString& caption, bool fixedSize)
{
    setObjectName(variable);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    if (fixedSize)
        layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

void Form::focusNext()
{
    focusNextPrevChild(true);
}

// The registered control a focused widget belongs to (the widget itself, or
// the nearest ancestor with handlers or own steps, e.g. a combo box's editor).
QWidget* Form::controlOf(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (m_exitHandlers.contains(w) || m_enterHandlers.contains(w) || m_enterActions.contains(w) ||
            dynamic_cast<FocusSteps*>(w))
            return w;
    }
    return widget;
}

void Form::focusArrived(QWidget* widget, Qt::FocusReason reason)
{
    if (!m_settling)
        moveLogicalFocus(controlOf(widget), reason, 0);
}

// Ends the visit of the focused control (running its exit) and starts the
// visit of target. Focus moves made by the exit or enter steps are settled
// here afterwards, not as exits of their own.
void Form::moveLogicalFocus(QWidget* arrived, Qt::FocusReason reason, int depth)
{
    // Handlers may destroy either control.
    const QPointer<QWidget> leaving = m_focused;
    const QPointer<QWidget> target = arrived;
    if (leaving == target || depth > 8)
        return;
    if (leaving && m_exitPending && leaving->isEnabled() && leaving->isVisible()) {
        m_exitPending = false;
        m_settling = true;
        runExitSteps(leaving);
        m_settling = false;
        QWidget* now = focusWidget() ? controlOf(focusWidget()) : nullptr;
        if (now == leaving && now != target) {
            // The exit kept the focus: a refusal. Target is not entered, and
            // the click that moved the focus there does nothing.
            if (reason == Qt::MouseFocusReason && target)
                FocusTracker::instance().swallowPressOn(target);
            m_exitPending = true;
            if (auto* steps = dynamic_cast<FocusSteps*>(leaving.data()))
                steps->enterStep();
            return;
        }
        // An exit that moves the focus on (to the field that follows, or off a
        // button it disables and enables again) refuses nothing: what the
        // user clicked, or the button about to act, still gets the focus.
        if (now != target && target && target->isEnabled() && target->isVisible() &&
            (reason == Qt::MouseFocusReason || target == m_pressing)) {
            m_settling = true;
            target->setFocus(reason);
            m_settling = false;
            now = focusWidget() ? controlOf(focusWidget()) : nullptr;
        }
        if (now != target) {
            if (reason == Qt::MouseFocusReason && target)
                FocusTracker::instance().swallowPressOn(target);
            m_focused = nullptr;
            if (now)
                moveLogicalFocus(now, Qt::OtherFocusReason, depth + 1);
            return;
        }
    } else if (leaving) {
        leaveWithoutExit(leaving);
    }
    m_focused = target;
    m_exitPending = true;
    if (!target)
        return;
    m_settling = true;
    runEnterSteps(target);
    m_settling = false;
    QWidget* now = focusWidget() ? controlOf(focusWidget()) : nullptr;
    if (now && now != target)
        moveLogicalFocus(now, Qt::OtherFocusReason, depth + 1);
}

void Form::runExitSteps(QWidget* control)
{
    bool accepted = true;
    if (auto* steps = dynamic_cast<FocusSteps*>(control)) {
        if (!run([&] { accepted = steps->exitStep(); }))
            accepted = false;
    }
    if (!accepted)
        return;
    const auto it = m_exitHandlers.constFind(control);
    if (it != m_exitHandlers.constEnd() && *it) {
        const ExitHandler handler = *it;
        // A failed exit keeps the focus, so no button acts on what it left
        // half done.
        if (!run([&] { handler(control); }))
            control->setFocus();
    }
}

void Form::runEnterSteps(QWidget* control)
{
    if (auto* steps = dynamic_cast<FocusSteps*>(control))
        steps->enterStep();
    const auto it = m_enterHandlers.constFind(control);
    if (it != m_enterHandlers.constEnd() && *it) {
        const auto handler = *it;
        run(handler);
    }
}

void Form::leaveWithoutExit(QWidget* control)
{
    if (auto* steps = dynamic_cast<FocusSteps*>(control))
        steps->leaveStep();
}

// Before a button acts, the focus moves onto it, which runs the pending exit;
// a lookup button acts at once, its lookup runs the exit by code. A button that takes no focus by a click (a
// flat speed button) holds the focus only while the exit runs, so that an exit that keeps the focus reads as
// a refusal there too; then the focus goes back to the control it left, whose visit counts as left, and the
// button acts from there.
bool Form::settleFocusOn(QAbstractButton* button)
{
    if (m_focused == button || m_settling || isLookupButton(button) || button == m_settled)
        return true;
    const bool takesFocus = button->focusPolicy() & Qt::ClickFocus;
    const QPointer<QWidget> left = m_focused;
    if (!takesFocus && (!left || !m_exitPending))
        return true;
    const QPointer<QAbstractButton> outer = m_pressing;
    m_pressing = takesFocus ? button : nullptr;
    button->setFocus(Qt::OtherFocusReason);
    // An inactive window only records its focus child, without a focus change.
    if (m_focused != button && focusWidget() == button)
        moveLogicalFocus(button, Qt::OtherFocusReason, 0);
    m_pressing = outer;
    // The exit may have taken the button away.
    if (!button->isEnabled() || !button->isVisible())
        return false;
    // Only an exit that kept the focus in its control refuses; one that moved
    // it on lets the button act from there.
    if (m_focused != button)
        return left && m_focused != left;
    if (!takesFocus && left && left->isEnabled() && left->isVisible()) {
        m_settling = true;
        left->setFocus(Qt::OtherFocusReason);
        m_settling = false;
        m_focused = left;
        m_exitPending = false;
        if (auto* steps = dynamic_cast<FocusSteps*>(left.data()))
            steps->enterStep();
    }
    return true;
}

bool Form::keyPressed(QWidget* receiver, QKeyEvent* event)
{
    QWidget* control = controlOf(receiver);
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        escapePressed();
        return true;
    }
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain;
    if (!enter) {
        if (control == m_focused && editsText(event))
            m_exitPending = true;
        return false;
    }
    const auto it = m_enterActions.constFind(control);
    if (it != m_enterActions.constEnd()) {
        if (!*it)
            return false;
        const auto action = *it;
        run(action);
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button && !qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button))
        button->click();
    else
        focusNext();
    return true;
}

bool Form::shortcutPressed(QAbstractButton* button)
{
    if (button->isEnabled() && settleFocusOn(button)) {
        // Its exit ran: the click does not settle the focus a second time.
        const QPointer<QAbstractButton> outer = m_settled;
        m_settled = button;
        button->click();
        m_settled = outer;
    }
    return true;
}

void Form::setCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
}

void Form::escapePressed()
{
    // The main window, which nothing opened and which is not shown modally,
    // is left by its menu only.
    if (!m_loop && !parentWidget() && !(windowHandle() && windowHandle()->transientParent()))
        return;
    QAbstractButton* cancel = m_cancelButton;
    if (!cancel) {
        cancel = findChild<QAbstractButton*>(QStringLiteral("Sair"));
        if (cancel && cancel->window() != this)
            cancel = nullptr;
    }
    if (cancel && cancel->isEnabled() && cancel->isVisible())
        shortcutPressed(cancel);
    else
        close();
}

void Form::reactivate()
{
    if (!isVisible() || m_activating)
        return;
    m_active = true;
    m_activating = true;
    run([this] { FormActivate(); });
    m_activating = false;
    if (QWidget* next = m_focusAfterActivation) {
        m_focusAfterActivation = nullptr;
        if (next->isEnabled() && next->isVisible())
            next->setFocus();
    }
}

void Form::focusAfterActivation(QWidget* control)
{
    m_focusAfterActivation = control;
    control->setFocus();
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_active = false;
    reactivate();
    // Placed once the activation has shown or hidden what it does, before
    // the window system maps the window.
    if (layout())
        layout()->activate();
    centreOverOpener();
    fitOnScreen();
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    m_active = false;
    m_focusAfterActivation = nullptr;
    if (m_focused)
        leaveWithoutExit(m_focused);
    m_focused = nullptr;
    m_exitPending = false;
    if (m_loop)
        m_loop->quit();
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow())
        m_active = false;
    else if (!m_active)
        reactivate();
}

void Form::closeEvent(QCloseEvent* event)
{
    bool allowed = false;
    run([&] { allowed = FormCloseQuery(); });
    if (allowed)
        event->accept();
    else
        event->ignore();
}

void Form::showBeside()
{
    show();
    raise();
    activateWindow();
}

void Form::standInFrontOfTheOpener()
{
    // The opener is the window the user worked in; a form that lives for the
    // whole run (the text preview) has no owner of its own to stand over.
    QWidget* opener = QApplication::activeWindow();
    if (opener == this || !opener)
        opener = parentWidget() ? parentWidget()->window() : nullptr;
    if (!opener || opener == this)
        return;
    // The first showing is centred over the opener (see showEvent, where the
    // size is final); later the form opens where the user left it.
    if (!testAttribute(Qt::WA_Moved))
        m_centreOver = opener;
    // A window that stays on top stands in a layer of its own: the form it
    // opens goes there too, or it opens behind it. The window manager keeps
    // a window above the one it is transient for, and is told so only for a
    // dialog.
    Qt::WindowFlags flags = windowFlags();
    if (staysOnTop(opener))
        flags |= Qt::WindowStaysOnTopHint;
    if ((flags & Qt::WindowType_Mask) != Qt::Dialog)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (flags != windowFlags())
        setWindowFlags(flags);
    winId();
    if (windowHandle() && opener->windowHandle())
        windowHandle()->setTransientParent(opener->windowHandle());
}

void Form::centreOverOpener()
{
    QWidget* opener = m_centreOver;
    m_centreOver = nullptr;
    if (!opener || testAttribute(Qt::WA_Moved))
        return;
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(opener->frameGeometry().center());
    move(placed.topLeft());
}

void Form::fitOnScreen()
{
    // The main window, which no window opened, is the window manager's to
    // place and size.
    const bool opened = parentWidget() || (windowHandle() && windowHandle()->transientParent());
    QScreen* screen = this->screen();
    if (!opened || !screen || isMaximized() || isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    // The window manager tells its frame only once the window is mapped;
    // until then allow for a title bar and thin borders.
    if (frame.isNull()) {
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QMargins(4, title + 8, 4, 4);
    }
    const QSize room = available.size().shrunkBy(frame);
    // As far as its layout lets it, the window shrinks to the screen; the
    // forms that cannot are built to fit it.
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    // A created window whose frame is not known yet is placed by its client
    // area; otherwise by its frame.
    const bool byClient = testAttribute(Qt::WA_WState_Created) && outer == inner;
    const QPoint offset(frame.left(), frame.top());
    const QRect wanted(byClient ? inner.topLeft() - offset : outer.topLeft(), size().grownBy(frame));
    QRect placed = wanted;
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    // The title bar is what the user moves a window by: it never leaves the
    // screen, also when the window is still too large.
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    // A window nobody placed is placed by the window manager.
    if (!testAttribute(Qt::WA_Moved) && placed == wanted)
        return;
    if (placed != wanted)
        move(byClient ? placed.topLeft() + offset : placed.topLeft());
}

void Form::execModal()
{
    if (m_loop)
        return;
    ReactivationScope scope;
    QPointer<Form> self = this;
    if (isVisible())
        hide();
    // Changing the stacking recreates the window; the modality comes after.
    standInFrontOfTheOpener();
    const Qt::WindowModality modality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    show();
    raise();
    activateWindow();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self) {
        m_loop = nullptr;
        if (isVisible())
            hide();
        setWindowModality(modality);
    }
}

} // namespace ui
