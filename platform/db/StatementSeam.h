#pragma once

#include <QString>

#include <functional>

namespace db {

// For tests: `seam` runs, on the thread of the connection, before each
// statement a Query or a read ahead starts, with its text: a test posts there
// as another workstation would between two statements of a run. An empty
// function takes the seam away.
void setStatementSeam(std::function<void(const QString& sql)> seam);
// Runs the seam, if one is set, for the statement `sql`.
void atStatement(const QString& sql);

} // namespace db
