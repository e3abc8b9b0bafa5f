#pragma once

#include "controls/EntryEdit.h"

// The integer entry: only "-", digits and Backspace can be typed. Leaving the
// field reads the text as a 32-bit integer into Value and shows Value again; a
// text that is no integer sounds the beep and keeps the previous Value.
class TIntEdit : public controls::EntryEdit
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
public:
    explicit TIntEdit(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // A different number is stored and shown at once; the same does nothing.
    void setValue(int value);
    // Kept with the control; Value is always shown as plain digits.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

protected:
    QChar filterKey(QChar key) const override;
    bool normalise() override;

private:
    void showValue();

    int m_value = 0;
    QString m_displayFormat = QStringLiteral("0");
};
