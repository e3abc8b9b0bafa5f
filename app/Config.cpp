#include "app/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

QString keyOf(const QString& section, const QString& key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

bool optionOn(const IniFile& ini, const char* key)
{
    const QString v = ini.value(QStringLiteral("Opcoes"), QLatin1String(key)).trimmed().toUpper();
    return v == QLatin1String("S") || v == QLatin1String("SIM") || v == QLatin1String("1") ||
           v == QLatin1String("TRUE");
}

} // namespace

bool IniFile::load(const QString& path)
{
    m_values.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    // Files written on Windows are often in the ANSI code page; take UTF-8 when valid.
    QString content = QString::fromUtf8(bytes);
    if (content.contains(QChar::ReplacementCharacter))
        content = QString::fromLatin1(bytes);
    QString section;
    for (QString line : content.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq <= 0)
            continue;
        const QString k = keyOf(section, line.left(eq));
        if (!m_values.contains(k)) // the first occurrence wins, as on Windows
            m_values.insert(k, line.mid(eq + 1).trimmed());
    }
    return true;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return m_values.value(keyOf(section, key), fallback);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return m_values.contains(keyOf(section, key));
}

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

StartupConfig readStartupConfig(const QString& programPath)
{
    StartupConfig c;
    c.connection.provider = db::Provider::SQLite;
    c.connection.database = defaultEmbeddedDatabase(programPath);

    IniFile ini;
    c.fileFound = ini.load(configFilePath(programPath));
    if (c.fileFound) {
        const QString section = QStringLiteral("DataBase");
        auto text30 = [&](const char* key) { return ini.value(section, QLatin1String(key)).left(30); };
        c.protocolo = text30("Protocolo");
        const QString proto = c.protocolo.toUpper();
        bool portOk = false;
        const int port = ini.value(section, QStringLiteral("Porta")).toInt(&portOk);
        db::ConnectionSettings& s = c.connection;
        if (proto.startsWith(QLatin1String("SQLITE"))) {
            // A file path, not a server name: kept whole.
            const QString file = ini.value(section, QStringLiteral("Banco_de_Dados"));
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
                            .arg(c.protocolo, QDir::toNativeSeparators(configFilePath(programPath)));
        }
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
    if (c.workFolder.isEmpty())
        c.workFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (c.connection.provider == db::Provider::SQLite)
        c.embeddedIsNew = !QFileInfo::exists(c.connection.database);
    return c;
}
