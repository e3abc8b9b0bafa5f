#include "platform/text/TextFile.h"

#include "platform/text/Windows1252.h"

namespace text {

namespace {

QString failure(const QString& what, const QFile& file)
{
    return QStringLiteral("%1 %2: %3").arg(what, file.fileName(), file.errorString());
}

} // namespace

TextFileWriter::TextFileWriter(const QString& path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw IoError(failure(QStringLiteral("Não foi possível criar o arquivo"), m_file));
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::writeLine(QStringView line)
{
    // One buffer for every line: a listing writes a million of them.
    m_line.resize(0);
    appendWindows1252(m_line, line);
    m_line.append("\r\n", 2);
    if (m_file.write(m_line.constData(), m_line.size()) != m_line.size())
        throw IoError(failure(QStringLiteral("Erro de gravação no arquivo"), m_file));
}

void TextFileWriter::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        throw IoError(failure(QStringLiteral("Erro de gravação no arquivo"), m_file));
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(failure(QStringLiteral("Não foi possível ler o arquivo"), file));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(failure(QStringLiteral("Não foi possível ler o arquivo"), file));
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
