/*
 * Starts and ends the program inside the test process and checks what it leaves: the main window,
 * the boxes shown, the connection and the files. The tests give it a temporary folder, usually
 * with a pneus.INI written there, and pass startProgram the path of a program named pneus in that
 * folder. Expected boxes are scripted before the start, because startProgram itself shows them. A
 * refused start returns false but leaves MenuPrinc in place, so its closed connection can be
 * examined until endProgram clears up. Helpers in the middle build SQLite files and damage chosen
 * pages to exercise the check made on opening.
 */
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "platform/db/EmbeddedFile.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using ui::DialogKind;

// A slot ending in _data supplies the rows for the slot of the same name, which then runs once for
// each row. Several tests skip themselves unless the suite runs against the server they are about.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void startsToMainWindow();
    void missingConfigurationEndsWithoutConnecting();
    void failedConnectionShowsErrorBox();
    void silentServerTimesOut();
    void unknownProtocolEndsWithoutConnecting();
    void settingsNamingNoDatabaseEndWithoutConnecting_data();
    void settingsNamingNoDatabaseEndWithoutConnecting();
    void newEmbeddedDatabaseGetsSchema();
    void embeddedDatabaseOnNetworkFolderIsRefused_data();
    void embeddedDatabaseOnNetworkFolderIsRefused();
    void fileWithoutTheProgramsTablesIsRefused_data();
    void fileWithoutTheProgramsTablesIsRefused();
    void damagedEmbeddedDatabaseIsRefused_data();
    void damagedEmbeddedDatabaseIsRefused();
    void startsBesideAConnectionThatGrewTheFile();
    void residentFormsCreatedInOrder();
    void resizeCentresLoginPanel();
    void fieldMenusArePortuguese();
};

void TestStartup::startsToMainWindow()
{
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs;
    // The configuration comes from the test database, so this test follows whichever server the
    // suite runs on. The empty list means no resident forms.
    QVERIFY(startProgram(tdb.writeProgramConfig(dir.path()), {}));
    QVERIFY(MenuPrinc);
    QVERIFY(MenuPrinc->db.isOpen());
    // Needed before the checks below: windowHandle() is null until the native window exists, and a
    // child such as login does not count as visible while its window is hidden.
    MenuPrinc->show();
    QVERIFY(QTest::qWaitForWindowExposed(MenuPrinc));
    QCOMPARE(MenuPrinc->windowTitle(), QStringLiteral("Controle de Pneus"));
    QCOMPARE(MenuPrinc->size(), QSize(800, 600));
    // The boxes carry the application title; the windows only their caption,
    // with no display name for the window system to append.
    QCOMPARE(ui::dialogCaption(), QStringLiteral("Rozurad or Evari"));
    // Qt returns the application name when no display name is set, so equality here means that
    // none was set.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    QCOMPARE(MenuPrinc->windowHandle()->title(), QStringLiteral("Controle de Pneus"));
    QStringList panels;
    for (QLabel* l : MenuPrinc->barra_de_status->findChildren<QLabel*>())
        panels << l->text();
    QVERIFY(panels.contains(QStringLiteral("Velorim Software")));
    QVERIFY(panels.contains(QStringLiteral("1.08.000 (22/10/2024)")));
    QVERIFY(MenuPrinc->login->isVisible());
    QVERIFY(!MenuPrinc->todas_as_empresas->isVisible());
    QCOMPARE(formato_data.str(), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(porta_impressora.str(), QStringLiteral("PRN"));
    QCOMPARE(linhas_pagina, 56);
    // Character 12 is the ASCII form feed.
    QCOMPARE(salto_pagina.str(), QString(QChar(12)));
    QVERIFY(dialogs.shown().isEmpty());

    // Closing the window already closes the connection; the window object itself remains until
    // endProgram, which resets MenuPrinc to null.
    MenuPrinc->close();
    QVERIFY(!MenuPrinc->db.isOpen());
    endProgram();
    QVERIFY(!MenuPrinc);
}

void TestStartup::missingConfigurationEndsWithoutConnecting()
{
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Parâmetros de Configuração não encontrado."));
    // The folder is empty, so there is no pneus.INI to find. The program answers with a plain
    // message here, not with the error box used for a faulty file.
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QVERIFY(!MenuPrinc->db.isOpen());
    // Nothing was created beside the program: no connection was tried.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pneus.db"))));
    endProgram();
}

void TestStartup::failedConnectionShowsErrorBox()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("pneus.INI")));
    f.open(QIODevice::WriteOnly);
    // Port 1 on the local machine is not expected to have a listener, so the connection fails
    // without any server being needed.
    f.write("[DataBase]\r\nProtocolo=PostgreSQL\r\nHost=127.0.0.1\r\nPorta=1\r\nBanco_de_Dados=x\r\n"
            "Usuario=u\r\nSenha=segredo\r\n");
    f.close();
    testing::ScriptedDialogs dialogs;
    const QString start = QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n");
    // Only the beginning is compared, because the rest of the text is the driver's own and can
    // vary.
    dialogs.expectStart(DialogKind::Error, start);
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Rozurad or Evari"));
    // The driver's reason follows, without the password.
    QVERIFY(dialogs.shown().first().text.size() > start.size());
    QVERIFY(!dialogs.shown().first().text.contains(QLatin1String("segredo")));
    endProgram();
}

