#pragma once

#include "platform/bands/RowSource.h"
#include "platform/db/Database.h"

#include <QString>

namespace reports {

// A text column without the padding of its CHAR type, from a statement's
// current row or from a row the layout reads (whose texts come unpadded).
inline QString unpadded(const db::Query& q, const char* column)
{
    return db::withoutPadding(q.text(QLatin1String(column)));
}
inline QString unpadded(const bands::Row& row, const char* column)
{
    return row.text(QLatin1String(column));
}

} // namespace reports
