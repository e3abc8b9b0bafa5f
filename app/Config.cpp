/*
 * Finds the INI file beside the program, parses it and turns it into the settings the start-up
 * works with. IniFile decodes the bytes and keeps two maps, one for values and one for the keys of
 * each section. readStartupConfig begins with the embedded SQLite database as default, lets the
 * file replace it, and puts a message in refusal when the file cannot be relied on to name a
 * database. Paths and the list of program tables are completed at the end, when the provider is
 * settled.
 */
#include "app/Config.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextStream>

namespace {

// Lines are split at the newline before parsing, so it cannot occur in a name read from the file
// and separates the two parts without ambiguity. Section "DataBase" with key " Porta " gives
// "database\nporta".
QString keyOf(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

// A missing key reads as empty text and therefore counts as off; "sim" and " s " count as on,
// because case and outer blanks are removed first.
bool optionOn(const IniFile& ini, const char* key)
{
    const QString v = ini.value(QStringLiteral("Opcoes"), QLatin1String(key)).trimmed().toUpper();
    return v == QLatin1String("S") || v == QLatin1String("SIM") || v == QLatin1String("1") ||
           v == QLatin1String("TRUE");
}

} // namespace

// The result only tells whether the file could be opened. A file that is not text also returns
// true, with both maps empty and the fault set, so callers must check fault() as well.
bool IniFile::load(const QString& path)
{
    // Cleared first so that an object used for a second file does not mix in values or a fault
    // from the first.
    m_values.clear();
    m_sections.clear();
    m_fault.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_fault = f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    QString content;
    // The byte-order mark, in either order, is what selects UTF-16; the decoder reads the order
    // from it.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Saved as "Unicode" by a Windows editor.
        content = QStringDecoder(QStringDecoder::Utf16)(bytes);
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // Files written on Windows are often in the ANSI code page; take UTF-8 when valid.
        content = QString::fromUtf8(bytes);
        // Bytes that are not valid UTF-8 decode to the replacement character. An "ã" saved as the
        // single byte E3 before a plain letter does so, and then the whole file is read again as
        // Latin-1, not just that letter.
        if (content.contains(QChar::ReplacementCharacter))
            content = QString::fromLatin1(bytes);
    }
    // Settings are text: a binary file (a database, a picture, garbage) named
    // like them must not read as a file without sections.
    for (const QChar c : std::as_const(content)) {
        // Tab, line ends, form feed and 0x1A, the old DOS end-of-file mark, are the control
        // characters a text file may hold; one other, such as a zero byte, rejects the file before
        // a line is parsed.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r') && c != QLatin1Char('\f') && c != QChar(0x1a)) {
            m_fault = QStringLiteral("não é um arquivo de texto");
            return true;
        }
    }
    QString section;
    bool inSection = false;
    // Splitting at the newline alone is enough for Windows files too, since trimmed() drops the
    // carriage return left at the end.
    for (QString line : content.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            inSection = true;
            // operator[] creates the entry even if no key follows, so hasSection() is true for an
            // empty section. A section that appears twice continues the same list.
            m_sections[section.trimmed().toLower()];
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Skips lines without "=" and lines that start with it, which have no key. Only the first
        // "=" splits, so "Senha=a=b" gives the value "a=b".
        if (eq <= 0)
            continue;
        const QString k = keyOf(section, line.left(eq));
        if (!m_values.contains(k)) { // the first occurrence wins, as on Windows
            m_values.insert(k, line.mid(eq + 1).trimmed());
            // A key above the first header is stored under an empty section name but not listed in
            // m_sections, so a file made only of such lines still has no section for
            // hasAnySection().
            if (inSection)
                m_sections[section.trimmed().toLower()] << line.left(eq).trimmed();
        }
    }
    return true;
}

// The fallback is for a missing key only; a key written with nothing after "=" returns empty text.
QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return m_values.value(keyOf(section, key), fallback);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return m_values.contains(keyOf(section, key));
}

bool IniFile::hasSection(const QString& section) const
{
    return m_sections.contains(section.trimmed().toLower());
}

QStringList IniFile::keys(const QString& section) const
{
    return m_sections.value(section.trimmed().toLower());
}

// Only the last extension is replaced: "/opt/pneus/Pneus.exe" gives "/opt/pneus/Pneus.INI", and
// "a.b.exe" gives "a.b.INI". When neither spelling exists the upper-case path is returned, so the
// result need not exist.
QString configFilePath(const QString& programPath)
{
    const QFileInfo fi(programPath);
    const QString base = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
    const QString upper = base + QStringLiteral(".INI");
    const QString lower = base + QStringLiteral(".ini");
    if (!QFileInfo::exists(upper) && QFileInfo::exists(lower))
        return lower;
    return upper;
}

QString defaultEmbeddedDatabase(const QString& programPath)
{
    const QFileInfo fi(programPath);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".db");
}

