// bench_classes: the retread statistics by brand and size and the average
// kilometres per life by classification over every tyre of a generated fleet
// and five years of returns: the seconds to the first preview page and, for
// the average kilometres, to the whole work file, beside the plain statements
// that read the same rows. The first page must be ready within 3 s and the
// work file within 5 s. On SQLite and, when its server answers, on
// PostgreSQL.
//
//   bench_classes [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres with four years of
// movements: some 35,000 to 40,000 retreads and 9,000 repairs. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/classes/Estkm.h"
#include "reports/classes/MarcaMedida.h"
#include "reports/classes/Qr_estatistica.h"
#include "reports/classes/Qr_estkm.h"

#include <QFile>
#include <cstdio>
#include <optional>

namespace {

// The class blocks of a work file: the lines that carry "|ROD|" after a code.
int classBlocks(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int blocks = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        blocks += line.mid(25, 5) == "|ROD|" && line.left(1) != " ";
    return blocks;
}

QDate lastReturn(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT MAX(MR_DAT) AS D FROM PNEMOVRE"));
    q.exec();
    return q.next() ? q.date(QStringLiteral("D")) : QDate();
}

// A report without a work file passes none.
bool report(const char* server, const QString& what, const bench::PageTiming& t,
            std::optional<bench::Paired> workFile, bool complete)
{
    const QString file = workFile ? QStringLiteral("work file %1 s (%2x the twin)")
                                        .arg(workFile->program, 6, 'f', 3)
                                        .arg(workFile->ratio(), 0, 'f', 2)
                                  : QStringLiteral("no work file");
    std::printf("%-10s %-40s first page %6.3f s, whole layout %6.3f s (%zu pages), %s, its twin (its own "
                "statements, the retreads its life read takes) %6.3f s, layout/twin %.2f%s\n",
                server, qPrintable(what), t.firstPage, t.whole, t.pages, qPrintable(file), t.twin,
                t.whole / t.twin, complete ? "" : ", ROWS MISSING");
    bench::holdLayout(server, what, t);
    if (workFile)
        bench::hold(server, what + QStringLiteral(", work file"), workFile->program, workFile->twin,
                    bench::ratioLimit, bench::textFileLimit);
    return complete;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retreads, %d repairs\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"), bench::count(db, "PNEMOVCO"));
    const QDate to = lastReturn(db);
    const QDate from = to.addYears(-5);
    bool ok = true;
    for (const char* company : {"001", "002"}) {
        const QString emp = QLatin1String(company);
        codigo_empresa = emp;

        // Retread statistics by brand and size: every return of five years.
        {
            const reports::MarcaMedidaParameters p{emp, from, to, true};
            Tqr_estatistica qr_estatistica(db, p);
            size_t lines = 0;
            // The report's own statement of the period's returns with their
            // tyres, and the accepted retreads as its life read takes them.
            const auto twin = [&] {
                bench::twinRead(db, *reports::marcaMedidaQuery(db, p));
                bench::twinLives(db, emp, true, bench::Retreads);
            };
            const bench::PageTiming t = bench::pairedLayOut(qr_estatistica.Relat, twin, [&](const bands::Document& d) {
                for (const bands::Page& page : d.pages)
                    lines += page.items.size();
            });
            ok = report(server, QStringLiteral("retreads by brand and size, %1").arg(emp), t, std::nullopt,
                        lines > 0) &&
                 ok;
        }

        // Average kilometres per life, by each classification.
        for (reports::Classificacao c : {reports::Classificacao::Marca, reports::Classificacao::Medida,
                                         reports::Classificacao::Modelo, reports::Classificacao::Tipo}) {
            reports::EstkmParameters p;
            p.company = emp;
            p.classificacao = c;
            Tqr_estkm qr_estkm(db, p);
            // The page layout: the report's own statements of the class rows and
            // of the tyres, and the accepted retreads as its life read takes
            // them; the work file: the same class rows, the text mode's tyres
            // and the first returns of every tyre.
            const auto twin = [&] {
                bench::twinRead(db, *reports::estkmClassQuery(db, p));
                bench::twinRead(db, *reports::estkmTyresQuery(db, p, reports::EstkmMode::PageLayout));
                bench::twinLives(db, emp, true, bench::Retreads);
            };
            const auto fileTwin = [&] {
                bench::twinRead(db, *reports::estkmClassQuery(db, p));
                bench::twinRead(db, *reports::estkmTyresQuery(db, p, reports::EstkmMode::Text));
                bench::twinFirstReturns(db, emp, reports::estkmFirstReturns);
            };
            const bench::PageTiming t = bench::pairedLayOut(qr_estkm.Relat, twin);
            const bench::Paired workFile = bench::pairedMedians(
                [&] {
                    TextReport file(reports::estkmWorkFile, reports::estkmWidth);
                    reports::writeEstkmText(file, db, p);
                    file.finish();
                },
                fileTwin);
            const QString table = QLatin1String(reports::classTable(c).table);
            ok = report(server, QStringLiteral("average km per life, %1, %2").arg(table, emp), t, workFile,
                        classBlocks(TextReport::workFileName(reports::estkmWorkFile)) > 0) &&
                 ok;
        }
    }
    std::printf("%s: %s\n\n", server, ok ? "every listing has its rows" : "ROWS MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_classes",
        QStringLiteral(
            "Estatística de reformas por marca/medida e média de km por classificação de uma frota gerada."),
        {2000, 4, 2360, 4, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
