#include "reports/movimento/MedidasSulcos.h"

namespace reports {

std::unique_ptr<db::Query> sulcosStatement(db::Database& db, const SulcosParameters& parameters)
{
    Clause where;
    where.sql = QStringLiteral("s.S_EMP = :emp");
    where.append(db::periodClause(parameters.from, parameters.to, QStringLiteral("s.S_DAT"),
                                  QStringLiteral("inicio"), QStringLiteral("fim")));
    where.append(codeRangeClause(parameters.tyre, "s.S_PNE", "pneu"));
    // The key's last column breaks the ties of a tyre read twice a day.
    const QString order = parameters.byTyre ? QStringLiteral("s.S_EMP, s.S_PNE, s.S_DAT, s.S_CAR")
                                            : QStringLiteral("s.S_EMP, s.S_DAT, s.S_PNE, s.S_CAR");
    // The three names only when the tyre and all three of its register rows
    // are there, as one look-up of the tyre joined with its registers gives them.
    const QString registered =
        QStringLiteral("m.M_CO IS NOT NULL AND d.ME_COD IS NOT NULL AND o.MO_COD IS NOT NULL");
    auto query = std::make_unique<db::Query>(
        db,
        QStringLiteral("SELECT s.S_DAT, s.S_PNE, s.S_CAR, s.S_POS, s.S_KM, s.S_SUL_I, s.S_SUL_C, "
                       "s.S_SUL_E, s.S_EXE, CASE WHEN %3 THEN m.M_FA END AS M_FA, "
                       "CASE WHEN %3 THEN o.MO_DES END AS MO_DES, CASE WHEN %3 THEN d.ME_DES END AS ME_DES "
                       "FROM PNESULCO s LEFT JOIN PNEPNEU p ON p.P_NF = s.S_PNE "
                       "LEFT JOIN PNEMARCA m ON m.M_CO = p.P_MA LEFT JOIN PNEMEDID d ON d.ME_COD = p.P_MED "
                       "LEFT JOIN PNEMODEL o ON o.MO_COD = p.P_MOD WHERE %1 ORDER BY %2")
            .arg(where.sql, order, registered));
    query->bind(QStringLiteral("emp"), parameters.company);
    where.bindTo(*query);
    return query;
}

QString sulcosTitle(const SulcosParameters& parameters)
{
    return QStringLiteral("Medidas de Sulcos - Período de ") + parameters.fromText + QStringLiteral(" a ") +
           parameters.toText;
}

} // namespace reports