// Check refusal before connecting: after a refusal the connection still holds the embedded SQLite
// defaults and looks usable. A missing file is no refusal; it simply leaves those defaults in
// place.
StartupConfig readStartupConfig(const QString& programPath)
{
    StartupConfig c;
    c.connection.provider = db::Provider::SQLite;
    c.connection.database = defaultEmbeddedDatabase(programPath);

    const QString path = configFilePath(programPath);
    const QString shownPath = QDir::toNativeSeparators(path);
    IniFile ini;
    c.fileFound = QFileInfo::exists(path);
    // The order of these tests matters: a file that failed to open or is not text also has no
    // sections, and would otherwise get the less exact message about sections.
    if (c.fileFound && !ini.load(path)) {
        c.refusal = QStringLiteral("O arquivo de configuração %1 não pode ser aberto: %2.")
                        .arg(shownPath, ini.fault());
    } else if (c.fileFound && !ini.fault().isEmpty()) {
        c.refusal =
            QStringLiteral("O arquivo de configuração %1 não pode ser lido: %2.").arg(shownPath, ini.fault());
    } else if (c.fileFound && !ini.hasAnySection()) {
        // An empty file, or one cut before its first section: what it was
        // meant to say is lost, and the embedded database would be a guess.
        c.refusal = QStringLiteral("O arquivo de configuração %1 não tem nenhuma seção. O banco de dados é "
                                   "indicado na seção [DataBase].")
                        .arg(shownPath);
    } else if (c.fileFound) {
        const QString section = QStringLiteral("DataBase");
        auto text30 = [&](const char* key) { return ini.value(section, QLatin1String(key)).left(30); };
        c.protocolo = text30("Protocolo");
        const QString proto = c.protocolo.toUpper();
        const QString file = ini.value(section, QStringLiteral("Banco_de_Dados"));
        bool portOk = false;
        const int port = ini.value(section, QStringLiteral("Porta")).toInt(&portOk);
        db::ConnectionSettings& s = c.connection;
        // SQLITE must be tested before the plain SQL prefix further down, which it also matches.
        // With no Protocolo, a Banco_de_Dados alone is taken as an SQLite file. A relative path is
        // resolved against the program's folder, not the working directory: "dados/p.db" beside
        // /opt/pneus/Pneus.exe becomes /opt/pneus/dados/p.db.
        if (proto.startsWith(QLatin1String("SQLITE")) || (proto.isEmpty() && !file.isEmpty())) {
            // A file path, not a server name: kept whole.
            if (!file.isEmpty())
                s.database = QDir(QFileInfo(programPath).absolutePath()).absoluteFilePath(file);
        } else if (proto.startsWith(QLatin1String("POSTGRES"))) {
            s.provider = db::Provider::PostgreSQL;
            s.host = text30("Host");
            s.database = text30("Banco_de_Dados");
        } else if (proto.startsWith(QLatin1String("ORACLE"))) {
            s.provider = db::Provider::Oracle;
            s.host = text30("Banco_de_Dados");
            s.database = text30("Banco_de_Dados");
        } else if (proto.startsWith(QLatin1String("SQL")) || proto.startsWith(QLatin1String("MSSQL"))) {
            s.provider = db::Provider::SqlServer;
            s.host = text30("Host");
            s.database = text30("Banco_de_Dados");
            c.sendDateOrder = true;
        } else if (!proto.isEmpty()) {
            // Only a file that names no server uses the embedded database; a
            // server we do not know must not send the users to another database.
            c.refusal = QStringLiteral("Protocolo \"%1\" desconhecido no arquivo de configuração %2 (seção "
                                       "[DataBase]). Use SQLite, PostgreSQL, Oracle ou SQL Server.")
                            .arg(c.protocolo, shownPath);
        } else if (ini.hasSection(section)) {
            // The section is there but names no database (a misspelt key, an
            // unfinished file): the users would work in an empty one.
            QStringList unknown;
            for (const QString& key : ini.keys(section)) {
                static const QStringList known{"protocolo", "host",  "porta",        "banco_de_dados",
                                               "usuario",   "senha", "tempo_conexao"};
                if (!known.contains(key.toLower()))
                    unknown << key;
            }
            c.refusal = QStringLiteral("O arquivo de configuração %1 não indica o banco de dados: a seção "
                                       "[DataBase] não tem Protocolo nem Banco_de_Dados.")
                            .arg(shownPath);
            if (!unknown.isEmpty())
                c.refusal +=
                    QStringLiteral(" Chaves desconhecidas: %1.").arg(unknown.join(QStringLiteral(", ")));
        }
        // Only server connections take these settings. A time that is missing, not a number, zero
        // or negative falls back to the default, so "Tempo_Conexao=0" does not mean waiting
        // without limit; a port that is missing or not a number becomes 0.
        if (s.provider != db::Provider::SQLite) {
            bool timeoutOk = false;
            const int timeout = ini.value(section, QStringLiteral("Tempo_Conexao")).toInt(&timeoutOk);
            s.connectTimeout = timeoutOk && timeout > 0 ? timeout : db::defaultConnectTimeout;
            bool answerOk = false;
            const int answer = ini.value(section, QStringLiteral("Tempo_Resposta")).toInt(&answerOk);
            s.answerTimeout = answerOk && answer > 0 ? answer : db::defaultAnswerTimeout;
            s.port = portOk ? port : 0;
            s.user = text30("Usuario");
            s.password = text30("Senha");
        }
        c.opcaoCodigoCarroSete = optionOn(ini, "opcao_codigo_carro_sete");
        c.opcaoRetornoLivre = optionOn(ini, "opcao_retorno_livre");
        c.opcaoKmBaterias = optionOn(ini, "opcao_km_baterias");
        c.workFolder = ini.value(QStringLiteral("Relatorios"), QStringLiteral("Pasta_Trabalho"));
        c.printerDevice = ini.value(QStringLiteral("Relatorios"), QStringLiteral("Impressora"));
    }
    // Outside the branches above, so it also covers a missing file and a Pasta_Trabalho left
    // empty.
    if (c.workFolder.isEmpty())
        c.workFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Comes last because the file may have changed both the provider and the path; testing earlier
    // would look at the default database instead of the configured one.
    if (c.connection.provider == db::Provider::SQLite) {
        c.embeddedIsNew = !QFileInfo::exists(c.connection.database);
        // A file that is there already must be this program's database.
        for (const data::Table& t : data::tables())
            c.connection.programTables << QLatin1String(t.name);
    }
    return c;
}
