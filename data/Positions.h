#pragma once

#include "platform/db/Database.h"

#include <QStringList>

namespace data {

// The wheel position codes of the register (PNEPOSIC), trimmed, in code order.
QStringList positionCodes(db::Database& db);

// The positions associated with a chassis model (PNEASSOC), trimmed, in order.
QStringList chassisPositions(db::Database& db, const QString& chassis);

} // namespace data
