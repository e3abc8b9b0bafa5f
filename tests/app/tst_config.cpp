/*
 * Writes small settings files into a temporary directory, has readStartupConfig read them, and
 * compares the StartupConfig that comes back. The cases cover the choice of provider, the refusal
 * texts, the cutting of long values, the option flags and the two timeouts. Table-driven tests
 * take their rows from the slot of the same name ending in _data, which Qt Test runs first. One
 * directory serves the whole run, so write() removes the previous settings file before it makes
 * the next.
 */
#include "app/Config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void providerChoice_data();
    void providerChoice();
    void unknownProtocolIsRefused_data();
    void unknownProtocolIsRefused();
    void settingsThatNameNoDatabaseAreRefused_data();
    void settingsThatNameNoDatabaseAreRefused();
    void readerKeepsValuesAsWritten();
    void lowerCaseExtensionAccepted();
    void missingFile();
    void textsCutTo30ButSqliteFileKeptWhole();
    void installationOptions();
    void connectTimeout_data();
    void connectTimeout();
    void answerTimeout_data();
    void answerTimeout();

private:
    // Returns the program's path without an extension, not the path of the file written, because
    // readStartupConfig and configFilePath work out the settings file's name from the program's.
    QString write(const QString& name, const QByteArray& content);
    QTemporaryDir m_dir;
};

QString TestConfig::write(const QString& name, const QByteArray& content)
{
    // Both spellings go first. On a case-sensitive file system they are two separate files, and
    // one left by an earlier case could be read in place of the new one.
    QFile::remove(m_dir.filePath(QStringLiteral("pneus.INI")));
    QFile::remove(m_dir.filePath(QStringLiteral("pneus.ini")));
    // The file is a local, so it is flushed and closed when write() returns, before the caller
    // reads it back.
    QFile f(m_dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return m_dir.filePath(QStringLiteral("pneus"));
}

void TestConfig::providerChoice_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("dateOrder");
    // Shared tail with CRLF line ends. Some rows put it after a heading that ends in a bare LF, so
    // those files mix both kinds and must still be read.
    const QByteArray rest =
        "Host=srv01\r\nPorta=1521\r\nBanco_de_Dados=FROTA\r\nUsuario=pneus\r\nSenha=x\r\n";
    // For Oracle the Banco_de_Dados value fills both host and database: FROTA is expected twice
    // and srv01 is dropped, while the port 1521 is kept.
    QTest::newRow("oracle lower case")
        << "[DataBase]\r\nProtocolo=oracle\r\n" + rest << int(db::Provider::Oracle) << "FROTA"
        << "FROTA" << 1521 << false;
    // Section and key names are in lower case here and must still match. The date order flag is
    // expected to be true for the SQL Server rows and false for the other providers.
    QTest::newRow("SQLServer") << "[database]\r\nprotocolo=SQLServer\r\n" + rest
                               << int(db::Provider::SqlServer) << "srv01"
                               << "FROTA" << 1521 << true;
    QTest::newRow("sql") << "[DataBase]\nProtocolo=sql\n" + rest << int(db::Provider::SqlServer) << "srv01"
                         << "FROTA" << 1521 << true;
    QTest::newRow("MSSQL2005") << "[DataBase]\nProtocolo=MSSQL2005\n" + rest << int(db::Provider::SqlServer)
                               << "srv01"
                               << "FROTA" << 1521 << true;
    QTest::newRow("PostgreSQL") << "[DataBase]\nProtocolo=PostgreSQL\n" + rest
                                << int(db::Provider::PostgreSQL) << "srv01"
                                << "FROTA" << 1521 << false;
    // A port that is not wholly a number becomes 0; 54a does not turn into 54. The missing
    // Banco_de_Dados leaves the name empty without causing a refusal, since a protocol is given.
    QTest::newRow("port with letters") << QByteArray("[DataBase]\nProtocolo=PostgreSQL\nPorta=54a\nHost=h\n")
                                       << int(db::Provider::PostgreSQL) << "h"
                                       << "" << 0 << false;
    // SQLite starts with the same letters as the short name "sql", which selects SQL Server, so
    // the longer name has to be recognised first.
    QTest::newRow("SQLite before SQL prefix")
        << QByteArray("[DataBase]\nProtocolo=SQLite\nBanco_de_Dados=dados/x.db\n")
        << int(db::Provider::SQLite) << ""
        << "dados/x.db" << 0 << false;
    // An empty protocol is accepted as long as a database is named, and then means SQLite. With
    // both empty the file is refused, as the later refusal table shows.
    QTest::newRow("empty protocol opens the file named")
        << QByteArray("[DataBase]\nProtocolo=\nBanco_de_Dados=outro.db\n") << int(db::Provider::SQLite) << ""
        << "outro.db" << 0 << false;
    // A file with some other section but no [DataBase] falls back to SQLite and pneus.db. A file
    // with no section at all is refused instead.
    QTest::newRow("no DataBase section is embedded")
        << QByteArray("[Opcoes]\r\nopcao_km_baterias=S\r\n") << int(db::Provider::SQLite) << ""
        << "pneus.db" << 0 << false;
    // The three mark bytes stand right before the bracket. Unless they are skipped, the first line
    // is not seen as a section heading and the PostgreSQL settings are lost.
    QTest::newRow("UTF-8 mark before the first section")
        << QByteArray("\xEF\xBB\xBF[DataBase]\r\nProtocolo=PostgreSQL\r\nHost=srv01\r\n")
        << int(db::Provider::PostgreSQL) << "srv01"
        << "" << 0 << false;
    // Each QChar is two bytes, hence size() * 2. The units are copied in the machine's own byte
    // order, which agrees with the FF FE mark on a little-endian machine.
    const QString unicode = QStringLiteral("[DataBase]\r\nProtocolo=SQL\r\nHost=h\r\n");
    QTest::newRow("saved as Unicode")
        << QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2)
        << int(db::Provider::SqlServer) << "h"
        << "" << 0 << true;
}

