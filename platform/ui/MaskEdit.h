#pragma once

#include <QLineEdit>
#include <QVector>

namespace ui {

// A one-line edit with the edit masks the forms use, written as the forms
// write them: "99/99/9999;1; ", ">c-9999;1; ", "999999;1; ", "999999999;0; ",
// "99/9999". A mask is "characters;save;blank":
//   9 optional digit, 0 required digit, # optional digit or sign,
//   l/L optional/required letter, a/A optional/required letter or digit,
//   c/C optional/required character, > upper case, < lower case, <> as typed,
//   \ the next character is a literal, _ a literal blank; anything else is a
//   literal that the cursor skips.
// save "0" leaves the literals out of text(); any other value, or none, keeps
// them. blank is the character shown in empty positions ("_" when omitted).
// text() reads every position, an empty one as a blank: an empty date reads
// "  /  /    ", an empty ">c-9999;1; " code " -    ". Without a mask the edit is
// a plain line edit.
// An empty code, under a mask with letter or character positions, shows blank
// while the focus is elsewhere: its literals alone would read as a code ("-").
// Entering it shows the mask to type into. Dates and other digit masks always
// show their literals.
class MaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    QString editMask() const { return m_mask; }
    void setEditMask(const QString& mask);
    bool hasEditMask() const { return !m_positions.isEmpty(); }

    QString text() const;
    void setText(const QString& text);
    // Whether every position of the mask is empty.
    bool isMaskBlank() const;
    // Whether the edit shows blank now: an empty code the focus is not in.
    bool showsBlank() const;

protected:
    // Entering an empty masked field, by a click, Tab or code, puts the cursor
    // on its first position: typed characters would otherwise go past the
    // click, or nowhere when the cursor stands after the mask.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void cursorToFirstPosition();

    struct Position
    {
        bool literal;
        QChar character; // the literal, for literal positions
    };

    QString m_mask;
    QVector<Position> m_positions;
    bool m_saveLiterals = true;
    bool m_codeMask = false; // has letter or character positions
    QChar m_blank = QLatin1Char('_');
};

} // namespace ui
