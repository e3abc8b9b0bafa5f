#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QTest>

namespace testing {

// The server this run of a database test uses: "sqlite" or "postgres", from
// PNEUS_TEST_DB (sqlite when unset).
QString server();

// A scratch database for one test executable: a fresh SQLite file in a
// temporary folder, or a new database on the PostgreSQL server named by
// PNEUS_PG_HOST / PNEUS_PG_PORT / PNEUS_PG_USER / PNEUS_PG_PASSWORD, dropped
// again when the object goes away.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Opens the scratch database, with the whole schema unless told otherwise.
    // On failure returns false and sets error(); see PNEUS_OPEN_TEST_DB.
    bool open(bool withSchema = true);
    db::Database& db() { return m_db; }
    const QString& error() const { return m_error; }
    db::ConnectionSettings settings() const { return m_settings; }

    // Empties every table (between test functions).
    void clear();

    // Writes a configuration file for this database into dir, as the program
    // would find it beside itself, and returns the program path to start with.
    QString writeProgramConfig(const QString& dir) const;

private:
    db::Database m_db;
    db::ConnectionSettings m_settings;
    QString m_error;
    QString m_tempDir;
    QString m_pgName;
};

// Ends victim's server session from killer, as a server restart or a killed
// backend would, and waits until the backend is gone. PostgreSQL only; both
// connections belong to the same user.
bool terminateSession(db::Database& victim, db::Database& killer);

// Outside CI a missing PostgreSQL server skips the run, saying so; in CI
// (CI=true) both runs are required and it fails.
bool requirePostgres();

} // namespace testing

#define PNEUS_OPEN_TEST_DB(tdb)                                                                              \
    do {                                                                                                     \
        if (!(tdb).open()) {                                                                                 \
            if (testing::server() == QLatin1String("postgres") && !testing::requirePostgres())               \
                QSKIP(qPrintable(QStringLiteral("PostgreSQL indisponível: ") + (tdb).error()));              \
            QFAIL(qPrintable((tdb).error()));                                                                \
        }                                                                                                    \
    } while (0)
