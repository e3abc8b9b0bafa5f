#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace text {

// A file that could not be created, read or written. The text names the file
// and the system's reason; the form shows it in the error box.
class IoError : public std::runtime_error
{
public:
    explicit IoError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Writes a Windows-1252 text file line by line, each line ended by CR LF.
// The lines go to a new file beside the final one, readable and writable by
// its owner only; close() puts it in the place of the file of that name in
// one step, so nobody sees half a file and a write that fails leaves the
// older file as it was. Whatever has the name (a file, a symbolic link,
// dangling or not) is replaced, never followed.
class TextFileWriter
{
public:
    explicit TextFileWriter(const QString& path); // throws IoError
    // Without close() the new file is removed and the older one stays.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void writeLine(QStringView line); // throws IoError
    // Writes what is left and puts the file in its place. Throws IoError,
    // naming the file and the system's reason (a full disk, ...).
    void close();
    const QString& path() const { return m_path; }

private:
    void writeBuffer(); // throws IoError
    [[noreturn]] void fail(const QString& reason);
    void discard();

    QString m_path;
    QFile m_file; // the new file, until close() renames it
    QByteArray m_buffer;
};

// The text of the error a file that cannot be read raises.
QString readFailure(const QString& path, const QString& reason);

// The whole content of a file, as bytes; with a limit, at most limit + 1
// bytes, so that the caller can tell a file longer than it.
QByteArray readFileBytes(const QString& path, qint64 limit = -1); // throws IoError
// The lines of a text without their CR LF (or LF) ends; a last line without
// an end is a line too.
QList<QByteArrayView> splitLines(QByteArrayView bytes);
// The lines of a Windows-1252 text file.
QStringList readTextFile(const QString& path); // throws IoError

} // namespace text
