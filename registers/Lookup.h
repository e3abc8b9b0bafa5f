#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace db {
class Query;
}
namespace ui {
class QueryGrid;
}

namespace registers {

// Where a lookup hands its key for one caller letter (origem_consulta). The
// controls are found by objectName in the form that opened the lookup.
struct LookupTarget
{
    const char* letter;
    const char* caller;             // the caller's form variable (objectName)
    const char* field;              // receives the key; its exit handler runs
    const char* focus = nullptr;    // focused afterwards; nullptr: the focus is not moved
    bool focusWhenEnabled = false;  // move the focus only while that control is enabled
    bool fieldAsSender = false;     // the exit runs with the field as sender instead of "&Ok"
    const char* thenExit = nullptr; // a control whose exit handler runs after the field's
};

struct LookupColumn
{
    QString title;
    QString field;          // empty for a column the lookup draws
    QStringList order = {}; // ORDER BY of a click on the title; empty: no order
    std::function<QString(const ui::QueryGrid& grid, int row)> drawn = {}; // centred
};

struct LookupDefinition
{
    const char* name; // the form variable
    QString caption;
    const char* table;
    const char* key; // the column handed back
    std::vector<LookupColumn> columns;
    std::vector<LookupTarget> targets;
};

// A modal list of a table's rows that hands the chosen key back to the form
// that opened it: the key lands in the caller's field exactly as stored, the
// caller's exit handler for that field runs as if the user had typed it and
// left, and the focus moves on. Opened from the menu ("Z") it only browses.
class Lookup : public ui::Form
{
    Q_OBJECT
public:
    // The caller is the owner's form, or the active form when there is no owner.
    Lookup(QWidget* owner, LookupDefinition definition);

    ui::QueryGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Ok"
    QPushButton* BitBtn2 = nullptr; // "&Retorna"

    // Reads the rows again ordered by the clicked column and marks its title.
    virtual void DBGrid1TitleClick(int column);
    void BitBtn1Click();
    virtual void BitBtn2Click();

    ui::Form* caller() const { return m_caller; }
    const LookupDefinition& definition() const { return m_definition; }

    // The title colours of every lookup: the sort column in the marking colour.
    static void markSortColumn(ui::QueryGrid* grid, int column);

protected:
    void FormActivate() override;
    // Runs the statement of the rows in the given order. By default every row
    // of the table.
    virtual void selectRows(db::Query& query, const QStringList& order);
    // Filters go above the grid.
    QVBoxLayout* body() const { return m_body; }

private:
    const LookupTarget* target() const;
    void handBack(const LookupTarget& target, const QString& key);

    LookupDefinition m_definition;
    QPointer<ui::Form> m_caller;
    QVBoxLayout* m_body = nullptr;
};

} // namespace registers
