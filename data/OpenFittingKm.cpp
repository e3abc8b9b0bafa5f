#include "data/OpenFittingKm.h"

#include "platform/db/Rows.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace data {

using db::Fixed;

QHash<QString, Fixed> openFittingKm(db::Database& db, const LifeScope& scope)
{
    // Each tyre's fittings numbered in the order of its swaps, beside how
    // many removals it has; the first fitting past the removals that has a
    // date is the open one. Fuelling from the day after it, on its vehicle.
    db::Query q(
        db,
        QStringLiteral("SELECT O.MT_PNE, SUM(A_HKM) FROM (SELECT F.MT_PNE, F.MT_CAR, F.MT_DAT, "
                       "ROW_NUMBER() OVER (PARTITION BY F.MT_PNE ORDER BY F.N) AS OPEN_N FROM ("
                       "SELECT MT_PNE, MT_CAR, MT_DAT, MT_MOV, "
                       "ROW_NUMBER() OVER (PARTITION BY MT_PNE, CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END "
                       "ORDER BY MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS) AS N, "
                       "SUM(CASE WHEN MT_MOV = 'C' THEN 0 ELSE 1 END) OVER (PARTITION BY MT_PNE) AS REMOVALS "
                       "FROM PNEMOVTR WHERE MT_EMP = :emp%1) F "
                       "WHERE F.MT_MOV = 'C' AND F.N > F.REMOVALS AND F.MT_DAT IS NOT NULL) O "
                       "JOIN PNEPNEU ON P_NF = O.MT_PNE AND P_CO = '1' "
                       "JOIN MANABAST ON A_CAR = O.MT_CAR AND A_DAT > O.MT_DAT "
                       "WHERE O.OPEN_N = 1 GROUP BY O.MT_PNE")
            .arg(scopeCondition(scope, QStringLiteral("MT_PNE"))));
    bindScopeValues(q, scope);
    QHash<QString, Fixed> km;
    // The fire number and its sum, in that order.
    db::Rows r(q);
    while (r.next())
        km.insert(r.text(0).trimmed(), r.fixed(1));
    return km;
}

QHash<QString, Fixed> fuellingSince(db::Database& db, const std::vector<OpenFitting>& fittings)
{
    // The fittings of one vehicle share what it ran after the latest of them:
    // its fuelling is summed once for each stretch from one fitting's day to
    // the next one's, and a fitting has the stretches from its day on.
    struct Stretch
    {
        QDate after;
        QDate until; // the last day of the stretch, or none
        std::optional<Fixed> km;
    };
    QHash<QString, std::vector<Stretch>> vehicles;
    for (const OpenFitting& f : fittings)
        vehicles[f.vehicle].push_back({f.date, QDate(), std::nullopt});
    std::vector<std::pair<const QString*, Stretch*>> sums;
    for (auto v = vehicles.begin(); v != vehicles.end(); ++v) {
        std::vector<Stretch>& stretches = v.value();
        std::sort(stretches.begin(), stretches.end(),
                  [](const Stretch& a, const Stretch& b) { return a.after < b.after; });
        stretches.erase(std::unique(stretches.begin(), stretches.end(),
                                    [](const Stretch& a, const Stretch& b) { return a.after == b.after; }),
                        stretches.end());
        for (size_t i = 0; i + 1 < stretches.size(); ++i)
            stretches[i].until = stretches[i + 1].after;
        for (Stretch& s : stretches)
            sums.emplace_back(&v.key(), &s);
    }
    if (sums.empty())
        return {};

    // A sum a column, the first one the row the others go with; prepared
    // once for a few stretches (a statement of many binds is slow to
    // prepare), the last run repeating its last stretch where it has fewer.
    constexpr size_t perRun = 16;
    const size_t size = std::min(perRun, sums.size());
    const auto sum = [](size_t i) {
        return QStringLiteral("SELECT SUM(A_HKM) AS K%1 FROM MANABAST WHERE A_CAR = :c%1 AND A_DAT > :a%1 "
                              "AND A_DAT <= :u%1")
            .arg(i);
    };
    QStringList columns{QStringLiteral("S.K0")};
    for (size_t i = 1; i < size; ++i)
        columns << QStringLiteral("(%1)").arg(sum(i));
    db::Query q(db, QStringLiteral("SELECT %1 FROM (%2) S").arg(columns.join(QStringLiteral(", ")), sum(0)));
    std::vector<std::array<QString, 3>> binds;
    for (size_t i = 0; i < size; ++i)
        binds.push_back(
            {QStringLiteral("c%1").arg(i), QStringLiteral("a%1").arg(i), QStringLiteral("u%1").arg(i)});
    // A stretch that runs to the end is closed past any fuelling's day.
    const QDate end(9999, 12, 31);
    for (size_t from = 0; from < sums.size(); from += size) {
        for (size_t i = 0; i < size; ++i) {
            const auto& [vehicle, stretch] = sums[std::min(from + i, sums.size() - 1)];
            q.bind(binds[i][0], *vehicle)
                .bind(binds[i][1], stretch->after)
                .bind(binds[i][2], stretch->until.isValid() ? stretch->until : end);
        }
        // One row, a sum a column in the order of the stretches.
        db::Rows r(q);
        if (!r.next())
            continue;
        for (size_t i = 0; i < size && from + i < sums.size(); ++i) {
            if (!r.isNull(int(i)))
                sums[from + i].second->km = r.fixed(int(i));
        }
    }

    QHash<QString, Fixed> km;
    for (const OpenFitting& f : fittings) {
        const std::vector<Stretch>& stretches = *vehicles.constFind(f.vehicle);
        std::optional<Fixed> total;
        const auto own = std::lower_bound(stretches.begin(), stretches.end(), f.date,
                                          [](const Stretch& s, const QDate& day) { return s.after < day; });
        for (auto s = own; s != stretches.end(); ++s) {
            if (s->km)
                total = total.value_or(Fixed()) + *s->km;
        }
        if (total)
            km.insert(f.tyre, *total);
    }
    return km;
}

} // namespace data
