// bench_movs: the tread-depth listing and the requisition report of a
// generated fleet over its whole period, each beside its twin, the plain
// read of its own statement (the readings with the tyre, brand, size and
// model joined, in the listing's order; the requisitions with the
// requester's name): the first preview page within 1 s, the whole page
// layout and the requisitions' work file within 1.5 times the twin (the work
// file within 5 s too). Program and twin take turns over the rounds and the
// medians are compared. The fleet gets a reading of every mounted tyre each
// month on top of its own. On SQLite and, when its server answers, on
// PostgreSQL.
//
//   bench_movs [--vehicles N] [--tyres N] [--stock N] [--years N]
//              [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults give a fleet of about 20,000 tyres with some 200,000 readings.
// PostgreSQL is reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "reports/movimento/MedidasSulcos.h"
#include "reports/movimento/Qr_movs.h"
#include "reports/movimento/Qr_req.h"
#include "reports/movimento/Requisicoes.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace {

const QRegularExpression dateText(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d"));

int countOf(db::Database& db, const QString& sql, const QString& company, const QDate& from, const QDate& to)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("inicio"), from)
        .bind(QStringLiteral("fim"), to);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

// The detail lines laid out: the texts of the first column that are dates.
int detailLines(const bands::Document& document, int left)
{
    int lines = 0;
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items)
            lines += item.kind == bands::ItemKind::Text && item.x == left &&
                     dateText.match(page.textOf(item)).hasMatch();
    }
    return lines;
}

// The body lines of a work file: those that start with a date.
int fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        lines += dateText.match(QString::fromLatin1(line)).hasMatch();
    return lines;
}

bool report(const char* server, const char* name, const bench::PageTiming& layout, int laidOut,
            const bench::Paired& text, int written, int expected)
{
    const bool complete = laidOut == expected && (written < 0 || written == expected);
    std::printf("%-10s %-14s first page %7.3f s  whole layout %7.3f s (%zu pages), its twin (its statement) "
                "%7.3f s: %.2fx",
                server, name, layout.firstPage, layout.whole, layout.pages, layout.twin, layout.whole / layout.twin);
    if (written >= 0)
        std::printf("  text file %7.3f s, its twin %7.3f s: %.2fx", text.program, text.twin, text.ratio());
    std::printf("\n%-10s %-14s %d rows of %d laid out", server, name, laidOut, expected);
    if (written >= 0)
        std::printf(", %d written", written);
    std::printf(": %s\n", complete ? "complete" : "ROWS MISSING");
    bench::holdLayout(server, QLatin1String(name), layout);
    if (written >= 0)
        bench::hold(server, QLatin1String(name) + QStringLiteral(", text file"), text.program, text.twin,
                    bench::ratioLimit, bench::textFileLimit);
    return complete;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    int added = 0;
    const double readingTime = bench::seconds([&] { added = bench::addStintReadings(db, 30, size.lastDay); });
    std::printf("%s: fleet generated in %.1f s (%d readings added in %.1f s): %d tyres, %d readings, "
                "%d requisitions\n",
                server, generation, added, readingTime, bench::count(db, "PNEPNEU"),
                bench::count(db, "PNESULCO"), bench::count(db, "PNEREQUI"));
    bool ok = true;
    const QString company = QStringLiteral("001");
    codigo_empresa = company;
    const QDate from = size.lastDay.addYears(-size.years);
    const QDate to = size.lastDay;
    const QString fromText = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString toText = to.toString(QStringLiteral("dd/MM/yyyy"));
    constexpr int left = 100; // the page's left margin, where the date column stands

    for (const bool byTyre : {false, true}) {
        const reports::SulcosParameters parameters{company, from, to, fromText, toText, {}, byTyre};
        Tqr_movs qr_movs(db, parameters);
        int laidOut = 0;
        const bench::PageTiming layout = bench::pairedLayOut(
            qr_movs.Relat, [&] { bench::twinRead(db, *reports::sulcosStatement(db, parameters)); },
            [&](const bands::Document& d) { laidOut = detailLines(d, left); });
        const int expected =
            countOf(db,
                    QStringLiteral("SELECT COUNT(*) AS N FROM PNESULCO WHERE S_EMP = :emp AND "
                                   "S_DAT >= :inicio AND S_DAT <= :fim"),
                    company, from, to);
        ok = report(server, byTyre ? "readings/tyre" : "readings/date", layout, laidOut, {}, -1, expected) &&
             ok;
    }

    {
        const reports::RequisicoesParameters parameters{company, from, to, fromText, toText, {}, {}};
        const auto twin = [&] { bench::twinRead(db, *reports::requisitionStatement(db, parameters)); };
        Tqr_req qr_req(db, parameters);
        int laidOut = 0;
        const bench::PageTiming layout = bench::pairedLayOut(
            qr_req.Relat, twin, [&](const bands::Document& d) { laidOut = detailLines(d, left); });
        const bench::Paired text = bench::pairedMedians(
            [&] {
                const auto statement = reports::requisitionStatement(db, parameters);
                TextReport file(reports::requisitionWorkFile, reports::requisitionWidth);
                reports::writeRequisitionText(file, *statement);
                file.finish();
            },
            twin);
        const int written = fileLines(TextReport::workFileName(reports::requisitionWorkFile));
        const int expected =
            countOf(db,
                    QStringLiteral("SELECT COUNT(*) AS N FROM PNEREQUI WHERE R_EMP = :emp AND "
                                   "R_DAT >= :inicio AND R_DAT <= :fim"),
                    company, from, to);
        ok = report(server, "requisitions", layout, laidOut, text, written, expected) && ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every row listed" : "ROWS MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_movs", QStringLiteral("Medidas de sulcos e requisições de uma frota gerada."),
        {2000, 4, 2360, 2, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
