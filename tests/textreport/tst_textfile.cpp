/*
 * Checks the conversion of text to Windows-1252 bytes and back, the writer and reader of CR LF
 * text files, and raw printing to a device or through a spooler program. Most tests put fixtures
 * in one temporary folder, run the code and compare the bytes left on disk. That folder lasts for
 * the whole run, so tests rewrite a fixture, remove it or give it a name of its own, and those
 * that look for leftovers compare the folder's listing before and after. Failures must arrive as
 * text::IoError, and several tests also check the Portuguese message.
 */
#include "platform/print/RawPrint.h"
#include "platform/text/TextFile.h"
#include "platform/text/Windows1252.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots on one object in the order declared and takes the rows of a test
// from the slot with the same name plus _data. The helpers stand under plain private, or they
// would be run as tests too.
class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void encodes_data();
    void encodes();
    void everyByteReadsBackAsItself();
    void writerEndsLinesWithCrLfAndReplacesOldFile();
    void writerRefusesUncreatableFile();
    void writerReplacesWhatHasTheName_data();
    void writerReplacesWhatHasTheName();
    void writtenFileIsTheOwnersOnly();
    void unfinishedFileLeavesTheOlderOne();
    void fullDiskIsToldWithItsReason();
    void fileThatCannotTakeTheNameIsTold();
    void readerSplitsLines_data();
    void readerSplitsLines();
    void readerRefusesMissingFile();
    void printsToDevice_data();
    void printsToDevice();
    void printsThroughSpoolerWithArgumentList();
    void spoolerFailures_data();
    void spoolerFailures();
    void printRefusesMissingFileAndPort();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    // The names in the test folder, but those of the fixtures.
    QStringList leftInFolder() const;
    QString writeScript(const QString& name, const QByteArray& body);
    QTemporaryDir m_dir;
};

// An older file of that name is truncated. A fixture that cannot be written aborts the whole run,
// since the results after it would mean nothing. The file is closed on return, so the code under
// test finds all the bytes.
QString TestTextFile::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture file");
    return path;
}

