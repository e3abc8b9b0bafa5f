#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace reports {

// The period of a report on a date column, both ends inclusive: each end
// stands in the statement (as :datai and :dataf) only when it is given, and is
// bound as a date.
QString periodSql(const QDate& from, const QDate& to, const QString& column);
void bindPeriod(db::Query& query, const QDate& from, const QDate& to);

} // namespace reports
