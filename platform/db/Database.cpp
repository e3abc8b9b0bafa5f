#include "platform/db/Database.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace db {

namespace {

QAtomicInt connectionCounter;

QString errorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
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
    m_dialect = Dialect::create(s.provider);
    m_db = QSqlDatabase::addDatabase(driverName(s.provider), m_name);
    switch (s.provider) {
    case Provider::SQLite:
        m_db.setDatabaseName(s.database);
        break;
    case Provider::PostgreSQL:
        m_db.setHostName(s.host);
        if (s.port > 0)
            m_db.setPort(s.port);
        m_db.setDatabaseName(s.database);
        break;
    case Provider::SqlServer:
        m_db.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;PORT=%2;DATABASE=%3")
                                 .arg(s.host)
                                 .arg(s.port > 0 ? s.port : 1433)
                                 .arg(s.database));
        break;
    case Provider::Oracle:
        m_db.setDatabaseName(QStringLiteral("DRIVER={Oracle};DBQ=%1:%2/%3")
                                 .arg(s.host)
                                 .arg(s.port > 0 ? s.port : 1521)
                                 .arg(s.database));
        break;
    }
    m_db.setUserName(s.user);
    m_db.setPassword(s.password);
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open()) {
        if (error)
            *error = errorText(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        return false;
    }
    // The password has done its work; the connection object keeps no copy.
    m_db.setPassword(QString());
    try {
        for (const QString& sql : m_dialect->sessionSettings())
            exec(sql);
    } catch (const Error& e) {
        if (error)
            *error = e.message();
        close();
        return false;
    }
    return true;
}

void Database::close()
{
    if (!m_db.isValid())
        return;
    if (m_inTransaction) {
        m_db.rollback();
        m_inTransaction = false;
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

Provider Database::provider() const
{
    return m_dialect->provider();
}

void Database::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw Error(errorText(q.lastError()));
}

void Database::begin()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("Transação já iniciada."));
    const QString sql = m_dialect->beginTransaction();
    if (sql.isEmpty()) {
        if (!m_db.transaction())
            throw Error(errorText(m_db.lastError()));
    } else {
        exec(sql);
    }
    m_inTransaction = true;
}

void Database::commit()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("Nenhuma transação ativa."));
    if (m_dialect->beginTransaction().isEmpty()) {
        if (!m_db.commit())
            throw Error(errorText(m_db.lastError()));
    } else {
        exec(QStringLiteral("COMMIT"));
    }
    m_inTransaction = false;
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_dialect->beginTransaction().isEmpty()) {
        m_db.rollback();
    } else {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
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
    m_done = true;
}

QString positionalSql(const QString& sql, std::vector<QString>* names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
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

Query::Query(Database& db) : m_db(db), m_query(db.handle())
{
    m_query.setForwardOnly(true);
}

Query::Query(Database& db, const QString& sql) : Query(db)
{
    prepare(sql);
}

void Query::prepare(const QString& sql)
{
    m_sql = sql;
    m_order.clear();
    const QString positional = positionalSql(sql, &m_order);
    m_positions.clear();
    for (size_t i = 0; i < m_order.size(); ++i)
        m_positions[m_order[i]].push_back(int(i));
    m_values.assign(m_order.size(), QVariant());
    m_query = QSqlQuery(m_db.handle());
    m_query.setForwardOnly(true);
    m_fields.clear();
    if (!m_query.prepare(positional))
        throw Error(errorText(m_query.lastError()));
}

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
    if (m_db.provider() == Provider::SQLite)
        return bindVariant(name, value.toString(Qt::ISODate));
    return bindVariant(name, value);
}

Query& Query::bind(const QString& name, Fixed value)
{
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
    for (size_t i = 0; i < m_values.size(); ++i)
        m_query.bindValue(int(i), m_values[i]);
    m_fields.clear();
    if (!m_query.exec())
        throw Error(errorText(m_query.lastError()));
    return *this;
}

Query& Query::exec(const QString& sql)
{
    prepare(sql);
    return exec();
}

bool Query::next()
{
    return m_query.next();
}

void Query::close()
{
    m_query.finish();
}

int Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

int Query::fieldIndex(const QString& field) const
{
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

namespace {

int digitsAt(const QString& s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = s.at(i).digitValue();
        if (d < 0)
            return -1;
        n = n * 10 + d;
    }
    return n;
}

} // namespace

// SQLite hands dates over as "yyyy-MM-dd" text (read here without the general
// parser, as bulk reads meet millions of them), the servers as dates.
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    const QString trimmed = s.trimmed();
    return trimmed.isEmpty() ? QDate() : QDate::fromString(trimmed.left(10), Qt::ISODate);
}

Fixed fixedOf(const QVariant& v)
{
    return Fixed::fromVariant(v);
}

int integerOf(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : int(Fixed::fromVariant(v).raw() / Fixed::Scale);
}

QByteArray Query::blob(const QString& field) const
{
    return value(field).toByteArray();
}

} // namespace db
