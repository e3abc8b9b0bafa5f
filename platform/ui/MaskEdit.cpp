/*
 * Translates the forms' masks into the toolkit's input masks and converts text between what is
 * shown and what the program reads. setEditMask builds one entry in m_positions for each character
 * shown, and reading, writing, the blank test and the cursor placement all walk that list against
 * the displayed text. An empty list means no mask, and the edit then behaves as a plain one. Focus
 * matters only to an empty code mask, whose text is left unpainted until the edit is entered.
 */
#include "platform/ui/MaskEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace ui {

namespace {

// Characters with a meaning of their own in the toolkit's masks, escaped when
// they stand as literals.
bool specialInToolkitMask(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\").contains(c);
}

// The digits trade places, since the toolkit's 9 is required and its 0 optional. A null result
// means the character is a literal.
QChar toolkitMaskChar(QChar c)
{
    switch (c.unicode()) {
    case 'L':
        return QLatin1Char('A');
    case 'l':
        return QLatin1Char('a');
    case 'A':
        return QLatin1Char('N');
    case 'a':
        return QLatin1Char('n');
    case 'C':
        return QLatin1Char('X');
    case 'c':
        return QLatin1Char('x');
    case '0':
        return QLatin1Char('9');
    case '9':
        return QLatin1Char('0');
    case '#':
        return QLatin1Char('#');
    default:
        return QChar();
    }
}

// The character part of a mask ends at the first ";" that is not escaped.
int fieldEnd(const QString& mask)
{
    // A backslash skips the character after it: in "99\;99;1" the end is the second ";", at index
    // 6.
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\'))
            ++i;
        else if (mask[i] == QLatin1Char(';'))
            return i;
    }
    return int(mask.size());
}

} // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskEdit::setEditMask(const QString& mask)
{
    // Read before anything is reset, because text() depends on the old positions, blank and save
    // setting.
    const QString current = text();
    m_mask = mask;
    m_positions.clear();
    m_saveLiterals = true;
    m_codeMask = false;
    m_blank = QLatin1Char('_');
    const int end = fieldEnd(mask);
    // The rest starts at the ";" itself: ";1; " splits into "", "1" and " ". A mask without ";"
    // leaves one empty field, and the defaults above stand.
    const QStringList fields = mask.mid(end).split(QLatin1Char(';'));
    // fields[0] is empty (the text before the first ";"), then save and blank.
    if (fields.size() > 1 && !fields[1].isEmpty())
        m_saveLiterals = fields[1] != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty())
        m_blank = fields[2][0];

    QString toolkit;
    for (int i = 0; i < end; ++i) {
        const QChar c = mask[i];
        // Case switches take up no place on screen, so they add no position. The toolkit writes
        // "<>" as "!".
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            if (c == QLatin1Char('<') && i + 1 < end && mask[i + 1] == QLatin1Char('>')) {
                toolkit += QLatin1Char('!');
                ++i;
            } else {
                toolkit += c;
            }
            continue;
        }
        if (c == QLatin1Char('!'))
            continue; // leading blanks: nothing to do for the toolkit
        QChar literal = c;
        // A backslash that ends the mask has nothing to escape and falls through to become a
        // literal itself.
        if (c == QLatin1Char('\\') && i + 1 < end) {
            literal = mask[++i];
        } else if (const QChar m = toolkitMaskChar(c); !m.isNull()) {
            toolkit += m;
            if (c.isLetter())
                m_codeMask = true;
            m_positions.append({false, QChar()});
            continue;
        } else if (c == QLatin1Char('_')) {
            literal = QLatin1Char(' ');
        }
        if (specialInToolkitMask(literal))
            toolkit += QLatin1Char('\\');
        toolkit += literal;
        m_positions.append({true, literal});
    }
    // An empty mask, or one of case switches alone, removes the toolkit's mask too.
    if (m_positions.isEmpty()) {
        QLineEdit::setInputMask(QString());
        QLineEdit::setText(current);
        return;
    }
    // For ">c-9999;1; " this passes ">x-0000; " and leaves six positions, the second a literal.
    QLineEdit::setInputMask(toolkit + QLatin1Char(';') + m_blank);
    setText(current);
}

QString MaskEdit::text() const
{
    if (!hasEditMask())
        return QLineEdit::text();
    // QLineEdit::text() drops the blanks of a masked edit, which would shift later characters, so
    // the displayed text is read instead. With "99/9999;0;_", a shown "1_/2024" reads "1 2024".
    const QString shown = displayText();
    QString out;
    for (int i = 0; i < m_positions.size() && i < shown.size(); ++i) {
        if (m_positions[i].literal) {
            if (m_saveLiterals)
                out += m_positions[i].character;
        } else {
            out += shown[i] == m_blank ? QLatin1Char(' ') : shown[i];
        }
    }
    return out;
}

// Hides the toolkit's method, which is not virtual: a call through a QLineEdit pointer skips this
// layout.
void MaskEdit::setText(const QString& text)
{
    if (!hasEditMask()) {
        QLineEdit::setText(text);
        return;
    }
    // Lay the text over the positions, so that a blank stays an empty position
    // instead of shifting what follows.
    QString laid;
    int from = 0;
    for (const Position& p : m_positions) {
        if (p.literal) {
            laid += p.character;
            // The text's own character is passed over without being compared, so under "99/9999"
            // both "12/2024" and "12-2024" show "12/2024".
            if (m_saveLiterals && from < text.size())
                ++from;
            continue;
        }
        // A text that is too short leaves the remaining positions empty; characters beyond the
        // last position are ignored.
        const QChar c = from < text.size() ? text[from++] : QLatin1Char(' ');
        laid += c == QLatin1Char(' ') ? m_blank : c;
    }
    QLineEdit::setText(laid);
}

bool MaskEdit::isMaskBlank() const
{
    // False without a mask even when the edit is empty, which keeps the cursor and painting rules
    // away from plain edits.
    if (!hasEditMask())
        return false;
    const QString shown = displayText();
    for (int i = 0; i < m_positions.size() && i < shown.size(); ++i) {
        if (!m_positions[i].literal && shown[i] != m_blank)
            return false;
    }
    return true;
}

void MaskEdit::cursorToFirstPosition()
{
    if (!isMaskBlank())
        return;
    // A selection of the whole text is kept: typing over it starts there too.
    if (hasSelectedText() && selectedText().size() == displayText().size())
        return;
    // Leading literals are skipped: for "(99)" the cursor goes to 1. With literals only, it goes
    // to the end.
    const int first = int(
        std::find_if(m_positions.cbegin(), m_positions.cend(), [](const Position& p) { return !p.literal; }) -
        m_positions.cbegin());
    setCursorPosition(first);
}

bool MaskEdit::showsBlank() const
{
    return m_codeMask && !hasFocus() && isMaskBlank();
}

void MaskEdit::paintEvent(QPaintEvent* event)
{
    if (!showsBlank()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the frame and background are drawn. The content is untouched, so text() still returns
    // the literals and blanks.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    // The base class goes first, as its own handling may move the cursor or select the text.
    QLineEdit::focusInEvent(event);
    cursorToFirstPosition();
}

void MaskEdit::mousePressEvent(QMouseEvent* event)
{
    // The base class places the cursor at the click, so the move to the first position has to
    // follow it.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        cursorToFirstPosition();
}

} // namespace ui
