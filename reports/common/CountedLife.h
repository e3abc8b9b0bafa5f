#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Fixed.h"

#include <array>

namespace reports {

// A life of the lives table counts toward a statistic when it ran (its
// kilometres are above 0) and it is finished, or the user asked for the open
// life as well ("Considera Vida em Aberto").
inline bool countedLife(const data::LifeSlot& life, bool openLives)
{
    return life.km.scaled() > 0 && (life.finished == QLatin1String("S") || openLives);
}

// The counted lives of a group of tyres, life by life (index 0 is the tyre
// as new): their kilometres and number, and the values of the retreads that
// started them, in fixed point as the page layouts sum.
struct LifeSums
{
    std::array<db::Fixed, data::lifeSlotCount> km{};
    std::array<int, data::lifeSlotCount> count{};
    db::Fixed value;

    // The counted lives of one tyre's table.
    void add(const data::LifeTable& table, bool openLives);
    void add(const LifeSums& other);
    int counted() const;
    db::Fixed totalKm() const;
    void clear() { *this = LifeSums(); }
};

} // namespace reports
