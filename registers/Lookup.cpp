#include "registers/Lookup.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/db/Database.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace registers {

namespace {

const QColor titleColor(231, 227, 232);
const QColor sortColor(193, 198, 238);

ui::Form* callerOf(QWidget* owner)
{
    if (owner) {
        if (auto* form = qobject_cast<ui::Form*>(owner->window()))
            return form;
    }
    return ui::Form::activeForm();
}

} // namespace

Lookup::Lookup(QWidget* owner, LookupDefinition definition)
    : ui::Form(owner), m_definition(std::move(definition)), m_caller(callerOf(owner))
{
    setObjectName(QLatin1String(m_definition.name));
    setWindowTitle(m_definition.caption);
    m_body = new QVBoxLayout(this);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const LookupColumn& c : m_definition.columns) {
        if (c.drawn)
            DBGrid1->addDrawnColumn(c.title, [this, draw = c.drawn](int row) { return draw(*DBGrid1, row); });
        else
            DBGrid1->addColumn(c.title, c.field);
    }
    DBGrid1->titles()->setDefaultColor(titleColor);
    DBGrid1->setMinimumSize(480, 300);
    m_body->addWidget(DBGrid1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Retorna"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    m_body->addLayout(buttons);

    on(DBGrid1, &ui::QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

void Lookup::markSortColumn(ui::QueryGrid* grid, int column)
{
    ui::GridHeader* titles = grid->titles();
    titles->setDefaultColor(titleColor);
    titles->resetSectionColors();
    titles->setSectionColor(column, sortColor);
    titles->viewport()->update();
}

void Lookup::FormActivate()
{
    DBGrid1TitleClick(0);
}

void Lookup::selectRows(db::Query& query, const QStringList& order)
{
    QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(m_definition.table);
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    query.exec(sql);
}

void Lookup::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= int(m_definition.columns.size()))
        return;
    DBGrid1->close();
    db::Query query(MenuPrinc->db);
    selectRows(query, m_definition.columns[column].order);
    DBGrid1->load(query);
    const QString key = QLatin1String(m_definition.key);
    BitBtn1->setEnabled(DBGrid1->rowCount() > 0 && !DBGrid1->text(0, key).trimmed().isEmpty());
    markSortColumn(DBGrid1, column);
}

const LookupTarget* Lookup::target() const
{
    for (const LookupTarget& t : m_definition.targets) {
        if (origem_consulta == QLatin1String(t.letter))
            return &t;
    }
    return nullptr;
}

void Lookup::BitBtn1Click()
{
    const int row = DBGrid1->currentRow();
    if (const LookupTarget* t = target(); t && row >= 0)
        handBack(*t, DBGrid1->text(row, QLatin1String(m_definition.key)));
    DBGrid1->close();
    close();
}

void Lookup::BitBtn2Click()
{
    DBGrid1->close();
    close();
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
    if (t.thenExit && m_caller) {
        if (auto* next = m_caller->findChild<QWidget*>(QLatin1String(t.thenExit)))
            m_caller->runExit(next, sender);
    }
    if (!m_caller || !t.focus)
        return;
    auto* focus = m_caller->findChild<QWidget*>(QLatin1String(t.focus));
    if (focus && (!t.focusWhenEnabled || focus->isEnabled()))
        focus->setFocus();
}

} // namespace registers