namespace {

// A local port that takes the connection and never says a word.
class SilentServer
{
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back. Nothing ever
    // calls accept: the kernel completes the connection from the listen backlog, so a client
    // believes it is connected and waits for an answer. If a step fails, m_port stays 0, which the
    // test checks for.
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname also writes to this variable, so it cannot be a constant.
        socklen_t size = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_fd, 4) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        // Also covers a constructor that gave up after creating the socket; -1 means there is
        // nothing to close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

void TestStartup::silentServerTimesOut()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("the PostgreSQL run covers the server connection");
    // Has to outlive startProgram: once the socket is closed the connection would be refused at
    // once instead of timing out.
    SilentServer server;
    QVERIFY(server.port() > 0);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("pneus.INI")));
    f.open(QIODevice::WriteOnly);
    // Tempo_Conexao=2 is the limit in seconds, and the expected text repeats it as "2 segundos".
    f.write(
        "[DataBase]\r\nProtocolo=PostgreSQL\r\nHost=127.0.0.1\r\nPorta=" + QByteArray::number(server.port()) +
        "\r\nBanco_de_Dados=x\r\nUsuario=u\r\nSenha=s\r\nTempo_Conexao=2\r\n");
    f.close();
    testing::ScriptedDialogs dialogs;
    dialogs.expectStart(DialogKind::Error,
                        QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n"
                                       "O servidor de dados não respondeu em 2 segundos.\n"));
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QVERIFY(!MenuPrinc->db.isOpen());
    endProgram();
}

void TestStartup::unknownProtocolEndsWithoutConnecting()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A database name is given, so the protocol is the one thing wrong. The box must quote it
    // together with the full path of the settings file.
    f.write("[DataBase]\r\nProtocolo=Firebird\r\nBanco_de_Dados=frota\r\n");
    f.close();
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error,
                   QStringLiteral("Protocolo \"Firebird\" desconhecido no arquivo de configuração %1 "
                                  "(seção [DataBase]). Use SQLite, PostgreSQL, Oracle ou SQL Server.")
                       .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("pneus.INI")))));
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Rozurad or Evari"));
    QVERIFY(!MenuPrinc->db.isOpen());
    // The embedded database beside the program was not created instead.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pneus.db"))));
    endProgram();
}

