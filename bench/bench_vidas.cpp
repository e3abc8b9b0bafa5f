// bench_vidas: the lives and repair tables of every tyre of a generated fleet,
// read by the lives loader in one ordered pass per company, beside its twin,
// the plain read of the same rows (the tyres, and every column of their
// retreads and repairs, in the loader's order): within 1.5 times it. Then
// the stints of every tyre in one pass, beside the plain read of the swaps
// with the reason joined: within 1.5 times it; and, for comparison, the
// per-tyre tables (Carrega_Vidas and Carrega_Consertos called once per
// tyre), which must give the same lives. Program and twin take turns over
// the rounds and the medians are compared. On SQLite and, when its server
// answers, on PostgreSQL.
//
//   bench_vidas [--vehicles N] [--tyres N] [--stock N] [--years N]
//               [--server sqlite|postgresql] [--keep NAME] [--rounds N]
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
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using data::LifeLoader;
using data::LifeTable;
using data::TyreLife;

const char* const companies[] = {"001", "002"};

// What the one pass reads: the tyres, their retreads and their repairs.
void twinRun(db::Database& db)
{
    for (const char* company : companies) {
        const QString emp = QLatin1String(company);
        bench::twinRead(db, QStringLiteral("SELECT P_NF, P_CO, P_RO FROM PNEPNEU WHERE P_EM = :emp ORDER BY P_NF"),
                        {{QStringLiteral("emp"), emp}});
        bench::twinLives(db, emp, true, bench::Retreads | bench::Repairs);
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
    const bench::Paired lives = bench::pairedMedians([&] { fleet = loadAll(db); }, [&] { twinRun(db); });
    size_t swaps = 0;
    const bench::Paired stints = bench::pairedMedians(
        [&] {
            swaps = 0;
            for (const char* company : companies) {
                for (const std::vector<data::TyreSwap>& tyre :
                     LifeLoader(db).swaps({QLatin1String(company), {}, {}}))
                    swaps += tyre.size();
            }
        },
        [&] {
            for (const char* company : companies)
                bench::twinLives(db, QLatin1String(company), true, bench::Swaps);
        });
    const double loaderTime = lives.program;
    int different = 0;
    const double perTyreTime = bench::seconds([&] { different = perTyre(db, fleet); });

    size_t tyres = 0;
    for (const std::vector<TyreLife>& company : fleet)
        tyres += company.size();
    std::printf("%-10s %-22s %8.3f s  %zu tyres; its twin (the tyres, their retreads and repairs) %.3f s: "
                "%.2fx\n",
                server, "one pass", loaderTime, tyres, lives.twin, lives.ratio());
    std::printf("%-10s %-22s %8.3f s  %zu swap rows; its twin (the swaps with the reason) %.3f s: %.2fx\n",
                server, "stints, one pass", stints.program, swaps, stints.twin, stints.ratio());
    std::printf("%-10s %-22s %8.3f s  per tyre/one pass %.1f\n", server, "per tyre (both tables)",
                perTyreTime, perTyreTime / loaderTime);
    bench::hold(server, QStringLiteral("lives, one pass"), lives.program, lives.twin, bench::ratioLimit);
    bench::hold(server, QStringLiteral("stints, one pass"), stints.program, stints.twin, bench::ratioLimit);
    std::printf("%s: %s\n\n", server,
                different == 0 ? "every tyre has the same lives both ways"
                               : "SOME TYRES DIFFER BETWEEN THE ONE PASS AND THE PER-TYRE TABLES");
    return different == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(argc, argv, "bench_vidas",
                                      QStringLiteral("Vidas de todos os pneus de uma frota gerada."),
                                      {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"),
                                      [](const char* server, db::Database& db, const data::FleetSize& size) {
                                          return measure(server, db, size);
                                      });
}
