#pragma once

#include <QGroupBox>
#include <QStringList>

#include <algorithm>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace controls {

// A framed group of radio items laid out in columns, read and set by the
// item's number; -1 is no item chosen. A form that names its items finds each
// by its name; a form that reads the choice as one of its enums numbers the
// enum like the items.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Item
    {
        const char* name; // objectName; nullptr leaves the item unnamed
        const char* caption;
    };

    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);
    RadioGroup(const QString& title, const std::vector<Item>& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    // A number outside the items chooses none.
    void setItemIndex(int index);
    int count() const;
    QRadioButton* item(int index) const;
    // Hands the items, in their order, to the form's members.
    template <class... Buttons> void itemsInto(Buttons*&... buttons) const
    {
        int i = 0;
        ((buttons = item(i++)), ...);
    }

    // The choice as the form's enum; no item chosen reads as the first.
    template <class Enum> Enum value() const { return Enum(std::max(itemIndex(), 0)); }
    template <class Enum> void setValue(Enum value) { setItemIndex(int(value)); }

signals:
    // The user clicked the item of that number.
    void itemClicked(int index);

private:
    void addItems(const std::vector<std::pair<const char*, QString>>& items, int columns);

    QButtonGroup* m_items;
};

} // namespace controls
