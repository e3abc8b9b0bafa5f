/*
 * Makes the small widgets of the movement forms, each with its object name and a parent that owns
 * it; buttonRow() only lays out buttons that already exist.
 */
#include "movements/common/KmParts.h"

#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace movements {

QLabel* valuePanel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(80);
    return label;
}

QToolButton* lookupButton(QWidget* parent, const char* name, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setText(QStringLiteral("..."));
    button->setAutoRaise(true);
    // A click leaves the focus in the field being filled.
    button->setFocusPolicy(Qt::NoFocus);
    ui::setLookupButton(button);
    return button;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, bool tabStop)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    // ClickFocus keeps the button usable by mouse while Tab skips it.
    if (!tabStop)
        button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QBoxLayout* buttonRow(std::initializer_list<QAbstractButton*> buttons)
{
    // Created without a parent, so the caller must add it to a layout or widget, which then owns
    // it. The stretch pushes the buttons to the far end.
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QAbstractButton* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace movements
