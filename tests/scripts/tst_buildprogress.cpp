/*
 * Runs the progress script as a child process, feeds it build output on its standard input and
 * compares what it prints. One test sends a whole input and checks the text; the other keeps the
 * input open and checks that the lines come before the next steps are sent.
 */
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

const QString kFilter = QStringLiteral(PNEUS_SOURCE_DIR "/scripts/build-progress.sh");

} // namespace

// The progress filter of scripts/run.sh between the build tool and the
// terminal.
class TestBuildProgress : public QObject
{
    Q_OBJECT
private slots:
    void tenthsOfTheSteps_data();
    void tenthsOfTheSteps();
    void eachLineAsSoonAsItsStepIsReported();
};

void TestBuildProgress::tenthsOfTheSteps_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // 1 of 20 is 5% and prints nothing, 2 of 20 reaches 10%, 3 of 20 is 15% and stays in that
    // tenth. 9 of 20 is 45%, shown as 40%; the tenths jumped over get no line.
    QTest::newRow("one line per tenth reached")
        << QByteArray("[1/20] Building a\n[2/20] Building b\n[3/20] Building c\n[9/20] Linking d\n"
                      "[20/20] Linking pneus\n")
        << QByteArray("pneus: built 10% (2 of 20 steps)\npneus: built 40% (9 of 20 steps)\n"
                      "pneus: built 100% (20 of 20 steps)\n");
    // [5/10] would be 50%, but it does not start its line and so does not count; [10/10] counts
    // without a newline.
    QTest::newRow("other lines and a last line without its end")
        << QByteArray("ninja: no work to do.\nwarning: x\r\n  [5/10] indented\n[10/10] done")
        << QByteArray("pneus: built 100% (10 of 10 steps)\n");
    QTest::newRow("nothing to build") << QByteArray("ninja: no work to do.\n") << QByteArray();
}

void TestBuildProgress::tenthsOfTheSteps()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QProcess filter;
    filter.start(kFilter);
    QVERIFY2(filter.waitForStarted(), qPrintable(filter.errorString()));
    filter.write(input);
    // Gives the script the end of its input, on which it is expected to exit with 0.
    filter.closeWriteChannel();
    QVERIFY(filter.waitForFinished(10000));
    QCOMPARE(filter.exitCode(), 0);
    QCOMPARE(filter.readAllStandardOutput(), output);
}

// A build of several minutes reports its steps one by one: each tenth must
// reach the terminal while the build goes on, not when it ends.
void TestBuildProgress::eachLineAsSoonAsItsStepIsReported()
{
    QProcess filter;
    filter.start(kFilter);
    QVERIFY2(filter.waitForStarted(), qPrintable(filter.errorString()));
    const auto step = [&](const QByteArray& line, const QByteArray& expected) {
        filter.write(line);
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        // Output may arrive in pieces, so it is gathered until it has the expected length or ten
        // seconds have passed.
        while (out.size() < expected.size() && waited.elapsed() < 10000) {
            filter.waitForReadyRead(100);
            out += filter.readAllStandardOutput();
        }
        return out == expected;
    };
    QVERIFY(step("[3/10] Building CXX object a.o\n", "pneus: built 30% (3 of 10 steps)\n"));
    QVERIFY(step("[4/10] Building CXX object b.o\n[7/10] Linking x\n",
                 "pneus: built 40% (4 of 10 steps)\npneus: built 70% (7 of 10 steps)\n"));
    // Still running with its input open, so the lines above were not held back until exit.
    QCOMPARE(filter.state(), QProcess::Running);
    filter.closeWriteChannel();
    QVERIFY(filter.waitForFinished(10000));
    QCOMPARE(filter.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestBuildProgress)
#include "tst_buildprogress.moc"
