/*
 * Plugs the text entry into EntryEdit: filterKey judges each key as it is typed, and normalise
 * rewrites the text when exitStep runs.
 */
#include "controls/CharEdit.h"

TTextEdit::TTextEdit(QWidget* parent) : controls::EntryEdit(parent) {}

QChar TTextEdit::filterKey(QChar key) const
{
    return tag() != 0 || isDigit(key) ? key : QChar();
}

bool TTextEdit::normalise()
{
    // Blanks and control characters go at both ends; inner blanks stay.
    QString s = text();
    while (!s.isEmpty() && s.front().unicode() <= ' ')
        s.remove(0, 1);
    while (!s.isEmpty() && s.back().unicode() <= ' ')
        s.chop(1);
    // With maxLength 5, "12" becomes "00012", or "12000" under a negative tag.
    if (!s.isEmpty() && maxLength() > 0 && s.size() < maxLength()) {
        const QString zeros(maxLength() - s.size(), QLatin1Char('0'));
        s = tag() < 0 ? s + zeros : zeros + s;
    }
    setText(s);
    return true;
}
