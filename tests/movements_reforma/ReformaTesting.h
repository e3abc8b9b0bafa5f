#pragma once

// What the retreader tests share: the master rows a dispatch and a return
// need, a snapshot of the tables they write, and a failing write hook.

#include "platform/db/Database.h"
#include "tests/support/FormTesting.h"

#include <QStringList>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace testing {

// Companies "001" and "002" (fidelity as given for "001"), the retreaders
// R-0001 and R-0002, the size "01" and the rubber types "01" and "05".
void addRetreaderBasics(db::Database& db, const QString& fidelity = QStringLiteral("S"));

// Every row of the tables the dispatch and the return write, as text, so a
// test can tell that a refused or failed posting left them exactly as before.
QStringList retreaderTables(db::Database& db);

// P_KM minus (the accepted MR_RO of the tyre + P_RO): zero while the lives add up.
db::Fixed livesGap(db::Database& db, const QString& tyre);

// A value read from one row, as text (trimmed).
QString field(db::Database& db, const QString& sql, const QString& key);

// Clicks a radio button or a check box on its mark, where a click counts.
void clickBox(QAbstractButton* box);
// Double-clicks a row of a grid.
void doubleClickRow(QAbstractItemView* grid, int row);

} // namespace testing
