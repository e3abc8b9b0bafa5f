/*
 * Builds the conditions that pick swap movements, as SQL text together with the values to bind.
 * statement() assembles the joins, the company and the ranges; detail() and removals() choose the
 * joins and add the movement condition. In text mode detail() joins nothing and carries neither
 * the tyre ranges nor the movement choice. registeredTyresQuery, owner and reasonsSql give tyres,
 * their ownership and reasons separately from the movements.
 */
#include "reports/trocas/TrocaSelection.h"

namespace reports {

namespace {

// The registers a statement over the movements joins.
const QString tyreJoin = QStringLiteral("JOIN PNEPNEU P ON P.P_NF = M.MT_PNE ");
// Reads P.P_MA, so it can only follow tyreJoin. As inner joins, this one and the next also drop
// movements whose brand or reason is not registered.
const QString brandJoin = QStringLiteral("JOIN PNEMARCA B ON B.M_CO = P.P_MA ");
const QString reasonJoin = QStringLiteral("JOIN PNETROCA T ON T.T_CO = M.MT_MOT ");

db::Clause movementIs(const QString& movement)
{
    // Begins with AND, so it can only be added after an existing WHERE condition.
    return {QStringLiteral(" AND M.MT_MOV = :mov"), {{QStringLiteral("mov"), movement}}};
}

} // namespace

// An empty m_movement stands for both kinds. m_company is stored without padding for the
// comparison in owner(), while the statements bind the company as it was given.
TrocaSelection::TrocaSelection(const TrocaParameters& parameters)
    : m_parameters(parameters), m_company(db::withoutPadding(parameters.company)),
      m_movement(parameters.movements == TrocaMovements::Fitted    ? QStringLiteral("C")
                 : parameters.movements == TrocaMovements::Removed ? QStringLiteral("R")
                                                                   : QString())
{
}

db::Clause TrocaSelection::movementRanges() const
{
    const TrocaParameters& p = m_parameters;
    db::Clause c = db::periodClause(p.from, p.to, QStringLiteral("M.MT_DAT"));
    c.append(codeRangeClause(p.tyre, "M.MT_PNE", "pneu"));
    c.append(codeRangeClause(p.vehicle, "M.MT_CAR", "carro"));
    c.append(codeRangeClause(p.reason, "M.MT_MOT", "motivo"));
    return c;
}

db::Clause TrocaSelection::tyreRanges() const
{
    const TrocaParameters& p = m_parameters;
    db::Clause c = codeRangeClause(p.brand, "P.P_MA", "marca");
    c.append(codeRangeClause(p.size, "P.P_MED", "medida"));
    c.append(codeRangeClause(p.model, "P.P_MOD", "modelo"));
    c.append(codeRangeClause(p.type, "P.P_TI", "tipo"));
    return c;
}

db::Clause TrocaSelection::statement(bool tyre, bool brand, bool reason, const db::Clause& rows) const
{
    db::Clause c;
    // The alias P exists only when tyre is true, which is why the tyre ranges are added under the
    // same test.
    c.sql = QStringLiteral(" FROM PNEMOVTR M ") + (tyre ? tyreJoin : QString()) +
            (brand ? brandJoin : QString()) + (reason ? reasonJoin : QString()) +
            QStringLiteral("WHERE M.MT_EMP = :emp");
    c.values.emplace_back(QStringLiteral("emp"), m_parameters.company);
    c.append(rows);
    c.append(movementRanges());
    // A movement whose tyre is not registered is not selected, nor one whose
    // tyre is outside the tyre ranges.
    if (tyre)
        c.append(tyreRanges());
    return c;
}

db::Clause TrocaSelection::detail(TrocaMode mode) const
{
    if (mode == TrocaMode::Text)
        return statement(false, false, false, {});
    db::Clause c = statement(true, true, true, {});
    if (!m_movement.isEmpty())
        c.append(movementIs(m_movement));
    // Uses :emp a second time; statement() has already supplied its value, so only text is added.
    if (ownTyresOnly(mode))
        c.sql += QStringLiteral(" AND P.P_EM = :emp");
    return c;
}

db::Clause TrocaSelection::removals(TrocaMode mode) const
{
    // The movement is fixed to "R" whatever kind was chosen on the parameters. The tyre join stays
    // in both modes, so the tyre ranges apply to the removals in either.
    const bool layout = mode == TrocaMode::PageLayout;
    return statement(true, layout, layout, movementIs(QStringLiteral("R")));
}

std::unique_ptr<db::Query> TrocaSelection::registeredTyresQuery(db::Database& db) const
{
    db::Clause where = tyreRanges();
    where.append(codeRangeClause(m_parameters.tyre, "P.P_NF", "pneu"));
    // The condition 1 = 1 gives the ranges, which begin with AND, something to follow. There is no
    // company condition: tyres of other companies come too, with P_EM to tell them apart.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P.P_NF, P.P_EM FROM PNEPNEU P WHERE 1 = 1") + where.sql);
    where.bindTo(*q);
    return q;
}

TrocaSelection::Owner TrocaSelection::owner(QStringView tyreOwner) const
{
    // An exact comparison, so the owner must be passed without padding; a trailing blank would
    // make the company's own tyre count as Other.
    return tyreOwner == m_company ? Owner::Company : Owner::Other;
}

QString TrocaSelection::reasonsSql()
{
    return QStringLiteral("SELECT T_CO, T_DE FROM PNETROCA ORDER BY T_CO");
}

} // namespace reports