QStringList TestTextFile::leftInFolder() const
{
    // Hidden and System matter here: a temporary file may start with a dot, and Qt lists broken
    // links only as system entries. Fixtures are listed as well, so callers take one list before
    // and one after; sorting by name lets the two be compared directly.
    return QDir(m_dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString TestTextFile::writeScript(const QString& name, const QByteArray& body)
{
    // The script is complete and closed before it is made executable. Linux refuses to run a file
    // that is still open for writing.
    const QString path = writeFile(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestTextFile::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "PNEU 123" << QByteArray("PNEU 123");
    QTest::newRow("portuguese accents")
        << QString::fromUtf8("AÇÃO ção éÉ") << QByteArray("A\xC7\xC3O \xE7\xE3o \xE9\xC9");
    // These characters have codes from 0x80 to 0x9F, the range where Windows-1252 differs from
    // Latin-1. A plain Latin-1 conversion would lose them.
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x” – ‰")
                                     << QByteArray("\x80 \x93x\x94 \x96 \x89");
    QTest::newRow("last of the high row") << QString::fromUtf8("Ÿž") << QByteArray("\x9F\x9E");
    QTest::newRow("latin-1 top") << QString::fromUtf8("ÿ\u00A0") << QByteArray("\xFF\xA0");
    QTest::newRow("outside the code page") << QString::fromUtf8("Ω√") << QByteArray("??");
    QTest::newRow("outside the BMP is one byte") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    // The letter e followed by U+0301 must be composed to one é before encoding; without that step
    // the result would be "e?".
    QTest::newRow("decomposed accent") << QString::fromUtf8("e\u0301") << QByteArray("\xE9");
    // Composed, decomposed and code page characters share one string here, so composing the later
    // accent must not disturb the é before it or the euro sign after it.
    QTest::newRow("decomposed accent after others")
        << QString::fromUtf8("Caf\u00E9 cafe\u0301 \u20AC") << QByteArray("Caf\xE9 caf\xE9 \x80");
    QTest::newRow("form feed") << QString(QChar(12)) << QByteArray("\x0C");
}

void TestTextFile::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(text::toWindows1252(text), bytes);
    // Onto a buffer holding a line already, as the file writer gathers them.
    QByteArray gathered("LINHA\r\n");
    // The append form must keep what the buffer holds and add the same bytes that toWindows1252
    // returns.
    text::appendWindows1252(gathered, text);
    QCOMPARE(gathered, QByteArray("LINHA\r\n") + bytes);
}

void TestTextFile::everyByteReadsBackAsItself()
{
    QByteArray all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = text::fromWindows1252(all);
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(decoded.at(0x80), QChar(0x20AC));
    QCOMPARE(decoded.at(0xE7), QChar(0xE7));
    // Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D unassigned. The round trip holds only if
    // each of them also decodes to a character of its own that encodes back to the same byte.
    QCOMPARE(text::toWindows1252(decoded), all);
}

void TestTextFile::writerEndsLinesWithCrLfAndReplacesOldFile()
{
    // The older file has 500 bytes and the new one only 26, so any remainder of the old content
    // would show in the comparison.
    const QString path = writeFile(QStringLiteral("old.txt"), QByteArray(500, 'x'));
    text::TextFileWriter w(path);
    w.writeLine(QString::fromUtf8("Relatório"));
    w.writeLine(QString());
    // A form feed is written like any other line and gets its own CR LF.
    w.writeLine(QString(QChar(12)));
    // Composed before it is written; what the code page lacks is one "?".
    w.writeLine(QString::fromUtf8("Ce\u0301u \u03A9 \U0001F600|"));
    w.close();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Relat\xF3rio\r\n\r\n\x0C\r\nC\xE9u ? ?|\r\n"));
}

void TestTextFile::writerRefusesUncreatableFile()
{
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/file.txt"));
    // The constructor itself has to throw. Should it return, QFAIL ends the test as failed, and
    // the handler below does not hide that.
    try {
        text::TextFileWriter w(path);
        QFAIL("the file was created");
    } catch (const text::IoError& e) {
        QVERIFY(e.message().startsWith(QStringLiteral("Não foi possível criar o arquivo ") + path));
    }
}

void TestTextFile::writerReplacesWhatHasTheName_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file") << false;
    QTest::newRow("link to nothing") << true;
}

// A symbolic link at the name is replaced by the file; what it pointed to is
// never written, and a link to nothing creates nothing where it pointed.
void TestTextFile::writerReplacesWhatHasTheName()
{
    QFETCH(bool, dangling);
    // The link's target lies in a second temporary folder, away from the folder the writer works
    // in.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("alheio.txt"));
    if (!dangling) {
        QFile other(target);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("de outro usuario\n");
    }
    const QString path = m_dir.filePath(QStringLiteral("PNE_ADMIN.001"));
    // QFile::link fails when the name is taken, so a file left by a row that stopped early has to
    // go first.
    QFile::remove(path);
    QVERIFY(QFile::link(target, path));
    text::TextFileWriter w(path);
    w.writeLine(QStringLiteral("LISTAGEM DE MARCAS"));
    w.close();
    // Reading through the path would follow a link and find the right text even if the target had
    // been overwritten. Hence the check that the name is no longer a link, and the look at the
    // target below.
    QVERIFY(!QFileInfo(path).isSymLink());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("LISTAGEM DE MARCAS\r\n"));
    if (dangling) {
        QVERIFY(!QFileInfo::exists(target));
    } else {
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("de outro usuario\n"));
    }
    QFile::remove(path);
}

// A new file and one that replaces a file others could read alike.
void TestTextFile::writtenFileIsTheOwnersOnly()
{
    const QString path = writeFile(QStringLiteral("PNE_ADMIN.002"), "antigo\r\n");
    // The older file is made readable by group and others, so a writer that copied its permissions
    // to the new file would be caught.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
    const QString fresh = m_dir.filePath(QStringLiteral("GRA_ADMIN.001"));
    for (const QString& name : {path, fresh}) {
        text::TextFileWriter w(name);
        w.writeLine(QStringLiteral("x"));
        w.close();
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(name).permissions() & others, QFile::Permissions());
        // A file with no permissions at all would pass the check above, so the owner's right to
        // read is checked separately.
        QVERIFY(QFileInfo(name).permissions() & QFile::ReadOwner);
    }
    QFile::remove(path);
    QFile::remove(fresh);
}

