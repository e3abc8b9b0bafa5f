#pragma once

#include <QDate>

namespace platform {

// "Today" for the whole program. Tests fix it so that dates in messages,
// defaults and report headers are repeatable.
QDate today();
void setToday(const QDate& date); // an invalid date returns to the system clock

} // namespace platform
