#include "data/GeneralParameters.h"

#include <algorithm>

namespace data {

bool GeneralParameters::anySubConditionInUse() const
{
    return std::ranges::any_of(subConditionInUse, [](bool inUse) { return inUse; });
}

std::optional<GeneralParameters> readGeneralParameters(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT P_CON1, P_CON2, P_CON3, P_CON4, P_CON5, P_CON6, P_SCO1, P_SCO2, "
                                   "P_SCO3, P_SCO4, P_SCO5, P_SCO6, P_KM, P_TRO_HOD, P_FID, P_AUT "
                                   "FROM PNEPARAM WHERE P_EMP = :emp"));
    q.bind(QStringLiteral("emp"), company).exec();
    if (!q.next())
        return std::nullopt;
    GeneralParameters p;
    for (int i = 0; i < subConditionCount; ++i) {
        p.subConditionInUse[size_t(i)] =
            q.trimmed(QStringLiteral("P_CON%1").arg(i + 1)) == QLatin1String("S");
        p.subConditionCaptions[size_t(i)] = q.trimmed(QStringLiteral("P_SCO%1").arg(i + 1));
    }
    p.lastIntegration = q.date(QStringLiteral("P_KM"));
    p.askOdometer = q.trimmed(QStringLiteral("P_TRO_HOD")) == QLatin1String("S");
    p.retreaderFidelity = q.trimmed(QStringLiteral("P_FID"));
    p.automaticNumbering = q.trimmed(QStringLiteral("P_AUT"));
    return p;
}

} // namespace data
