/*
 * Compares what a test produced with an expected file and words the differences for a failed
 * check. Both comparisons first test the whole content for equality, and an empty result means
 * equal. After a mismatch they cut the two sides into lines and report them in pairs. A file that
 * cannot be read gives its problem as the result, so a missing file fails the test too.
 */
#include "tests/support/GoldenFile.h"

#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFile>

namespace testing {

namespace {

constexpr int shownDifferences = 8;

bool readAll(const QString& path, QByteArray& bytes, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Lines as the work files end them (CR LF); a last piece without an end is a
// line too, marked so.
QByteArrayList linesOf(const QByteArray& bytes)
{
    QByteArrayList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Only the pair CR LF ends a line: "A\r\n\r\nB" gives "A", an empty line and "B<no CR
        // LF>". A lone LF stays inside its line, where visible() shows it as \x0a.
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0) {
            lines << bytes.mid(start) + "<no CR LF>";
            break;
        }
        lines << bytes.mid(start, end - start);
        start = end + 2;
    }
    return lines;
}

// A line as a reader can compare it: Windows-1252 shown as text, control
// characters as \xNN, the line framed so that trailing blanks show.
QString visible(const QByteArray& line)
{
    QString out;
    for (const char byte : line) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass for a control
        // character in the test below.
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x20 || c == 0x7F)
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            out += text::fromWindows1252(QByteArrayView(&byte, 1));
    }
    // The byte count tells apart lines that look the same: the single byte 0x0C and the four typed
    // characters \x0c both show as \x0c, but count 1 and 4.
    return QStringLiteral("|%1| (%2 bytes)").arg(out).arg(line.size());
}

// The lines that differ (up to a few), each with its number, expected and got.
template <class Lines, class Show>
QStringList lineDifferences(const Lines& got, const Lines& want, const Show& show)
{
    QStringList report;
    int shown = 0;
    // Lines are paired by position, so one line inserted early makes the following ones differ as
    // well, until the limit is reached. Running to the longer side reports its surplus lines
    // against "<missing>".
    for (qsizetype i = 0; i < qMax(got.size(), want.size()) && shown < shownDifferences; ++i) {
        const auto a = i < want.size() ? show(want[i]) : QStringLiteral("<missing>");
        const auto b = i < got.size() ? show(got[i]) : QStringLiteral("<missing>");
        if (a == b)
            continue;
        ++shown;
        report << QStringLiteral("line %1").arg(i + 1) << QStringLiteral("  expected: ") + a
               << QStringLiteral("  written:  ") + b;
    }
    return report;
}

} // namespace

QString goldenDifference(const QString& writtenFile, const QString& goldenFile)
{
    QByteArray written;
    QByteArray golden;
    QString problem;
    // The written file is read first; if that fails, the golden file is not opened and only the
    // first problem is reported.
    if (!readAll(writtenFile, written, problem) || !readAll(goldenFile, golden, problem))
        return problem;
    if (written == golden)
        return {};

    const QByteArrayList got = linesOf(written);
    const QByteArrayList want = linesOf(golden);
    QStringList report{QStringLiteral("%1 differs from %2 (%3 lines written, %4 expected):")
                           .arg(writtenFile, goldenFile)
                           .arg(got.size())
                           .arg(want.size())};
    const QStringList lines = lineDifferences(got, want, visible);
    report << lines;
    if (lines.isEmpty())
        report << QStringLiteral("every line is equal: the line ends differ");
    return report.join(QLatin1Char('\n'));
}

QString goldenDumpDifference(const QString& dump, const QString& goldenFile)
{
    QByteArray golden;
    QString problem;
    if (!readAll(goldenFile, golden, problem))
        return problem;
    const QString want = QString::fromUtf8(golden);
    if (dump == want)
        return {};
    // A text ending in LF gives an empty last piece, which the counts below include: "a\nb\n"
    // counts as 3 lines.
    const QStringList got = dump.split(QLatin1Char('\n'));
    const QStringList wanted = want.split(QLatin1Char('\n'));
    QStringList report{QStringLiteral("the pages differ from %1 (%2 lines laid out, %3 expected):")
                           .arg(goldenFile)
                           .arg(got.size())
                           .arg(wanted.size())};
    report << lineDifferences(got, wanted,
                              [](const QString& line) { return QStringLiteral("|%1|").arg(line); });
    return report.join(QLatin1Char('\n'));
}

QString goldenPath(const char* testSourceDir, const QString& name)
{
    return QDir(QString::fromUtf8(testSourceDir)).filePath(QStringLiteral("golden/") + name);
}

} // namespace testing
