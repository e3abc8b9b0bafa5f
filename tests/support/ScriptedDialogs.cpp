/*
 * Plays the user at the program's message boxes. Creating the object installs it as the responder,
 * expect and expectStart queue the answers, and respond takes one off the front of the queue for
 * each box that comes up. Expectations must therefore be queued before the action that opens the
 * boxes.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

namespace testing {

const char* kindName(ui::DialogKind kind)
{
    switch (kind) {
    case ui::DialogKind::Warning:
        return "Warning";
    case ui::DialogKind::WarningOkCancel:
        return "WarningOkCancel";
    case ui::DialogKind::InformationOkCancel:
        return "InformationOkCancel";
    case ui::DialogKind::Message:
        return "Message";
    case ui::DialogKind::Error:
        return "Error";
    }
    return "?";
}

ScriptedDialogs::ScriptedDialogs()
{
    ui::setResponder(this);
}

// Leaves no responder installed, even if another object was installed before, so two of these must
// not be nested.
ScriptedDialogs::~ScriptedDialogs()
{
    ui::setResponder(nullptr);
}

ScriptedDialogs& ScriptedDialogs::expect(ui::DialogKind kind, const QString& text, ui::Answer answer)
{
    m_expected.append({kind, text, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectStart(ui::DialogKind kind, const QString& start, ui::Answer answer)
{
    m_expected.append({kind, start, answer, true});
    return *this;
}

void ScriptedDialogs::reset()
{
    m_expected.clear();
    m_shown.clear();
}

ui::Answer ScriptedDialogs::respond(ui::DialogKind kind, const QString& caption, const QString& text,
                                    QWidget* owner)
{
    // Recorded before the checks, so that shown() also holds the boxes that fail the test.
    m_shown.append({kind, caption, text, owner});
    if (m_takeActivation)
        QApplication::setActiveWindow(nullptr);
    // qFail marks the test as failed but returns here, and the program still needs an answer to go
    // on.
    if (m_expected.isEmpty()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("caixa inesperada %1: \"%2\"").arg(QLatin1String(kindName(kind)), text)),
            __FILE__, __LINE__);
        return ui::Answer::Cancel;
    }
    // The expectation is used up even when it does not match; the next box is compared with the
    // one after it.
    const Expected e = m_expected.takeFirst();
    const bool textMatches = e.start ? text.startsWith(e.text) : text == e.text;
    if (e.kind != kind || !textMatches) {
        QTest::qFail(qPrintable(QStringLiteral("esperada %1 \"%2\", mostrada %3 \"%4\"")
                                    .arg(QLatin1String(kindName(e.kind)), e.text,
                                         QLatin1String(kindName(kind)), text)),
                     __FILE__, __LINE__);
        return ui::Answer::Cancel;
    }
    return e.answer;
}

} // namespace testing
