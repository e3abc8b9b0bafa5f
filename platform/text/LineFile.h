#pragma once

#include "platform/text/TextFile.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <vector>

namespace text {

// A Windows-1252 text file read by lines on demand, for viewing files far
// larger than what is sensible to hold decoded: it keeps where every few lines
// start and the few lines last read, never the whole text. The starts are
// found a slice at a time (indexMore), or up to a line as it is asked for, so
// the first lines can be read before the end of the file is known.
//
// A line is what lies between two line ends (CR LF or LF), without its end; a
// last line without an end is a line too. The file stays open until close():
// a work file replaced meanwhile is still read as it was opened.
class LineFile
{
public:
    // Opens path, replacing the file open before only when it succeeds.
    // Throws IoError naming the file and the system's reason.
    void open(const QString& path);
    // Forgets the file and everything read of it.
    void close();
    bool isOpen() const { return bool(m_file); }
    const QString& path() const { return m_path; }
    qint64 size() const { return m_size; }

    // Looks for line starts through at most `bytes` more of the file; false
    // once the whole file is known.
    bool indexMore(qint64 bytes = 4 << 20);
    bool indexed() const { return m_indexed; }
    // Looks for line starts until line `line` (from 0) is known or the file
    // ends; whether the line exists.
    bool reach(qint64 line);

    // The lines found so far; the whole file's once indexed().
    qint64 knownLines() const { return m_lines; }
    // The lines of the whole file: once indexed the count, until then the
    // count so far plus the rest of the file at the length of the lines seen.
    qint64 estimatedLines() const;
    // The longest line found so far, in characters.
    int longestLine() const { return m_longest; }

    // Line `line` (from 0), decoded; empty beyond the end. Throws IoError when
    // the file cannot be read.
    QString line(qint64 line);

    // Where text next occurs at or after (line, column), case ignored, going
    // through the rest of the file as needed: its line, or -1 with column
    // untouched when it does not occur.
    qint64 find(const QString& text, qint64 line, qsizetype& column);

    // Lines are kept in blocks of this many: one start kept per block.
    static constexpr qint64 linesPerBlock = 64;

private:
    struct Block
    {
        qint64 index;
        QStringList lines;
    };
    const QStringList& block(qint64 index);
    // Where line `line`, known to exist, starts in the file.
    qint64 lineOffset(qint64 line);
    // Notes the line that ends at `end` (its line end excluded); the next
    // one starts at `next`.
    void endLine(qint64 end, qint64 next);
    [[noreturn]] void fail();

    std::unique_ptr<QFile> m_file;
    QString m_path;
    qint64 m_size = 0;
    std::vector<qint64> m_blockStarts; // where lines 0, 64, 128, ... start
    qint64 m_lines = 0;                // lines ended so far
    qint64 m_lineStart = 0;            // where the line being looked through starts
    qint64 m_scanned = 0;              // how far the file was looked through
    bool m_indexed = false;
    int m_longest = 0;
    char m_lastByte = 0;      // the last byte looked at, for a CR before the next chunk's LF
    std::list<Block> m_cache; // the blocks read last, newest first
};

} // namespace text
