#include "movements/vidas/LifeAudit.h"

#include <algorithm>

namespace movements {

using db::Fixed;

namespace {

constexpr qint64 tenth = Fixed::Scale / 10;

// The whole kilometres of a listed figure, its fraction dropped.
qint64 whole(Fixed value)
{
    return value.scaled() / Fixed::Scale;
}

} // namespace

Fixed oneDecimal(Fixed value)
{
    const qint64 raw = value.scaled();
    const qint64 magnitude = (std::abs(raw) + tenth / 2) / tenth * tenth;
    return Fixed::fromScaled(raw < 0 ? -magnitude : magnitude);
}

bool isFitting(const SwapMovement& m)
{
    return m.movement == QLatin1String("C");
}

bool isRemoval(const SwapMovement& m)
{
    return m.movement == QLatin1String("R");
}

std::optional<Fixed> PositionKm::operator()(const QString& vehicle, const QDate& start,
                                            const QDate& end) const
{
    const std::optional<Fixed> towed = towing.towedKm(vehicle, start, end, fuel);
    if (!towed)
        return std::nullopt;
    return fuel.kmSince(vehicle, start, end) + *towed;
}

bool LifeAudit::keptAny() const
{
    return std::any_of(swapLines.begin(), swapLines.end(), [](const AuditLine& l) { return l.kept; });
}

bool LifeAudit::divergent(const TyreLives& lives) const
{
    auto marked = [](const std::vector<AuditLine>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const AuditLine& l) { return l.marked; });
    };
    return corrected != lives.tyre.figures || marked(swapLines) || marked(retreadLines) ||
           marked(repairLines);
}

LifeAudit auditLives(const TyreLives& lives, const PositionKm& km, const QDate& openEnd)
{
    LifeAudit a;
    const LifeFigures& stored = lives.tyre.figures;

    // A removal dated as the row above it goes above it: rows of the same day
    // carry no order of their own. The tyre's first two rows stay as read.
    a.grid = lives.swaps;
    for (size_t i = 2; i < a.grid.size(); ++i) {
        if (a.grid[i].date == a.grid[i - 1].date && isRemoval(a.grid[i]))
            std::swap(a.grid[i], a.grid[i - 1]);
    }

    // A mounted tyre whose last row fits it holds that position now.
    bool openKept = false;
    if (!a.grid.empty() && lives.tyre.condition == QLatin1String("1") && isFitting(a.grid.back())) {
        a.open = int(a.grid.size()) - 1;
        const SwapMovement& m = a.grid.back();
        const std::optional<Fixed> open = km(m.vehicle, m.date, openEnd);
        openKept = !open;
        a.openKm = open ? oneDecimal(*open) : stored.swapKm;
    }

    // Each removal ran from the line before it to its own date, as far as the
    // kilometres are integrated: a swap dated after the last integrated day
    // closes its position on that day, and the integration of the days up to
    // the removal gives them to the removed tyre then.
    const SwapMovement* previous = nullptr;
    for (int i = 0; i < int(a.grid.size()); ++i) {
        const SwapMovement& m = a.grid[size_t(i)];
        if (!m.date.isValid())
            continue;
        AuditLine line;
        line.row = i;
        if (i == a.open) {
            line.stored = oneDecimal(stored.swapKm);
            line.recomputed = true;
            line.value = a.openKm;
            line.marked = a.openKm != stored.swapKm;
            line.kept = openKept;
        } else {
            if (!isFitting(m))
                line.stored = oneDecimal(m.km);
            if (isRemoval(m) && previous) {
                const std::optional<Fixed> ran =
                    km(m.vehicle, previous->date, openEnd.isValid() ? std::min(m.date, openEnd) : m.date);
                line.recomputed = true;
                line.kept = !ran;
                line.value = ran ? oneDecimal(*ran) : line.stored;
                line.marked = whole(line.stored) != whole(line.value);
            }
        }
        a.swapStored += line.stored;
        a.swapTotal += line.value;
        a.swapLines.push_back(line);
        previous = &m;
    }

    // A life, or the span between repairs, holds the removals after the
    // previous one's date up to and including its own: none counts twice.
    auto removals = [&a](const QDate& after, const QDate& upTo) {
        Fixed sum;
        for (const AuditLine& l : a.swapLines) {
            const SwapMovement& m = a.grid[size_t(l.row)];
            if (isRemoval(m) && m.date <= upTo && (!after.isValid() || m.date > after))
                sum += l.value;
        }
        return sum;
    };
    auto audit = [&](const std::vector<ReturnMovement>& rows, std::vector<AuditLine>& lines,
                     Fixed& storedTotal, Fixed& total) {
        QDate after;
        for (int i = 0; i < int(rows.size()); ++i) {
            const ReturnMovement& r = rows[size_t(i)];
            AuditLine line;
            line.row = i;
            line.recomputed = true;
            line.stored = oneDecimal(r.km);
            line.value = r.date.isValid() ? removals(after, r.date) : Fixed();
            line.marked = whole(line.stored) != whole(line.value);
            storedTotal += line.stored;
            total += line.value;
            lines.push_back(line);
            after = r.date;
        }
    };
    audit(lives.retreads, a.retreadLines, a.retreadStored, a.retreadTotal);
    audit(lives.repairs, a.repairLines, a.repairStored, a.repairTotal);

    // The open life: what ran after the last retread. The position held now
    // counts when it began on that day or later.
    const QDate lastRetread = lives.retreads.empty() ? QDate() : lives.retreads.back().date;
    a.openLife.recomputed = true;
    a.openLife.stored = oneDecimal(stored.lifeKm);
    for (const AuditLine& l : a.swapLines) {
        const SwapMovement& m = a.grid[size_t(l.row)];
        const bool counts = l.row == a.open ? m.date >= lastRetread : l.recomputed && m.date > lastRetread;
        if (!lastRetread.isValid() || counts)
            a.openLife.value += l.value;
    }
    a.openLife.marked = a.openLife.value != stored.lifeKm;
    a.retreadStored += a.openLife.stored;
    a.retreadTotal += a.openLife.value;

    auto dated = [](const std::vector<ReturnMovement>& rows) {
        return int(std::count_if(rows.begin(), rows.end(),
                                 [](const ReturnMovement& r) { return r.date.isValid(); }));
    };
    a.corrected = {a.swapTotal,           a.openLife.value,     a.open >= 0 ? a.openKm : Fixed(),
                   dated(lives.retreads), dated(lives.repairs), int(a.swapLines.size())};
    return a;
}

} // namespace movements
