/*
 * Runs SQL through Qt's drivers on an embedded file or a server, and turns driver failures into
 * Error texts for the user. A Query rewrites its named parameters to positions, holds the values
 * itself and has the driver prepare the statement at the first exec(), and again once the session
 * has changed. A failed statement goes to Database::failure(), which decides whether only the
 * statement or the whole session is gone. The next ensureConnected() reopens a lost session, but
 * not while a transaction is still marked open: that one must first be ended by rollback() or
 * close().
 */
#include "platform/db/Database.h"

#include "platform/db/NativeRows.h"
#include "platform/db/Rows.h"

#include "platform/db/EmbeddedFile.h"
#include "platform/db/Moment.h"
#include "platform/db/StatementSeam.h"
#include "platform/db/Watchdog.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <optional>
#include <utility>

namespace db {

namespace {

// Qt keeps connections under process-wide names, and adding one under a name in use replaces the
// first. The counter is atomic so that objects made in different threads still get different
// names.
QAtomicInt connectionCounter;

QString errorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    // The driver appends the SQLSTATE in brackets, empty when the client itself failed.
    if (text.endsWith(QLatin1String("()")))
        text = text.chopped(2).trimmed();
    return text;
}

QString lostText(const QString& reason)
{
    const QString text = QStringLiteral("Conexão com o banco de dados perdida");
    return reason.isEmpty() ? text + QLatin1Char('.') : text + QStringLiteral(": ") + reason;
}

QString unansweredText(int seconds)
{
    return QStringLiteral("O servidor de dados não respondeu em %1 segundos; a instrução foi cancelada.")
        .arg(seconds);
}

QString lockWaitText(int seconds)
{
    return QStringLiteral(
               "Os dados desta operação estão em uso por outra estação de trabalho, e a espera passou "
               "de %1 segundos; a instrução foi cancelada. Tente de novo quando a outra estação "
               "terminar o que está fazendo.")
        .arg(seconds);
}

// What happened to a session the server gave up, in the user's words; the
// server's own line, when it gave one, follows apart.
QString lostSessionText(const QString& state, const QString& serverText)
{
    const QString what = state.startsWith(QLatin1String("57P"))
                             ? QStringLiteral("a sessão foi encerrada pelo servidor de dados ou pelo seu "
                                              "administrador.")
                             : QStringLiteral("a comunicação com o servidor de dados foi interrompida.");
    return serverText.isEmpty() ? what
                                : what + QStringLiteral("\nMensagem do servidor: ") + serverText.simplified();
}

QString driverName(Provider p)
{
    switch (p) {
    case Provider::SQLite:
        return QStringLiteral("QSQLITE");
    case Provider::PostgreSQL:
        return QStringLiteral("QPSQL");
    case Provider::SqlServer:
    case Provider::Oracle:
        return QStringLiteral("QODBC");
    }
    return {};
}

} // namespace

