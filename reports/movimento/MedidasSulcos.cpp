#include "reports/movimento/MedidasSulcos.h"

namespace reports {

std::unique_ptr<db::Query> sulcosStatement(db::Database& db, const SulcosParameters& parameters)
{
    Clause where;
    where.sql = QStringLiteral("s.S_EMP = :emp");
    if (parameters.from.isValid())
        where.sql += QStringLiteral(" AND s.S_DAT >= :inicio");
    if (parameters.to.isValid())
        where.sql += QStringLiteral(" AND s.S_DAT <= :fim");
    where.append(codeRangeClause(parameters.tyre, "s.S_PNE", "pneu"));
    // The key's last column breaks the ties of a tyre read twice a day.
    const QString order = parameters.byTyre ? QStringLiteral("s.S_EMP, s.S_PNE, s.S_DAT, s.S_CAR")
                                            : QStringLiteral("s.S_EMP, s.S_DAT, s.S_PNE, s.S_CAR");
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT s.S_DAT, s.S_PNE, s.S_CAR, s.S_POS, s.S_KM, s.S_SUL_I, s.S_SUL_C, "
                           "s.S_SUL_E, s.S_EXE, t.M_FA, t.MO_DES, t.ME_DES FROM PNESULCO s "
                           "LEFT JOIN (SELECT p.P_NF, m.M_FA, o.MO_DES, d.ME_DES FROM PNEPNEU p "
                           "JOIN PNEMARCA m ON m.M_CO = p.P_MA JOIN PNEMEDID d ON d.ME_COD = p.P_MED "
                           "JOIN PNEMODEL o ON o.MO_COD = p.P_MOD) t ON t.P_NF = s.S_PNE "
                           "WHERE %1 ORDER BY %2")
                .arg(where.sql, order));
    query->bind(QStringLiteral("emp"), parameters.company);
    if (parameters.from.isValid())
        query->bind(QStringLiteral("inicio"), parameters.from);
    if (parameters.to.isValid())
        query->bind(QStringLiteral("fim"), parameters.to);
    where.bindTo(*query);
    return query;
}

QString sulcosTitle(const SulcosParameters& parameters)
{
    return QStringLiteral("Medidas de Sulcos - Período de ") + parameters.fromText + QStringLiteral(" a ") +
           parameters.toText;
}

} // namespace reports
