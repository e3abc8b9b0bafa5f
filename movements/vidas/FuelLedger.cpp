/*
 * Answers how many kilometres a vehicle ran in a range of days by subtracting two running sums.
 * Either loader gathers day and kilometre pairs per vehicle, and accumulate then sorts them and
 * sums them up. Queries rely on that order, so a vehicle must be loaded before kmSince is asked
 * about it; an unknown one gives zero.
 */
#include "movements/vidas/FuelLedger.h"

#include "movements/vidas/AuditRows.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <optional>

namespace movements {

using db::Fixed;

// Expects the kilometres of single records in sums: a second run over the same vehicle would add
// up sums that are already running.
void FuelLedger::accumulate(Vehicle& v)
{
    if (!std::is_sorted(v.days.begin(), v.days.end())) {
        // Sorting indexes instead of the days lets both vectors be rebuilt in the same order, so
        // each figure stays with its day.
        std::vector<size_t> order(v.days.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return v.days[a] < v.days[b]; });
        Vehicle sorted;
        for (size_t i : order) {
            sorted.days.push_back(v.days[i]);
            sorted.sums.push_back(v.sums[i]);
        }
        v = std::move(sorted);
    }
    std::partial_sum(v.sums.begin(), v.sums.end(), v.sums.begin());
}

void FuelLedger::loadAll(db::Database& db, const std::function<void()>& tick)
{
    db::Query q(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST"));
    q.exec();
    QSqlQuery& r = q.raw();
    QString last;
    Vehicle* current = nullptr;
    qint64 rows = 0;
    while (r.next()) {
        // Rows come mostly vehicle by vehicle; the pointer is taken again after
        // every new vehicle, the only moment the table grows. The code is
        // compared where the row holds it: millions of rows, a few thousand
        // vehicles.
        const QVariant code = r.value(0);
        // Holds the converted text when the code is not a string, since the view below points into
        // it.
        QString other;
        const QString& text = code.typeId() == QMetaType::QString
                                  ? *static_cast<const QString*>(code.constData())
                                  : (other = db::textOf(code));
        QStringView vehicle(text);
        while (vehicle.endsWith(QLatin1Char(' ')))
            vehicle.chop(1);
        // The null test gives the first row an entry even when its code is empty and so equals the
        // initial last.
        if (!current || vehicle != last) {
            last = vehicle.toString();
            current = &m_vehicles[last];
        }
        const QDate day = dateAt(r, 1);
        if (day.isValid()) {
            current->days.push_back(qint32(day.toJulianDay()));
            current->sums.push_back(fixedAt(r, 2).raw());
        }
        if (tick && ++rows % 65536 == 0)
            tick();
    }
    for (Vehicle& v : m_vehicles)
        accumulate(v);
}

void FuelLedger::loadVehicles(db::Database& db, const QStringList& vehicles)
{
    std::optional<db::Query> q;
    for (const QString& code : vehicles) {
        const QString vehicle = code.trimmed();
        if (m_vehicles.contains(vehicle))
            continue;
        if (!q)
            q.emplace(db, QStringLiteral("SELECT A_DAT, A_HKM FROM MANABAST WHERE A_CAR = :car"));
        q->bind(QStringLiteral("car"), vehicle).exec();
        Vehicle v;
        QSqlQuery& r = q->raw();
        while (r.next()) {
            const QDate day = dateAt(r, 0);
            if (day.isValid()) {
                v.days.push_back(qint32(day.toJulianDay()));
                v.sums.push_back(fixedAt(r, 1).raw());
            }
        }
        accumulate(v);
        // A vehicle without fuelling is stored too, with empty vectors, so later calls do not
        // query it again.
        m_vehicles.insert(vehicle, std::move(v));
    }
}

bool FuelLedger::holds(const QString& vehicle) const
{
    return m_vehicles.contains(vehicle.trimmed());
}

qint64 FuelLedger::upTo(const Vehicle& v, qint64 day)
{
    // Finds the first later day, so all records of the day itself count. With days 10, 10, 12 and
    // sums 5, 8, 15, day 10 or 11 gives 8, and day 9 gives 0.
    const auto after = std::upper_bound(v.days.begin(), v.days.end(), day);
    return after == v.days.begin() ? 0 : v.sums[size_t(after - v.days.begin()) - 1];
}

Fixed FuelLedger::kmSince(const QString& vehicle, const QDate& start, const QDate& end) const
{
    if (!start.isValid() || (end.isValid() && end <= start))
        return Fixed();
    const auto it = m_vehicles.constFind(vehicle.trimmed());
    if (it == m_vehicles.constEnd() || it->days.empty())
        return Fixed();
    const qint64 upper = end.isValid() ? upTo(*it, end.toJulianDay()) : it->sums.back();
    // Taking off the sum up to start leaves out the start day itself: in the figures of upTo, 10
    // to 12 gives 15 - 8 = 7.
    return Fixed::fromRaw(upper - upTo(*it, start.toJulianDay()));
}
} // namespace movements