// A dialect is there from the start, so that provider() has an answer before the first open().
Database::Database()
    : m_name(QStringLiteral("pneus-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_dialect(Dialect::create(Provider::SQLite))
{
}

Database::~Database()
{
    close();
}

bool Database::open(const ConnectionSettings& s, QString* error)
{
    close();
    m_settings = s;
    if (connect(error))
        return true;
    m_settings = ConnectionSettings();
    return false;
}

// Opens a session from m_settings, both for open() and for a reconnect. Once the connection name
// is registered, each failing path goes through drop(), so that the name is free for the next try.
bool Database::connect(QString* error)
{
    const ConnectionSettings& s = m_settings;
    // The server drivers wait two seconds at the least.
    const int timeout = s.connectTimeout > 0 ? std::max(2, s.connectTimeout) : defaultConnectTimeout;
    m_dialect = Dialect::create(s.provider);
    std::optional<EmbeddedFile> file;
    // A writable file is prepared before the driver touches it. Failing here needs no drop(),
    // since no connection has been added yet.
    if (s.provider == Provider::SQLite && !s.readOnly) {
        file.emplace(s);
        if (!file->prepare(error))
            return false;
    }
    m_db = QSqlDatabase::addDatabase(driverName(s.provider), m_name);
    switch (s.provider) {
    case Provider::SQLite:
        m_db.setDatabaseName(s.database);
        // Opened this way, SQLite does not create a missing file but fails.
        if (s.readOnly)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        break;
    case Provider::PostgreSQL:
        m_db.setHostName(s.host);
        if (s.port > 0)
            m_db.setPort(s.port);
        m_db.setDatabaseName(s.database);
        m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(timeout));
        break;
    case Provider::SqlServer:
        // QODBC takes a name that contains DRIVER= as a whole connection string rather than a data
        // source name, so the host and port go in here. Without a port given, SQL Server gets 1433
        // and Oracle, below, 1521.
        m_db.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3")
                                 .arg(s.host)
                                 .arg(s.port > 0 ? s.port : 1433)
                                 .arg(s.database));
        m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout));
        break;
    case Provider::Oracle:
        m_db.setDatabaseName(QStringLiteral("DRIVER={Oracle};DBQ=%1:%2/%3")
                                 .arg(s.host)
                                 .arg(s.port > 0 ? s.port : 1521)
                                 .arg(s.database));
        m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout));
        break;
    }
    m_db.setUserName(s.user);
    m_db.setPassword(s.password);
    // Decimals should arrive as text instead of passing through a double, which would round them.
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QElapsedTimer clock;
    clock.start();
    if (!m_db.open()) {
        QString reason = errorText(m_db.lastError());
        // A server that takes the call and never answers ends in the timeout;
        // the driver's own words for it vary, so the wait says it.
        if (s.provider != Provider::SQLite && clock.elapsed() >= qint64(timeout) * 1000)
            reason =
                QStringLiteral("O servidor de dados não respondeu em %1 segundos.\n").arg(timeout) + reason;
        if (error)
            *error = reason.trimmed();
        drop();
        return false;
    }
    // The driver keeps no copy of the password; m_settings keeps it for reopening.
    m_db.setPassword(QString());
    // Statements prepared in an earlier session no longer exist on the server. Query::exec()
    // compares this number with the one it prepared under, and prepares again when they differ.
    ++m_session;
    QStringList tables;
    if (s.provider == Provider::PostgreSQL) {
        // The watchdog object is kept across reconnects: drop() takes it off the old handle, and
        // each new PostgreSQL session points it at its own.
        if (!m_watchdog)
            m_watchdog = std::make_unique<Watchdog>();
        m_watchdog->watch(m_db.driver()->handle(),
                          s.answerTimeout > 0 ? s.answerTimeout : defaultAnswerTimeout);
    }
    try {
        for (const QString& sql : m_dialect->sessionSettings())
            exec(sql);
        // A reading connection cannot write, whatever it is handed.
        if (s.readOnly && s.provider == Provider::PostgreSQL)
            exec(QStringLiteral("SET default_transaction_read_only = on"));
        if (file)
            tables = file->check(*this);
    } catch (const Error& e) {
        if (error)
            *error =
                s.provider == Provider::SQLite ? EmbeddedFile::damagedText(s.database, e.message()) : e.message();
        drop();
        return false;
    }
    // This stands outside the try, so that its refusal reaches the user in its own words and not
    // wrapped in damagedText().
    if (file && !file->holdsProgramTables(tables, error)) {
        drop();
        return false;
    }
    if (s.readOnly)
        return true;
    // On a database file these settings run only after the checks above have accepted it; a
    // reading connection has already returned.
    try {
        for (const QString& sql : m_dialect->fileSettings())
            exec(sql);
    } catch (const Error& e) {
        if (error)
            *error = e.message();
        drop();
        return false;
    }
    return true;
}

