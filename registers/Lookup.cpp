/*
 * Lists the rows of a table described by a definition and passes the chosen key to the form that
 * opened the list. The caller is fixed at construction; a choice is then matched through
 * origem_consulta to a target, which names the field to fill, the exits to run and the control to
 * focus. Controls are looked up at that moment, and a missing one is passed over.
 */
#include "registers/Lookup.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/db/Database.h"
#include "platform/ui/QueryGrid.h"

#include <QPushButton>

namespace registers {

namespace {

ui::Form* callerOf(QWidget* owner)
{
    if (owner) {
        if (auto* form = qobject_cast<ui::Form*>(owner->window()))
            return form;
    }
    return ui::Form::activeForm();
}

} // namespace

// The base reads definition.columns before the members are initialised, so the move into
// m_definition comes after that read.
Lookup::Lookup(QWidget* owner, LookupDefinition definition)
    : ui::BrowseForm(owner, MenuPrinc->db, definition.columns), m_definition(std::move(definition)),
      m_caller(callerOf(owner))
{
    setObjectName(QLatin1String(m_definition.name));
    setWindowTitle(m_definition.caption);
}

void Lookup::FormActivate()
{
    DBGrid1TitleClick(0);
}

ui::RowStatement Lookup::selectRows(const QStringList& order)
{
    return ui::RowStatement(QStringLiteral("SELECT * FROM ") + QLatin1String(m_definition.table), order);
}

std::optional<ui::RowStatement> Lookup::select(int column)
{
    return selectRows(columns()[size_t(column)].order);
}

bool Lookup::okEnabled() const
{
    // The row count is tested first, so no text is asked of row 0 in an empty grid.
    return DBGrid1->rowCount() > 0 && !DBGrid1->text(0, QLatin1String(m_definition.key)).trimmed().isEmpty();
}

const LookupTarget* Lookup::target() const
{
    for (const LookupTarget& t : m_definition.targets) {
        if (origem_consulta == QLatin1String(t.letter))
            return &t;
    }
    // A letter without a target makes accept do nothing.
    return nullptr;
}

void Lookup::accept(int row)
{
    if (const LookupTarget* t = target())
        handBack(*t, DBGrid1->text(row, QLatin1String(m_definition.key)));
}

// The letter names the caller; a form that is not that caller (or no longer
// exists) gets nothing.
void Lookup::handBack(const LookupTarget& t, const QString& key)
{
    if (!m_caller || m_caller->objectName() != QLatin1String(t.caller))
        return;
    auto* field = m_caller->findChild<QWidget*>(QLatin1String(t.field));
    if (!field)
        return;
    // The "text" property reaches the masked edits' own setter.
    field->setProperty("text", key);
    QObject* sender = t.fieldAsSender ? static_cast<QObject*>(field) : BitBtn1;
    m_caller->runExit(field, sender);
    // The exit handler may have destroyed the caller; the QPointer is then null, so it is tested
    // again here and before the focus moves.
    if (t.thenExit && m_caller) {
        if (auto* next = m_caller->findChild<QWidget*>(QLatin1String(t.thenExit)))
            m_caller->runExit(next, sender);
    }
    if (!m_caller || !t.focus)
        return;
    auto* focus = m_caller->findChild<QWidget*>(QLatin1String(t.focus));
    if (focus && (!t.focusWhenEnabled || focus->isEnabled()))
        m_caller->focusAfterActivation(focus);
}

} // namespace registers
