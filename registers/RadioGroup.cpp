/*
 * Lays radio buttons out in a grid and gives each its position in the list as its id in one
 * exclusive button group, so reading and setting the choice both work on that number.
 */
#include "registers/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace registers {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), m_items(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    // Rounds up and fills downwards: five items in two columns give (5 + 2 - 1) / 2 = 3 rows, so
    // item 3 starts the second column. columns must be at least 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_items->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
}

int RadioGroup::itemIndex() const
{
    return m_items->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_items->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; lift that for a moment.
    if (QAbstractButton* checked = m_items->checkedButton()) {
        m_items->setExclusive(false);
        checked->setChecked(false);
        m_items->setExclusive(true);
    }
}

int RadioGroup::count() const
{
    return int(m_items->buttons().size());
}

QRadioButton* RadioGroup::item(int index) const
{
    // Null for a number outside the items; the cast holds because the constructor adds only
    // QRadioButtons.
    return static_cast<QRadioButton*>(m_items->button(index));
}

} // namespace registers