void TestConfig::providerChoice()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, provider);
    QFETCH(QString, host);
    QFETCH(QString, database);
    QFETCH(int, port);
    QFETCH(bool, dateOrder);
    const QString program = write(QStringLiteral("pneus.INI"), ini);
    const StartupConfig c = readStartupConfig(program);
    QVERIFY(c.fileFound);
    QCOMPARE(int(c.connection.provider), provider);
    QCOMPARE(c.connection.host, host);
    // A relative SQLite name is resolved against the program's directory, so dados/x.db becomes
    // that directory plus dados/x.db. Server database names are passed on unchanged.
    if (provider == int(db::Provider::SQLite))
        QCOMPARE(c.connection.database, m_dir.filePath(database));
    else
        QCOMPARE(c.connection.database, database);
    QCOMPARE(c.connection.port, port);
    QCOMPARE(c.sendDateOrder, dateOrder);
    // An empty refusal is how the reader reports that the settings were accepted.
    QCOMPARE(c.refusal, QString());
}

void TestConfig::unknownProtocolIsRefused_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("Firebird") << QByteArray("Firebird");
    // Contains the letters SQL but not in a place that counts: it must not be taken for SQL
    // Server.
    QTest::newRow("MySQL") << QByteArray("MySQL");
    QTest::newRow("misspelt") << QByteArray("Postgree");
}