void TestStartup::settingsNamingNoDatabaseEndWithoutConnecting_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("fault");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("não tem nenhuma seção");
    // The length is given because the text holds zero bytes, at which a plain literal would end
    // after 3. The 15 are three control bytes, a zero, the ten characters of [DataBase] and a last
    // zero.
    QTest::newRow("not text") << QByteArray("\x01\x02\x03\0[DataBase]\0", 15)
                              << QStringLiteral("não pode ser lido: não é um arquivo de texto");
    // The section is there, but "Protocol" lacks its final "o" and no database is named. This is
    // refused, unlike a file with no [DataBase] section but another one, which means the database
    // beside the program (see fileWithoutTheProgramsTablesIsRefused).
    QTest::newRow("misspelt key") << QByteArray("[DataBase]\r\nProtocol=SQLite\r\n")
                                  << QStringLiteral("não indica o banco de dados");
}

void TestStartup::settingsNamingNoDatabaseEndWithoutConnecting()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ini);
    f.close();
    testing::ScriptedDialogs dialogs;
    // Compared from the start only, up to the fault given by the row, so the program may add
    // advice after it.
    dialogs.expectStart(DialogKind::Error,
                        QStringLiteral("O arquivo de configuração %1 %2")
                            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("pneus.INI"))), fault));
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QVERIFY(!MenuPrinc->db.isOpen());
    // No empty database beside the program for the users to work in.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList{QStringLiteral("pneus.INI")});
    endProgram();
}

void TestStartup::newEmbeddedDatabaseGetsSchema()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is created by the program");
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("pneus.INI")));
    f.open(QIODevice::WriteOnly);
    // A relative name is taken from the program's folder, where novo.db does not exist yet.
    f.write("[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=novo.db\r\n");
    f.close();
    testing::ScriptedDialogs dialogs;
    QVERIFY(startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    // The query succeeds only if the table was created; a count of 0 then shows that it starts out
    // empty.
    db::Query q(MenuPrinc->db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEMARCA"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("N")), 0);
    // Ends the read before endProgram closes the connection, so that nothing holds the log open
    // when the files are listed.
    q.close();
    endProgram();
    // Closed, the database is the one file to copy: the log went back into it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"novo.db", "pneus.INI"}));
    // Only its owner reads the companies' data.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("novo.db"))).permissions() & others, QFile::Permissions());
}

void TestStartup::embeddedDatabaseOnNetworkFolderIsRefused_data()
{
    // The type the operating system reports for the folder's file system.
    QTest::addColumn<quint64>("type");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("network"); // empty: the file is on this computer's disk
    // The rows vary the reported type together with whether the file exists, because the program
    // has to look at a different path in each case. The last two are local file systems, where the
    // start must succeed.
    QTest::newRow("NFS, a new file") << quint64(0x6969) << false << "NFS";
    QTest::newRow("NFS, the program's database") << quint64(0x6969) << true << "NFS";
    QTest::newRow("SMB/CIFS") << quint64(0xFF534D42) << true << "SMB/CIFS";
    QTest::newRow("SMB2/SMB3") << quint64(0xFE534D42) << false << "SMB2/SMB3";
    QTest::newRow("SMB of old") << quint64(0x517B) << true << "SMB";
    QTest::newRow("local disk (ext4)") << quint64(0xEF53) << true << "";
    QTest::newRow("memory (tmpfs), a new file") << quint64(0x01021994) << false << "";
}

void TestStartup::embeddedDatabaseOnNetworkFolderIsRefused()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    QFETCH(quint64, type);
    QFETCH(bool, existing);
    QFETCH(QString, network);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pneus.db"));
    QFile ini(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=pneus.db\r\n");
    ini.close();
    const QString program = dir.filePath(QStringLiteral("pneus"));
    // A real database is made first, while the true file system type is still reported. The block
    // gives this start its own dialog script, which is gone before the second one is created.
    if (existing) {
        testing::ScriptedDialogs dialogs;
        QVERIFY(startProgram(program, {}));
        endProgram();
    }
    // The state to compare with after a refusal: names of the files, and the bytes of the database
    // if there was one.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QByteArray before;
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    QStringList asked;
    // Replaces the question to the operating system with the row's type and notes which paths were
    // asked about.
    db::setFileSystemType([&](const QString& path) {
        asked << path;
        return std::optional<quint64>(type);
    });
    // The replacement refers to local variables, and a failing check returns early. The guard is
    // declared after them, so it removes the replacement before they are destroyed.
    const auto restore = qScopeGuard([] { db::setFileSystemType({}); });
    testing::ScriptedDialogs dialogs;
    if (!network.isEmpty())
        dialogs.expect(DialogKind::Error,
                       QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n"
                                      "O arquivo de banco de dados %1 está numa pasta de rede (%2): o banco de "
                                      "dados embutido serve somente o computador em cujo disco ele está. Vários "
                                      "computadores compartilham um banco de dados por meio de um servidor "
                                      "PostgreSQL.")
                           .arg(QDir::toNativeSeparators(file), network));
    // The result is kept for later, so that the box and the path asked about are checked first.
    const bool started = startProgram(program, {});
    QVERIFY(dialogs.allShown());
    // An existing file is asked about where it is, a new one where its folder is.
    QVERIFY(!asked.isEmpty());
    // Canonical paths are compared because the same place can be spelt differently, for example
    // when the temporary folder is reached through a link.
    QCOMPARE(QFileInfo(asked.first()).canonicalFilePath(),
             QFileInfo(existing ? file : dir.path()).canonicalFilePath());
    QCOMPARE(started, network.isEmpty());
    QCOMPARE(MenuPrinc->db.isOpen(), network.isEmpty());
    endProgram();
    // On a local disk the start was meant to succeed and may create or change files, so the
    // comparisons below do not apply.
    if (network.isEmpty())
        return;
    // Refused untouched: a new file is not made, an existing one not opened.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), filesBefore);
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

void TestStartup::fileWithoutTheProgramsTablesIsRefused_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("0 bytes") << true;
    QTest::newRow("another program's database") << false;
}

