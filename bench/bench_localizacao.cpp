// bench_localizacao: the tyre location per vehicle over the whole generated
// fleet (every company, every condition), in both formats: the seconds to the
// first page of each page layout (when the preview can open) and to the whole
// text work file, beside the plain statement that reads the same rows. The
// first page must come within 3 s and the work file within 5 s, and every
// vehicle and tyre must be there once. On SQLite and, when its server
// answers, on PostgreSQL.
//
//   bench_localizacao [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 5,000 vehicles and 55,000 mounted tyres.
// PostgreSQL is reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/localizacao/Localizacao.h"
#include "reports/localizacao/Qr_pos1.h"
#include "reports/localizacao/Qr_pos2.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

namespace {


// How many times the pattern occurs in the work file.
int occurrences(const QString& path, const QRegularExpression& pattern)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// The framed detail rows of the laid-out pages: one rectangle each, less the
// summary's closing line where the layout has one.
int detailRows(const bands::Document& document)
{
    int n = 0;
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items)
            n += item.kind == bands::ItemKind::Rect && item.height > 5;
    }
    return n;
}

struct Figures
{
    bench::PageTiming layout;
    int layoutRows = 0;
    bench::Paired text;
    int textRows = 0;
};

bool report(const char* server, const char* name, const Figures& f, int expectedRows, int expectedTextRows)
{
    const bool complete = f.layoutRows == expectedRows && f.textRows == expectedTextRows;
    std::printf("%-10s %-10s its twin (its own statements of the vehicles and tyres) %7.3f s  first page "
                "%7.3f s  whole "
                "layout %7.3f s (%zu pages, %.2fx)  text file %7.3f s (%.2fx its own, %7.3f s)\n",
                server, name, f.layout.twin, f.layout.firstPage, f.layout.whole, f.layout.pages,
                f.layout.whole / f.layout.twin, f.text.program, f.text.ratio(), f.text.twin);
    std::printf("%-10s %-10s layout rows %d of %d, text entries %d of %d: %s\n", server, name, f.layoutRows,
                expectedRows, f.textRows, expectedTextRows, complete ? "complete" : "ROWS WRONG");
    bench::holdLayout(server, QLatin1String(name), f.layout);
    bench::hold(server, QLatin1String(name) + QStringLiteral(", text file"), f.text.program, f.text.twin,
                bench::ratioLimit, bench::textFileLimit);
    return complete;
}

// The layout beside the plain read of the report's own statements for it,
// the text file beside that of the text mode's.
Figures run(db::Database& db, const reports::LocalizacaoParameters& parameters, bands::Report& layout,
            const std::function<void()>& layoutTwin, const std::function<void()>& textTwin,
            const QRegularExpression& textRow)
{
    Figures f;
    f.layout = bench::pairedLayOut(layout, layoutTwin,
                                   [&](const bands::Document& d) { f.layoutRows = detailRows(d); });
    f.text = bench::pairedMedians(
        [&] {
            reports::LocalizacaoText text(db, parameters);
            TextReport file(reports::localizacaoWorkFile, reports::localizacaoWidth(parameters.format));
            text.write(file);
            file.finish();
        },
        textTwin);
    f.textRows = occurrences(TextReport::workFileName(reports::localizacaoWorkFile), textRow);
    return f;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    // The models kept under a second company as well, with other counts: each
    // vehicle must still come once, checked against the models of "001". A
    // kept fleet has them from its first run.
    db::Query(db, QStringLiteral("INSERT INTO MANCHASS (C_EM, C_CO, C_MA, C_MO, C_NP) "
                                 "SELECT '002', C_CO, C_MA, C_MO, C_NP + 1 FROM MANCHASS WHERE C_EM = '001' "
                                 "AND NOT EXISTS (SELECT 1 FROM MANCHASS K WHERE K.C_EM = '002')"))
        .exec();
    std::printf("%s: fleet generated in %.1f s: %d vehicles, %d tyres mounted\n", server, generation,
                bench::count(db, "MANCARRO"),
                bench::countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU WHERE P_CO = '1'")));

    reports::LocalizacaoParameters p;
    p.company = QStringLiteral("001");
    p.consolidate = true;
    p.condition = QString();
    bool ok = true;

    // Format 1: a row per vehicle with a model of "001"; in the text file,
    // every tyre at a registered position of a listed vehicle.
    {
        p.format = reports::LocalizacaoFormat::PerVehicle;
        const int vehicles = bench::countOf(
            db, QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO V JOIN MANCHASS C ON C.C_EM = '001' AND "
                               "C.C_CO = V.C_CMA WHERE COALESCE(V.C_TFO, 0) <> 2"));
        const int entries = bench::countOf(
            db,
            QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO V JOIN PNEPNEU P ON P.P_CO = '1' AND P.P_CA = "
                           "V.C_COD JOIN PNEPOSIC S ON S.P_POS = P.P_PO WHERE COALESCE(V.C_TFO, 0) <> 2"));
        Tqr_pos1 qr_pos1(db, p);
        // The layout: its position columns and its vehicles with their tyres;
        // the text file: its vehicles with their tyres.
        const Figures f = run(
            db, p, qr_pos1.Relat,
            [&] {
                bench::twinRead(db, *reports::locationColumnsQuery(db, p));
                bench::twinRead(db,
                                *reports::locationVehicleQuery(db, p, reports::LocalizacaoMode::PageLayout));
            },
            [&] {
                bench::twinRead(db, *reports::locationVehicleQuery(db, p, reports::LocalizacaoMode::Text));
            },
            QRegularExpression(QStringLiteral("\\d{7}-\\S{1,3} *\\| ")));
        ok = report(server, "format 1", f, vehicles, entries) && ok;
    }

    // Format 2: a row per tyre of a vehicle with a model of "001", whatever
    // its condition; in the text file, the tyres of the listed vehicles.
    {
        p.format = reports::LocalizacaoFormat::PerTyre;
        const int tyres = bench::countOf(
            db, QStringLiteral("SELECT COUNT(*) AS N FROM PNEPNEU P JOIN MANCARRO V ON V.C_COD = P.P_CA JOIN "
                               "MANCHASS C ON C.C_EM = '001' AND C.C_CO = V.C_CMA WHERE P.P_CO = '1'"));
        const int lines = bench::countOf(
            db,
            QStringLiteral("SELECT COUNT(*) AS N FROM MANCARRO V JOIN PNEPNEU P ON P.P_CO = '1' AND P.P_CA = "
                           "V.C_COD WHERE COALESCE(V.C_TFO, 0) <> 2"));
        Tqr_pos2 qr_pos2(db, p);
        // The layout's tyres with their vehicles and names; the text file's.
        const Figures f = run(
            db, p, qr_pos2.Relat,
            [&] {
                bench::twinRead(db, *reports::locationTyreQuery(db, p, reports::LocalizacaoMode::PageLayout));
            },
            [&] { bench::twinRead(db, *reports::locationTyreQuery(db, p, reports::LocalizacaoMode::Text)); },
            QRegularExpression(QStringLiteral("(?m)^\\S{1,8} +\\d{7} ")));
        ok = report(server, "format 2", f, tyres, lines) && ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every row listed" : "ROWS WRONG");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(argc, argv, "bench_localizacao",
                                      QStringLiteral("Localização de pneus por carro de uma frota gerada."),
                                      {5000, 10, 2000, 1, QDate()}, QStringLiteral("EMPRESA DE TESTE"),
                                      measure);
}
