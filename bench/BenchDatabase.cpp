#include "bench/BenchDatabase.h"

#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace bench {

RunChoice& runChoice()
{
    static RunChoice choice;
    return choice;
}

db::ConnectionSettings postgresSettings(const QString& database)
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

bool onSqlite(const std::function<bool(db::Database&)>& work)
{
    QTemporaryDir dir;
    db::ConnectionSettings s;
    const QString& keep = runChoice().keep;
    s.database = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.db")) : keep + QStringLiteral(".db");
    db::Database db;
    QString error;
    if (!db.open(s, &error)) {
        std::fprintf(stderr, "SQLite: %s\n", qPrintable(error));
        return false;
    }
    return work(db);
}

bool onPostgres(const std::function<bool(db::Database&)>& work)
{
    db::Database admin;
    QString error;
    if (!admin.open(postgresSettings(QStringLiteral("postgres")), &error)) {
        std::printf("PostgreSQL: not measured, the server does not answer (%s)\n", qPrintable(error));
        return true;
    }
    const QString& keep = runChoice().keep;
    const QString name =
        keep.isEmpty() ? QStringLiteral("pneus_b_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16))
                       : keep;
    db::Query exists(admin, QStringLiteral("SELECT COUNT(*) AS N FROM pg_database WHERE datname = :name"));
    exists.bind(QStringLiteral("name"), name).exec();
    if (!exists.next() || exists.integer(QStringLiteral("N")) == 0)
        admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    bool ok = false;
    {
        db::Database db;
        if (db.open(postgresSettings(name), &error))
            ok = work(db);
        else
            std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(error));
    }
    if (keep.isEmpty())
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    return ok;
}

bool onBothServers(const std::function<bool(const char* server, db::Database&)>& work)
{
    const RunChoice& choice = runChoice();
    return (!choice.sqlite || onSqlite([&](db::Database& db) { return work("SQLite", db); })) &&
           (!choice.postgres || onPostgres([&](db::Database& db) { return work("PostgreSQL", db); }));
}

} // namespace bench
