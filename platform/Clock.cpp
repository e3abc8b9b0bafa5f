#include "platform/Clock.h"

#include <QDateTime>

namespace platform {

namespace {
QDate fixedToday;
}

QDate today()
{
    if (fixedToday.isValid())
        return fixedToday;
    // The system's local date asks the time zone each time, which a text
    // file paid on every page header. The date read holds until the next
    // local midnight (a count in UTC, cheap to read), and is read again at
    // least every minute, so that a clock or time zone set anew is followed.
    thread_local QDate read;
    thread_local qint64 readAt = 0;
    thread_local qint64 midnight = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!read.isValid() || now >= midnight || now < readAt || now - readAt >= 60 * 1000) {
        const QDateTime local = QDateTime::currentDateTime();
        read = local.date();
        readAt = local.toMSecsSinceEpoch();
        midnight = QDateTime(read.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return read;
}

void setToday(const QDate& date)
{
    fixedToday = date;
}

} // namespace platform