// A file not finished (the report failed on its way) leaves the older one
// as it was, and nothing else behind.
void TestTextFile::unfinishedFileLeavesTheOlderOne()
{
    const QByteArray older = "RELATORIO ANTERIOR\r\n";
    const QString path = writeFile(QStringLiteral("PNE_ADMIN.003"), older);
    const QStringList before = leftInFolder();
    {
        // The block ends without close(), so the destructor has to discard the unfinished file.
        // The lines come to 888,890 bytes, enough that a writer with a modest buffer has put data
        // on disk by then.
        text::TextFileWriter w(path);
        for (int i = 0; i < 20000; ++i)
            w.writeLine(QStringLiteral("linha %1 de um relatorio que nao termina").arg(i));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), older);
    QCOMPARE(leftInFolder(), before);
    QFile::remove(path);
}

// The disk fills up (here: the most a file of this process may hold): the
// error names the file and the system's reason, the older file stays whole
// and the new one is gone.
void TestTextFile::fullDiskIsToldWithItsReason()
{
    const QString path = writeFile(QStringLiteral("PNE_ADMIN.034"), "RELATORIO ANTERIOR\r\n");
    const QStringList before = leftInFolder();
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString message;
    {
        // The limit is 102,400 bytes and each line takes 45 with its CR LF, so the 2276th line
        // crosses it. The object lives only in this block, and the checks after it run once it is
        // gone.
        testing::FileSizeLimit full(100 * 1024);
        QVERIFY(full.isSet());
        // Buffering decides whether writeLine or close meets the limit first, so both stand inside
        // the try.
        try {
            text::TextFileWriter w(path);
            for (int i = 0; i < 50000; ++i)
                w.writeLine(
                    QStringLiteral("%1 PNEU RADIAL SEM CAMARA 295/80 R22.5").arg(i, 7, 10, QLatin1Char('0')));
            w.close();
        } catch (const text::IoError& e) {
            message = e.message();
        }
    }
    QCOMPARE(
        message,
        QStringLiteral("Erro de gravação no arquivo %1: %2").arg(path, testing::FileSizeLimit::reason()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("RELATORIO ANTERIOR\r\n"));
    QCOMPARE(leftInFolder(), before);
    QFile::remove(path);
}

// The name is taken by a folder holding files: the file cannot take its
// place, and the user is told why.
void TestTextFile::fileThatCannotTakeTheNameIsTold()
{
    const QString path = m_dir.filePath(QStringLiteral("PNE_ADMIN.004"));
    // The subfolder keeps the folder from being empty, so it cannot give way to the file.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/dentro")));
    const QStringList before = leftInFolder();
    // The constructor and writeLine stand outside the try: the taken name may be reported only by
    // close().
    text::TextFileWriter w(path);
    w.writeLine(QStringLiteral("x"));
    try {
        w.close();
        QFAIL("the file was reported as written");
    } catch (const text::IoError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Erro de gravação no arquivo %1: ").arg(path)),
                 qPrintable(e.message()));
        // A message ending in ": " would mean that the system's reason was lost, for instance
        // overwritten by a later cleanup step.
        QVERIFY2(!e.message().endsWith(QStringLiteral(": ")), qPrintable(e.message()));
    }
    // The writer is still alive here, so the failed close() itself must have removed the temporary
    // file; its destructor has not run yet.
    QCOMPARE(leftInFolder(), before);
    QVERIFY(QDir(path).removeRecursively());
}

void TestTextFile::readerSplitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    // Text after the last line end counts as a line, while a final line end, as in the rows above,
    // does not add an empty one.
    QTest::newRow("no end on last") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    // An empty file gives no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("accents") << QByteArray("S\xC3O\r\n") << QStringList{QString::fromUtf8("SÃO")};
}

void TestTextFile::readerSplitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(text::readTextFile(writeFile(QStringLiteral("read.txt"), bytes)), lines);
}

void TestTextFile::readerRefusesMissingFile()
{
    QVERIFY_THROWS_EXCEPTION(text::IoError,
                             text::readTextFile(m_dir.filePath(QStringLiteral("missing.txt"))));
}

