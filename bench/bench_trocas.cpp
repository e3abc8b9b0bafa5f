// bench_trocas: the swap movement report over the whole period of a generated
// fleet with at least a million swap rows, in each of its four orders, each
// beside its twin, the plain read of the same rows:
//  - the text work file, beside the statements it runs (the company's
//    movements in the report's order, the tyre register with the owners, the
//    reason register), read natively: within 1.5 times them and 10 s;
//  - the first page of the composite preview, with the layout closed after
//    it: within 1 s;
//  - the whole page layout (in date order), beside its two statements (the
//    movements with the tyre, brand and reason joined, and the removals
//    summed per reason): within 1.5 times them.
// Program and twin take turns over the rounds and the medians are compared.
// Then the same fleet with half the vehicles: the text file's time and its
// peak memory for twice the rows, which must grow linearly (within 10 %).
// On SQLite and, when its server answers, on PostgreSQL; the exit code is 1
// when any figure is over.
//
//   bench_trocas [--vehicles N] [--tyres N] [--stock N] [--years N]
//                [--server sqlite|postgresql] [--keep NAME] [--half-keep NAME]
//                [--rounds N]
//
// The defaults give about 1,100,000 swap rows; --keep (and --half-keep, for
// the half fleet) saves generating them again on the next run. PostgreSQL is
// reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "reports/trocas/Pne_movt.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <cstdio>

namespace {

constexpr double firstPageLimit = 1.0;
constexpr double textFileLimit = 10.0;
constexpr double ratioLimit = 1.5;
// Twice the rows in at most 1.1 times twice the time and the memory.
constexpr double growthLimit = 1.1;
constexpr double leastPeak = 16;
constexpr int leastSwapRows = 1000000;

// The text file of the date order on each server, for the half fleet's
// comparison.
struct Sized
{
    double seconds = 0;
    double megabytes = 0;
    int rows = 0;
};
QHash<QString, Sized> wholeFleet;

// The movement lines of a work file: those that start with a date.
int movementLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        lines += line.size() > 10 && line[2] == '/' && line[5] == '/' && line[10] == ' ';
    return lines;
}

const char* orderName(reports::TrocaOrder order)
{
    switch (order) {
    case reports::TrocaOrder::Tyre:
        return "by tyre";
    case reports::TrocaOrder::Vehicle:
        return "by vehicle";
    case reports::TrocaOrder::Reason:
        return "by reason";
    case reports::TrocaOrder::Date:
        break;
    }
    return "by date";
}

reports::TrocaParameters parametersOf(reports::TrocaOrder order)
{
    reports::TrocaParameters parameters;
    parameters.company = QStringLiteral("001");
    parameters.order = order;
    return parameters;
}

void writeText(db::Database& db, const reports::TrocaParameters& parameters)
{
    // Each run reads one moment, as from its form.
    const db::Moment run(db);
    TextReport file(reports::trocaWorkFile, reports::trocaWidth);
    reports::writeTrocaText(file, db, parameters);
    file.finish();
}

// What the text file reads: its movements in the report's order, the tyre
// register with the owners and the reason register.
void textTwin(db::Database& db, const reports::TrocaParameters& parameters)
{
    bench::twinRead(db, *reports::trocaDetailQuery(db, parameters, reports::TrocaMode::Text));
    bench::twinRead(db, QStringLiteral("SELECT P.P_NF, P.P_EM FROM PNEPNEU P"));
    bench::twinRead(db, QStringLiteral("SELECT T_CO, T_DE FROM PNETROCA ORDER BY T_CO"));
}

bool measureOrder(const char* server, db::Database& db, reports::TrocaOrder order)
{
    const reports::TrocaParameters parameters = parametersOf(order);
    const QString name = QString::fromLatin1(orderName(order));

    const bench::Paired text = bench::pairedMedians([&] { writeText(db, parameters); },
                                                    [&] { textTwin(db, parameters); });
    const int lines = movementLines(TextReport::workFileName(reports::trocaWorkFile));

    // The first page, and the preview closed at once after it.
    const double firstPage = bench::medianSeconds([&] {
        const db::Moment run(db);
        Tqr_movt_1 qr_movt_1(db, parameters);
        Tqr_movt_2 qr_movt_2(db, parameters);
        bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
        layout.layOutMore();
    });

    const QString owner =
        order == reports::TrocaOrder::Date ? QString() : QStringLiteral(" AND P.P_EM = '001'");
    const int expected = bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR M "
                                                           "JOIN PNEPNEU P ON P.P_NF = M.MT_PNE "
                                                           "JOIN PNETROCA T ON T.T_CO = M.MT_MOT "
                                                           "WHERE M.MT_EMP = '001'") +
                                                owner);
    const bool complete = lines == expected;
    std::printf("%-10s %-11s text file %7.3f s, its twin (its movements in its order, the tyre and reason "
                "registers) %7.3f s: %.2fx; first page %6.3f s; %d movement lines of %d: %s\n",
                server, orderName(order), text.program, text.twin, text.ratio(), firstPage, lines, expected,
                complete ? "complete" : "LINES MISSING");
    bench::hold(server, QStringLiteral("text file, ") + name, text.program, text.twin, ratioLimit,
                textFileLimit);
    bench::holdSeconds(server, QStringLiteral("first page, ") + name, firstPage, firstPageLimit);

    if (order == reports::TrocaOrder::Date) {
        // The whole composite layout, beside the statements of its two parts.
        size_t pages = 0;
        const bench::Paired layout = bench::pairedMedians(
            [&] {
                const db::Moment run(db);
                Tqr_movt_1 qr_movt_1(db, parameters);
                Tqr_movt_2 qr_movt_2(db, parameters);
                bands::Layout l(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
                l.layOutMore();
                l.layOutAll();
                pages = l.document().pages.size();
            },
            [&] {
                bench::twinRead(db, *reports::trocaDetailQuery(db, parameters, reports::TrocaMode::PageLayout));
                bench::twinRead(db, *reports::trocaSummaryQuery(db, parameters));
            });
        std::printf("%-10s %-11s whole page layout %7.3f s (%zu pages), its twin (the movements with tyre, "
                    "brand and reason, the removals per reason) %7.3f s: %.2fx\n",
                    server, orderName(order), layout.program, pages, layout.twin, layout.ratio());
        bench::hold(server, QStringLiteral("page layout, ") + name, layout.program, layout.twin, ratioLimit);
        Sized& whole = wholeFleet[QString::fromLatin1(server)];
        whole.seconds = text.program;
        whole.rows = expected;
    }
    return complete;
}

