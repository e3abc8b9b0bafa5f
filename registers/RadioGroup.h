#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace registers {

// A framed group of radio items laid out in columns, read and set by the
// item's number; -1 is no item chosen.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    // A number outside the items chooses none.
    void setItemIndex(int index);
    int count() const;
    QRadioButton* item(int index) const;

private:
    QButtonGroup* m_items;
};

} // namespace registers
