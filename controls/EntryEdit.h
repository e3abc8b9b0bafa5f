#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"

#include <functional>

namespace controls {

// What the four input controls share: a key filter, then the form's key
// handler with the character as filtered; on receiving the focus a bold font
// and the whole text selected; on losing it a plain font and the control's own
// normalisation, before the form's exit handler sees the text. A fixed
// sequence of three letters typed in a row opens the credits box.
class EntryEdit : public ui::MaskEdit, public ui::FocusSteps
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    // The form's key handler: gets each typed character after the control's
    // filter (a refused one as the null character) and may change or clear it.
    using KeyPressHandler = std::function<void(QChar& key)>;

    // 0 puts no limit on the characters that can be typed.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

    void enterStep() override;
    bool exitStep() override;
    void leaveStep() override;

    // Measured in the bold font it is typed in, so that a field in a grid
    // keeps its width when the focus comes and goes.
    QSize sizeHint() const override;

protected:
    explicit EntryEdit(QWidget* parent);

    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    // The typed character as the control lets it through; null refuses it.
    virtual QChar filterKey(QChar key) const = 0;
    // The control's own exit work on its text; false refuses the exit.
    virtual bool normalise() = 0;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void setBold(bool bold);

    int m_maxLength = 0;
    int m_tag = 0;
    KeyPressHandler m_keyPress;
    QString m_lastTyped;
};

} // namespace controls
