#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class QueryGrid;
}

namespace movements {

// The title row of a query grid: every title in the normal colour, the
// column the rows are ordered by in the marking colour.
void markOrderColumn(ui::QueryGrid* grid, int column);

// "ORDER BY" with the clicked column's fields, then the rest of the key, so
// both servers give the rows in the same order.
QString orderBy(const QStringList& fields, const QStringList& key);

} // namespace movements
