// bench_ficha: the tyre history sheets of every tyre of a generated fleet,
// company by company: the seconds to the first sheet (when the preview can
// open) and to the last, the sheets laid out a second, beside the plain
// statements that read the same rows. The first sheet must come within 1 s
// and each company's sheets within twice its plain statements, at 200 pages
// a second or better. On SQLite and, when its server answers, on PostgreSQL;
// each figure the median of its rounds.
//
//   bench_ficha [--vehicles N] [--tyres N] [--stock N] [--years N] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/ficha/Historico.h"
#include "reports/ficha/Qr_historico.h"

#include <optional>
#include <QImage>
#include <cstdio>

namespace {

constexpr double pagesPerSecond = 200;
constexpr double firstSheetLimit = 1.0;
constexpr double layoutRatioLimit = 2.0;

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swaps, %d retreads, %d fuellings\n", server,
                generation, bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"),
                bench::count(db, "PNEMOVRE"), bench::count(db, "MANABAST"));
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    size_t pages = 0;
    int sheets = 0;
    double whole = 0;
    double plain = 0;
    bool ok = true;
    for (const char* code : {"001", "002"}) {
        const QString company = QLatin1String(code);
        Tqr_historico qr_historico(db, {company, {}}, logo);
        int tyres = 0;
        // Read in one moment, as a run from its form.
        std::optional<db::Moment> moment(std::in_place, db);
        const bench::PageTiming t = bench::medianLayOut(qr_historico.Relat, [&](const bands::Document& document) {
            QString last;
            for (const bands::Page& page : document.pages) {
                // The first text of a sheet's page after the titles is its fire number.
                for (const bands::Item& item : page.items) {
                    if (item.kind != bands::ItemKind::Text || item.textLength != 7)
                        continue;
                    const QString number = page.textOf(item).toString();
                    if (number != last)
                        ++tyres;
                    last = number;
                    break;
                }
            }
        });
        moment.reset();
        const double statements = bench::medianSeconds([&] {
            bench::readAll(
                db,
                QStringLiteral("SELECT P_NF, P_SE, P_DOT, P_DA, P_NO, P_VA, P_CO, P_KM, M_FA, ME_DES, D_DE, "
                               "F_NO FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID ON ME_COD = "
                               "P_MED JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI LEFT JOIN "
                               "ESTFORNE ON F_CO = P_FO WHERE P_EM = :emp ORDER BY P_EM, P_NF"),
                company);
            bench::readAll(
                db,
                QStringLiteral(
                    "SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_MOTI FROM "
                    "PNEMOVRE WHERE MR_EMP = :emp AND MR_RECU = 'N' ORDER BY MR_EMP, MR_PNE, MR_DAT"),
                company);
            bench::readAll(
                db,
                QStringLiteral("SELECT MT_PNE, MT_DAT, MT_MOV, MT_CAR, MT_POS, MT_TR1, MT_MOT, MT_EXE, T_DE "
                               "FROM PNEMOVTR LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE MT_EMP = :emp "
                               "ORDER BY MT_EMP, MT_PNE, MT_INT"),
                company);
            bench::readAll(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST WHERE A_EMP = :emp"),
                           company);
        });
        const int expected =
            bench::countOf(db,
                           QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU JOIN PNEMARCA ON M_CO = "
                                          "P_MA JOIN PNEMEDID ON ME_COD = P_MED JOIN PNEMODEL ON "
                                          "MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI WHERE P_EM = :emp"),
                           company);
        std::printf(
            "%-10s company %s: first sheet %6.3f s, %zu pages of %d sheets in %7.3f s (%.0f pages/s), "
            "plain SQL %6.3f s, layout/plain %.2f\n",
            server, code, t.firstPage, t.pages, tyres, t.whole, double(t.pages) / t.whole, statements,
            t.whole / statements);
        if (t.firstPage > firstSheetLimit || t.whole / statements > layoutRatioLimit) {
            std::printf("%-10s company %s: OVER THE LIMITS (first sheet 1 s, layout 2x plain)\n", server,
                        code);
            ok = false;
        }
        if (tyres != expected) {
            std::printf("%-10s company %s: %d sheets of %d tyres: SHEETS MISSING\n", server, code, tyres,
                        expected);
            ok = false;
        }
        pages += t.pages;
        sheets += tyres;
        whole += t.whole;
        plain += statements;
    }
    const double rate = double(pages) / whole;
    const bool fast = rate >= pagesPerSecond;
    std::printf("%-10s all: %zu pages of %d sheets in %.3f s: %.0f pages/s (plain SQL %.3f s) %s\n\n", server,
                pages, sheets, whole, rate, plain, fast ? "ok" : "TOO SLOW");
    return ok && fast;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_ficha", QStringLiteral("Histórico individual de cada pneu de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
