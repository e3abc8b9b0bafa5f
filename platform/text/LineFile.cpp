/*
 * Reads lines of a large text file on demand and searches it without holding it all in memory.
 * indexMore() scans forward for line feeds and endLine() records the start of every 64th line;
 * reach() repeats this until a given line is known. line() goes through reach() to block(), which
 * decodes 64 lines at once and keeps recently used blocks. find() works on raw bytes instead,
 * starting from lineOffset(). All of them share one file handle, so each read seeks first.
 */
#include "platform/text/LineFile.h"

#include "platform/text/Windows1252.h"

#include <QByteArrayMatcher>

#include <algorithm>
#include <cstring>

namespace text {

namespace {

// The file is looked through in reads of this size.
constexpr qint64 kChunk = 256 * 1024;
// Blocks of decoded lines kept: more than a screen holds at the smallest font,
// a few hundred kilobytes.
constexpr size_t kCachedBlocks = 32;

} // namespace

void LineFile::open(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw IoError(readFailure(path, file->errorString()));
    // Reached only once the new file is open. It also empties m_blockStarts, so that the 0 pushed
    // below becomes the start of block 0.
    close();
    m_file = std::move(file);
    m_path = path;
    m_size = m_file->size();
    m_blockStarts.push_back(0);
    // An empty file has no lines, so there is nothing to look for.
    m_indexed = m_size == 0;
}

void LineFile::close()
{
    m_file.reset();
    m_path.clear();
    m_size = 0;
    m_blockStarts = {};
    m_lines = 0;
    m_lineStart = 0;
    m_scanned = 0;
    m_indexed = false;
    m_longest = 0;
    m_lastByte = 0;
    m_cache.clear();
}

void LineFile::fail()
{
    throw IoError(readFailure(m_path, m_file->errorString()));
}

void LineFile::endLine(qint64 end, qint64 next)
{
    m_longest = int(std::max<qint64>(m_longest, end - m_lineStart));
    ++m_lines;
    m_lineStart = next;
    if (m_lines % linesPerBlock == 0)
        m_blockStarts.push_back(next);
}

bool LineFile::indexMore(qint64 bytes)
{
    if (!m_file || m_indexed)
        return false;
    // At least one byte is asked for, so each call moves forward and the loop in reach() comes to
    // an end.
    const qint64 until = std::min(m_size, m_scanned + std::max<qint64>(bytes, 1));
    QByteArray buffer(int(std::min(kChunk, until - m_scanned)), Qt::Uninitialized);
    while (m_scanned < until) {
        const qint64 wanted = std::min<qint64>(buffer.size(), until - m_scanned);
        if (!m_file->seek(m_scanned))
            fail();
        const qint64 got = m_file->read(buffer.data(), wanted);
        if (got < 0)
            fail();
        if (got == 0) { // shorter than when it was opened
            // Taking the bytes really found as the size lets the code after the loop finish the
            // index.
            m_size = m_scanned;
            break;
        }
        const char* data = buffer.constData();
        for (const char* p = data; p < data + got;) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(data + got - p)));
            if (!lf)
                break;
            // A CR LF pair can be split between two reads. If one read ends with "abc\r" and the
            // next begins with the LF at offset 4, m_lastByte supplies the CR: the line ends at 3
            // and the next starts at 5.
            const char before = lf > data ? lf[-1] : m_lastByte;
            const qint64 at = m_scanned + (lf - data);
            endLine(before == '\r' ? at - 1 : at, at + 1);
            p = lf + 1;
        }
        m_lastByte = data[got - 1];
        m_scanned += got;
    }
    if (m_scanned >= m_size) {
        // Bytes after the last line feed form a line of their own; a file that ends with a line
        // feed gets no extra empty line.
        if (m_lineStart < m_size)
            endLine(m_size, m_size);
        m_indexed = true;
    }
    return !m_indexed;
}

bool LineFile::reach(qint64 line)
{
    // A negative line reads nothing, as m_lines is already greater.
    while (m_lines <= line && indexMore(kChunk)) {
    }
    return line >= 0 && line < m_lines;
}

qint64 LineFile::estimatedLines() const
{
    if (m_indexed)
        return m_lines;
    if (m_lines == 0)
        return m_size > 0 ? 1 : 0;
    // Average bytes per line, line ends included. With 100 lines in the first 4,000 of 10,000
    // bytes it is 40, so the remaining 6,000 add 150 and the estimate is 250.
    const double perLine = double(m_lineStart) / double(m_lines);
    return m_lines + qint64((m_size - m_lineStart) / perLine + 0.5);
}

