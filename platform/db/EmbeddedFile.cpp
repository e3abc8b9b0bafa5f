#include "platform/db/EmbeddedFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace db {

namespace {

QString emptyFileText(const QString& file)
{
    return QStringLiteral("O arquivo de banco de dados %1 está vazio (0 bytes): não é um banco de dados do "
                          "programa.")
        .arg(QDir::toNativeSeparators(file));
}

QString foreignFileText(const QString& file)
{
    return QStringLiteral("O arquivo de banco de dados %1 não é um banco de dados do programa: não tem "
                          "nenhuma das suas tabelas.")
        .arg(QDir::toNativeSeparators(file));
}

// The file system types the kernel reports for folders of another computer:
// the file's log index is memory shared by the processes that open it, which
// a network file system does not share between computers.
struct NetworkType
{
    quint64 type;
    const char* name;
};
constexpr NetworkType networkTypes[] = {
    {0x6969, "NFS"},           {0x517B, "SMB"},      {0xFF534D42, "SMB/CIFS"}, {0xFE534D42, "SMB2/SMB3"},
    {0x5346414F, "AFS"},       {0x6B414653, "AFS"},  {0x73757245, "Coda"},     {0x564C, "NCP"},
    {0x00C36400, "Ceph"},      {0x01021997, "9P"},
};

std::optional<quint64> systemFileSystemType(const QString& path)
{
#ifdef Q_OS_LINUX
    struct statfs info;
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return quint64(static_cast<unsigned long>(info.f_type)) & 0xFFFFFFFFu;
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

FileSystemType& fileSystemType()
{
    static FileSystemType probe;
    return probe;
}

QString networkFolderText(const QString& file, const QString& fileSystem)
{
    return QStringLiteral("O arquivo de banco de dados %1 está numa pasta de rede (%2): o banco de dados "
                          "embutido serve somente o computador em cujo disco ele está. Vários computadores "
                          "compartilham um banco de dados por meio de um servidor PostgreSQL.")
        .arg(QDir::toNativeSeparators(file), fileSystem);
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

void setFileSystemType(FileSystemType type)
{
    fileSystemType() = std::move(type);
}

QString networkFileSystem(const QString& path)
{
    const std::optional<quint64> type = fileSystemType() ? fileSystemType()(path) : systemFileSystemType(path);
    if (!type)
        return {};
    for (const NetworkType& n : networkTypes)
        if (n.type == *type)
            return QString::fromLatin1(n.name);
    return {};
}

QString EmbeddedFile::damagedText(const QString& file, const QString& reason)
{
    return QStringLiteral("O arquivo de banco de dados %1 está danificado ou não é um banco de dados: %2")
        .arg(QDir::toNativeSeparators(file), reason);
}

EmbeddedFile::EmbeddedFile(const ConnectionSettings& s)
    : m_file(s.database), m_programTables(s.programTables), m_existed(QFileInfo::exists(s.database))
{
}

bool EmbeddedFile::prepare(QString* error)
{
    // A new file goes where its folder is.
    const QString network = networkFileSystem(m_existed ? m_file : QFileInfo(m_file).absolutePath());
    if (!network.isEmpty()) {
        if (error)
            *error = networkFolderText(m_file, network);
        return false;
    }
    if (m_existed && QFileInfo(m_file).size() == 0 && !m_programTables.isEmpty()) {
        if (error)
            *error = emptyFileText(m_file);
        return false;
    }
    // A new database holds the companies' whole business: it is made
    // readable by its owner only (its log files take the same mode). When
    // it cannot be made here, the driver's open tells why.
    if (!m_existed)
        QFile(m_file).open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool EmbeddedFile::holdsProgramTables(const QStringList& tables, QString* error) const
{
    if (!m_existed || m_programTables.isEmpty() ||
        std::any_of(m_programTables.begin(), m_programTables.end(),
                    [&](const QString& t) { return tables.contains(t, Qt::CaseInsensitive); }))
        return true;
    if (error)
        *error = foreignFileText(m_file);
    return false;
}

QStringList EmbeddedFile::wholeFileProblems(Database& db)
{
    const QString sql = QStringLiteral("PRAGMA quick_check");
    QSqlQuery q(db.handle());
    if (!q.exec(sql))
        throw db.failure(q.lastError(), sql);
    QStringList problems;
    while (q.next() && problems.size() < 3) {
        const QString line = q.value(0).toString().trimmed();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

// Reading a big file through takes seconds to minutes, so at every open only
// what is cheap is read: the header, the schema, the file's length against
// the header, and a sample of the pages of every table and index; a small
// file is read through whole. A log beside the file changes nothing: another
// window of this computer holds it open, or a session that did not close left
// it, and SQLite brings such a log back whole or not at all before the first
// read.
QStringList EmbeddedFile::check(Database& db)
{
    QSqlDatabase& handle = db.handle();
    auto run = [&](QSqlQuery& q, const QString& sql) {
        if (!q.exec(sql))
            throw db.failure(q.lastError(), sql);
    };
    auto number = [&](const QString& sql) {
        QSqlQuery q(handle);
        run(q, sql);
        return q.next() ? q.value(0).toLongLong() : qint64(0);
    };
    struct Tree
    {
        QString type, name, table, sql;
    };
    std::vector<Tree> trees;
    QStringList tables;
    {
        QSqlQuery q(handle);
        run(q, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                              "WHERE type IN ('table', 'index') AND rootpage > 0"));
        while (q.next()) {
            trees.push_back(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
            if (trees.back().type == QLatin1String("table"))
                tables << trees.back().name;
        }
    }
    const qint64 pageSize = number(QStringLiteral("PRAGMA page_size"));
    const qint64 expected = number(QStringLiteral("PRAGMA page_count")) * pageSize;
    const qint64 size = QFileInfo(m_file).size();
    // A copy cut short: pages the header counts are neither in the file nor
    // in its log. Pages added since the log was last folded back are only in
    // the log, which holds at most as many as its frames: a header of 32
    // bytes, then each page behind 24 bytes of its own.
    const qint64 logSize = QFileInfo(m_file + QStringLiteral("-wal")).size();
    const qint64 logged = logSize > 32 && pageSize > 0 ? (logSize - 32) / (pageSize + 24) * pageSize : 0;
    if (size + logged < expected)
        throw Error(QStringLiteral("o arquivo tem %1 bytes, menos do que os %2 que o seu cabeçalho indica")
                        .arg(size)
                        .arg(expected));
    if (expected <= wholeFileCheckBytes) {
        const QStringList problems = wholeFileProblems(db);
        if (!problems.isEmpty())
            throw Error(problems.join(QLatin1Char('\n')));
        return tables;
    }

    // The sample: each index's two ends, each table's first and last rows and
    // a fixed number of rows between, spread over the tables by their rowid
    // span. Each read goes down from the root, so the pages above the leaves,
    // the fewest and the ones a fault harms most, are nearly all visited.
    constexpr qint64 probes = 256;
    struct Span
    {
        QString table;
        qint64 first = 0, last = 0;
    };
    std::vector<Span> spans;
    double total = 0;
    for (const Tree& t : trees) {
        const QString table = quotedName(t.table);
        if (t.type == QLatin1String("index")) {
            if (t.sql.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
                continue; // a partial index: its ends are not a column's ends
            QSqlQuery info(handle);
            info.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno LIMIT 1"));
            info.addBindValue(t.name);
            if (!info.exec())
                throw db.failure(info.lastError(), QStringLiteral("pragma_index_info"));
            if (!info.next() || info.value(0).isNull())
                continue; // an expression
            const QString column = quotedName(info.value(0).toString());
            for (const char* end : {"MIN", "MAX"}) {
                QSqlQuery q(handle);
                run(q, QStringLiteral("SELECT %1(%2) FROM %3 INDEXED BY %4")
                           .arg(QLatin1String(end), column, table, quotedName(t.name)));
                q.next();
            }
            continue;
        }
        if (t.sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
            continue;
        Span span{t.name};
        QSqlQuery q(handle);
        run(q, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table));
        if (!q.next())
            continue;
        span.first = q.value(0).toLongLong();
        span.last = number(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table));
        total += double(span.last - span.first) + 1;
        spans.push_back(span);
    }
    for (const Span& span : spans) {
        const double width = double(span.last - span.first) + 1;
        const qint64 n = qint64(double(probes) * width / total);
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                                .arg(quotedName(span.table));
        QSqlQuery q(handle);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw db.failure(q.lastError(), sql);
        for (qint64 i = 0; i < n; ++i) {
            q.bindValue(0, span.first + qint64(width * (double(i) + 0.5) / double(n)));
            if (!q.exec())
                throw db.failure(q.lastError(), sql);
            q.next(); // the driver reads every column of the row
            q.finish();
        }
    }
    return tables;
}

} // namespace db
