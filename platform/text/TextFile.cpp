#include "platform/text/TextFile.h"

#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

namespace text {

namespace {

// Lines are gathered and written in blocks of about this size.
constexpr qsizetype kBlock = 64 * 1024;
// Tries at a free name for the new file before giving up.
constexpr int kNameTries = 16;

QString failure(const QString& what, const QString& path, const QString& reason)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, reason);
}

QString writeFailure(const QString& path, const QString& reason)
{
    return failure(QStringLiteral("Erro de gravação no arquivo"), path, reason);
}

// A hidden name in the same folder, so the rename stays on one file system
// and the file choosers do not list it.
QString newFileName(const QString& path)
{
    const QFileInfo target(path);
    return target.dir().filePath(QStringLiteral(".%1.%2")
                                     .arg(target.fileName())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

} // namespace

QString readFailure(const QString& path, const QString& reason)
{
    return failure(QStringLiteral("Não foi possível ler o arquivo"), path, reason);
}

TextFileWriter::TextFileWriter(const QString& path) : m_path(path)
{
    // A name of its own that nobody else has: NewOnly refuses whatever is
    // there, a symbolic link included, so nothing outside is ever opened.
    for (int tries = 0; tries < kNameTries && !m_file.isOpen(); ++tries) {
        m_file.setFileName(newFileName(path));
        m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!m_file.isOpen()) {
        const QString reason = m_file.errorString();
        m_file.setFileName(QString());
        throw IoError(failure(QStringLiteral("Não foi possível criar o arquivo"), path, reason));
    }
    m_buffer.reserve(kBlock + 1024);
}

TextFileWriter::~TextFileWriter()
{
    discard();
}

void TextFileWriter::discard()
{
    if (m_file.fileName().isEmpty())
        return;
    m_file.close();
    m_file.remove();
    m_file.setFileName(QString());
}

void TextFileWriter::fail(const QString& reason)
{
    discard();
    throw IoError(writeFailure(m_path, reason));
}

void TextFileWriter::writeLine(QStringView line)
{
    if (!m_file.isOpen())
        throw IoError(writeFailure(m_path, QStringLiteral("o arquivo já foi fechado")));
    appendWindows1252(m_buffer, line);
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= kBlock)
        writeBuffer();
}

void TextFileWriter::writeBuffer()
{
    // The system may take part of a block: the rest goes again, and a write
    // that takes nothing tells why (a full disk, a quota).
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        const qint64 written = m_file.write(m_buffer.constData() + done, m_buffer.size() - done);
        if (written <= 0)
            fail(m_file.errorString());
        done += written;
    }
    m_buffer.resize(0);
}

void TextFileWriter::close()
{
    if (!m_file.isOpen())
        return;
    writeBuffer();
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());
    // rename() replaces the name itself: a link there is not followed.
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(),
                    QFile::encodeName(m_path).constData()) != 0)
        fail(qt_error_string(errno));
    m_file.setFileName(QString());
}

QByteArray readFileBytes(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(readFailure(path, file.errorString()));
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw IoError(readFailure(path, file.errorString()));
    return bytes;
}
QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines << bytes.sliced(start, end - start);
        start = next;
    }
    return lines;
}

QStringList readTextFile(const QString& path)
{
    const QByteArray bytes = readFileBytes(path);
    QStringList lines;
    for (QByteArrayView line : splitLines(bytes))
        lines << fromWindows1252(line);
    return lines;
}

} // namespace text
