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

// Writes a Windows-1252 text file line by line, each line ended by CR LF. The
// file is created anew, replacing an older one of the same name.
class TextFileWriter
{
public:
    explicit TextFileWriter(const QString& path); // throws IoError
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void writeLine(QStringView line); // throws IoError
    void close();                     // throws IoError when the last bytes do not reach the disk
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QFile m_file;
    QByteArray m_line;
};

// The whole content of a file, as bytes.
QByteArray readFileBytes(const QString& path); // throws IoError
// The lines of a text without their CR LF (or LF) ends; a last line without
// an end is a line too.
QList<QByteArrayView> splitLines(QByteArrayView bytes);
// The lines of a Windows-1252 text file.
QStringList readTextFile(const QString& path); // throws IoError

} // namespace text
