/*
 * Exercises LineFile on real files written into a temporary directory. Lines are indexed as they
 * are asked for: reach and line extend the index as far as needed, indexMore advances it in
 * slices, and find searches past what is already known. The tests compare line texts, counts and
 * the longest length, with inputs sized so that line ends and matches fall across the boundary
 * between two reads. The last tests cover a failed open, a file replaced while open, and closing.
 */
#include "platform/text/LineFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using text::LineFile;

namespace {

// Every line of f, read through line().
QStringList allLines(LineFile& f)
{
    QStringList lines;
    // reach(n) turns false at the first number past the last line, so when the loop ends the whole
    // file has been gone through.
    for (qint64 n = 0; f.reach(n); ++n)
        lines << f.line(n);
    return lines;
}

} // namespace

class TestLineFile : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void lineEndSplitBetweenTwoReads();
    void firstLinesBeforeTheEnd();
    void findGoesBeyondWhatWasRead();
    void findAcrossReads();
    void failedOpenKeepsTheFileShown();
    void closeLetsGo();

private:
    // Not a slot, so Qt Test does not run it as a test. Calls that leave out the name reuse the
    // same file, replacing its contents.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("arquivo.txt"));
    // Lives as long as the test object and removes the files with it.
    QTemporaryDir m_dir;
};

QString TestLineFile::write(const QByteArray& bytes, const QString& name)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A short write aborts the run, since later comparisons would mean nothing. On return the
    // QFile is destroyed and so closed, which flushes the bytes before the caller opens the path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestLineFile::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("longest");
    // An empty file has no lines at all, not one empty line.
    QTest::newRow("empty") << QByteArray() << QStringList() << 0;
    QTest::newRow("CR LF") << QByteArray("abc\r\nde\r\n") << QStringList{"abc", "de"} << 3;
    QTest::newRow("LF, last line without an end") << QByteArray("abc\nde") << QStringList{"abc", "de"} << 3;
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"} << 1;
    // A form feed is ordinary content: it neither ends a line nor is removed, and it counts as one
    // character.
    QTest::newRow("form feed") << QByteArray("a\r\n\x0C\r\nb\r\n") << QStringList{"a", "\x0C", "b"} << 1;
    // The length is 10 because each accented letter is one character and one byte here; counted in
    // UTF-8 bytes it would be 12.
    QTest::newRow("Windows-1252") << QByteArray("MARCA A\xC7\xC3O\r\n")
                                  << QStringList{QString::fromUtf8("MARCA AÇÃO")} << 10;
    QByteArray many;
    QStringList manyLines;
    // Across several blocks of lines, the last one partly filled.
    for (int i = 0; i < 3 * int(LineFile::linesPerBlock) + 5; ++i) {
        manyLines << QStringLiteral("LINHA %1").arg(i, 4, 10, QLatin1Char('0'));
        many += manyLines.last().toLatin1() + "\r\n";
    }
    QTest::newRow("several blocks") << many << manyLines << 10;
    QByteArray exact;
    QStringList exactLines;
    for (int i = 0; i < 2 * int(LineFile::linesPerBlock); ++i) {
        exactLines << QString::number(i);
        exact += exactLines.last().toLatin1() + "\r\n";
    }
    // The expected length 3 needs the last number, 2 * linesPerBlock - 1, to have three digits, so
    // it holds for linesPerBlock from 51 to 500.
    QTest::newRow("whole blocks") << exact << exactLines << 3;
}

void TestLineFile::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(int, longest);
    LineFile f;
    f.open(write(bytes));
    QCOMPARE(allLines(f), expected);
    QVERIFY(f.indexed());
    QCOMPARE(f.knownLines(), qint64(expected.size()));
    QCOMPARE(f.estimatedLines(), qint64(expected.size()));
    QCOMPARE(f.longestLine(), longest);
    // The number just past the last line gives an empty string, not an error.
    QCOMPARE(f.line(expected.size()), QString());
    // Read again out of order, from the blocks kept and from the file.
    for (qint64 n = expected.size() - 1; n >= 0; n -= 7)
        QCOMPARE(f.line(n), expected[n]);
}

// The CR as the last byte of one read and its LF as the first of the next:
// still one line end, not counted in the line's length.
void TestLineFile::lineEndSplitBetweenTwoReads()
{
    // Must equal the size of one read in LineFile. The 262143 x bytes then put the CR at offset
    // 262143, the last byte of the first read, and the LF at 262144; with another size the test
    // would no longer cover the split.
    const qint64 read = 256 * 1024;
    QByteArray bytes(read - 1, 'x');
    bytes += "\r\nfim\r\n";
    LineFile f;
    f.open(write(bytes));
    QCOMPARE(f.reach(1), true);
    QVERIFY(f.indexed());
    QCOMPARE(f.knownLines(), qint64(2));
    QCOMPARE(f.longestLine(), int(read - 1));
    QCOMPARE(f.line(1), QStringLiteral("fim"));
    QCOMPARE(f.line(0).size(), qsizetype(read - 1));
}

