// bench_analise: the life analysis sheets of every tyre of a generated fleet,
// company by company: the seconds to the first page of the layout (when the
// preview can open) and to the last, and to the whole work file 034, beside
// the plain statements that read the same rows. The first page must come
// within 1 s, the whole layout within twice the plain statements and the
// work file within 15 s. On SQLite and, when its server answers, on
// PostgreSQL; each figure the median of its rounds.
//
//   bench_analise [--vehicles N] [--tyres N] [--stock N] [--years N] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/analise/Analise.h"
#include "reports/analise/Qr_analise.h"

#include <optional>
#include <QFile>
#include <cstdio>

namespace {

constexpr double firstPageLimit = 1.0;
constexpr double layoutRatioLimit = 2.0;
constexpr double workFileLimit = 15.0;

// The sheets of a work file: the lines that head a tyre.
int sheetsIn(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int sheets = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        sheets += line.startsWith("Numero de Fogo: ");
    return sheets;
}

// A server over the limits still lets the next one be measured; the exit
// code tells it.
bool overTheLimits = false;

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swaps, %d retreads, %d repairs, %d fuellings\n",
                server, generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"),
                bench::count(db, "PNEMOVRE"), bench::count(db, "PNEMOVCO"), bench::count(db, "MANABAST"));
    Tqr_analise layout;
    bool ok = true;
    bool within = true;
    for (const char* code : {"001", "002"}) {
        const QString company = QLatin1String(code);
        codigo_empresa = company;
        reports::AnaliseParameters parameters;
        parameters.company = company;
        layout.prepare(db, parameters);
        // Each read in one moment, as a run from its form.
        std::optional<db::Moment> moment(std::in_place, db);
        const bench::PageTiming pages = bench::medianLayOut(layout.Relat);
        moment.reset();
        const double workFile = bench::medianSeconds([&] {
            const db::Moment run(db);
            TextReport file(reports::analiseWorkFile, reports::analiseWidth);
            reports::AnaliseReader sheets(db, parameters);
            reports::writeAnaliseText(file, sheets);
            file.finish();
        });
        const double plain = bench::medianSeconds([&] {
            bench::readAll(
                db,
                QStringLiteral(
                    "SELECT P_NF, P_SE, P_FO, P_DA, P_NO, P_VA, P_MA, M_FA, ME_COD, ME_DES, MO_COD, "
                    "MO_DES, MO_CLO, MO_EST, D_CO, D_DE, D_BO, P_CO, P_RECAP, P_LA, P_KM, P_C2, "
                    "P_DF, P_MED, P_MOD, P_TI, P_CA FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA "
                    "JOIN PNEMEDID ON ME_COD = P_MED JOIN PNEMODEL ON MO_COD = P_MOD "
                    "JOIN PNETIPO ON D_CO = P_TI WHERE P_EM = :emp "
                    "ORDER BY P_EM, P_CO, P_CA, P_PO, P_NF"),
                company);
            bench::readAll(
                db,
                QStringLiteral("SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP FROM PNEMOVRE "
                               "WHERE MR_EMP = :emp AND MR_RECU = 'N' ORDER BY MR_EMP, MR_PNE, MR_DAT"),
                company);
            bench::readAll(
                db,
                QStringLiteral("SELECT MC_PNE, MC_DAT, MC_REC, MC_RO, MC_VAL, MC_DES FROM PNEMOVCO "
                               "WHERE MC_EMP = :emp ORDER BY MC_EMP, MC_PNE, MC_DAT"),
                company);
            bench::readAll(
                db,
                QStringLiteral("SELECT MT_PNE, MT_DAT, MT_MOV, MT_CAR, MT_POS, MT_TR1, MT_MOT, T_DE "
                               "FROM PNEMOVTR LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE MT_EMP = :emp "
                               "ORDER BY MT_EMP, MT_PNE, MT_DAT, MT_INT"),
                company);
            bench::readAll(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST WHERE A_EMP = :emp"),
                           company);
        });
        // Every tyre of the company with registered codes has its sheet (the
        // generated sub-conditions are all in use and checked).
        const int expected = bench::countOf(
            db,
            QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID "
                           "ON ME_COD = P_MED JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = "
                           "P_TI WHERE P_EM = :emp"),
            company);
        const int sheets = sheetsIn(TextReport::workFileName(reports::analiseWorkFile));
        const double ratio = pages.whole / plain;
        const bool fast =
            pages.firstPage <= firstPageLimit && ratio <= layoutRatioLimit && workFile <= workFileLimit;
        const bool complete = sheets == expected && pages.pages >= size_t(expected);
        std::printf(
            "%-10s company %s: first page %6.3f s, whole layout %7.3f s (%zu pages), work file %7.3f s, "
            "plain SQL %6.3f s, layout/plain %.2f, work file/plain %.1f\n",
            server, code, pages.firstPage, pages.whole, pages.pages, workFile, plain, ratio,
            workFile / plain);
        std::printf("%-10s company %s: %d sheets of %d tyres: %s%s\n", server, code, sheets, expected,
                    complete ? "complete" : "SHEETS MISSING",
                    fast ? "" : ", OVER THE LIMITS (first page 1 s, layout 2x plain, work file 15 s)");
        ok = complete && ok;
        within = fast && within;
    }
    std::printf("%s: %s\n\n", server,
                !ok       ? "SHEETS MISSING"
                : !within ? "OVER THE LIMITS"
                          : "within the limits");
    overTheLimits = overTheLimits || !within;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_analise", QStringLiteral("Análise das vidas de cada pneu de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
    return code != 0 ? code : overTheLimits ? 1 : 0;
}
