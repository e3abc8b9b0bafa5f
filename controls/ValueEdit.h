#pragma once

#include "controls/EntryEdit.h"
#include "platform/ui/Dialogs.h"

#include <optional>

namespace controls {

// The input controls that hold a number: Value is shown in DisplayFormat, and
// leaving the field reads the text back into Value; a text that is no number
// sounds the beep and shows the previous Value again.
template <class T> class ValueEdit : public EntryEdit
{
public:
    T value() const { return m_value; }
    // A different number is stored and shown at once; the same does nothing.
    void setValue(T value)
    {
        if (value == m_value)
            return;
        m_value = value;
        showValue();
    }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format)
    {
        if (format == m_displayFormat)
            return;
        m_displayFormat = format;
        showValue();
    }

protected:
    ValueEdit(QWidget* parent, const QString& displayFormat)
        : EntryEdit(parent), m_displayFormat(displayFormat)
    {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The number a text stands for, if any.
    virtual std::optional<T> parse(const QString& text) const = 0;
    // Value as the field shows it.
    virtual QString formatted() const = 0;

    void showValue() { setText(formatted()); }

    bool normalise() override
    {
        if (const std::optional<T> parsed = parse(text()))
            m_value = *parsed;
        else
            ui::beep();
        showValue();
        return true;
    }

private:
    T m_value{};
    QString m_displayFormat;
};

} // namespace controls