void TestConfig::unknownProtocolIsRefused()
{
    QFETCH(QByteArray, value);
    const QString program =
        write(QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=" + value + "\nHost=h\n");
    const StartupConfig c = readStartupConfig(program);
    // The message quotes the value as the user wrote it. The two-argument arg() fills both places
    // in one pass, so a percent sign inside the value would not be replaced again.
    QCOMPARE(c.refusal, QStringLiteral("Protocolo \"%1\" desconhecido no arquivo de configuração %2 (seção "
                                       "[DataBase]). Use SQLite, PostgreSQL, Oracle ou SQL Server.")
                            .arg(QString::fromLatin1(value), m_dir.filePath(QStringLiteral("pneus.INI"))));
}

void TestConfig::settingsThatNameNoDatabaseAreRefused_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("fault"); // what follows the file's name
    // Two separate reasons: no section anywhere in the file, or a [DataBase] section in which
    // neither of the two naming keys has a value.
    const QString noSection =
        QStringLiteral("não tem nenhuma seção. O banco de dados é indicado na seção [DataBase].");
    const QString noDatabase = QStringLiteral(
        "não indica o banco de dados: a seção [DataBase] não tem Protocolo nem Banco_de_Dados.");
    QTest::newRow("empty file") << QByteArray() << noSection;
    QTest::newRow("blanks and comments") << QByteArray("\r\n; frota\r\n   \r\n") << noSection;
    // Both keys are valid, yet they stand outside a section and are ignored, so the reason given
    // is the missing section.
    QTest::newRow("keys before any section")
        << QByteArray("Protocolo=SQLite\r\nBanco_de_Dados=x.db\r\n") << noSection;
    // A fixed seed gives the same 3000 bytes on each run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the shift takes bits 16 to 23, which vary more
    // than the lowest ones.
    QByteArray garbage(3000, '\0');
    quint32 seed = 12345;
    for (char& c : garbage) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    QTest::newRow("random bytes") << garbage
                                  << QStringLiteral("não pode ser lido: não é um arquivo de texto.");
    // The length is passed because the literal holds zero bytes. Without it the array would end at
    // the first one, after 15 characters, and would look like plain text.
    QTest::newRow("a database named like the settings")
        << QByteArray("SQLite format 3\0\x10\0\x01\x01\0@  ", 24)
        << QStringLiteral("não pode ser lido: não é um arquivo de texto.");
    QTest::newRow("DataBase alone") << QByteArray("[DataBase]\r\n") << noDatabase;
    QTest::newRow("misspelt key") << QByteArray("[DataBase]\r\nProtocol=SQLite\r\n")
                                  << noDatabase + QStringLiteral(" Chaves desconhecidas: Protocol.");
    // Keys that are present but empty count as not given. Host is a known key and is left out of
    // the list of unknown ones; Banco is reported.
    QTest::newRow("empty protocol and no file")
        << QByteArray("[DataBase]\r\nProtocolo=\r\nBanco_de_Dados=\r\nHost=srv01\r\nBanco=frota\r\n")
        << noDatabase + QStringLiteral(" Chaves desconhecidas: Banco.");
}

void TestConfig::settingsThatNameNoDatabaseAreRefused()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, fault);
    const StartupConfig c = readStartupConfig(write(QStringLiteral("pneus.INI"), ini));
    // A refused file still counts as found, which keeps it apart from the missing file tested
    // below.
    QVERIFY(c.fileFound);
    QCOMPARE(c.refusal,
             QStringLiteral("O arquivo de configuração %1 %2")
                 .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("pneus.INI"))), fault));
}

void TestConfig::readerKeepsValuesAsWritten()
{
    // Covers several reading rules at once: the Senha of another section must not leak in, names
    // match in any case, and blanks around the equals sign and at the end are dropped. The
    // password is split off at the first equals sign, and its comma, semicolon and second equals
    // sign stay part of it.
    const QString program =
        write(QStringLiteral("pneus.INI"), "; comentário\r\n[Outra]\r\nSenha=errada\r\n[DATABASE]\r\n"
                                           "PROTOCOLO = PostgreSQL \r\nSenha=a,b;c=d\r\nUsuario=Jose\r\n");
    const StartupConfig c = readStartupConfig(program);
    QCOMPARE(c.connection.password, QStringLiteral("a,b;c=d"));
    QCOMPARE(c.connection.user, QStringLiteral("Jose"));
    QCOMPARE(c.protocolo, QStringLiteral("PostgreSQL"));
}

void TestConfig::lowerCaseExtensionAccepted()
{
    const QString program = write(QStringLiteral("pneus.ini"), "[DataBase]\nProtocolo=PostgreSQL\n");
    QVERIFY(configFilePath(program).endsWith(QLatin1String("pneus.ini")));
    QCOMPARE(readStartupConfig(program).connection.provider, db::Provider::PostgreSQL);
}

void TestConfig::missingFile()
{
    // A new directory is used because m_dir may still hold the settings file of an earlier case.
    QTemporaryDir empty;
    const StartupConfig c = readStartupConfig(empty.filePath(QStringLiteral("pneus")));
    QVERIFY(!c.fileFound);
    // With neither spelling on disk, the upper-case name is the one given.
    QVERIFY(configFilePath(empty.filePath(QStringLiteral("pneus"))).endsWith(QLatin1String("pneus.INI")));
}