void TestStartup::fileWithoutTheProgramsTablesIsRefused()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    QFETCH(bool, empty);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pneus.db"));
    if (empty) {
        // Opening for writing creates the file, and leaving the block closes it with 0 bytes.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // Written by another program, in the journal mode it chose.
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE AGENDA (A_NOME TEXT)")));
            other.close();
        }
        // Qt wants no handle in use when a connection is removed, which is why the inner block
        // ends before this line.
        QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    }
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QByteArray before = read.readAll();
    read.close();
    // The settings name no database: the one beside the program.
    QFile ini(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // A section other than [DataBase] makes the file valid without saying anything about the
    // database.
    ini.write("[Opcoes]\r\nopcao_km_baterias=N\r\n");
    ini.close();
    testing::ScriptedDialogs dialogs;
    const QString fault =
        empty ? QStringLiteral("está vazio (0 bytes): não é um banco de dados do programa.")
              : QStringLiteral("não é um banco de dados do programa: não tem nenhuma das suas "
                               "tabelas.");
    dialogs.expect(DialogKind::Error, QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n"
                                                     "O arquivo de banco de dados %1 %2")
                                          .arg(QDir::toNativeSeparators(file), fault));
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    QVERIFY(!MenuPrinc->db.isOpen());
    endProgram();
    // Refused untouched: no tables added, not even the journal mode changed.
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), before);
    // The plain name order is case sensitive: "pneus.INI" comes before "pneus.db" because "I"
    // sorts before "d".
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"pneus.INI", "pneus.db"}));
}

