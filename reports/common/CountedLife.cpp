/*
 * Adds up the counted lives of tyres, life by life, and gives their number and kilometres.
 */
#include "reports/common/CountedLife.h"

namespace reports {

void LifeSums::add(const data::LifeTable& table, bool openLives)
{
    for (int life = 1; life <= data::lifeSlotCount; ++life) {
        const data::LifeSlot& slot = table[size_t(life)];
        if (!countedLife(slot, openLives))
            continue;
        // The table is read from 1 and the sums from 0: life 1 goes to km[0].
        km[size_t(life - 1)] += slot.km;
        ++count[size_t(life - 1)];
        value += slot.value;
    }
}

void LifeSums::add(const LifeSums& other)
{
    for (size_t i = 0; i < km.size(); ++i) {
        km[i] += other.km[i];
        count[i] += other.count[i];
    }
    value += other.value;
}

// Counts lives, not tyres: a tyre with three counted lives adds 3.
int LifeSums::counted() const
{
    int n = 0;
    for (int c : count)
        n += c;
    return n;
}

db::Fixed LifeSums::totalKm() const
{
    db::Fixed total;
    for (const db::Fixed& k : km)
        total += k;
    return total;
}

} // namespace reports
