#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace testing {

// Answers the program's message boxes as the test says, in order, and records
// each one. A box the test did not announce, or of another kind or text, fails
// the running test function. Installed for its lifetime.
class ScriptedDialogs : public ui::DialogResponder
{
public:
    struct Shown
    {
        ui::DialogKind kind;
        QString caption;
        QString text;
        QPointer<QWidget> owner; // the window the box belongs to
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The next box must be of this kind and text; it is answered with answer.
    ScriptedDialogs& expect(ui::DialogKind kind, const QString& text, ui::Answer answer = ui::Answer::Ok);
    // The next box must be of this kind and its text begin with start: the rest
    // is the server's own words.
    ScriptedDialogs& expectStart(ui::DialogKind kind, const QString& start,
                                 ui::Answer answer = ui::Answer::Ok);
    // Every announced box was shown.
    bool allShown() const { return m_expected.isEmpty(); }
    const QList<Shown>& shown() const { return m_shown; }
    void reset();
    // Each box takes the activation while it is shown, as a real one does;
    // when it closes no window is active until events are processed, as
    // when the window system has not given the activation back yet.
    void setBoxesTakeActivation(bool take) { m_takeActivation = take; }

    ui::Answer respond(ui::DialogKind kind, const QString& caption, const QString& text,
                       QWidget* owner) override;

private:
    struct Expected
    {
        ui::DialogKind kind;
        QString text;
        ui::Answer answer;
        bool start = false; // text is the beginning of the box's text
    };
    QList<Expected> m_expected;
    QList<Shown> m_shown;
    bool m_takeActivation = false;
};

const char* kindName(ui::DialogKind kind);

} // namespace testing
