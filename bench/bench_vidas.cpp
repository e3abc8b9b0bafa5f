// bench_vidas: the lives and repair tables of every tyre of a generated fleet,
// read by the lives loader in one ordered pass per company, beside the
// per-tyre tables (Carrega_Vidas and Carrega_Consertos called once per tyre)
// and beside the plain statements that read the same rows. On SQLite and,
// when its server answers, on PostgreSQL.
//
//   bench_vidas [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/Vidas.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "data/LifeLoader.h"
#include "data/Schema.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using data::LifeLoader;
using data::LifeTable;
using data::TyreLife;

const char* const companies[] = {"001", "002"};

// Goes through every row of a statement of one company, touching each value.
qint64 readAll(db::Database& db, const QString& sql, const QString& company)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("emp"), company).exec();
    qint64 values = 0;
    QSqlQuery& r = q.raw();
    r.setForwardOnly(true);
    const int columns = r.record().count();
    while (r.next()) {
        for (int c = 0; c < columns; ++c)
            values += r.value(c).isNull() ? 0 : 1;
    }
    return values;
}

void plainRun(db::Database& db)
{
    for (const char* company : companies) {
        const QString emp = QLatin1String(company);
        readAll(db, QStringLiteral("SELECT P_NF, P_CO, P_RO FROM PNEPNEU WHERE P_EM = :emp ORDER BY P_NF"),
                emp);
        readAll(db,
                QStringLiteral(
                    "SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_GAR FROM PNEMOVRE "
                    "WHERE MR_EMP = :emp AND MR_RECU = 'N' ORDER BY MR_EMP, MR_PNE, MR_DAT, MR_DOC"),
                emp);
        readAll(db,
                QStringLiteral("SELECT MC_PNE, MC_DAT, MC_DOC, MC_REC, MC_RO, MC_VAL FROM PNEMOVCO "
                               "WHERE MC_EMP = :emp ORDER BY MC_EMP, MC_PNE, MC_DAT, MC_DOC"),
                emp);
    }
}

// The tyres of each company, one pass each.
using Fleet = std::vector<std::vector<TyreLife>>;

Fleet loadAll(db::Database& db)
{
    Fleet fleet;
    for (const char* company : companies)
        fleet.push_back(LifeLoader(db).load({QLatin1String(company), {}, {}}, QStringLiteral("T")));
    return fleet;
}

// Both tables of each tyre as the tyre history loads them, one call each;
// counts the tyres whose tables differ from the one pass.
int perTyre(db::Database& db, const Fleet& fleet)
{
    int different = 0;
    for (size_t c = 0; c < fleet.size(); ++c) {
        codigo_empresa = QLatin1String(companies[c]);
        for (const TyreLife& t : fleet[c]) {
            Carrega_Vidas(db, t.number, QStringLiteral("T"), t.condition, t.lifeKm);
            Carrega_Consertos(db, t.number, t.condition, t.lifeKm);
            if (!(currentLives() == t.lives) || !(currentRepairs() == t.repairs))
                ++different;
        }
    }
    return different;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retreads, %d repairs\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"), bench::count(db, "PNEMOVCO"));

    Fleet fleet;
    const double loaderTime = bench::seconds([&] { fleet = loadAll(db); });
    const double plainTime = bench::seconds([&] { plainRun(db); });
    size_t swaps = 0;
    const double swapTime = bench::seconds([&] {
        for (const char* company : companies) {
            for (const std::vector<data::TyreSwap>& tyre :
                 LifeLoader(db).swaps({QLatin1String(company), {}, {}}))
                swaps += tyre.size();
        }
    });
    int different = 0;
    const double perTyreTime = bench::seconds([&] { different = perTyre(db, fleet); });

    size_t tyres = 0;
    for (const std::vector<TyreLife>& company : fleet)
        tyres += company.size();
    std::printf("%-10s %-22s %8.3f s  %zu tyres\n", server, "one pass", loaderTime, tyres);
    std::printf("%-10s %-22s %8.3f s  one pass/plain %.2f\n", server, "plain SQL", plainTime,
                loaderTime / plainTime);
    std::printf("%-10s %-22s %8.3f s  %zu swap rows\n", server, "stints, one pass", swapTime, swaps);
    std::printf("%-10s %-22s %8.3f s  per tyre/one pass %.1f\n", server, "per tyre (both tables)",
                perTyreTime, perTyreTime / loaderTime);
    std::printf("%s: %s\n\n", server,
                different == 0 ? "every tyre has the same lives both ways"
                               : "SOME TYRES DIFFER BETWEEN THE ONE PASS AND THE PER-TYRE TABLES");
    return different == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const data::FleetSize size = bench::fleetFromArguments(
        parser, QStringLiteral("Vidas de todos os pneus de uma frota gerada."), {2000, 4, 2360, 2, QDate()});
    return bench::runOnBothServers(
        "bench_vidas", [&](const char* server, db::Database& db) { return measure(server, db, size); });
}
