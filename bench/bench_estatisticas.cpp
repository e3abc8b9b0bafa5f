// bench_estatisticas: the retread and repair statistics over every tyre of a
// generated fleet and five years of returns: the seconds to the first preview
// page and to the whole work file, beside the plain statement that reads the
// same returns. The preview must open within 3 s and the work file be
// written within 5 s. On SQLite and, when its server answers, on PostgreSQL.
//
//   bench_estatisticas [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Generator.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "reports/estatistica/Estatistica.h"
#include "reports/estatistica/Qr_estc.h"
#include "reports/estatistica/Qr_estr.h"

#include <QFile>
#include <cstdio>

namespace {

constexpr double textFileLimit = 5.0;

// The return lines of a work file: those with a date where the returns'
// columns start.
int returnLines(const QString& path, int column)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray date = line.mid(column, 10);
        lines += date.size() == 10 && date[2] == '/' && date[5] == '/';
    }
    return lines;
}

int countOf(db::Database& db, const QString& sql, const reports::EstatisticaParameters& p)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("emp"), p.company);
    q.bind(QStringLiteral("datai"), p.from);
    q.bind(QStringLiteral("dataf"), p.to);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

struct Statistic
{
    const char* name;
    reports::ReturnKind kind;
    int workFile;
    int width;
    int returnColumn; // where a line's return starts
    // The count of the returns the work file lists.
    const char* plain;
};

const Statistic statistics[] = {
    {"retread statistics", reports::ReturnKind::Retread, reports::estrWorkFile, reports::estrWidth, 78,
     "SELECT R.MR_PNE, R.MR_DAT, R.MR_DOC, R.MR_REC, R.MR_RO, R.MR_VAL, R.MR_TIP, P.P_CO, P.P_CA, P.P_PO, "
     "P.P_KM, P.P_RO, M.M_DE FROM PNEMOVRE R JOIN PNEPNEU P ON P.P_NF = R.MR_PNE JOIN PNEMARCA M ON "
     "M.M_CO = P.P_MA WHERE R.MR_EMP = :emp AND P.P_EM = :emp AND R.MR_RECU = 'N' AND R.MR_DAT >= :datai "
     "AND R.MR_DAT <= :dataf"},
    {"repair statistics", reports::ReturnKind::Repair, reports::estcWorkFile, reports::estcWidth, 76,
     "SELECT C.MC_PNE, C.MC_DAT, C.MC_DOC, C.MC_REC, C.MC_RO, C.MC_VAL, P.P_CO, P.P_CA, P.P_PO, P.P_KM, "
     "P.P_RO, M.M_DE FROM PNEMOVCO C JOIN PNEPNEU P ON P.P_NF = C.MC_PNE JOIN PNEMARCA M ON M.M_CO = P.P_MA "
     "WHERE C.MC_EMP = :emp AND P.P_EM = :emp AND C.MC_DAT >= :datai AND C.MC_DAT <= :dataf"},
};

bool measureOne(const char* server, db::Database& db, const Statistic& s,
                const reports::EstatisticaParameters& parameters)
{
    const QString plainSql = QLatin1String(s.plain);
    // The report's own statement of each mode: the period's returns with
    // their tyre, brand and next return, in the layout's order or the file's.
    const auto twinOf = [&](reports::EstatisticaMode mode) {
        return [&db, &s, &parameters, mode] {
            bench::twinRead(db, *reports::estatisticaQuery(db, s.kind, parameters, mode));
        };
    };
    const auto twin = twinOf(reports::EstatisticaMode::PageLayout);
    const bench::PageTiming pages = [&] {
        if (s.kind == reports::ReturnKind::Retread) {
            Tqr_estr qr_estr(db, parameters);
            return bench::pairedLayOut(qr_estr.Relat, twin);
        }
        Tqr_estc qr_estc(db, parameters);
        return bench::pairedLayOut(qr_estc.Relat, twin);
    }();
    const bench::Paired workFile = bench::pairedMedians(
        [&] {
            TextReport file(s.workFile, s.width);
            if (s.kind == reports::ReturnKind::Retread)
                reports::writeEstrText(file, db, parameters);
            else
                reports::writeEstcText(file, db, parameters);
            file.finish();
        },
        twinOf(reports::EstatisticaMode::Text));
    const int lines = returnLines(TextReport::workFileName(s.workFile), s.returnColumn);
    const int expected =
        countOf(db, QStringLiteral("SELECT COUNT(*) AS N FROM (%1) X").arg(plainSql), parameters);
    const bool complete = lines == expected;
    std::printf("%-10s %s %-19s first page %6.3f s, whole layout %6.3f s (%zu pages), work file %6.3f s, "
                "its twins (its own statements of the period's returns with tyre, brand and next return) "
                "%6.3f s and %6.3f s, layout/twin %.2f, work file/twin %.2f\n",
                server, qPrintable(parameters.company), s.name, pages.firstPage, pages.whole, pages.pages,
                workFile.program, pages.twin, workFile.twin, pages.whole / pages.twin, workFile.ratio());
    std::printf("%-10s %s %-19s %d return lines of %d expected: %s\n", server, qPrintable(parameters.company),
                s.name, lines, expected, complete ? "complete" : "LINES MISSING");
    const QString what = QLatin1String(s.name) + QStringLiteral(", company ") + parameters.company;
    bench::holdLayout(server, what, pages);
    bench::hold(server, what + QStringLiteral(", work file"), workFile.program, workFile.twin, bench::ratioLimit,
                textFileLimit);
    return complete;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d retreads, %d repairs\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVRE"), bench::count(db, "PNEMOVCO"));
    bool ok = true;
    for (const char* company : {"001", "002"}) {
        codigo_empresa = QLatin1String(company);
        reports::EstatisticaParameters parameters;
        parameters.company = QLatin1String(company);
        parameters.to = size.lastDay;
        parameters.from = size.lastDay.addYears(-5).addDays(1);
        for (const Statistic& s : statistics)
            ok = measureOne(server, db, s, parameters) && ok;
    }
    std::printf("%s: %s\n\n", server, ok ? "every line written" : "LINES MISSING");
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_estatisticas",
        QStringLiteral("Estatísticas de reformas e de consertos de uma frota gerada."),
        {2000, 4, 2360, 5, QDate()}, QStringLiteral("EMPRESA DE TESTE"), measure);
}
