/*
 * Runs measuring work on a SQLite file, a PostgreSQL database or both, and reads a statement's
 * rows directly through the servers' C libraries for comparison. onBothServers follows the
 * process-wide RunChoice, and each server's function prepares a database, hands it to the work and
 * removes it afterwards unless `keep` names one to retain. twinRead picks the reader by provider
 * and borrows the open connection of the db::Database it is given. Both readers walk through every
 * row, count the rows and the values that are not null, and throw db::Error on failure.
 */
#include "bench/BenchDatabase.h"

#include "platform/db/NativeRows.h"
#include "tests/support/PostgresSettings.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace bench {

RunChoice& runChoice()
{
    // One object for the whole process, handed out by reference: what a caller sets here holds for
    // the runs that follow.
    static RunChoice choice;
    return choice;
}

bool onSqlite(const std::function<bool(db::Database&)>& work)
{
    // Declared before the database, so it is destroyed after it: the file is let go before its
    // directory is removed.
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
        // A missing server counts as success, so that a machine without PostgreSQL can still
        // finish the run.
        std::printf("PostgreSQL: not measured, the server does not answer (%s)\n", qPrintable(error));
        return true;
    }
    const QString& keep = runChoice().keep;
    // The prefix and 16 hexadecimal digits make a name that needs no quotes in CREATE DATABASE.
    const QString name =
        keep.isEmpty() ? QStringLiteral("pneus_b_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16))
                       : keep;
    // A kept database may be there from an earlier run, and CREATE DATABASE has no IF NOT EXISTS.
    db::Query exists(admin, QStringLiteral("SELECT COUNT(*) AS N FROM pg_database WHERE datname = :name"));
    exists.bind(QStringLiteral("name"), name).exec();
    if (!exists.next() || exists.integer(QStringLiteral("N")) == 0)
        admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    bool ok = false;
    {
        // The inner block ends this connection before the drop below, since PostgreSQL refuses to
        // drop a database that is in use. The drop goes through `admin`, which is connected to
        // another database.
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
    // A server that fails still lets the next one be measured.
    const bool sqlite = !choice.sqlite || onSqlite([&](db::Database& db) { return work("SQLite", db); });
    // A server that was not chosen counts as success. Both results are computed before they are
    // combined, so the && cannot skip the second server.
    const bool postgres =
        !choice.postgres || onPostgres([&](db::Database& db) { return work("PostgreSQL", db); });
    return sqlite && postgres;
}

namespace {

// Where the twin's values go, so that reading them is not left out.
volatile qint64 looked = 0;

template <class Handle> Handle* handleOf(db::Database& db, const char* name, const char* other = nullptr)
{
    // The variant holds the driver's pointer, so its data is the address of that pointer and takes
    // one more dereference. The type name is checked first, because the cast itself would accept
    // the handle of a different driver.
    const QVariant handle = db.handle().driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), name) != 0 && (!other || qstrcmp(handle.typeName(), other) != 0)))
        throw db::Error(QStringLiteral("the twin reads SQLite and PostgreSQL connections only"));
    return *static_cast<Handle* const*>(handle.constData());
}

TwinRead sqliteRead(db::Database& db, const db::Query& statement)
{
    sqlite3* handle = handleOf<sqlite3>(db, "sqlite3*");
    const QByteArray sql = statement.markedSql().toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(": ") + statement.sql());
    const std::vector<QVariant>& values = statement.boundValues();
    // SQLITE_STATIC makes SQLite use these bytes without copying them, so they must stay in place
    // until the statement is finalized. The vector gets its full size at once and never moves its
    // elements.
    std::vector<QByteArray> texts(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // SQLite numbers its parameters from 1, the vector from 0.
        const int place = int(i) + 1;
        if (v.isNull()) {
            sqlite3_bind_null(s, place);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(s, place, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(s, place, v.toDouble());
        } else {
            texts[i] = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                       : v.toString().toUtf8();
            sqlite3_bind_text(s, place, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        }
    }
    TwinRead read;
    qint64 sum = 0;
    const int width = sqlite3_column_count(s);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++read.rows;
        for (int c = 0; c < width; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_NULL:
                // This continues the column loop, not the switch, so a null is not counted in
                // `values`.
                continue;
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_column_double(s, c));
                break;
            default: {
                // The text is fetched before its length, so that the length is that of the UTF-8
                // form. "abc" adds 3 for its length and 99 for its last byte.
                const unsigned char* text = sqlite3_column_text(s, c);
                const int bytes = sqlite3_column_bytes(s, c);
                sum += bytes + (bytes > 0 ? text[bytes - 1] : 0);
                break;
            }
            }
            ++read.values;
        }
    }
    // The message is copied before the statement is finalized, while it still belongs to the last
    // step.
    const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        throw db::Error(error + QStringLiteral(": ") + statement.sql());
    looked = looked + sum;
    return read;
}

