/*
 * Answers how far vehicles and trailers ran between two dates from rows held in memory. FuelLedger
 * appends raw fuelling rows to two parallel arrays, then place turns each vehicle's stretch into
 * day-ordered running sums. TowingLog holds, by trailer, the days and vehicles that towed it, and
 * prices those days through a FuelLedger. For complete figures, load the tows first, then load the
 * fuelling of towingVehicles into the ledger, then call towedKm.
 */
#include "data/FuelLedger.h"

#include "platform/db/Rows.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace data {

using db::Fixed;

QString FuelLedger::fuelSql(const db::Database& db, const QString& columns, const QString& where)
{
    return QStringLiteral("SELECT %1%2 AS A_DIA, A_HKM FROM MANABAST%3")
        .arg(columns, db.dialect().dayNumber(QStringLiteral("A_DAT")), where);
}

void FuelLedger::appendRow(std::vector<Run>& runs, qint32 vehicle, const db::Rows& row, int day)
{
    // A row without a date (or with text that is none) counts on no day.
    if (!row.isNull(day))
        append(runs, vehicle, qint32(row.integer(day)), row.fixed(day + 1).scaled());
}

void FuelLedger::append(std::vector<Run>& runs, qint32 vehicle, qint32 day, qint64 km)
{
    // A new run starts empty at the current end of the arrays; the increment below then takes in
    // the row just pushed. Until place runs, m_sums holds the kilometres of single rows, not sums.
    if (runs.empty() || runs.back().vehicle != vehicle)
        runs.push_back({vehicle, m_days.size(), m_days.size()});
    m_days.push_back(day);
    m_sums.push_back(km);
    ++runs.back().end;
}

void FuelLedger::place(size_t from, std::vector<Run>& runs, const std::vector<QString>& codes)
{
    // Every code starts with an empty range, so a vehicle without fuelling is still entered in
    // m_vehicles: it counts as held and gives zero.
    std::vector<Range> ranges(codes.size(), Range{m_days.size(), m_days.size()});
    std::vector<int> seen(codes.size(), 0);
    bool scattered = false;
    // The increment stands left of the || so that it happens for every run, even once scattered is
    // true.
    for (const Run& run : runs)
        scattered = ++seen[size_t(run.vehicle)] > 1 || scattered;
    if (scattered) {
        // A vehicle came in more than one stretch: its stretches are put
        // together, keeping the order they came in.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Run& a, const Run& b) { return a.vehicle < b.vehicle; });
        // The stretches are gathered in separate arrays because copying them in place could
        // overwrite rows not yet moved.
        std::vector<qint32> days;
        std::vector<qint64> sums;
        days.reserve(m_days.size() - from);
        sums.reserve(m_days.size() - from);
        for (Run& run : runs) {
            const size_t begin = from + days.size();
            days.insert(days.end(), m_days.begin() + qsizetype(run.begin),
                        m_days.begin() + qsizetype(run.end));
            sums.insert(sums.end(), m_sums.begin() + qsizetype(run.begin),
                        m_sums.begin() + qsizetype(run.end));
            // The run is rewritten to where its rows will lie after the copy back, which the range
            // building below relies on.
            run = {run.vehicle, begin, from + days.size()};
        }
        std::copy(days.begin(), days.end(), m_days.begin() + qsizetype(from));
        std::copy(sums.begin(), sums.end(), m_sums.begin() + qsizetype(from));
    }
    for (const Run& run : runs) {
        Range& r = ranges[size_t(run.vehicle)];
        // A vehicle's runs are adjacent by now, so the first begin and the last end enclose just
        // its rows: [0,3) and [3,5) become [0,5).
        r = r.begin == r.end ? Range{run.begin, run.end} : Range{r.begin, run.end};
    }
    for (size_t v = 0; v < codes.size(); ++v) {
        const Range r = ranges[v];
        const auto days = m_days.begin() + qsizetype(r.begin);
        const auto sums = m_sums.begin() + qsizetype(r.begin);
        const qsizetype n = qsizetype(r.end - r.begin);
        // Days and kilometres must move together, so they are paired for the sort. Rows that
        // already come by day skip this.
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
        // Needs the day order made above: daily values 100, 50, 70 become 100, 150, 220. A vehicle
        // already held is left out by both loaders, so its sums are not summed again.
        std::partial_sum(sums, sums + n, sums);
        m_vehicles.insert(codes[v], r);
    }
}

