// pneus-gerador: creates a new embedded database with the schema, the demo
// data or a generated fleet for the benchmarks.

#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace {

// The result is the exit code, so main can report and stop in one statement.
int fail(const QString& message)
{
    std::fprintf(stderr, "pneus-gerador: %s\n", qPrintable(message));
    return 1;
}

// An absent option leaves *value at its default and succeeds. A given one must parse as an int of
// zero or more: "0" passes, "-1" and "abc" are refused. A failed parse has already overwritten
// *value with 0, so the caller must not go on with it.
bool readCount(const QCommandLineParser& parser, const QCommandLineOption& option, int* value)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    *value = parser.value(option).toInt(&ok);
    return ok && *value >= 0;
}

} // namespace

// Settles the arguments before the database is opened, so a bad option leaves no file behind.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pneus-gerador"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cria um banco SQLite novo para o Controle de Pneus."));
    parser.addHelpOption();
    const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Somente as tabelas e índices."),
                                    QStringLiteral("arquivo"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Tabelas e dados de demonstração."),
                                  QStringLiteral("arquivo"));
    const QCommandLineOption fleet(QStringLiteral("fleet"), QStringLiteral("Tabelas e uma frota gerada."),
                                   QStringLiteral("arquivo"));
    const QCommandLineOption vehicles(QStringLiteral("vehicles"), QStringLiteral("Veículos da frota (2000)."),
                                      QStringLiteral("n"));
    const QCommandLineOption tyres(QStringLiteral("tyres"), QStringLiteral("Pneus por veículo (10)."),
                                   QStringLiteral("n"));
    const QCommandLineOption stock(QStringLiteral("stock"), QStringLiteral("Pneus novos em estoque (500)."),
                                   QStringLiteral("n"));
    const QCommandLineOption years(QStringLiteral("years"), QStringLiteral("Anos de abastecimentos (5)."),
                                   QStringLiteral("n"));
    parser.addOptions({schema, demo, fleet, vehicles, tyres, stock, years});
    // process() ends the program itself for --help, an unknown option or a missing value.
    parser.process(app);

    // Exactly one mode must be given: --schema a --demo b counts 2 and no mode counts 0, and both
    // are refused.
    const int modes = int(parser.isSet(schema)) + int(parser.isSet(demo)) + int(parser.isSet(fleet));
    if (modes != 1)
        return fail(QStringLiteral("use exactly one of --schema FILE, --demo FILE or --fleet FILE"));
    // With one mode certain, fleet is what remains when neither schema nor demo is set.
    const QString file = parser.value(parser.isSet(schema) ? schema : parser.isSet(demo) ? demo : fleet);
    // Never touch a database someone already has.
    if (QFileInfo::exists(file))
        return fail(QStringLiteral("%1 already exists").arg(file));

    // The defaults are the ones quoted in the option texts, and the date is yesterday. The counts
    // are checked in every mode, though only --fleet uses them.
    data::FleetSize size{2000, 10, 500, 5, QDate::currentDate().addDays(-1)};
    if (!readCount(parser, vehicles, &size.vehicles) || !readCount(parser, tyres, &size.tyresPerVehicle) ||
        !readCount(parser, stock, &size.stockTyres) || !readCount(parser, years, &size.years))
        return fail(QStringLiteral("--vehicles, --tyres, --stock and --years take a whole number"));
    if (size.tyresPerVehicle > data::maxTyresPerVehicle)
        return fail(QStringLiteral("--tyres takes at most %1").arg(data::maxTyresPerVehicle));

    db::Database database;
    db::ConnectionSettings settings;
    settings.provider = db::Provider::SQLite;
    settings.database = file;
    QString error;
    if (!database.open(settings, &error))
        return fail(error);
    try {
        // The tables come first in every mode; the demo data or the fleet is then written into
        // them.
        data::createSchema(database);
        if (parser.isSet(demo))
            data::createDemo(database);
        else if (parser.isSet(fleet))
            data::createFleet(database, size);
    } catch (const db::Error& e) {
        // Closed before removal because Windows does not normally delete an open file. A
        // half-filled file left there would make the next run stop at the check for an existing
        // one.
        database.close();
        QFile::remove(file);
        return fail(e.message());
    } catch (const std::exception& e) {
        database.close();
        QFile::remove(file);
        return fail(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