namespace {

// The helpers below turn page numbers into file offsets with this value, so it must equal the page
// size of the files that db::Database creates.
constexpr int pageSize = 4096;

// A sound database whose table T_LONGA holds `rows` rows of `bytes` bytes;
// the table's root page.
int soundFile(const QString& file, int rows, int bytes)
{
    // The connection is local and closes on return, so the caller can then alter the file
    // directly. The file may already exist, in which case the table is added to it. A result of 0
    // means failure, as SQLite numbers its pages from 1.
    db::Database sound;
    db::ConnectionSettings s;
    s.database = file;
    if (!sound.open(s))
        return 0;
    sound.exec(QStringLiteral("CREATE TABLE T_LONGA (L_TXT BLOB)"));
    // The recursive part counts from 1 and stops at the wanted number, giving exactly that many
    // rows. Each gets its own random content.
    sound.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO T_LONGA SELECT randomblob(%2) FROM n")
                   .arg(rows)
                   .arg(bytes));
    db::Query root(sound, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'T_LONGA'"));
    root.exec();
    return root.next() ? root.integer(QStringLiteral("rootpage")) : 0;
}

QByteArray readPage(QFile& f, int number)
{
    // Page 1 starts at offset 0, so page 11 starts at 10 * 4096 = 40960. The product is computed
    // in 64 bits. Past the end of the file fewer bytes come back, which childPages checks for.
    f.seek(qint64(number - 1) * pageSize);
    return f.read(pageSize);
}

// The pages an interior page of a table points to, in rowid order.
QList<int> childPages(const QByteArray& page)
{
    // SQLite stores its numbers with the high byte first: the bytes 00 00 01 02 give 258. The
    // casts to uchar keep bytes above 0x7F from turning negative.
    auto u16 = [&](int at) { return (uchar(page[at]) << 8) | uchar(page[at + 1]); };
    auto u32 = [&](int at) { return int((uint(u16(at)) << 16) | uint(u16(at + 2))); };
    QList<int> children;
    // 0x05 marks an interior page of a table. A leaf gives an empty list, which the damage test
    // uses to tell the levels apart. Page 1 would not work here, since the file header comes
    // before its page header.
    if (page.size() < pageSize || uchar(page[0]) != 0x05)
        return children;
    // Bytes 3 and 4 hold the number of cells, and the array of 2-byte cell offsets begins at byte
    // 12. Each cell starts with the 4-byte number of its child page.
    for (int i = 0; i < u16(3); ++i)
        children << u32(u16(12 + 2 * i));
    // The rightmost child is not in a cell but at byte 8 of the header; added last, it keeps the
    // rowid order. A page with 3 cells thus has 4 children.
    children << u32(8);
    return children;
}

void damagePage(QFile& f, int number)
{
    // Overwrites the first 64 bytes, which hold the page's type and cell count, so the page can no
    // longer be read as part of a tree. The file keeps its length.
    f.seek(qint64(number - 1) * pageSize);
    f.write(QByteArray(64, '\xff'));
}

} // namespace

void TestStartup::damagedEmbeddedDatabaseIsRefused_data()
{
    // The wording matters for the big files: the beginning, "interior" or "cut", picks the damage,
    // and the ending, "beside" or "after a kill", picks the state of the log. The test reads both
    // with startsWith and endsWith.
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "not a database";
    QTest::newRow("one damaged page") << "page";
    // Files above the size read through at every open.
    QTest::newRow("big file: a page between the root and the leaves") << "interior";
    QTest::newRow("big file cut short") << "cut";
    // The same beside another window's connection (its log in use) and after
    // a session killed with a posting in its log: the sample as when alone.
    QTest::newRow("big file beside another connection: a page between the root and the leaves")
        << "interior beside";
    QTest::newRow("big file beside another connection, cut short") << "cut beside";
    QTest::newRow("big file a killed session left its log: a page between the root and the leaves")
        << "interior after a kill";
    QTest::newRow("big file a killed session left its log, cut short") << "cut after a kill";
}

