/*
 * Makes, empties and removes the scratch database of a test run. open() chooses the server from
 * the environment and keeps the connection settings, which also serve for second connections and
 * the program's configuration file. The destructor undoes what open() noted down: a PostgreSQL
 * database name or a temporary folder.
 */
#include "tests/support/TestDatabase.h"

#include "data/Schema.h"
#include "tests/support/PostgresSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace testing {

QString server()
{
    const QString s = qEnvironmentVariable("PNEUS_TEST_DB").trimmed().toLower();
    return s.isEmpty() ? QStringLiteral("sqlite") : s;
}

bool requirePostgres()
{
    // compare gives 0 for equal texts, so CI=TRUE counts too; PNEUS_REQUIRE_PG counts as soon as
    // it is set, whatever its value.
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           qEnvironmentVariableIsSet("PNEUS_REQUIRE_PG");
}

TestDatabase::TestDatabase() = default;

TestDatabase::~TestDatabase()
{
    // PostgreSQL refuses to drop a database with open sessions, and Windows to delete an open
    // file, so the connection goes first.
    m_db.close();
    if (!m_pgName.isEmpty()) {
        db::Database admin;
        if (admin.open(postgresSettings(QStringLiteral("postgres")))) {
            // An exception leaving a destructor would end the test program.
            try {
                admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgName));
            } catch (const db::Error&) {
            }
        }
    }
    if (!m_tempDir.isEmpty())
        QDir(m_tempDir).removeRecursively();
}

bool TestDatabase::open(bool withSchema)
{
    if (server() == QLatin1String("postgres")) {
        // A new database has to be created from a session on an existing one.
        db::Database admin;
        QString err;
        if (!admin.open(postgresSettings(QStringLiteral("postgres")), &err)) {
            m_error = err;
            return false;
        }
        // Sixteen hexadecimal digits of a random UUID keep runs on the same server apart and need
        // no quoting in SQL.
        const QString name =
            QStringLiteral("pneus_t_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
        try {
            // template0 accepts an encoding other than the server's default; template1 may refuse
            // it.
            admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
        } catch (const db::Error& e) {
            m_error = e.message();
            return false;
        }
        // Set once the database exists, so the destructor drops nothing after a failed CREATE.
        m_pgName = name;
        m_settings = postgresSettings(name);
    } else {
        QTemporaryDir dir;
        // dir goes out of scope at the end of this block, but the folder must last until the
        // destructor removes it.
        dir.setAutoRemove(false);
        m_tempDir = dir.path();
        m_settings.provider = db::Provider::SQLite;
        m_settings.database = m_tempDir + QStringLiteral("/teste.db");
    }
    if (!m_db.open(m_settings, &m_error))
        return false;
    if (withSchema) {
        try {
            data::createSchema(m_db);
        } catch (const db::Error& e) {
            m_error = e.message();
            return false;
        }
    }
    return true;
}

bool terminateSession(db::Database& victim, db::Database& killer)
{
    int backend = 0;
    {
        // Gone before the kill, so that the next statement is the first to meet it.
        db::Query pid(victim, QStringLiteral("SELECT pg_backend_pid() AS PID"));
        pid.exec();
        if (!pid.next())
            return false;
        backend = pid.integer(QStringLiteral("PID"));
    }
    // With a timeout the server answers only once the backend has ended.
    db::Query kill(killer, QStringLiteral("SELECT pg_terminate_backend(:pid, 10000) AS GONE"));
    kill.bind(QStringLiteral("pid"), backend).exec();
    return kill.next() && kill.value(QStringLiteral("GONE")).toBool();
}

void TestDatabase::clear()
{
    // A test that stopped halfway may leave a transaction open, and on PostgreSQL a failed one
    // would refuse the DELETEs below.
    if (m_db.inTransaction())
        m_db.rollback();
    // Tables of the description that this database lacks are passed over, as after open(false).
    for (const data::Table& t : data::tables()) {
        if (m_db.handle().tables().contains(QLatin1String(t.name), Qt::CaseInsensitive))
            m_db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.name)));
    }
}

} // namespace testing

namespace testing {

QString TestDatabase::writeProgramConfig(const QString& dir) const
{
    QByteArray ini = "[DataBase]\r\n";
    if (m_settings.provider == db::Provider::PostgreSQL) {
        ini += "Protocolo=PostgreSQL\r\nHost=" + m_settings.host.toUtf8() +
               "\r\nPorta=" + QByteArray::number(m_settings.port) +
               "\r\nBanco_de_Dados=" + m_settings.database.toUtf8() +
               "\r\nUsuario=" + m_settings.user.toUtf8() + "\r\nSenha=" + m_settings.password.toUtf8() +
               "\r\n";
    } else {
        ini += "Protocolo=SQLite\r\nBanco_de_Dados=" + m_settings.database.toUtf8() + "\r\n";
    }
    QFile f(dir + QStringLiteral("/pneus.INI"));
    if (f.open(QIODevice::WriteOnly))
        f.write(ini);
    // Nothing is created at the returned path; pneus.INI lies beside it under the same base name.
    return dir + QStringLiteral("/pneus");
}

} // namespace testing
