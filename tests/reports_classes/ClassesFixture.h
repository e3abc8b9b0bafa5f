#pragma once

// What the statistics tests share beside the fixture builders.

#include "platform/db/Fixed.h"

namespace classestest {

inline db::Fixed km(int value)
{
    return db::Fixed::fromInt(value);
}

} // namespace classestest