void TestTextFile::printsToDevice_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("crlf file unchanged") << QByteArray("\r\nEMPRESA\r\n\x0C\r\nA\xC7O\r\n\x0C\r\n")
                                         << QByteArray("\r\nEMPRESA\r\n\x0C\r\nA\xC7O\r\n\x0C\r\n");
    // Printing works line by line: a lone LF becomes CR LF, and the last line gets an end even if
    // the file had none.
    QTest::newRow("each line gets its end") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestTextFile::printsToDevice()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, printed);
    // An ordinary file stands in for the port. Its 36 old bytes exceed the longest expected
    // output, 22 bytes, so a device opened without truncation would leave a visible tail.
    const QString port = writeFile(QStringLiteral("port"), "previous job, longer than this one\r\n");
    print::RawTarget target;
    target.device = port;
    // No program exists at this path. With a device set the spooler must not be started, and an
    // attempt would end in an IoError.
    target.spooler = m_dir.filePath(QStringLiteral("never-started"));
    print::printRaw(writeFile(QStringLiteral("report.001"), file), QStringLiteral("Listagem"), target);
    QFile f(port);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), printed);
}

void TestTextFile::printsThroughSpoolerWithArgumentList()
{
    const QString args = m_dir.filePath(QStringLiteral("args"));
    const QString data = m_dir.filePath(QStringLiteral("data"));
    print::RawTarget target;
    // The script prints each argument in brackets on a line of its own, which shows where one ends
    // and the next begins, and then saves its standard input. Both paths go into a single arg()
    // call, so a percent sign in the first cannot be taken for the second placeholder.
    target.spooler = writeScript(QStringLiteral("fake-lp"),
                                 QStringLiteral("for a in \"$@\"; do echo \"[$a]\"; done > '%1'\n"
                                                "cat > '%2'\n")
                                     .arg(args, data)
                                     .toUtf8());
    // A title with shell characters reaches the spooler as one plain argument.
    const QString title = QString::fromUtf8("Relação; $(rm -rf x) \"A\"");
    print::printRaw(writeFile(QStringLiteral("report.002"), "L1\r\n\x0C\r\n"), title, target);
    // The script's output is read right after the call, so printRaw must have waited for the
    // program to end.
    QFile a(args);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(a.readAll()),
             QString::fromUtf8("[-o]\n[raw]\n[-t]\n[Relação; $(rm -rf x) \"A\"]\n"));
    QFile d(data);
    QVERIFY(d.open(QIODevice::ReadOnly));
    QCOMPARE(d.readAll(), QByteArray("L1\r\n\x0C\r\n"));
}

void TestTextFile::spoolerFailures_data()
{
    QTest::addColumn<QString>("script"); // empty: the spooler does not exist
    QTest::addColumn<QString>("message");
    QTest::newRow("missing spooler") << QString()
                                     << QStringLiteral("Não foi possível iniciar o spooler de impressão");
    // The script reads all its input before it fails, so the writing side does not meet a closed
    // pipe and the exit code decides the outcome. What it prints on standard error becomes the
    // reason in the message.
    QTest::newRow("refused with reason")
        << QStringLiteral("cat >/dev/null; echo 'impressora parada' >&2; exit 2")
        << QStringLiteral("recusou o trabalho: impressora parada");
    // With nothing on standard error, the message falls back to the exit code.
    QTest::newRow("refused silently") << QStringLiteral("cat >/dev/null; exit 3")
                                      << QStringLiteral("recusou o trabalho: código de saída 3");
}

void TestTextFile::spoolerFailures()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    print::RawTarget target;
    target.spooler = script.isEmpty() ? m_dir.filePath(QStringLiteral("no-lp-here"))
                                      : writeScript(QStringLiteral("failing-lp"), script.toUtf8());
    try {
        print::printRaw(writeFile(QStringLiteral("report.003"), "x\r\n"), QStringLiteral("T"), target);
        QFAIL("the print was reported as done");
    } catch (const text::IoError& e) {
        // Only a part of the message is compared, because the rows leave out the text around it.
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestTextFile::printRefusesMissingFileAndPort()
{
    print::RawTarget target;
    target.device = m_dir.filePath(QStringLiteral("port2"));
    QVERIFY_THROWS_EXCEPTION(text::IoError,
                             print::printRaw(m_dir.filePath(QStringLiteral("absent")), {}, target));
    // The source file must be read before the device is opened. In the other order a missing
    // report would still create or empty the target.
    QVERIFY(!QFile::exists(target.device));

    target.device = m_dir.filePath(QStringLiteral("no-folder/port"));
    try {
        print::printRaw(writeFile(QStringLiteral("report.004"), "x\r\n"), {}, target);
        QFAIL("the print was reported as done");
    } catch (const text::IoError& e) {
        QVERIFY(
            e.message().startsWith(QStringLiteral("Não foi possível abrir a impressora ") + target.device));
    }
}

// Files and child processes need only the core application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
