#include "bench/BenchDatabase.h"

#include "tests/support/PostgresSettings.h"

#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace bench {

RunChoice& runChoice()
{
    static RunChoice choice;
    return choice;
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
    if (!admin.open(testing::postgresSettings(QStringLiteral("postgres")), &error)) {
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
        if (db.open(testing::postgresSettings(name), &error))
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
