/*
 * Holds the pieces the retread and repair reports share: the test each fetched row must pass, the
 * SQL for the bounds and the order, and small figures for their lines. Text and values travel
 * apart: movementPeriod, numberSql and retreaderSql give SQL to be placed in a statement, and
 * bindMovementBounds later binds the values by name on the finished query. A column name therefore
 * matters only to the SQL pieces.
 */
#include "reports/reformas/Movimentacao.h"

#include "platform/text/DisplayFormat.h"

namespace reports {

const QString movementTyreColumns =
    QStringLiteral("P.P_NF, P.P_CO, P.P_C2, P.P_DF, P.P_MA, P.P_MED, P.P_MOD, P.P_TI, P.P_CA");

bool movementRowAccepted(const TyreFilterValues& filters, const TyreFilterRow& tyre)
{
    // These forms test their sub-condition boxes also while c1 is unchecked
    // and cond2 is hidden: the boxes keep their own visibility.
    TyreFilterValues subConditions = filters;
    subConditions.conditions[0] = true;
    // The changed copy goes to the sub-condition test alone; the condition test reads the filters
    // as given, so an unchecked c1 still counts there.
    return filters.conditionAccepts(tyre) && subConditions.subConditionAccepts(tyre) &&
           filters.periodsAccept(tyre) &&
           filters.rangesAccept(tyre,
                                TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type);
}

db::Clause movementPeriod(const MovimentacaoParameters& parameters, const QString& column)
{
    return db::periodClause(parameters.from, parameters.to, column);
}

QString numberSql(const MovimentacaoParameters& parameters, const QString& column)
{
    // The name "pneu" has to match the one in bindMovementBounds, which rebuilds the clause to
    // bind its values.
    return codeRangeClause(parameters.number, column, QStringLiteral("pneu")).sql;
}

QString retreaderSql(const MovimentacaoParameters& parameters, const QString& column)
{
    return codeRangeClause(parameters.retreader, column, QStringLiteral("rec")).sql;
}

void bindMovementBounds(db::Query& query, const MovimentacaoParameters& parameters)
{
    // The values are the same whichever column each piece stands on.
    movementPeriod(parameters, QString()).bindTo(query);
    codeRangeClause(parameters.number, QString(), QStringLiteral("pneu")).bindTo(query);
    codeRangeClause(parameters.retreader, QString(), QStringLiteral("rec")).bindTo(query);
}

QString movementOrderBy(MovimentacaoOrder order, const QString& alias, const QString& prefix)
{
    const auto columns = [&](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* name : names)
            out << QStringLiteral("%1.%2_%3").arg(alias, prefix, QLatin1String(name));
        return out.join(QStringLiteral(", "));
    };
    // Date leaves the switch for the last return. Retreader with alias R and prefix MR begins
    // R.MR_EMP, R.MR_REC, R.MR_DAT.
    switch (order) {
    case MovimentacaoOrder::Retreader:
        return columns({"EMP", "REC", "DAT", "DOC", "PNE"});
    case MovimentacaoOrder::Tyre:
        return columns({"EMP", "PNE", "DAT", "DOC"});
    case MovimentacaoOrder::Date:
        break;
    }
    return columns({"EMP", "DAT", "DOC", "PNE"});
}

double averageOf(double value, int count)
{
    return value > 0 && count > 0 ? value / count : 0;
}

QString movementDate(const QDate& date)
{
    return text::formatDate(date);
}

} // namespace reports