void FuelLedger::loadAll(db::Database& db, const std::function<void()>& tick)
{
    db::Query q(db, fuelSql(db, QStringLiteral("A_CAR, "), QString()));
    // Vehicle, day number and km, in that order.
    db::Rows r(q);
    // Rows before this point belong to earlier loads and are already running sums; place must not
    // touch them.
    const size_t from = m_days.size();
    std::vector<Run> runs;
    std::vector<QString> codes;
    QHash<QString, qint32> places;
    QString last;
    qint32 current = -1;
    qint64 read = 0;
    QString keep;
    while (r.next()) {
        if (++read % 65536 == 0 && tick)
            tick();
        // Rows come mostly vehicle by vehicle; the code is compared where the
        // row holds it and looked up only when it changes: millions of rows, a
        // few thousand vehicles.
        const QStringView vehicle = r.textView(0, keep);
        // The first row is looked up whatever it holds, since an empty code would equal the still
        // empty `last`.
        if (read == 1 || vehicle != last) {
            last = vehicle.toString();
            auto it = places.constFind(last);
            // A code new to this load gets the next place in `codes`; one held from an earlier
            // load gets none, and its rows are skipped through current = -1.
            if (it == places.constEnd() && !m_vehicles.contains(last)) {
                it = places.insert(last, qint32(codes.size()));
                codes.push_back(last);
            }
            current = it == places.constEnd() ? -1 : *it;
        }
        if (current >= 0) // not held already
            appendRow(runs, current, r, 1);
    }
    place(from, runs, codes);
}

void FuelLedger::loadVehicles(db::Database& db, const QStringList& vehicles)
{
    // The statement is made at the first vehicle that needs reading and bound anew for each one
    // after it.
    std::optional<db::HeldQuery> q;
    const size_t from = m_days.size();
    std::vector<Run> runs;
    std::vector<QString> codes;
    for (const QString& code : vehicles) {
        const QString vehicle = code.trimmed();
        // m_vehicles is filled only by place at the end, so a code repeated within the same list
        // has to be found in `codes`.
        if (m_vehicles.contains(vehicle) || std::find(codes.begin(), codes.end(), vehicle) != codes.end())
            continue;
        if (!q)
            q.emplace(db.held(fuelSql(db, QString(), QStringLiteral(" WHERE A_CAR = :car"))));
        db::Query& fuel = **q;
        fuel.bind(QStringLiteral("car"), vehicle);
        const qint32 place = qint32(codes.size());
        // The code is entered before its rows are read, so that a vehicle with none still gets its
        // empty range.
        codes.push_back(vehicle);
        db::Rows r(fuel);
        while (r.next())
            appendRow(runs, place, r, 0);
    }
    place(from, runs, codes);
}

bool FuelLedger::holds(const QString& vehicle) const
{
    return m_vehicles.contains(vehicle.trimmed());
}

qint64 FuelLedger::upTo(const Range& range, qint64 day) const
{
    const auto begin = m_days.begin() + qsizetype(range.begin);
    // Finds the first row after `day`; the row before it carries the total wanted. With days 10,
    // 12, 12 and sums 100, 150, 220, day 12 gives 220, day 11 gives 100 and day 9 gives 0.
    const auto after = std::upper_bound(begin, m_days.begin() + qsizetype(range.end), day);
    return after == begin ? 0 : m_sums[size_t(after - m_days.begin()) - 1];
}

Fixed FuelLedger::kmSince(const QString& vehicle, const QDate& start, const QDate& end) const
{
    if (!start.isValid() || (end.isValid() && end <= start))
        return Fixed();
    const auto it = m_vehicles.constFind(vehicle.trimmed());
    // A vehicle that was not loaded gives zero just like one without fuelling; holds tells them
    // apart. The empty range must leave here because the next step reads the row at end - 1.
    if (it == m_vehicles.constEnd() || it->begin == it->end)
        return Fixed();
    const qint64 upper = end.isValid() ? upTo(*it, end.toJulianDay()) : m_sums[it->end - 1];
    // Subtracting the total up to `start` leaves the start day itself out: with sums of 100 at day
    // 10 and 220 at day 12, the range 10 to 12 gives 120.
    return Fixed::fromScaled(upper - upTo(*it, start.toJulianDay()));
}

void TowingLog::addTow(const QString& trailer, qint32 day, const QString& vehicle)
{
    m_tows[trailer].push_back({day, vehicle});
    m_trailers.insert(trailer);
}

void TowingLog::settle()
{
    for (std::vector<Tow>& tows : m_tows) {
        // unique drops only neighbours that are equal, and towedKm searches by day, so the sort
        // must come first.
        std::sort(tows.begin(), tows.end());
        // A vehicle that fuelled twice a day towed once.
        tows.erase(std::unique(tows.begin(), tows.end()), tows.end());
    }
}

void TowingLog::loadUnnamedDays(db::Database& db)
{
    // The flag is set before the queries, so the span is read at most once per object.
    if (std::exchange(m_unnamedRead, true))
        return;
    // Each is one step along the index on P_CARRETA.
    auto day = [&](const char* aggregate) {
        db::HeldQuery q = db.held(QStringLiteral("SELECT %1(P_DAT) AS D FROM PNEINTEG WHERE P_CARRETA IS NULL")
                                      .arg(QLatin1String(aggregate)));
        q->exec();
        return q->next() ? q->date(QStringLiteral("D")) : QDate();
    };
    const QDate first = day("MIN");
    // Without NULL rows MIN is NULL and the date invalid; m_unnamed then stays empty and MAX is
    // not asked for.
    if (first.isValid())
        m_unnamed = {qint32(first.toJulianDay()), qint32(day("MAX").toJulianDay())};
}

