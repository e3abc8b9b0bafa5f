#pragma once

#include "data/LifeLoader.h"

namespace reports {

// A life of the lives table counts toward a statistic when it ran (its
// kilometres are above 0) and it is finished, or the user asked for the open
// life as well ("Considera Vida em Aberto").
inline bool countedLife(const data::LifeSlot& life, bool openLives)
{
    return life.km.raw() > 0 && (life.finished == QLatin1String("S") || openLives);
}

} // namespace reports
