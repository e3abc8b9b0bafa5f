#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ui {

QLabel* valuePanel(QWidget* parent, const char* name, int minimumWidth)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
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
    addRow(grid, grid->rowCount(), label, {field});
}

void addRow(QGridLayout* grid, int row, const QString& label, std::initializer_list<QWidget*> controls)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    int column = 1;
    for (QWidget* c : controls)
        grid->addWidget(c, row, column++);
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
