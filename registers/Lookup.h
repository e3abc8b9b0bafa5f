#pragma once

#include "platform/ui/BrowseForm.h"

#include <QPointer>
#include <QStringList>
#include <vector>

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

struct LookupDefinition
{
    const char* name; // the form variable
    QString caption;
    const char* table;
    const char* key; // the column handed back
    std::vector<ui::BrowseColumn> columns;
    std::vector<LookupTarget> targets;
};

// A modal list of a table's rows that hands the chosen key back to the form
// that opened it: the key lands in the caller's field exactly as stored, the
// caller's exit handler for that field runs as if the user had typed it and
// left, and the focus moves on. Opened from the menu ("Z") it only browses.
class Lookup : public ui::BrowseForm
{
    Q_OBJECT
public:
    // The caller is the owner's form, or the active form when there is no owner.
    Lookup(QWidget* owner, LookupDefinition definition);

    ui::Form* caller() const { return m_caller; }
    const LookupDefinition& definition() const { return m_definition; }

protected:
    void FormActivate() override;
    // The statement of the rows in the given order. By default every row of
    // the table.
    virtual ui::RowStatement selectRows(const QStringList& order);
    std::optional<ui::RowStatement> select(int column) override;
    // "&Ok" needs a key in the first row.
    bool okEnabled() const override;
    void accept(int row) override;

private:
    const LookupTarget* target() const;
    void handBack(const LookupTarget& target, const QString& key);

    LookupDefinition m_definition;
    QPointer<ui::Form> m_caller;
};

} // namespace registers
