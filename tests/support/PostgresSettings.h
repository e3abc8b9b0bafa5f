#pragma once

// The PostgreSQL server the tests and the benchmarks make their scratch
// databases on, named by PNEUS_PG_HOST, PNEUS_PG_PORT, PNEUS_PG_USER and
// PNEUS_PG_PASSWORD (a local server with user and password "pneus" when
// unset). Header only, so that the benchmarks need nothing else of the tests.

#include "platform/db/Database.h"

#include <QString>

namespace testing {

// The settings of the server's database `database`.
inline db::ConnectionSettings postgresSettings(const QString& database)
{
    db::ConnectionSettings s;
    s.provider = db::Provider::PostgreSQL;
    s.host = qEnvironmentVariable("PNEUS_PG_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("PNEUS_PG_PORT", QStringLiteral("5432")).toInt();
    s.user = qEnvironmentVariable("PNEUS_PG_USER", QStringLiteral("pneus"));
    s.password = qEnvironmentVariable("PNEUS_PG_PASSWORD", QStringLiteral("pneus"));
    s.database = database;
    return s;
}

} // namespace testing