// A statement kept prepared, and whether a call holds it now.
struct Database::Held
{
    std::unique_ptr<Query> query;
    bool inUse = false;
};

// Enough for the keyed statements of one piece of work; past it a statement
// is not kept.
constexpr size_t heldLimit = 64;

// Gives out a prepared statement to be used again, found by its exact text. If that one is still
// in use, or 64 others are already kept, the caller gets a Query of its own: running the shared
// one a second time would discard the rows its first holder is still reading.
HeldQuery Database::held(const QString& sql)
{
    const auto same = std::find_if(m_held.begin(), m_held.end(),
                                   [&](const std::unique_ptr<Held>& h) { return h->query->sql() == sql; });
    if (same != m_held.end() && !(*same)->inUse) {
        (*same)->inUse = true;
        // The values of the last use are still in the statement, so the caller has to bind every
        // parameter anew.
        return HeldQuery((*same)->query.get(), &(*same)->inUse, nullptr);
    }
    auto query = std::make_unique<Query>(*this, sql);
    Query* statement = query.get();
    if (same != m_held.end() || m_held.size() >= heldLimit)
        return HeldQuery(statement, nullptr, std::move(query)); // one of its own, freed after the call
    // Each Held has its own allocation, so the pointers given to a HeldQuery stay good when the
    // vector grows.
    m_held.push_back(std::make_unique<Held>(Held{std::move(query), true}));
    return HeldQuery(statement, &m_held.back()->inUse, nullptr);
}

HeldQuery::HeldQuery(Query* query, bool* inUse, std::unique_ptr<Query> own)
    : m_query(query), m_inUse(inUse), m_own(std::move(own))
{
}

// The source is left with a null m_query, which makes its destructor do nothing; otherwise the
// statement would be closed and marked free while the new holder uses it.
HeldQuery::HeldQuery(HeldQuery&& other) noexcept
    : m_query(std::exchange(other.m_query, nullptr)), m_inUse(std::exchange(other.m_inUse, nullptr)),
      m_own(std::move(other.m_own))
{
}

HeldQuery::~HeldQuery()
{
    if (!m_query)
        return;
    // The rows are ended before the statement is marked free, so the next holder starts on a
    // finished one. This reaches into the Database, which must therefore outlive the HeldQuery.
    m_query->close();
    if (m_inUse)
        *m_inUse = false;
}

// Takes the connection down in a fixed order: kept statements let go of the driver, the watchdog
// leaves the handle before it closes, and m_db is emptied before removeDatabase(), which expects
// no copy of the connection to be left. The kept Query objects survive with their texts and
// prepare again after a reconnect. A second call finds m_db invalid and does nothing.
void Database::drop()
{
    if (!m_db.isValid())
        return;
    for (const std::unique_ptr<Held>& h : m_held)
        h->query->forget();
    if (m_watchdog)
        m_watchdog->unwatch();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    // With the driver gone the statements need no freeing in a session.
    m_released.clear();
}

void Database::close()
{
    dropKeptReaders(*this);
    if (m_inTransaction && !m_lost && m_db.isValid())
        m_db.rollback();
    m_inTransaction = false;
    // These come after the rollback, so they do not run inside the abandoned transaction.
    if (!m_lost && isOpen() && !m_settings.readOnly)
        runQuietly(m_dialect->sessionEnd());
    drop();
    m_lost = false;
    m_lostReason.clear();
    m_settings = ConnectionSettings();
}

void Database::keepStatistics(const QStringList& tables)
{
    // Left out in a transaction, in a report run's moment and without a live session. The caller
    // is not told either way, so nothing may depend on the statistics having been renewed.
    if (!m_inTransaction && !readsMoment(*this) && !m_lost && isOpen())
        runQuietly(m_dialect->statistics(tables));
}

