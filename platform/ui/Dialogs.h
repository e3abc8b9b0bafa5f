#pragma once

#include <QString>

class QWidget;

namespace ui {

// Every message box of the program goes through here, so that the buttons are
// "OK" and "Cancelar" everywhere and tests can answer them.
enum class DialogKind
{
    Warning,             // refusal or warning, OK
    WarningOkCancel,     // other-company and executor questions
    InformationOkCancel, // confirmations
    Message,             // plain notice, OK
    Error,               // database and unexpected failures
};

enum class Answer
{
    Ok,
    Cancel
};

// Replaces the real message boxes; tests install a scripted one.
class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    // owner is the window the box belongs to and shows in front of.
    virtual Answer respond(DialogKind kind, const QString& caption, const QString& text, QWidget* owner) = 0;
    // The information beep, instead of the sound.
    virtual void beeped() {}
};

// The window a box or dialog opened now belongs to: the active window, else
// the form whose handler is running, else the modal window, else the topmost
// visible form. Right after a box closes the window system may not have given
// the activation back yet, so the active window alone is not enough.
QWidget* dialogOwner();

// The width a box needs for the window manager to show its whole caption: the
// text in a bold title font, the window's icon and its buttons.
int captionWidth(const QString& caption);

// nullptr restores the real message boxes.
void setResponder(DialogResponder* responder);

// The application title, used as the caption of every box.
void setDialogCaption(const QString& caption);
QString dialogCaption();

// After each box the form that was active gets its activation handler run, as
// when the real box closes and the form becomes the active window again.
void warning(const QString& text);
bool warningOkCancel(const QString& text);
bool informationOkCancel(const QString& text);
void message(const QString& text);
void error(const QString& text);
void error(const QString& caption, const QString& text);

// The system's information beep (a refused entry); the responder hears it.
void beep();

} // namespace ui
