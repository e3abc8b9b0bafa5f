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
    return filters.conditionAccepts(tyre) && subConditions.subConditionAccepts(tyre) &&
           filters.periodsAccept(tyre) &&
           filters.rangesAccept(tyre,
                                TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type);
}

namespace {

QString boundsSql(const QString& column, const QString& from, const QString& to, const char* name)
{
    QString sql;
    if (!from.isEmpty())
        sql += QStringLiteral(" AND %1 >= :%2_ini").arg(column, QLatin1String(name));
    if (!to.isEmpty())
        sql += QStringLiteral(" AND %1 <= :%2_fin").arg(column, QLatin1String(name));
    return sql;
}

} // namespace

db::Clause movementPeriod(const MovimentacaoParameters& parameters, const QString& column)
{
    return db::periodClause(parameters.from, parameters.to, column);
}

QString numberSql(const MovimentacaoParameters& parameters, const QString& column)
{
    return boundsSql(column, parameters.number.from, parameters.number.to, "pneu");
}

QString retreaderSql(const MovimentacaoParameters& parameters, const QString& column)
{
    return boundsSql(column, parameters.retreader.from, parameters.retreader.to, "rec");
}

void bindMovementBounds(db::Query& query, const MovimentacaoParameters& parameters)
{
    // The period's values are the same whichever column it stands on.
    movementPeriod(parameters, QString()).bindTo(query);
    const std::pair<const CodeRange*, const char*> ranges[] = {{&parameters.number, "pneu"},
                                                               {&parameters.retreader, "rec"}};
    for (const auto& [range, name] : ranges) {
        if (!range->from.isEmpty())
            query.bind(QStringLiteral("%1_ini").arg(QLatin1String(name)), range->from);
        if (!range->to.isEmpty())
            query.bind(QStringLiteral("%1_fin").arg(QLatin1String(name)), range->to);
    }
}

QString movementOrderBy(MovimentacaoOrder order, const QString& alias, const QString& prefix)
{
    const auto columns = [&](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* name : names)
            out << QStringLiteral("%1.%2_%3").arg(alias, prefix, QLatin1String(name));
        return out.join(QStringLiteral(", "));
    };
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
