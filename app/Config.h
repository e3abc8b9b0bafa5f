#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A Windows-style INI file read by our own reader: section and key names are
// matched without regard to case and values are kept as written (a password
// with a comma stays whole), only the blanks around them are dropped.
class IniFile
{
public:
    // False when the file cannot be opened; fault() says why, as it does when
    // the file is opened but cannot be read as settings (it is not text).
    bool load(const QString& path);
    const QString& fault() const { return m_fault; }
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    bool contains(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    bool hasAnySection() const { return !m_sections.isEmpty(); }
    // The keys of a section as written, in the order they stand.
    QStringList keys(const QString& section) const;

private:
    QHash<QString, QString> m_values;       // "section\nkey", both lower case
    QHash<QString, QStringList> m_sections; // lower-case section -> its keys as written
    QString m_fault;
};

// What the start-up needs from the configuration file next to the program.
struct StartupConfig
{
    bool fileFound = false;
    QString protocolo; // first 30 characters of "Protocolo"
    QString refusal;   // why the file cannot be used, to show before ending the program
    db::ConnectionSettings connection;
    bool sendDateOrder = false; // SQL Server: "SET DATEFORMAT dmy" after connecting
    bool embeddedIsNew = false; // the SQLite file did not exist yet
    bool opcaoCodigoCarroSete = false;
    bool opcaoRetornoLivre = false;
    bool opcaoKmBaterias = false;
    QString workFolder;    // [Relatorios] Pasta_Trabalho, else the user's data folder
    QString printerDevice; // [Relatorios] Impressora: a device or file for raw printing
};

// The program's path with its extension replaced by ".INI" (".ini" is accepted
// when only that exists).
QString configFilePath(const QString& programPath);
// The embedded database used when the file names no server: beside the program.
QString defaultEmbeddedDatabase(const QString& programPath);

StartupConfig readStartupConfig(const QString& programPath);