void TestConfig::textsCutTo30ButSqliteFileKeptWhole()
{
    // Ten characters over the limit of 30, so each server text must lose its tail without the file
    // being refused.
    const QByteArray longName = QByteArray(40, 'x');
    StartupConfig pg = readStartupConfig(write(
        QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=PostgreSQL\nHost=" + longName +
                                         "\nUsuario=" + longName + "\nBanco_de_Dados=" + longName + "\n"));
    QCOMPARE(pg.connection.host, QString(30, QLatin1Char('x')));
    QCOMPARE(pg.connection.user, QString(30, QLatin1Char('x')));
    QCOMPARE(pg.connection.database, QString(30, QLatin1Char('x')));
    StartupConfig lite = readStartupConfig(write(
        QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=SQLite\nBanco_de_Dados=" + longName + ".db\n"));
    // The file name is 43 characters long and stays whole; cutting it to 30 would point at a
    // different file.
    QCOMPARE(lite.connection.database, m_dir.filePath(QString::fromLatin1(longName) + QStringLiteral(".db")));
}

void TestConfig::installationOptions()
{
    StartupConfig none =
        readStartupConfig(write(QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=SQLite\n"));
    // Options that are not in the file are off, even when the [Opcoes] section itself is absent.
    QVERIFY(!none.opcaoCodigoCarroSete && !none.opcaoRetornoLivre && !none.opcaoKmBaterias);
    // Both S and 1 turn an option on, N leaves it off, and the key may be in either case.
    StartupConfig some = readStartupConfig(
        write(QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=SQLite\n[Opcoes]\nopcao_codigo_carro_sete="
                                           "S\nOPCAO_KM_BATERIAS=1\nopcao_retorno_livre=N\n"));
    QVERIFY(some.opcaoCodigoCarroSete);
    QVERIFY(some.opcaoKmBaterias);
    QVERIFY(!some.opcaoRetornoLivre);
}

void TestConfig::connectTimeout_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("seconds");
    QTest::newRow("absent") << QByteArray() << db::defaultConnectTimeout;
    QTest::newRow("given") << QByteArray("Tempo_Conexao=5\n") << 5;
    QTest::newRow("blanks and case") << QByteArray("tempo_conexao = 30 \n") << 30;
    // Zero would wait for ever, the very thing the setting is there to stop.
    QTest::newRow("zero") << QByteArray("Tempo_Conexao=0\n") << db::defaultConnectTimeout;
    // A negative or unreadable number falls back to the default and does not stop the program from
    // starting.
    QTest::newRow("negative") << QByteArray("Tempo_Conexao=-3\n") << db::defaultConnectTimeout;
    QTest::newRow("letters") << QByteArray("Tempo_Conexao=dez\n") << db::defaultConnectTimeout;
}

void TestConfig::answerTimeout_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("seconds");
    QTest::newRow("absent") << QByteArray() << db::defaultAnswerTimeout;
    QTest::newRow("given") << QByteArray("Tempo_Resposta=900\n") << 900;
    // Zero would let a server that stopped answering hold the program for ever.
    QTest::newRow("zero") << QByteArray("Tempo_Resposta=0\n") << db::defaultAnswerTimeout;
    QTest::newRow("letters") << QByteArray("Tempo_Resposta=cinco\n") << db::defaultAnswerTimeout;
}

void TestConfig::answerTimeout()
{
    QFETCH(QByteArray, line);
    QFETCH(int, seconds);
    // The line under test comes last, so it still belongs to [DataBase]. Tempo_Conexao is set as
    // well to show that the two timeouts are read independently.
    const StartupConfig c = readStartupConfig(write(
        QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=PostgreSQL\nHost=h\nTempo_Conexao=5\n" + line));
    QCOMPARE(c.connection.answerTimeout, seconds);
    QCOMPARE(c.connection.connectTimeout, 5);
}

void TestConfig::connectTimeout()
{
    QFETCH(QByteArray, line);
    QFETCH(int, seconds);
    // For the "absent" row the appended line is empty, so the file simply ends after Host.
    const StartupConfig c = readStartupConfig(
        write(QStringLiteral("pneus.INI"), "[DataBase]\nProtocolo=PostgreSQL\nHost=h\n" + line));
    QCOMPARE(c.connection.connectTimeout, seconds);
}

// No window is needed, so the run uses a QCoreApplication. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