// Works on m_db directly, without ensureConnected() or failure(), so it neither reopens a session
// nor marks one as lost. The first statement refused ends the list.
void Database::runQuietly(const QStringList& statements)
{
    for (const QString& sql : statements) {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            return;
    }
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

ConnectionSettings Database::readerSettings() const
{
    ConnectionSettings s = m_settings;
    s.readOnly = true;
    s.programTables.clear();
    return s;
}

Provider Database::provider() const
{
    return m_dialect->provider();
}

// Keeps m_settings and m_inTransaction on purpose: the settings are needed to connect again, and
// the flag makes ensureConnected() refuse further statements until the transaction is ended.
void Database::lose(const QString& reason)
{
    m_lost = true;
    m_lostReason = reason;
    drop();
}

void Database::ensureConnected()
{
    // Rows still streaming are settled before another statement may use the connection.
    if (m_streaming)
        m_streaming->settle();
    // The driver can close the handle by itself. That counts as a loss, and outside a transaction
    // the session is reopened in this same call.
    if (!m_lost && m_db.isValid() && !m_db.isOpen())
        lose(QString());
    if (m_lost) {
        // Statements of a transaction whose session is gone must not run in a new one.
        if (m_inTransaction)
            throw Error(lostText(m_lostReason));
        // Cleared before connect(), whose exec() calls come back through here; still set, it would
        // make each of them connect again without end.
        m_lost = false;
        QString reason;
        if (!connect(&reason)) {
            // Marked lost again, so that the next call makes another attempt with the same
            // settings.
            m_lost = true;
            m_lostReason = reason;
            throw Error(lostText(reason));
        }
        m_lostReason.clear();
        return;
    }
    if (!m_db.isValid())
        throw Error(QStringLiteral("Não há conexão aberta com o banco de dados."));
}

QSqlDatabase& Database::handle()
{
    ensureConnected();
    return m_db;
}

// Returns the error for the caller to throw, and calls lose() when the session is gone. The
// watchdog is asked first, because a statement it cancelled also fails with an ordinary driver
// error that would hide the real cause.
Error Database::failure(const QSqlError& e, const QString& sql)
{
    if (m_watchdog && m_watchdog->gaveUp()) {
        // The server's own words, if any came, are about the cancel or the
        // shut socket; the user is told what happened.
        if (m_watchdog->waitedForLock() && !m_watchdog->shut() && isOpen())
            return Error(lockWaitText(m_watchdog->seconds()));
        const QString reason = unansweredText(m_watchdog->seconds());
        // After a mere cancel the session lives on and only the statement has failed; a shut
        // socket or a closed handle takes the session with it.
        if (m_watchdog->shut() || (m_db.isValid() && !m_db.isOpen())) {
            lose(reason);
            return Error(lostText(reason));
        }
        return Error(reason);
    }
    const QString text = errorText(e);
    // The embedded driver files every statement that fails while it runs
    // (a key or trigger refusal) as a connection error; a database file has
    // no session to lose, so only a closed handle is lost there. A server
    // names a broken connection with class 08 and a session it ended itself
    // (administrator, crash, shutdown) with 57P.
    const bool serverSession = m_dialect->provider() != Provider::SQLite;
    // For example, 08006 or 57P01 from a server loses the session, while 23505, a duplicate key,
    // is normally just the statement's failure.
    const QString state = e.nativeErrorCode();
    const bool lost =
        m_db.isValid() && (!m_db.isOpen() || (serverSession && (e.type() == QSqlError::ConnectionError ||
                                                                state.startsWith(QLatin1String("08")) ||
                                                                state.startsWith(QLatin1String("57P")))));
    if (lost) {
        const QString reason = serverSession ? lostSessionText(state, text) : text;
        lose(reason);
        return Error(lostText(reason));
    }
    if (!text.isEmpty())
        return Error(text);
    // Never an empty box: name the statement the server gave no reason for.
    QString statement = sql.simplified();
    // A statement of 100 characters is cut to 77 plus three dots, 80 in all.
    if (statement.size() > 80)
        statement = statement.left(77) + QStringLiteral("...");
    return Error(
        QStringLiteral("O banco de dados recusou a instrução sem dizer o motivo: %1").arg(statement));
}

// In a transaction the driver's statement is parked in m_released until endTransaction() or drop()
// frees it. Outside one it is freed as this function returns.
void Database::release(QSqlQuery&& query)
{
    QSqlQuery released(std::move(query));
    if (m_inTransaction && m_db.isValid())
        m_released.push_back(std::move(released));
}

// Sends the text as it is, without the parameter rewriting that Query does.
void Database::exec(const QString& sql)
{
    ensureConnected();
    QSqlQuery q(m_db);
    bool done = false;
    {
        // The inner block ends the watch before failure() runs, which reads what the watchdog
        // recorded and may take it off the connection.
        Watched watched(m_watchdog.get());
        done = q.exec(sql);
    }
    if (!done)
        throw failure(q.lastError(), sql);
}

void Database::endTransaction()
{
    m_inTransaction = false;
    m_released.clear();
}

void Database::begin()
{
    // A report run's moment reads; nothing writes inside it.
    if (m_inTransaction || momentOf(*this))
        throw Error(QStringLiteral("Transação já iniciada."));
    ensureConnected();
    // An empty text means the dialect leaves transactions to the driver. commit() and rollback()
    // make the same test, so that a transaction ends by the route that began it.
    const QString sql = m_dialect->beginTransaction();
    if (sql.isEmpty()) {
        if (!m_db.transaction())
            throw failure(m_db.lastError(), QStringLiteral("BEGIN"));
    } else {
        exec(sql);
    }
    // Set only after the server accepted the start, so a begin() that failed leaves nothing to
    // roll back.
    m_inTransaction = true;
}

void Database::commit()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("Nenhuma transação ativa."));
    // If the session was lost meanwhile this throws, so a commit is not sent to a new session that
    // knows nothing of the work.
    ensureConnected();
    if (m_dialect->beginTransaction().isEmpty()) {
        if (!m_db.commit())
            throw failure(m_db.lastError(), QStringLiteral("COMMIT"));
    } else {
        exec(QStringLiteral("COMMIT"));
    }
    endTransaction();
}

