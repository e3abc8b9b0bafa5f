#include "data/FuelLedger.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <optional>

namespace data {

using db::Fixed;

void FuelLedger::place(const std::vector<Fuelling>& rows, const std::vector<QString>& codes)
{
    // Rows counted per vehicle, then each put at the next place of its range:
    // a vehicle's rows keep the order they came in.
    std::vector<size_t> next(codes.size() + 1, m_days.size());
    for (const Fuelling& f : rows)
        ++next[size_t(f.vehicle) + 1];
    for (size_t v = 1; v < next.size(); ++v)
        next[v] += next[v - 1] - m_days.size();
    std::vector<Range> ranges(codes.size());
    for (size_t v = 0; v < codes.size(); ++v)
        ranges[v] = {next[v], next[v + 1]};
    m_days.resize(m_days.size() + rows.size());
    m_sums.resize(m_days.size());
    for (const Fuelling& f : rows) {
        const size_t at = next[size_t(f.vehicle)]++;
        m_days[at] = f.day;
        m_sums[at] = f.km;
    }
    for (size_t v = 0; v < codes.size(); ++v) {
        const Range r = ranges[v];
        const auto days = m_days.begin() + qsizetype(r.begin);
        const auto sums = m_sums.begin() + qsizetype(r.begin);
        const qsizetype n = qsizetype(r.end - r.begin);
        if (!std::is_sorted(days, days + n)) {
            std::vector<std::pair<qint32, qint64>> sorted;
            for (qsizetype i = 0; i < n; ++i)
                sorted.emplace_back(days[i], sums[i]);
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (qsizetype i = 0; i < n; ++i) {
                days[i] = sorted[size_t(i)].first;
                sums[i] = sorted[size_t(i)].second;
            }
        }
        std::partial_sum(sums, sums + n, sums);
        m_vehicles.insert(codes[v], r);
    }
}

void FuelLedger::loadAll(db::Database& db, const std::function<void()>& tick)
{
    db::Query q(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST"));
    q.exec();
    QSqlQuery& r = q.raw();
    std::vector<Fuelling> rows;
    std::vector<QString> codes;
    QHash<QString, qint32> places;
    QString last;
    qint32 current = -1;
    qint64 read = 0;
    while (r.next()) {
        if (++read % 65536 == 0 && tick)
            tick();
        // Rows come mostly vehicle by vehicle; the code is compared where the
        // row holds it and looked up only when it changes: millions of rows, a
        // few thousand vehicles.
        const QVariant code = r.value(0);
        QString other;
        const QString& text = code.typeId() == QMetaType::QString
                                  ? *static_cast<const QString*>(code.constData())
                                  : (other = db::textOf(code));
        QStringView vehicle(text);
        while (vehicle.endsWith(QLatin1Char(' ')))
            vehicle.chop(1);
        if (read == 1 || vehicle != last) {
            last = vehicle.toString();
            auto it = places.constFind(last);
            if (it == places.constEnd() && !m_vehicles.contains(last)) {
                it = places.insert(last, qint32(codes.size()));
                codes.push_back(last);
            }
            current = it == places.constEnd() ? -1 : *it;
        }
        if (current < 0)
            continue; // held already
        const QDate day = db::dateAt(r, 1);
        if (day.isValid())
            rows.push_back({current, qint32(day.toJulianDay()), db::fixedAt(r, 2).raw()});
    }
    place(rows, codes);
}

void FuelLedger::loadVehicles(db::Database& db, const QStringList& vehicles)
{
    std::optional<db::Query> q;
    std::vector<Fuelling> rows;
    std::vector<QString> codes;
    for (const QString& code : vehicles) {
        const QString vehicle = code.trimmed();
        if (m_vehicles.contains(vehicle) || std::find(codes.begin(), codes.end(), vehicle) != codes.end())
            continue;
        if (!q)
            q.emplace(db, QStringLiteral("SELECT A_DAT, A_HKM FROM MANABAST WHERE A_CAR = :car"));
        q->bind(QStringLiteral("car"), vehicle).exec();
        const qint32 place = qint32(codes.size());
        codes.push_back(vehicle);
        QSqlQuery& r = q->raw();
        while (r.next()) {
            const QDate day = db::dateAt(r, 0);
            if (day.isValid())
                rows.push_back({place, qint32(day.toJulianDay()), db::fixedAt(r, 1).raw()});
        }
    }
    place(rows, codes);
}

bool FuelLedger::holds(const QString& vehicle) const
{
    return m_vehicles.contains(vehicle.trimmed());
}

qint64 FuelLedger::upTo(const Range& range, qint64 day) const
{
    const auto begin = m_days.begin() + qsizetype(range.begin);
    const auto after = std::upper_bound(begin, m_days.begin() + qsizetype(range.end), day);
    return after == begin ? 0 : m_sums[size_t(after - m_days.begin()) - 1];
}

Fixed FuelLedger::kmSince(const QString& vehicle, const QDate& start, const QDate& end) const
{
    if (!start.isValid() || (end.isValid() && end <= start))
        return Fixed();
    const auto it = m_vehicles.constFind(vehicle.trimmed());
    if (it == m_vehicles.constEnd() || it->begin == it->end)
        return Fixed();
    const qint64 upper = end.isValid() ? upTo(*it, end.toJulianDay()) : m_sums[it->end - 1];
    return Fixed::fromRaw(upper - upTo(*it, start.toJulianDay()));
}

} // namespace data
