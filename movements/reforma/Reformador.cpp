/*
 * Holds the rules and the query that the retreader forms and postings share. The binding parameter
 * read by retreaderFidelity is passed by callers to boundElsewhere, and a violation reaches the
 * user as a RetreaderRefusal that shows itself. movementRows builds one query shape for different
 * tables from their column names.
 */
#include "movements/reforma/Reformador.h"

#include "data/GeneralParameters.h"
#include "movements/common/Consultas.h"

namespace movements {

void RetreaderRefusal::show() const
{
    if (m_kind == ui::DialogKind::Message)
        ui::message(message());
    else
        ui::warning(message());
}

// Without a parameter row the result is empty, which boundElsewhere treats as no binding.
QString retreaderFidelity(db::Database& db)
{
    const auto p = data::readGeneralParameters(db, data::generalParametersCompany);
    return p ? p->retreaderFidelity : QString();
}

// With "S", a tyre bound to "12" is refused for "15" but accepted for "12 ", as both codes are
// trimmed.
bool boundElsewhere(const QString& fidelity, const QString& bound, const QString& retreader)
{
    return fidelity == QLatin1String("S") && supplierFilled(bound) && bound.trimmed() != retreader.trimmed();
}

// The first field of each term says whether that bound applies; the limits themselves are
// included. Names come from the MovementTable, values are bound.
ui::RowStatement movementRows(const MovementTable& table, const QString& company,
                              const MovementFilter& filter, const QStringList& order)
{
    return filtered(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :emp")
            .arg(QLatin1String(table.columns), QLatin1String(table.table), QLatin1String(table.company)),
        company,
        {{filter.firstDate.isValid(), table.date, ">=", "dat1", filter.firstDate},
         {filter.lastDate.isValid(), table.date, "<=", "dat2", filter.lastDate},
         {supplierFilled(filter.firstRetreader), table.retreader, ">=", "rec1", filter.firstRetreader},
         {supplierFilled(filter.lastRetreader), table.retreader, "<=", "rec2", filter.lastRetreader},
         {!filter.firstTyre.trimmed().isEmpty(), table.tyre, ">=", "pne1", filter.firstTyre},
         {!filter.lastTyre.trimmed().isEmpty(), table.tyre, "<=", "pne2", filter.lastTyre}},
        order);
}

} // namespace movements
