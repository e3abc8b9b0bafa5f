/*
 * Turns what was typed into a full date or refuses it. Keys pass through keyPressEvent, which only
 * notes a minus sign, and the base class's filter. On exit normalise hands the text to the static
 * completed, which splits it by position, fills in missing parts and checks the result. An empty
 * string from there means refusal.
 */
#include "controls/Data.h"

#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");

bool blank(const QString& part)
{
    return part.trimmed().isEmpty();
}

bool digitsOnly(const QString& part)
{
    // all_of holds for an empty range, and toInt would then make 0 of it, so an empty part is
    // turned down first.
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// A day or month part as a number: one or two digits, blanks around them.
int partNumber(const QString& part)
{
    const QString digits = part.trimmed();
    return digitsOnly(digits) ? digits.toInt() : -1;
}

// A year part of one or two digits is widened; three digits, or four below
// 100, are no year the program can mean.
int yearNumber(const QString& part)
{
    const QString digits = part.trimmed();
    if (!digitsOnly(digits))
        return -1;
    const int n = digits.toInt();
    if (digits.size() == 3 || (digits.size() == 4 && n < 100))
        return -1;
    if (digits.size() <= 2)
        return n <= 50 ? 2000 + n : 1900 + n;
    return n;
}

} // namespace

TDataEdit::TDataEdit(QWidget* parent) : controls::EntryEdit(parent)
{
    setEditMask(QStringLiteral("99/99/9999;1; "));
    setMaxLength(10);
    // isBlank compares with exactly this text, separators included.
    setText(blankText);
}

QDate TDataEdit::date() const
{
    return QDate::fromString(text(), dateFormat);
}

bool TDataEdit::readBound(QDate& date)
{
    date = isBlank() ? QDate() : this->date();
    if (isBlank() || date.isValid())
        return true;
    exitStep();
    return false;
}

void TDataEdit::setDate(const QDate& date)
{
    // A minus typed earlier must not make the exit refuse a date set by the program.
    m_signTyped = false;
    setText(date.isValid() ? date.toString(dateFormat) : blankText);
}

void TDataEdit::enterStep()
{
    m_signTyped = false;
    controls::EntryEdit::enterStep();
}

void TDataEdit::keyPressEvent(QKeyEvent* event)
{
    // The filter drops the minus from the text, so this flag is what carries it to normalise.
    if (event->text() == QLatin1String("-"))
        m_signTyped = true;
    controls::EntryEdit::keyPressEvent(event);
}

QChar TDataEdit::filterKey(QChar key) const
{
    return isDigit(key) ? key : QChar();
}

QString TDataEdit::completed(const QString& text, const QDate& today, bool blankTakesToday)
{
    // Padding or cutting to ten characters keeps day, month and year at positions 0, 3 and 6.
    const QString t = text.leftJustified(10, QLatin1Char(' '), true);
    QString day = t.mid(0, 2);
    QString month = t.mid(3, 2);
    QString year = t.mid(6, 4);
    if (blank(day) && blank(month) && blank(year))
        return blankTakesToday ? today.toString(dateFormat) : blankText;
    if (!blank(day) && !blank(month) && blank(year))
        year = QString::number(today.year());
    // With today 15/03/2024, a lone "7" becomes 07/03/2024.
    if (!blank(day) && blank(month) && blank(year)) {
        month = today.toString(QStringLiteral("MM"));
        year = QString::number(today.year());
    }
    const int y = yearNumber(year);
    const QDate date(y, partNumber(month), partNumber(day));
    // QDate accepts negative years, so the -1 of an unreadable year needs its own test; a -1 day
    // or month already makes the date invalid.
    return y > 0 && date.isValid() ? date.toString(dateFormat) : QString();
}

bool TDataEdit::normalise()
{
    const QString result = m_signTyped ? QString() : completed(text(), platform::today(), tag() == 0);
    m_signTyped = false;
    // A permitted blank comes back as blankText, which is not empty, and so is not taken for a
    // refusal.
    if (!result.isEmpty()) {
        setText(result);
        return true;
    }
    ui::message(QStringLiteral("Data informada, incoerente..."));
    setText(blankText);
    ui::beep();
    setFocus();
    return false;
}
