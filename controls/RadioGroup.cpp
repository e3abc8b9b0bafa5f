/*
 * Lays out radio buttons in a titled box and addresses them by position. Both constructors reduce
 * their items to name and caption pairs for addItems, which gives each button its index as its id
 * in the QButtonGroup. The selection methods work through that id, and clicks are passed on as
 * itemClicked.
 */
#include "controls/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace controls {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), m_items(new QButtonGroup(this))
{
    std::vector<std::pair<const char*, QString>> named;
    // A null name tells addItems to leave the object name unset.
    for (const QString& caption : items)
        named.emplace_back(nullptr, caption);
    addItems(named, columns);
}

RadioGroup::RadioGroup(const QString& title, const std::vector<Item>& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), m_items(new QButtonGroup(this))
{
    std::vector<std::pair<const char*, QString>> named;
    for (const Item& item : items)
        named.emplace_back(item.name, QString::fromUtf8(item.caption));
    addItems(named, columns);
}

void RadioGroup::addItems(const std::vector<std::pair<const char*, QString>>& items, int columns)
{
    auto* layout = new QGridLayout(this);
    const int count = int(items.size());
    // Rounds up, and needs columns to be at least 1. Five items in two columns give three rows:
    // items 0 to 2 go down the first column, 3 and 4 down the second.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[size_t(i)].second, this);
        if (const char* name = items[size_t(i)].first)
            button->setObjectName(QLatin1String(name));
        m_items->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(m_items, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const
{
    // The group answers -1 when no button is checked.
    return m_items->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, clears the selection. Neither path emits itemClicked,
    // since idClicked follows clicks and not setChecked.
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
    // The cast holds because addItems puts only QRadioButtons in the group; an unknown index gives
    // null.
    return static_cast<QRadioButton*>(m_items->button(index));
}

} // namespace controls
