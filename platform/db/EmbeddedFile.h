#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {

class Database;
struct ConnectionSettings;

// The size up to which an embedded database file is read through whole at
// every open; a larger one has its header, schema, length and a sample of
// its pages checked, whether or not a log is left beside it.
inline constexpr qint64 wholeFileCheckBytes = 32 * 1024 * 1024;

// The type of the file system that holds a path, as the operating system
// reports it (statfs's f_type on Linux); none when it cannot tell.
using FileSystemType = std::function<std::optional<quint64>(const QString& path)>;
// Stands in for the operating system's answer (the tests say a folder is a
// network one); an empty function gives the answer back to the system.
void setFileSystemType(FileSystemType type);
// The name of the network file system that holds `path` ("NFS", "SMB/CIFS"),
// or empty when it is on a disk of this computer or the system cannot tell.
QString networkFileSystem(const QString& path);

// The checks of an embedded database file around its open: SQLite opens any
// file without reading it, and a damaged one or another program's would only
// fail statement by statement later.
class EmbeddedFile
{
public:
    // Looks at the file as it stands before the driver opens it.
    explicit EmbeddedFile(const ConnectionSettings& settings);

    // Before the driver opens the file: refuses one in a folder on a network
    // file system and an existing empty one (when the settings name the
    // program's tables), and makes a new one readable by its owner only.
    // False with the message in *error when refused.
    bool prepare(QString* error);
    // On the open connection: reads the file as far as it is checked and
    // returns the names of its tables. Throws db::Error when it is damaged.
    QStringList check(Database& db);
    // False with the message in *error when a file that existed before the
    // open holds none of the program's tables.
    bool holdsProgramTables(const QStringList& tables, QString* error) const;

    // The message for a file the driver or the check found damaged.
    static QString damagedText(const QString& file, const QString& reason);
    // Reads every page of the open file (SQLite's quick_check) and returns the
    // problems it finds, at most three; none for a sound file. It reads the
    // whole file, so it runs where the user asked for a check, not at the
    // open of a large file.
    static QStringList wholeFileProblems(Database& db);

private:
    QString m_file;
    QStringList m_programTables;
    bool m_existed = false;
};

} // namespace db