// The text file of the date order with its peak memory over what was in use
// before.
Sized sizedText(db::Database& db)
{
    const reports::TrocaParameters parameters = parametersOf(reports::TrocaOrder::Date);
    Sized s;
    s.seconds = bench::medianSeconds([&] { writeText(db, parameters); });
    s.megabytes = bench::peakMegabytesDuring([&] { writeText(db, parameters); });
    return s;
}

bool measureHalf(const char* server, db::Database& db, const data::FleetSize& size);

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    const int swaps = bench::count(db, "PNEMOVTR");
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swap rows\n", server, generation,
                bench::count(db, "PNEPNEU"), swaps);
    if (swaps < leastSwapRows) {
        std::printf("%s: fewer than %d swap rows; give a larger fleet\n", server, leastSwapRows);
        return false;
    }
    codigo_empresa = QStringLiteral("001");
    bool ok = true;
    for (const auto order : {reports::TrocaOrder::Date, reports::TrocaOrder::Tyre,
                             reports::TrocaOrder::Vehicle, reports::TrocaOrder::Reason})
        ok = measureOrder(server, db, order) && ok;
    wholeFleet[QString::fromLatin1(server)].megabytes = sizedText(db).megabytes;
    // The same fleet with half the vehicles, on the same server.
    bench::RunChoice& choice = bench::runChoice();
    const QString keep = choice.keep;
    choice.keep = choice.options.value(QStringLiteral("half-keep"));
    data::FleetSize half = size;
    half.vehicles = std::max(1, size.vehicles / 2);
    half.stockTyres = size.stockTyres / 2;
    const auto halfFleet = [&](db::Database& halfDb) { return measureHalf(server, halfDb, half); };
    ok = (db.provider() == db::Provider::PostgreSQL ? bench::onPostgres(halfFleet) : bench::onSqlite(halfFleet)) &&
         ok;
    choice.keep = keep;
    std::printf("%s: %s\n\n", server, !ok ? "LINES MISSING" : bench::anyOver() ? "OVER A LIMIT" : "within the limits");
    return ok;
}

// The half fleet: the text file for half the rows, against the whole fleet's.
bool measureHalf(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    codigo_empresa = QStringLiteral("001");
    const auto it = wholeFleet.constFind(QString::fromLatin1(server));
    if (it == wholeFleet.constEnd() || it->rows == 0)
        return true; // the whole fleet was not measured here
    Sized half = sizedText(db);
    half.rows = bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR M "
                                                  "JOIN PNEPNEU P ON P.P_NF = M.MT_PNE "
                                                  "JOIN PNETROCA T ON T.T_CO = M.MT_MOT "
                                                  "WHERE M.MT_EMP = '001'"));
    if (half.rows == 0)
        return false;
    // The ratios for exactly twice the rows.
    const double rows = double(it->rows) / half.rows;
    const double time = it->seconds / half.seconds * 2 / rows;
    const double memory = half.megabytes > 0 ? it->megabytes / half.megabytes * 2 / rows : 0;
    std::printf("%-10s half fleet generated in %.1f s: text file %d movement lines in %.3f s, peak +%.1f MB; "
                "the whole fleet %d lines in %.3f s, peak +%.1f MB; for twice the rows: time %.2fx, "
                "memory %.2fx (linear: 2 within 10 %%)\n",
                server, generation, half.rows, half.seconds, half.megabytes, it->rows, it->seconds,
                it->megabytes, time, memory);
    // Each held to the half fleet's figure grown with the rows: linear
    // growth is a ratio of 1, and 1.1 is 10 % over. A peak under 16 MB (the
    // read-ahead's batches, whatever the rows) counts as 16 MB.
    bench::hold(server, QStringLiteral("text file, twice the rows: time"), it->seconds, half.seconds * rows,
                growthLimit);
    bench::hold(server, QStringLiteral("text file, twice the rows: memory"), std::max(leastPeak, it->megabytes),
                std::max(leastPeak, half.megabytes) * rows, growthLimit);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_trocas",
        QStringLiteral("Movimentação de troca de uma frota gerada, em todo o período."),
        {2000, 16, 2000, 10, QDate()}, QStringLiteral("EMPRESA DE TESTE LTDA"), measure,
        {QCommandLineOption(QStringLiteral("half-keep"),
                            QStringLiteral("Mantém a frota de metade dos veículos (NAME) e a reutiliza."),
                            QStringLiteral("name"))});
    return code;
}
