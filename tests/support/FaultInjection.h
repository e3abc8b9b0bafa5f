#pragma once

// Failures injected into the row writes of the server, for any posting test:
// the n-th row a posting inserts, updates or deletes fails as a server error
// would, on SQLite and on PostgreSQL alike, and the test sees the transaction
// leave nothing behind. The program itself carries no seam for it.

#include "platform/db/Database.h"

#include <QStringList>

namespace testing {

// Triggers on `tables` count every row written there. One per database: it
// creates the table FALHA_TESTE and the triggers, which TestDatabase::clear
// leaves in place.
class FaultInjection
{
public:
    FaultInjection(db::Database& db, const QStringList& tables);
    // Counting from one, the n-th next row write fails (0: none fails).
    void failAt(int n);
    // Row writes since the last failAt, as far as they were committed.
    int writes();

    // The text of the failure, as the connection reports it.
    static QString failureText() { return QStringLiteral("falha injetada"); }

private:
    db::Database& m_db;
};

} // namespace testing