// Does not report a refusal by the server, since ~Transaction() calls it, possibly while another
// error is already on its way up.
void Database::rollback()
{
    if (!m_inTransaction)
        return;
    if (m_lost || !m_db.isValid()) {
        // The server ended the transaction with the session.
        endTransaction();
        return;
    }
    {
        Watched watched(m_watchdog.get());
        if (m_dialect->beginTransaction().isEmpty()) {
            m_db.rollback();
        } else {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("ROLLBACK"));
        }
    }
    endTransaction();
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    // Reached only when commit() did not throw. After a failed commit the database still counts
    // the transaction as open, and the destructor rolls it back.
    m_done = true;
}

// Replaces each :name with ? and appends the lower-cased name to names, once per occurrence. "x >=
// :Ini AND y < :ini AND z::int = 1" becomes "x >= ? AND y < ? AND z::int = 1" with ini twice; the
// double colon of a cast passes through untouched.
QString positionalSql(const QString& sql, std::vector<QString>* names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text is copied whole, so a colon inside it is no parameter. A doubled quote
            // does not end it: 'it''s' is one literal.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j stops at n, and the minimum keeps the copy within the
            // text.
            out += QStringView(sql).mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                out += QLatin1String("::");
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            // A lone colon, or one before a digit as in 12:30, stays as it is.
            if (j > i + 1 && !sql[i + 1].isDigit()) {
                names->push_back(sql.mid(i + 1, j - i - 1).toLower());
                out += QLatin1Char('?');
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

Query::Query(Database& db) : m_db(db) {}

Query::Query(Database& db, const QString& sql) : Query(db)
{
    prepare(sql);
}

// Copies text and values, not the driver's statement. The values were already converted for the
// first connection's provider, so both connections should have the same one.
Query::Query(Database& db, const Query& same) : Query(db, same.m_sql)
{
    m_values = same.m_values;
    m_firstRowsFirst = same.m_firstRowsFirst;
}

Query::~Query()
{
    closeServerStatement(m_db, m_server);
}

void Query::prepare(const QString& sql)
{
    m_sql = sql;
    m_firstRowsFirst = false;
    m_order.clear();
    m_positional = positionalSql(sql, &m_order);
    // Maps a name to all its places: with ini at the first and second ?, a single bind fills 0 and
    // 1.
    m_positions.clear();
    for (size_t i = 0; i < m_order.size(); ++i)
        m_positions[m_order[i]].push_back(int(i));
    // Preparing drops all earlier values. A parameter that is never bound is sent as null, not
    // refused.
    m_values.assign(m_order.size(), QVariant());
    // The driver's statement is prepared by the first exec(): rows read
    // straight from the database library (db::Rows) never need it, and on a
    // server its preparing and freeing are two round trips each time.
    forget();
}

void Query::allocate()
{
    m_db.ensureConnected();
    m_prepared = false;
    m_fields.clear();
    m_query = QSqlQuery(m_db.handle());
    // Set before the statement is prepared: rows are read once, in order, so the driver need not
    // keep those already passed.
    m_query.setForwardOnly(true);
    bool prepared = false;
    {
        Watched watched(m_db.watchdog());
        prepared = m_query.prepare(m_positional);
    }
    if (!prepared)
        fail();
    m_prepared = true;
    // Taken last, because the calls above may have opened a new session.
    m_session = m_db.session();
}

// Lets go of the driver's statement but keeps text and values, so the next exec() can rebuild it.
void Query::forget()
{
    m_prepared = false;
    m_fields.clear();
    m_query = QSqlQuery();
}

void Query::fail()
{
    // The error is built first, while m_query still holds it; failure() may itself drop the
    // connection.
    Error error = m_db.failure(m_query.lastError(), m_sql);
    // The failed statement is not kept prepared in the session; the next exec
    // prepares it again.
    m_prepared = false;
    m_db.release(std::move(m_query));
    m_query = QSqlQuery();
    throw error;
}

// Accepts the name with or without its colon and in any case. A name the statement lacks throws,
// so a misspelt parameter does not pass unnoticed as null.
Query& Query::bindVariant(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1).toLower() : name.toLower();
    const auto it = m_positions.constFind(key);
    if (it == m_positions.constEnd())
        throw Error(QStringLiteral("Parâmetro %1 não existe na instrução.").arg(name));
    for (int i : *it)
        m_values[size_t(i)] = value;
    return *this;
}

Query& Query::bind(const QString& name, const QString& value)
{
    // Empty text is stored as '', never NULL.
    return bindVariant(name, value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value));
}

