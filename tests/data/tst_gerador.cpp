/*
 * Runs the generator program as a separate process and judges it from outside, by exit code, error
 * output and the files it leaves. Refusals have to end with code 1, a message and no change on
 * disk; successful runs have to leave a database that opens and holds the tables of the schema and
 * the expected vehicles. All paths lie in one temporary directory shared by the tests, so file
 * names must differ between them.
 */
#include "data/Schema.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestGerador : public QObject
{
    Q_OBJECT
private slots:
    void refusesAnExistingFile();
    void refusesBadArguments_data();
    void refusesBadArguments();
    void createsEachKindOfDatabase_data();
    void createsEachKindOfDatabase();

private:
    int run(const QStringList& arguments, QString* errors = nullptr);
    // Removes the directory and everything in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Returns the exit code, or -1 if the program did not start, ran over two minutes or crashed, so a
// crash cannot pass for the refusal code 1. After a failed wait the errors text stays untouched,
// and the QProcess destructor kills a program still running.
int TestGerador::run(const QStringList& arguments, QString* errors)
{
    QProcess p;
    p.start(QStringLiteral(PNEUS_GERADOR), arguments);
    if (!p.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TestGerador::refusesAnExistingFile()
{
    // The inner block closes the file, which puts its content on disk before the generator meets
    // it.
    const QString file = m_dir.filePath(QStringLiteral("existente.db"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("dados de alguém");
    }
    for (const char* mode : {"--schema", "--demo", "--fleet"}) {
        QString errors;
        QCOMPARE(run({QLatin1String(mode), file}, &errors), 1);
        // The message has to name the file, so the user learns which one is in the way.
        QVERIFY2(errors.contains(file), qPrintable(errors));
    }
    // Read back after all three modes, so damage done by any of them shows.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("dados de alguém"));
}

void TestGerador::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no mode") << QStringList{};
    // Database names here end in .db, by which the test recognises them and moves them into its
    // directory.
    QTest::newRow("two modes") << QStringList{QStringLiteral("--schema"), QStringLiteral("a.db"),
                                              QStringLiteral("--demo"), QStringLiteral("b.db")};
    QTest::newRow("too many tyres") << QStringList{QStringLiteral("--fleet"), QStringLiteral("c.db"),
                                                   QStringLiteral("--tyres"), QStringLiteral("17")};
    QTest::newRow("letters for a count")
        << QStringList{QStringLiteral("--fleet"), QStringLiteral("d.db"), QStringLiteral("--vehicles"),
                       QStringLiteral("muitos")};
}

void TestGerador::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    // QFETCH made a copy, so the paths are rewritten for this run only.
    for (QString& a : arguments) {
        if (a.endsWith(QLatin1String(".db")))
            a = m_dir.filePath(a);
    }
    QString errors;
    QCOMPARE(run(arguments, &errors), 1);
    QVERIFY(!errors.isEmpty());
    // Options and counts such as "17" pass by the second half of the condition; only names ending
    // in .db must not exist.
    for (const QString& a : arguments)
        QVERIFY2(!QFile::exists(a) || !a.endsWith(QLatin1String(".db")), qPrintable(a));
}

void TestGerador::createsEachKindOfDatabase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("vehicles");
    // Zero asks for no fuelling at all; any other value, here -1, only asks for plenty.
    QTest::addColumn<int>("fuelling");
    QTest::newRow("schema") << QStringList{QStringLiteral("--schema")} << 0 << 0;
    QTest::newRow("demo") << QStringList{QStringLiteral("--demo")} << 13 << -1;
    // 3 vehicles, one trailer, the sold and the scrapped one; a year of days.
    QTest::newRow("fleet") << QStringList{QStringLiteral("--fleet"),    QString(),
                                          QStringLiteral("--vehicles"), QStringLiteral("3"),
                                          QStringLiteral("--tyres"),    QStringLiteral("4"),
                                          QStringLiteral("--years"),    QStringLiteral("1")}
                           << 6 << -1;
}

void TestGerador::createsEachKindOfDatabase()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, vehicles);
    QFETCH(int, fuelling);
    const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".db"));
    // A lone mode gets the path appended. The fleet row has options after it, so its path replaces
    // the empty placeholder at index 1.
    if (arguments.size() == 1)
        arguments << file;
    else
        arguments[1] = file;
    QCOMPARE(run(arguments), 0);
    // Only its owner reads the file the generator made.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    // The mask is compared with an empty set, so a single read or write bit for group or others
    // fails.
    QCOMPARE(QFileInfo(file).permissions() & others, QFile::Permissions());

    db::Database database;
    db::ConnectionSettings settings;
    settings.database = file;
    QVERIFY(database.open(settings));
    // Names are compared without case, since servers differ in how they fold unquoted identifiers.
    for (const data::Table& t : data::tables())
        QVERIFY2(database.handle().tables().contains(QLatin1String(t.name), Qt::CaseInsensitive), t.name);
    const auto count = [&](const char* table) {
        db::Query q(database, QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table));
        q.exec();
        return q.next() ? q.integer(QStringLiteral("N")) : -1;
    };
    QCOMPARE(count("MANCARRO"), vehicles);
    // A year of three vehicles gives at least 3 * 365 = 1095 rows, far above the limit.
    if (fuelling == 0)
        QCOMPARE(count("MANABAST"), 0);
    else
        QVERIFY(count("MANABAST") > 300);
}

// Supplies main() without a GUI application; the .moc include below it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestGerador)
#include "tst_gerador.moc"
