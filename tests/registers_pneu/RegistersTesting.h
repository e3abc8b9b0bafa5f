#pragma once

#include "platform/db/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;
namespace ui {
class QueryGrid;
}

namespace tyretest {

// The stored PNEPNEU row of a fire number, column by column, as comparable
// text: trimmed texts, ISO dates, four-decimal amounts, "<null>" for NULL.
// Empty when the row does not exist.
QMap<QString, QString> tyreRow(db::Database& db, const QString& number);

// The shared registers a tyre names: brands 001 PIRELLI and 002 MICHELIN,
// sizes 01 and 02, models 01 (radial) and 02 (diagonal), rubber types 01 and
// 02, the six wheel positions, and the suppliers F-0001 (the fixture tyres'
// own), A-0012 AUTO PECAS, R-0002 RECAPADORA AUTO and 000012 (a code of the
// digit mask).
void addMasterData(db::Database& db);

// How many rows a statement counts (its single column N).
int count(db::Database& db, const QString& sql);

// A field of every row of a grid, trimmed.
QStringList column(const ui::QueryGrid* grid, const char* field);

// When the next modal lookup opens, chooses the row and presses "&Ok".
void acceptWhenOpen(int row);

} // namespace tyretest
