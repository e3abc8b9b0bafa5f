#include "platform/ui/WindowBuilder.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace ui {

QLabel* valuePanel(QWidget* parent, const char* name, int minimumWidth)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    // Filled with the read-only face: on a white page (a tab) it would look
    // like a field that takes input.
    label->setAutoFillBackground(true);
    setColor(label, fromBgr(clBtnFace));
    // As tall as the fields beside it, also while it is empty.
    label->setMinimumHeight(QLineEdit(parent).sizeHint().height());
    return label;
}

QToolButton* lookupButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setText(QStringLiteral("..."));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    setLookupButton(button);
    return button;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, bool tabStop)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    if (!tabStop)
        button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

void typeInUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

void addRow(QGridLayout* grid, const QString& label, QWidget* field)
{
    // An empty grid still counts one row.
    addRow(grid, grid->count() == 0 ? 0 : grid->rowCount(), label, {field});
}

void fitToLength(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // The longest text is all digits or all capitals, both wider than the
    // font's average character, and in bold while it is typed; one average
    // character more leaves room for the cursor.
    QFont bold = edit->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int longest = std::max(metrics.horizontalAdvance(QString(edit->maxLength(), QLatin1Char('0'))),
                                 nameWidth(bold, edit->maxLength()));
    const int text = longest + metrics.averageCharWidth() + margins.left() + margins.right();
    const QSize size =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), edit);
    edit->setFixedWidth(std::max(size.width(), edit->minimumSizeHint().width()));
}

int nameWidth(const QFont& font, int length)
{
    // Names are typed in upper case: every capital in turn stands for them.
    QString letters;
    for (int i = 0; i < length; ++i)
        letters += QLatin1Char(char('A' + i % 26));
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(letters)));
}

void fitToLength(QLabel* panel, int length)
{
    // A framed label without an indent of its own keeps half an "x" clear of the frame.
    const int indent = panel->indent() >= 0 ? panel->indent()
                       : panel->frameWidth() > 0
                           ? panel->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - panel->margin()
                           : 0;
    const int chrome =
        panel->width() - panel->contentsRect().width() + 2 * panel->margin() + std::max(indent, 0);
    panel->setMinimumWidth(nameWidth(panel->font(), length) + chrome);
}

void addRow(QGridLayout* grid, int row, const QString& label, std::initializer_list<QWidget*> controls)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    int column = 1;
    for (QWidget* c : controls)
        grid->addWidget(c, row, column++);
}

QHBoxLayout* addLookup(QGridLayout* grid, int row, int column, QWidget* field, QAbstractButton* lookup,
                       QWidget* panel, int span)
{
    auto* cell = new QHBoxLayout;
    cell->addWidget(field);
    cell->addWidget(lookup);
    if (panel)
        cell->addWidget(panel, 1);
    else
        cell->addStretch(1);
    grid->addLayout(cell, row, column, 1, span);
    return cell;
}

QBoxLayout* buttonBar(std::initializer_list<QAbstractButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QAbstractButton* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace ui
