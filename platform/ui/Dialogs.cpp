/*
 * Shows the program's message boxes and works out which window they belong to. The public
 * functions pick a kind and a caption and go through show to ask, which either lets the installed
 * responder answer or builds and runs a QMessageBox. The responder and the caption are shared by
 * the whole program and stay in force until set again.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace ui {

namespace {

// Not owned: whoever installs a responder must keep it alive until another one or nullptr is set.
DialogResponder* activeResponder = nullptr;
QString caption;

Answer ask(DialogKind kind, const QString& title, const QString& text)
{
    // Found before the responder is tried, so a scripted answer gets the same owner as a real box
    // would.
    QWidget* owner = dialogOwner();
    if (activeResponder)
        return activeResponder->respond(kind, title, text, owner);
    QMessageBox box(owner);
    // The forms stay on top of other windows; a box under them could not be answered.
    if (staysOnTop(owner))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case DialogKind::Warning:
    case DialogKind::WarningOkCancel:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogKind::InformationOkCancel:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogKind::Message:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case DialogKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowModality(Qt::ApplicationModal);
        break;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    // Escape and the window's close button act as the escape button: Cancel where the kind has
    // one, otherwise OK, so a box with a single button always answers Ok.
    if (kind == DialogKind::WarningOkCancel || kind == DialogKind::InformationOkCancel) {
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    // The window manager cuts a caption wider than the box. Set last: the box
    // lays itself out again as its icon and buttons are set.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    // Whatever was not a click on OK counts as Cancel, so a question dismissed in another way is
    // never taken as agreed.
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

Answer show(DialogKind kind, const QString& title, const QString& text)
{
    // Must be created before the box and outlive it: it is destroyed after ask has its answer, for
    // scripted answers too.
    ReactivationScope scope;
    return ask(kind, title, text);
}

// An error box is never empty: when the failure brought no words, it names the
// window whose action failed.
QString errorText(const QString& text)
{
    // Text of blanks alone counts as none; other text is returned untrimmed.
    if (!text.trimmed().isEmpty())
        return text;
    // Read while the caller's arguments are being built, before the box opens, so the active
    // window is still the one that was being worked in.
    const QWidget* window = QApplication::activeWindow();
    const QString title = window ? window->windowTitle().trimmed() : QString();
    if (title.isEmpty())
        return QStringLiteral("A operação falhou sem mensagem de erro.");
    return QStringLiteral("A operação em \"%1\" falhou sem mensagem de erro.").arg(title);
}

} // namespace

QWidget* dialogOwner()
{
    if (QWidget* w = QApplication::activeWindow())
        return w;
    // A form may sit inside another window, so its top-level window is the owner.
    if (Form* form = Form::activeForm())
        return form->window();
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    // Last resort: the list is walked from its end and the first visible Form wins. With none,
    // nullptr leaves the box without a parent.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (qobject_cast<Form*>(*it) && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

int captionWidth(const QString& caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    // The window's icon at the left, its three buttons at the right.
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a title bar 30 pixels high this adds 150 pixels to the text.
    return QFontMetrics(font).horizontalAdvance(caption) + 5 * title;
}

void setResponder(DialogResponder* responder)
{
    activeResponder = responder;
}

void setDialogCaption(const QString& c)
{
    caption = c;
}

QString dialogCaption()
{
    // Worked out at each call, so until a caption is set, boxes carry the application's display
    // name.
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

void warning(const QString& text)
{
    show(DialogKind::Warning, dialogCaption(), text);
}

bool warningOkCancel(const QString& text)
{
    return show(DialogKind::WarningOkCancel, dialogCaption(), text) == Answer::Ok;
}

bool informationOkCancel(const QString& text)
{
    return show(DialogKind::InformationOkCancel, dialogCaption(), text) == Answer::Ok;
}

void message(const QString& text)
{
    show(DialogKind::Message, dialogCaption(), text);
}

void error(const QString& text)
{
    // errorText applies to both overloads, so a caller may pass on a driver's message without
    // checking that it has any words.
    show(DialogKind::Error, dialogCaption(), errorText(text));
}

void error(const QString& title, const QString& text)
{
    show(DialogKind::Error, title, errorText(text));
}

void beep()
{
    if (activeResponder)
        activeResponder->beeped();
    else
        QApplication::beep();
}

} // namespace ui
