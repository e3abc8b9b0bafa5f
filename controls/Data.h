#pragma once

#include "controls/EntryEdit.h"

#include <QDate>

// The date entry, mask "99/99/9999;1; ": only digits and Backspace can be
// typed. Leaving the field completes a partly typed date from today (a day
// alone takes today's month and year, day and month today's year), refuses an
// impossible one with "Data informada, incoerente..." (the field is cleared and
// keeps the focus, the form's exit handler does not run), gives a blank field
// today's date when Tag is 0, and widens a two-digit year (51-99 to 1951-1999,
// 00-50 to 2000-2050). A minus sign typed into the field shows
// nothing, but what the user meant (a day, month or year below zero) is no
// date: leaving the field then refuses it too. Today comes from
// platform::today().
class TDataEdit : public controls::EntryEdit
{
    Q_OBJECT
public:
    static inline const QString blankText = QStringLiteral("  /  /    ");

    explicit TDataEdit(QWidget* parent = nullptr);

    bool isBlank() const { return text() == blankText; }
    // The date shown; invalid when the field is blank.
    QDate date() const;
    // An invalid date blanks the field.
    void setDate(const QDate& date);
    // The date of a bound the user may leave open, as the field stands when
    // a report runs: invalid when the field is blank. False when its text is
    // no date; the field has then refused it, as when the user leaves it.
    bool readBound(QDate& date);

    // The exit's completion of a text of the field: the completed text, or an
    // empty string when the date is refused.
    static QString completed(const QString& text, const QDate& today, bool blankTakesToday);

    void enterStep() override;

protected:
    QChar filterKey(QChar key) const override;
    bool normalise() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_signTyped = false; // since the field was entered or its date set
};