// The first lines are read without going through the file; the count is
// estimated until the rest is known, then exact.
void TestLineFile::firstLinesBeforeTheEnd()
{
    QByteArray bytes;
    const int total = 200000;
    // Each line is 32 bytes with its end, 6,400,000 in all. Equal lengths let an estimate drawn
    // from the first lines come within one percent of the total.
    for (int i = 0; i < total; ++i)
        bytes += QByteArray::number(i).rightJustified(30, '.') + "\r\n";
    LineFile f;
    f.open(write(bytes));
    QCOMPARE(f.line(0), QString(QByteArray::number(0).rightJustified(30, '.')));
    QCOMPARE(f.line(99), QString(QByteArray::number(99).rightJustified(30, '.')));
    // Must come before the indexMore loop, which completes the index.
    QVERIFY(!f.indexed());
    QVERIFY(f.knownLines() < total / 10);
    QVERIFY2(std::abs(f.estimatedLines() - total) < total / 100,
             qPrintable(QString::number(f.estimatedLines())));
    int slices = 0;
    while (f.indexMore(512 * 1024))
        ++slices;
    // Slices of 524288 bytes over 6,400,000 make about twelve, so more than five shows that the
    // work really is divided.
    QVERIFY(slices > 5);
    QCOMPARE(f.knownLines(), qint64(total));
    QCOMPARE(f.estimatedLines(), qint64(total));
    QCOMPARE(f.line(total - 1), QString(QByteArray::number(total - 1).rightJustified(30, '.')));
}

void TestLineFile::findGoesBeyondWhatWasRead()
{
    QByteArray bytes;
    const int total = 100000;
    for (int i = 0; i < total; ++i)
        bytes += "PNEU " + QByteArray::number(i) + (i % 40000 == 39999 ? " Recapagem" : "") + "\r\n";
    LineFile f;
    f.open(write(bytes));
    f.line(0);
    QVERIFY(!f.indexed());
    qsizetype column = 0;
    // Case ignored, from the line and column given, then the next lines.
    QCOMPARE(f.find(QStringLiteral("RECAPAGEM"), 0, column), qint64(39999));
    // "PNEU " takes 5 characters, the number 5 and the blank 1, so the match starts at column 11.
    QCOMPARE(column, qsizetype(11));
    // column is both the start of the search and its result. Moving it one past the match keeps
    // the next search from finding the same place again.
    column += 1;
    QCOMPARE(f.find(QStringLiteral("recapagem"), 39999, column), qint64(79999));
    QCOMPARE(column, qsizetype(11));
    column = 12;
    QCOMPARE(f.find(QStringLiteral("Recapagem"), 79999, column), qint64(-1));
    // A search without a match leaves column as it was.
    QCOMPARE(column, qsizetype(12));
    column = 0;
    QCOMPARE(f.find(QStringLiteral("PNEU 99999"), 0, column), qint64(99999));
    QCOMPARE(f.find(QString(), 0, column), qint64(-1));
}

// Accents fold as letters do; a text split between two reads of the file is
// still found, on its line and column.
void TestLineFile::findAcrossReads()
{
    const qint64 read = 256 * 1024;
    QByteArray bytes;
    while (bytes.size() < read - 40)
        bytes += "linha qualquer de um relatorio\r\n";
    const qint64 linesBefore = bytes.count('\n');
    // The lines before are 32 bytes each and stop at 262112, so 27 x bytes follow and the text
    // starts at 262139: "MARCA" ends the first read and the rest opens the next.
    bytes += QByteArray(read - 5 - bytes.size(), 'x') + "MARCA A\xC7\xC3O\r\n";
    // This line alone is as long as a read, so the search for SUCATA has to carry on through a
    // line that spans reads.
    bytes += QByteArray(read, 'y') + "\r\nSUCATA\r\n";
    LineFile f;
    f.open(write(bytes));
    qsizetype column = 0;
    QCOMPARE(f.find(QString::fromUtf8("marca ação"), 0, column), linesBefore);
    QCOMPARE(column, qsizetype(read - 5 - linesBefore * 32));
    QCOMPARE(f.line(linesBefore).mid(column), QString::fromUtf8("MARCA AÇÃO"));
    column = 0;
    QCOMPARE(f.find(QStringLiteral("sucata"), linesBefore, column), linesBefore + 2);
    QCOMPARE(column, qsizetype(0));
    QCOMPARE(f.line(linesBefore + 2), QStringLiteral("SUCATA"));
}

void TestLineFile::failedOpenKeepsTheFileShown()
{
    const QString path = write("um\r\ndois\r\n");
    LineFile f;
    f.open(path);
    const QString missing = m_dir.filePath(QStringLiteral("PNE_ANA.999"));
    try {
        f.open(missing);
        // Reached only if open did not throw; QFAIL then records the failure and leaves the test.
        QFAIL("no error");
    } catch (const text::IoError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory").arg(missing));
    }
    // The failed open must leave the earlier path and its lines usable, as if it had not been
    // tried.
    QCOMPARE(f.path(), path);
    QCOMPARE(allLines(f), (QStringList{"um", "dois"}));
}

// Closed, it holds nothing of the file; and a file replaced while open is
// still read as it was opened.
void TestLineFile::closeLetsGo()
{
    const QString path = write("um\r\ndois\r\n", QStringLiteral("PNE_ANA.001"));
    LineFile f;
    f.open(path);
    QCOMPARE(f.line(0), QStringLiteral("um"));
    // Written under another name and then moved into place: writing to the same path would
    // truncate the very file that f holds open.
    const QString other = write("outro\r\n", QStringLiteral("novo"));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(other, path));
    QCOMPARE(allLines(f), (QStringList{"um", "dois"}));
    f.close();
    QVERIFY(!f.isOpen());
    QCOMPARE(f.knownLines(), qint64(0));
    QCOMPARE(f.estimatedLines(), qint64(0));
    QCOMPARE(f.line(0), QString());
    // Opening the path again picks up the replacement, so nothing of the earlier index may survive
    // the close.
    f.open(path);
    QCOMPARE(allLines(f), QStringList{"outro"});
}

QTEST_MAIN(TestLineFile)
#include "tst_linefile.moc"
