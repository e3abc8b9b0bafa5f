#pragma once

#include <QString>
#include <QStringList>

namespace movements {

// "ORDER BY" with the clicked column's fields, then the rest of the key, so
// both servers give the rows in the same order.
QString orderBy(const QStringList& fields, const QStringList& key);

} // namespace movements