Query& Query::bind(const QString& name, const QDate& value)
{
    if (!value.isValid())
        return bindVariant(name, QVariant(QMetaType::fromType<QString>()));
    // ISO text sorts in date order, so range comparisons also work on texts, and dateOfText()
    // reads it back.
    if (m_db.provider() == Provider::SQLite)
        return bindVariant(name, value.toString(Qt::ISODate));
    return bindVariant(name, value);
}

Query& Query::bind(const QString& name, Fixed value)
{
    // Servers get the decimal text, which does not pass through a double.
    if (m_db.provider() == Provider::SQLite)
        return bindVariant(name, value.toDouble());
    return bindVariant(name, value.toString());
}

Query& Query::bind(const QString& name, int value)
{
    return bindVariant(name, value);
}

Query& Query::bind(const QString& name, qint64 value)
{
    return bindVariant(name, value);
}

Query& Query::bind(const QString& name, const QByteArray& value)
{
    return bindVariant(name, value);
}

Query& Query::bindNull(const QString& name)
{
    return bindVariant(name, QVariant(QMetaType::fromType<QString>()));
}

Query& Query::exec()
{
    atStatement(m_sql);
    m_db.ensureConnected();
    // A statement is also prepared anew when ensureConnected() has just replaced the session it
    // belonged to.
    if (!m_prepared || m_session != m_db.session())
        allocate();
    for (size_t i = 0; i < m_values.size(); ++i)
        m_query.bindValue(int(i), m_values[i]);
    m_fields.clear();
    bool done = false;
    {
        Watched watched(m_db.watchdog());
        done = m_query.exec();
    }
    if (!done)
        fail();
    return *this;
}