TwinRead postgresRead(db::Database& db, const db::Query& statement)
{
    PGconn* conn = handleOf<PGconn>(db, "PGconn*", "pg_conn*");
    const QByteArray sql = db::numberedPlaceholders(statement.markedSql());
    // A statement of the driver's own left before its last row still has its
    // rows coming on the connection: one of the driver's statements lets them go.
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        QSqlQuery(db.handle()).exec(QStringLiteral("SELECT 1"));
    // The values go as the program's own reader sends them.
    const db::ServerParameters values(statement.boundValues());
    // The null type list leaves the parameter types to the server, and the final 0 asks for the
    // results as text.
    if (PQsendQueryParams(conn, sql.constData(), values.count(), nullptr, values.pointers.data(),
                          values.lengths.data(), values.formats.data(), 0) != 1)
        throw db::Error(QString::fromUtf8(PQerrorMessage(conn)) + QStringLiteral(": ") + statement.sql());
    // This has to come after the send and before the first PQgetResult; otherwise libpq gathers
    // the whole result in memory before handing it over.
    PQsetSingleRowMode(conn);
    TwinRead read;
    qint64 sum = 0;
    // The first error is kept and thrown only after the loop: results must be fetched until a null
    // comes back before the connection can take another command.
    QString error;
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        // Each row arrives as a result of its own. Three rows give three of these, then an empty
        // PGRES_TUPLES_OK, then null.
        if (status == PGRES_SINGLE_TUPLE) {
            ++read.rows;
            const int width = PQnfields(r);
            for (int c = 0; c < width; ++c) {
                if (PQgetisnull(r, 0, c))
                    continue;
                const int bytes = PQgetlength(r, 0, c);
                // Numbers are text here, so 42 adds 2 and the code of its last digit, 50. The sums
                // therefore differ from those of sqliteRead; rows and values are what can be
                // compared.
                sum += bytes + (bytes > 0 ? PQgetvalue(r, 0, c)[bytes - 1] : 0);
                ++read.values;
            }
        } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && error.isEmpty()) {
            error = QString::fromUtf8(PQresultErrorMessage(r));
        }
        PQclear(r);
    }
    if (!error.isEmpty())
        throw db::Error(error + QStringLiteral(": ") + statement.sql());
    looked = looked + sum;
    return read;
}

} // namespace

TwinRead twinRead(db::Database& db, const db::Query& statement)
{
    // A provider other than PostgreSQL goes to the SQLite reader, where handleOf throws if the
    // driver's handle is not SQLite's.
    return db.provider() == db::Provider::PostgreSQL ? postgresRead(db, statement) : sqliteRead(db, statement);
}

TwinRead twinRead(db::Database& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& values)
{
    db::Query q(db, sql);
    for (const auto& [name, value] : values) {
        switch (value.typeId()) {
        case QMetaType::Int:
            q.bind(name, value.toInt());
            break;
        case QMetaType::LongLong:
            q.bind(name, value.toLongLong());
            break;
        case QMetaType::QDate:
            q.bind(name, value.toDate());
            break;
        // Whatever is not an integer or a date is bound as its text, a double included.
        default:
            q.bind(name, value.toString());
            break;
        }
    }
    return twinRead(db, q);
}

} // namespace bench