const QStringList& LineFile::block(qint64 index)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->index == index) {
            // Moves the block to the front without copying it, so the one at the back is always
            // the longest unused. The reference returned holds only until its block leaves the
            // cache.
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().lines;
        }
    }
    // Its lines all known, so that the block is read whole once.
    reach((index + 1) * linesPerBlock - 1);
    const qint64 start = m_blockStarts[size_t(index)];
    // After reach(), a missing next start means that the file ends within this block.
    const qint64 end = size_t(index + 1) < m_blockStarts.size() ? m_blockStarts[size_t(index + 1)] : m_size;
    QByteArray bytes(int(end - start), Qt::Uninitialized);
    if (!m_file->seek(start) || m_file->read(bytes.data(), bytes.size()) != bytes.size())
        fail();
    Block b{index, {}};
    const QList<QByteArrayView> lines = splitLines(bytes);
    b.lines.reserve(lines.size());
    for (QByteArrayView l : lines)
        b.lines << fromWindows1252(l);
    m_cache.push_front(std::move(b));
    // The new block is at the front, so the one dropped is never the one returned.
    if (m_cache.size() > kCachedBlocks)
        m_cache.pop_back();
    return m_cache.front().lines;
}

QString LineFile::line(qint64 line)
{
    if (!m_file || !reach(line))
        return {};
    const QStringList& lines = block(line / linesPerBlock);
    const qsizetype at = qsizetype(line % linesPerBlock);
    return at < lines.size() ? lines[at] : QString();
}

qint64 LineFile::lineOffset(qint64 line)
{
    reach((line / linesPerBlock + 1) * linesPerBlock - 1);
    qint64 offset = m_blockStarts[size_t(line / linesPerBlock)];
    for (qint64 n = line % linesPerBlock; n > 0; --n) {
        QByteArray bytes(int(std::min<qint64>(kChunk, m_size - offset)), Qt::Uninitialized);
        if (!m_file->seek(offset) || m_file->read(bytes.data(), bytes.size()) != bytes.size())
            fail();
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0)
            return m_size;
        offset += lf + 1;
    }
    return offset;
}

qint64 LineFile::find(const QString& text, qint64 line, qsizetype& column)
{
    if (text.isEmpty() || !m_file || !reach(line))
        return -1;
    // One byte is one character: the text is looked for in the file's own
    // bytes, both sides folded to lower case, without decoding any line.
    static const QByteArray lower = [] {
        QByteArray table(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QByteArray folded = toWindows1252(fromWindows1252(QByteArrayView(&byte, 1)).toLower());
            // Each byte must fold to exactly one byte, or offsets in the folded text would no
            // longer match the file. Where lower case gives something else, or a "?" that was not
            // one before, the byte stays as it is.
            table[b] = folded.size() == 1 && (folded[0] != '?' || b == '?') ? folded[0] : byte;
        }
        return table;
    }();
    auto fold = [](QByteArray& bytes) {
        // Without the cast, bytes above 127 would be negative indexes where char is signed.
        for (char& c : bytes)
            c = lower[uchar(c)];
    };
    QByteArray needle = toWindows1252(text);
    fold(needle);
    const QByteArrayMatcher matcher(needle);
    // Successive reads share this many bytes, so a match across their border is found. With a
    // needle of 5 bytes, a full read of 262,144 advances by 262,140.
    const qint64 overlap = needle.size() - 1;

    qint64 lineStart = lineOffset(line);
    qint64 chunkStart = std::min(m_size, lineStart + std::max<qsizetype>(column, 0));
    while (chunkStart < m_size) {
        QByteArray bytes(int(std::min(kChunk, m_size - chunkStart)), Qt::Uninitialized);
        if (!m_file->seek(chunkStart) || m_file->read(bytes.data(), bytes.size()) != bytes.size())
            fail();
        fold(bytes);
        const qsizetype hit = matcher.indexIn(bytes);
        const bool last = chunkStart + bytes.size() >= m_size;
        // Lines are counted up to the match, or up to where the next read
        // starts again.
        const qsizetype counted = hit >= 0 ? hit : last ? bytes.size() : bytes.size() - overlap;
        for (const char* p = bytes.constData();
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(bytes.constData() + counted - p))));
             ++p) {
            ++line;
            lineStart = chunkStart + (p - bytes.constData()) + 1;
        }
        if (hit >= 0) {
            column = qsizetype(chunkStart + hit - lineStart);
            // Indexes up to the line found, so that knownLines() includes it when the caller goes
            // there.
            reach(line);
            return line;
        }
        if (last || counted <= 0)
            break;
        chunkStart += counted;
    }
    return -1;
}

} // namespace text
