/*
 * Runs the common key and focus handling of the input controls. A typed character goes through the
 * subclass's filterKey, then the form's handler, and only then to MaskEdit. Focus steps switch the
 * bold font, and exitStep also calls the subclass's normalise, whose result decides whether the
 * exit goes ahead.
 */
#include "controls/EntryEdit.h"

#include "controls/Credits.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace controls {

namespace {

// Typed in a row, opens the credits box.
const QString creditsSequence = QStringLiteral("zqx");

} // namespace

EntryEdit::EntryEdit(QWidget* parent) : ui::MaskEdit(parent)
{
    setMaxLength(0);
}

void EntryEdit::setMaxLength(int length)
{
    m_maxLength = length;
    // QLineEdit would take 0 as room for no characters, so its default of 32767 stands for no
    // limit, while m_maxLength keeps the 0.
    QLineEdit::setMaxLength(length > 0 ? length : 32767);
}

void EntryEdit::setBold(bool bold)
{
    // Replaces any other style the form designed.
    QFont f = font();
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    setFont(f);
}

QSize EntryEdit::sizeHint() const
{
    QSize hint = ui::MaskEdit::sizeHint();
    if (!font().bold()) {
        // A line edit's width hint is seventeen times an "x".
        QFont bold = font();
        bold.setBold(true);
        const int x = fontMetrics().horizontalAdvance(QLatin1Char('x'));
        hint.rwidth() += 17 * (QFontMetrics(bold).horizontalAdvance(QLatin1Char('x')) - x);
    }
    return hint;
}

void EntryEdit::enterStep()
{
    setBold(true);
    selectAll();
}

bool EntryEdit::exitStep()
{
    setBold(false);
    return normalise();
}

void EntryEdit::leaveStep()
{
    // Unlike exitStep this does not call normalise, so the text stays as typed.
    setBold(false);
}

void EntryEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    // Arrows, Enter and other keys without one printable character skip both the filter and the
    // form's handler.
    if (!backspace && (typed.size() != 1 || !typed[0].isPrint())) {
        ui::MaskEdit::keyPressEvent(event);
        return;
    }
    const QChar original = backspace ? QChar(8) : typed[0];
    // Recorded before filtering, so letters count even in a field that refuses them.
    m_lastTyped = (m_lastTyped + original.toLower()).right(creditsSequence.size());
    QChar key = backspace ? original : filterKey(original);
    if (m_keyPress)
        m_keyPress(key);
    if (key.isNull()) {
        // Accepting the event keeps a refused key from travelling on to the parent widget.
        event->accept();
    } else if (key == original) {
        ui::MaskEdit::keyPressEvent(event);
    } else {
        // The replacement character travels in a new event that keeps the original key code and
        // modifiers.
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key));
        ui::MaskEdit::keyPressEvent(&changed);
    }
    if (m_lastTyped == creditsSequence) {
        m_lastTyped.clear();
        showCredits(this);
    }
}

} // namespace controls