void TestStartup::damagedEmbeddedDatabaseIsRefused()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("dados.db"));
    // The file to be damaged and named in the settings. It stays the same as sound except after a
    // kill, when it becomes the copy.
    QString file = sound;
    // Another window's connection: it joined the file's log and committed a
    // posting (the schema's version written back as it was) before the damage.
    QSqlDatabase other;
    // The handle is emptied first because Qt wants no user left when a connection is removed. In
    // rows that never opened the connection this does nothing.
    const auto closeOther = qScopeGuard([&] {
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    });
    auto openOther = [&] {
        other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        other.setDatabaseName(sound);
        if (!other.open())
            return false;
        QSqlQuery q(other);
        // The size of the -wal file confirms that the commit really went into the log; a missing
        // file counts as size 0.
        return q.exec(QStringLiteral("PRAGMA user_version = 0")) &&
               QFileInfo(sound + QStringLiteral("-wal")).size() > 0;
    };
    if (damage == QLatin1String("not a database")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    } else if (damage == QLatin1String("page")) {
        // A sound database whose table spans many pages, one of them overwritten.
        QVERIFY(soundFile(file, 2000, 100) > 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 20 * 4096);
        QVERIFY(f.size() < db::wholeFileCheckBytes);
        damagePage(f, 11);
    } else {
        // One row a page, three levels deep.
        const int root = soundFile(file, 9000, 4000);
        QVERIFY(root > 0);
        {
            // Sound, it opens.
            db::Database sound;
            db::ConnectionSettings s;
            s.database = file;
            QString error;
            // Proves that the later refusal comes from the damage and not from the way the file
            // was built. The block closes this connection before the other one joins.
            QVERIFY2(sound.open(s, &error), qPrintable(error));
        }
        if (damage.endsWith(QLatin1String("beside")) || damage.endsWith(QLatin1String("after a kill")))
            QVERIFY(openOther());
        if (damage.endsWith(QLatin1String("after a kill"))) {
            // What a killed session leaves: the file and its log as they stood.
            file = dir.filePath(QStringLiteral("caiu.db"));
            // Copied while the other connection is still open, since closing it would fold the log
            // back into the file and remove it. The copy has no connection of its own, just as
            // after a kill.
            QVERIFY(QFile::copy(sound, file));
            QVERIFY(QFile::copy(sound + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Above this limit the program samples the file instead of reading all of it, and these
        // rows are about that sampling.
        QVERIFY(f.size() > db::wholeFileCheckBytes);
        const QList<int> interior = childPages(readPage(f, root));
        QVERIFY(interior.size() > 4);
        if (damage.startsWith(QLatin1String("interior"))) {
            // With 18 children, for example, this takes index 9. The next check makes sure that
            // the page has children itself, otherwise a leaf would be damaged instead of the level
            // between.
            const int middle = interior[interior.size() / 2];
            QVERIFY(!childPages(readPage(f, middle)).isEmpty());
            damagePage(f, middle);
        } else {
            // The front half stays, with the first page in it, so the file still looks like a
            // database at its beginning.
            QVERIFY(f.resize(f.size() / 2));
        }
    }
    QFile ini(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Only the file's name is written, which the program resolves against its own folder.
    ini.write("[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=" + QFileInfo(file).fileName().toUtf8() +
              "\r\n");
    ini.close();
    testing::ScriptedDialogs dialogs;
    // One box, naming the file; the program ends before anyone logs in.
    dialogs.expectStart(DialogKind::Error,
                        QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n"
                                       "O arquivo de banco de dados %1 está danificado ou não é "
                                       "um banco de dados: ")
                            .arg(QDir::toNativeSeparators(file)));
    QVERIFY(!startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(dialogs.allShown());
    // A refusal must not be followed by further boxes from later steps of the start.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(!MenuPrinc->db.isOpen());
    endProgram();
}

void TestStartup::startsBesideAConnectionThatGrewTheFile()
{
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dados.db"));
    QFile ini(dir.filePath(QStringLiteral("pneus.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[DataBase]\r\nProtocolo=SQLite\r\nBanco_de_Dados=dados.db\r\n");
    ini.close();
    testing::ScriptedDialogs dialogs;
    // The program's database, made big.
    QVERIFY(startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    endProgram();
    QVERIFY(soundFile(file, 9000, 4000) > 0);
    // Another window added rows: their pages are in the log only, past the
    // file's end, until the log is folded back.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
    const auto closeOther = qScopeGuard([&] {
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    });
    other.setDatabaseName(file);
    QVERIFY(other.open());
    {
        QSqlQuery q(other);
        // Turns off SQLite's automatic checkpoint on this connection, so the pages of the new rows
        // stay in the log.
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T_LONGA SELECT randomblob(4000) FROM T_LONGA LIMIT 200")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
        // The page count includes what is in the log. A file shorter than that shows that the
        // situation was reached: it looks like one cut short, yet it is sound and has to be
        // accepted.
        QVERIFY(QFileInfo(file).size() < q.value(0).toLongLong() * pageSize);
    }
    QVERIFY(startProgram(dir.filePath(QStringLiteral("pneus")), {}));
    QVERIFY(MenuPrinc->db.isOpen());
    db::Query q(MenuPrinc->db, QStringLiteral("SELECT COUNT(*) AS N FROM T_LONGA"));
    q.exec();
    QVERIFY(q.next());
    // 9000 rows from soundFile and 200 from the other connection, so the program reads through the
    // log as well.
    QCOMPARE(q.integer(QStringLiteral("N")), 9200);
    q.close();
    endProgram();
}

void TestStartup::residentFormsCreatedInOrder()
{
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs;
    QStringList created;
    auto form = [&](const QString& name) {
        // The name is copied because the factory runs later, after this call has returned; the
        // list is shared by reference so that all factories write to the same one.
        return ResidentForm{name, [&created, name] {
                                // The main form exists before any resident form.
                                created << (MenuPrinc ? name : QStringLiteral("sem MenuPrinc"));
                                return new QWidget;
                            }};
    };
    QVERIFY(startProgram(tdb.writeProgramConfig(dir.path()),
                         {form(QStringLiteral("T_cad_pneu")), form(QStringLiteral("T_cad_troc"))}));
    QCOMPARE(created, (QStringList{"T_cad_pneu", "T_cad_troc"}));
    // The names must come back in the order of creation as well.
    QCOMPARE(residentFormNames(), created);
    QVERIFY(residentForm(QStringLiteral("T_cad_troc")));
    // Asking for a form that was not handed to startProgram gives null.
    QVERIFY(!residentForm(QStringLiteral("T_cad_marc")));
    // Creating a resident form must not show it; it waits for the menu.
    QVERIFY(!residentForm(QStringLiteral("T_cad_pneu"))->isVisible());
    endProgram();
    QVERIFY(residentFormNames().isEmpty());
}

void TestStartup::resizeCentresLoginPanel()
{
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs;
    QVERIFY(startProgram(tdb.writeProgramConfig(dir.path()), {}));
    MenuPrinc->show();
    MenuPrinc->resize(1000, 700);
    // Lets the pending resize and layout events run, as the positions below depend on them.
    QApplication::processEvents();
    const QWidget* body = MenuPrinc->corpo;
    const QFrame* panel = MenuPrinc->login;
    // The panel sits half of what remains after its own size and a margin of 20. If the body is
    // 221 wider than the panel, that is 201 / 2.0 = 100.5, rounded to 101; dividing by 2.0 keeps
    // the half for the rounding.
    QCOMPARE(panel->x(), qRound((body->width() - panel->width() - 20) / 2.0));
    QCOMPARE(panel->y(), qRound((body->height() - panel->height() - 20) / 2.0));
    QCOMPARE(MenuPrinc->imagem_sistema->y(), MenuPrinc->Image2->y() + MenuPrinc->Image2->height() + 10);
    endProgram();
}

// The menu Qt gives every field on a right click.
void TestStartup::fieldMenusArePortuguese()
{
    QTemporaryDir dir;
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Parâmetros de Configuração não encontrado."));
    // The result is not checked, since this start ends for lack of settings. It is enough that the
    // program has set up its translation by then and leaves it in place after endProgram.
    startProgram(dir.filePath(QStringLiteral("pneus")), {});
    endProgram();
    QLineEdit field;
    field.setText(QStringLiteral("0000500"));
    // Qt leaves the menu to the caller to delete, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) {
        // Qt puts the shortcut after a tab in the item's text, as in "&Desfazer\tCtrl+Z". The part
        // before the tab is kept, so the comparison does not depend on the platform's keys.
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    // value() gives an empty string when the list is too short, so a missing entry fails the
    // comparison instead of reading past the end.
    QCOMPARE(texts.value(0), QStringLiteral("&Desfazer"));
    QCOMPARE(texts.value(1), QStringLiteral("&Refazer"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