void TowingLog::loadAll(db::Database& db)
{
    if (m_all)
        return;
    // "> ''" leaves out the rows that name no trailer (blank) and those that
    // cannot tell (NULL), and walks the index.
    db::Query q(db, QStringLiteral("SELECT P_CARRETA, %1 AS P_DIA, P_CAR FROM PNEINTEG WHERE P_CARRETA > ''")
                        .arg(db.dialect().dayNumber(QStringLiteral("P_DAT"))));
    // Trailer, day number and towing vehicle, in that order.
    db::Rows r(q);
    while (r.next())
        addTow(r.text(0).trimmed(), qint32(r.integer(1)), r.text(2).trimmed());
    // Tows that loadTrailers read earlier have come in a second time; settle removes the repeats.
    settle();
    m_all = true;
    loadUnnamedDays(db);
    // The fleet's trailer names matter only on days the log cannot tell of, so without such days
    // they are not read.
    if (!m_unnamed)
        return;
    db::Query named(db, QStringLiteral("SELECT DISTINCT C_CARRETA FROM MANCARRO WHERE C_CARRETA > ''"));
    named.exec();
    while (named.next())
        m_trailers.insert(named.trimmed(QStringLiteral("C_CARRETA")));
}

void TowingLog::loadTrailers(db::Database& db, const QStringList& vehicles)
{
    if (m_all)
        return;
    loadUnnamedDays(db);
    std::optional<db::HeldQuery> tows;
    std::optional<db::HeldQuery> named;
    for (const QString& code : vehicles) {
        const QString trailer = code.trimmed();
        if (trailer.isEmpty() || m_read.contains(trailer))
            continue;
        // Marked before reading, so a trailer repeated in the list, or one without tows, is not
        // queried again.
        m_read.insert(trailer);
        if (!tows)
            tows.emplace(db.held(QStringLiteral("SELECT %1 AS P_DIA, P_CAR FROM PNEINTEG WHERE P_CARRETA = :car")
                                     .arg(db.dialect().dayNumber(QStringLiteral("P_DAT")))));
        db::Query& towed = **tows;
        towed.bind(QStringLiteral("car"), trailer);
        {
            // The inner scope destroys the reader before another statement is run.
            db::Rows r(towed);
            while (r.next())
                addTow(trailer, qint32(r.integer(0)), r.text(1).trimmed());
        }
        // One the log never named may still have been towed on the days it
        // cannot tell of.
        if (m_unnamed && !m_trailers.contains(trailer)) {
            if (!named)
                named.emplace(db.held(QStringLiteral("SELECT 1 AS X FROM MANCARRO WHERE C_CARRETA = :car")));
            db::Query& trailerRow = **named;
            trailerRow.bind(QStringLiteral("car"), trailer).exec();
            if (trailerRow.next())
                m_trailers.insert(trailer);
            trailerRow.close();
        }
    }
    settle();
}

QStringList TowingLog::towingVehicles() const
{
    QSet<QString> vehicles;
    for (const std::vector<Tow>& tows : m_tows) {
        for (const Tow& t : tows)
            vehicles.insert(t.vehicle);
    }
    return QStringList(vehicles.begin(), vehicles.end());
}

std::optional<Fixed> TowingLog::towedKm(const QString& vehicle, const QDate& start, const QDate& end,
                                        const FuelLedger& fuel) const
{
    if (!start.isValid() || (end.isValid() && end <= start))
        return Fixed();
    const QString trailer = vehicle.trimmed();
    // The start day is excluded, so the first day that counts is the next one.
    const qint32 first = qint32(start.toJulianDay()) + 1;
    const qint32 last = end.isValid() ? qint32(end.toJulianDay()) : std::numeric_limits<qint32>::max();
    // Two spans overlap when each begins no later than the other ends. With unnamed days 100 to
    // 200, a start of 199 still touches day 200 and gives none; a start of 200 begins at 201 and
    // is answered.
    if (m_unnamed && m_unnamed->first <= last && m_unnamed->second >= first && m_trailers.contains(trailer))
        return std::nullopt;
    const auto it = m_tows.constFind(trailer);
    if (it == m_tows.constEnd())
        return Fixed();
    Fixed km;
    auto tow =
        std::lower_bound(it->begin(), it->end(), first, [](const Tow& t, qint32 day) { return t.day < day; });
    for (; tow != it->end() && tow->day <= last; ++tow) {
        const QDate day = QDate::fromJulianDay(tow->day);
        // From the day before up to the day is that single day's fuelling. A towing vehicle the
        // ledger does not hold adds zero.
        km += fuel.kmSince(tow->vehicle, day.addDays(-1), day);
    }
    return km;
}

} // namespace data