Query& Query::exec(const QString& sql)
{
    prepare(sql);
    return exec();
}

bool Query::next()
{
    {
        Watched watched(m_db.watchdog());
        if (m_query.next())
            return true;
    }
    // The end of the rows and a failure both stop the driver's next(); only
    // the second leaves an error behind.
    if (m_query.lastError().isValid())
        fail();
    return false;
}

void Query::close()
{
    // The driver reads what the server still sends of the rows.
    Watched watched(m_db.watchdog());
    // Ends the rows but keeps the statement and its values, so exec() can run it again.
    m_query.finish();
}

int Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

int Query::fieldIndex(const QString& field) const
{
    // The map is built at the first field lookup after an exec(), in upper case, so field names
    // match in any case.
    if (m_fields.isEmpty()) {
        const QSqlRecord record = m_query.record();
        // Backwards, so that the first of two equal names wins.
        for (int i = record.count() - 1; i >= 0; --i)
            m_fields.insert(record.fieldName(i).toUpper(), i);
    }
    const auto it = m_fields.constFind(field.toUpper());
    if (it == m_fields.constEnd())
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(field));
    return *it;
}

bool Query::isNull(const QString& field) const
{
    return m_query.isNull(fieldIndex(field));
}

QVariant Query::value(const QString& field) const
{
    return m_query.value(fieldIndex(field));
}

QString Query::text(const QString& field) const
{
    return textOf(value(field));
}

QDate Query::date(const QString& field) const
{
    return dateOf(value(field));
}

Fixed Query::fixed(const QString& field) const
{
    return fixedOf(value(field));
}

int Query::integer(const QString& field) const
{
    return integerOf(value(field));
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Takes off only spaces at the end: "AB  " gives "AB", while leading spaces and tabs stay.
QString withoutPadding(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

namespace {

// Gives the number, or -1 at the first character that is no digit. The caller must make sure that
// from + count lies within the text.
int digitsAt(QStringView s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

} // namespace

// SQLite hands dates over as "yyyy-MM-dd" text (read here without the general
// parser, as bulk reads meet millions of them), the servers as dates.
QDate dateOfText(QStringView s)
{
    // Anything after the tenth character is ignored: "2024-03-05 10:20" gives 5 March 2024. An
    // impossible day such as 2024-02-30 gives an invalid date.
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    // Text with blanks in front fails the test above and is read here after trimming.
    const QStringView trimmed = s.trimmed();
    return trimmed.isEmpty() ? QDate() : QDate::fromString(trimmed.left(10).toString(), Qt::ISODate);
}

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The text is looked at where the value holds it, without a copy.
    if (v.typeId() == QMetaType::QString)
        return dateOfText(*static_cast<const QString*>(v.constData()));
    return dateOfText(v.toString());
}

Fixed fixedOf(const QVariant& v)
{
    return Fixed::fromVariant(v);
}

int integerOf(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    // Decimal text such as "12.70" is no int to QVariant; dividing the scaled value by the scale
    // cuts the fraction off and leaves 12.
    return ok ? i : int(Fixed::fromVariant(v).scaled() / Fixed::Scale);
}

QByteArray Query::blob(const QString& field) const
{
    return value(field).toByteArray();
}

} // namespace db
