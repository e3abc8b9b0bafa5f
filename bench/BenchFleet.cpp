#include "bench/BenchFleet.h"

#include "bench/BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace bench {

namespace {

QCommandLineOption sizeOption(const char* name, const char* what, int value)
{
    return QCommandLineOption(QString::fromLatin1(name),
                              QStringLiteral("%1 (%2).").arg(QString::fromUtf8(what)).arg(value),
                              QStringLiteral("n"), QString::number(value));
}

} // namespace

data::FleetSize fleetFromArguments(QCommandLineParser& parser, const QString& description,
                                   const data::FleetSize& defaults)
{
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption vehicles = sizeOption("vehicles", "Veículos", defaults.vehicles);
    const QCommandLineOption tyres = sizeOption("tyres", "Pneus por veículo", defaults.tyresPerVehicle);
    const QCommandLineOption stock = sizeOption("stock", "Pneus novos em estoque", defaults.stockTyres);
    const QCommandLineOption years = sizeOption("years", "Anos de abastecimentos", defaults.years);
    parser.addOptions({vehicles, tyres, years});
    if (defaults.stockTyres > 0)
        parser.addOption(stock);
    parser.process(*QCoreApplication::instance());
    return {parser.value(vehicles).toInt(), parser.value(tyres).toInt(),
            defaults.stockTyres > 0 ? parser.value(stock).toInt() : 0,
            std::max(1, parser.value(years).toInt()), QDate(2024, 6, 30)};
}

int runOnBothServers(const char* name, const std::function<bool(const char* server, db::Database&)>& measure)
{
    try {
        return onBothServers(measure) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

int count(db::Database& db, const char* table)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

} // namespace bench
