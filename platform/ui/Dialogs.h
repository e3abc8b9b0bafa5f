#pragma once

#include <QString>

class QWidget;

namespace ui {

// Every message box of the program goes through here, so that the buttons are
// "OK" and "Cancelar" everywhere and tests can answer them.
enum class DialogKind {
    Warning,             // refusal or warning, OK
    WarningOkCancel,     // other-company and executor questions
    InformationOkCancel, // confirmations
    Message,             // plain notice, OK
    Error,               // database and unexpected failures
};

enum class Answer { Ok, Cancel };

// Replaces the real message boxes; tests install a scripted one.
class DialogResponder
{
public:
    virtual ~DialogResponder() = default;
    virtual Answer respond(DialogKind kind, const QString& caption, const QString& text) = 0;
};

// nullptr restores the real message boxes.
void setResponder(DialogResponder* responder);

// The application title, used as the caption of every box.
void setDialogCaption(const QString& caption);
QString dialogCaption();

void warning(const QString& text);
bool warningOkCancel(const QString& text);
bool informationOkCancel(const QString& text);
void message(const QString& text);
void error(const QString& text);
void error(const QString& caption, const QString& text);

} // namespace ui
