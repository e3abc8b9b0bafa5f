// bench_consultas: the swap movement query grid over every swap of a company
// of a generated fleet with hundreds of thousands of rows. The grid opened on
// the query's statement (a window of rows, read as they are shown) is timed
// to its first rows on the screen, to its last rows after a jump to the end,
// and to the first rows in another order, with the peak memory the process
// grew by; beside it the same statement read into the grid whole, as a grid
// that holds every row would, and the plain statement. The first rows must
// be on the screen within 0.5 s. On SQLite and, when its server answers, on
// PostgreSQL.
//
//   bench_consultas [--vehicles N] [--tyres N] [--stock N] [--years N]
//                   [--server sqlite|postgresql] [--keep NAME]
//
// The defaults are those of bench_trocas, so --keep NAME measures the fleet
// that benchmark kept. PostgreSQL is reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchFleet.h"
#include "movements/troca/Con_movt.h"
#include "platform/db/Database.h"
#include "platform/ui/QueryGrid.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr double firstRowsLimit = 0.5;
bool overTheLimits = false;

// The peak resident memory of the process, in MiB, and its reset, so that
// each way of reading is measured from where it starts.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double currentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The grid as the query form shows it: the swap columns, on a window of the
// usual size, painted.
struct SwapGrid
{
    ui::QueryGrid grid;
    SwapGrid()
    {
        for (const char* field : {"MT_DAT", "MT_DOC", "MT_MOV", "MT_CAR", "MT_PNE", "MT_POS"})
            grid.addColumn(QLatin1String(field), QLatin1String(field),
                           field == QByteArray("MT_DAT") ? QStringLiteral("dd/mm/yyyy") : QString());
        for (const char* field : {"MT_KM1", "MT_RO1", "MT_TR1"})
            grid.addColumn(QLatin1String(field), QLatin1String(field), QStringLiteral("#,##0.0"));
        grid.addColumn(QStringLiteral("MT_MOT"), QStringLiteral("MT_MOT"));
        grid.resize(720, 280);
        grid.show();
    }
    void paint() { grid.viewport()->grab(); }
};

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d swap rows\n", server, generation,
                bench::count(db, "PNEMOVTR"));
    codigo_empresa = QStringLiteral("001");
    const ui::RowStatement byDate = movements::selectSwapMovements(codigo_empresa, {}, movements::MovData);
    const ui::RowStatement byKm = movements::selectSwapMovements(codigo_empresa, {}, movements::MovKmTroca);

    const double plain = bench::seconds([&] {
        db::Query q(db);
        byDate.exec(q);
        bench::readAll(q);
    });

    int rows = 0;
    QString lastTyre;
    double opened = 0, toTheEnd = 0, sorted = 0, windowedPeak = 0;
    {
        resetPeak();
        const double before = currentMiB();
        SwapGrid g;
        opened = bench::seconds([&] {
            g.grid.open(db, byDate);
            g.paint();
        });
        rows = g.grid.rowCount();
        toTheEnd = bench::seconds([&] {
            g.grid.scrollToBottom();
            g.paint();
        });
        lastTyre = g.grid.text(rows - 1, QStringLiteral("MT_PNE"));
        sorted = bench::seconds([&] {
            g.grid.open(db, byKm);
            g.paint();
        });
        windowedPeak = peakMiB() - before;
    }

    double whole = 0, wholePeak = 0;
    QString wholeLastTyre;
    {
        resetPeak();
        const double before = currentMiB();
        SwapGrid g;
        whole = bench::seconds([&] {
            db::Query q(db);
            byDate.exec(q);
            g.grid.load(q);
            g.paint();
        });
        wholeLastTyre = g.grid.text(g.grid.rowCount() - 1, QStringLiteral("MT_PNE"));
        wholePeak = peakMiB() - before;
    }

    // The limit is the query as it opens; another order without an index of
    // its own sorts the company's rows for each window, and is shown beside.
    const bool fast = opened <= firstRowsLimit;
    const bool same = lastTyre == wholeLastTyre;
    std::printf("%-10s %d rows  plain SQL %7.3f s\n"
                "%-10s windowed: first rows %6.3f s  last rows %6.3f s  other order %6.3f s  peak +%.0f MiB\n"
                "%-10s whole:    first rows %6.3f s                                        peak +%.0f MiB\n"
                "%-10s last row %s  %s\n\n",
                server, rows, plain, server, opened, toTheEnd, sorted, windowedPeak, server, whole, wholePeak,
                server, same ? "the same both ways" : "DIFFERS",
                fast ? "within the limit" : "TOO SLOW (0.5 s)");
    overTheLimits = overTheLimits || !fast;
    return same;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_consultas",
        QStringLiteral("Consulta de movimento de trocas sobre uma frota gerada, em todo o período."),
        {2000, 16, 2000, 10, QDate()}, QStringLiteral("EMPRESA DE TESTE LTDA"), measure);
    return code != 0 ? code : overTheLimits ? 1 : 0;
}
