// bench_consultas: the swap movement query grid over every swap of a company
// of a generated fleet with hundreds of thousands of rows. The grid opened on
// the query's statement (a window of rows, read as they are shown) is timed
// to its first rows on the screen, to its last rows after a jump to the end,
// and to its first rows in each other order its titles offer, with the
// memory it holds. Beside each, its twin reads natively (sqlite3 or
// libpq, every value touched, nothing kept) exactly the rows the grid shows:
// the count and the first window; the last window; the count and the first
// window in that order. The grid and its twin alternate over the rounds and
// the medians decide: the first rows within 0.5 s, the jump and every order
// within 1 s. The same is measured on a fleet of half the size: twice the
// rows may cost at most 2.2 times the time (where the half fleet's is a
// tenth of a second or more) and the memory (linear within 10 %). Exits 1 when any is over. On
// SQLite and, when its server answers, on PostgreSQL.
//
//   bench_consultas [--vehicles N] [--tyres N] [--stock N] [--years N]
//                   [--server sqlite|postgresql] [--keep NAME] [--rounds N]
//
// The defaults are those of bench_trocas, so --keep NAME measures the fleet
// that benchmark kept; the half fleet is kept as NAME_meia. PostgreSQL is
// reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/Schema.h"
#include "movements/troca/Con_movt.h"
#include "platform/db/Database.h"
#include "platform/ui/QueryGrid.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr double firstRowsLimit = 0.5;
constexpr double jumpLimit = 1.0;
constexpr double growthLimit = 2.2;
// Shorter timings are left out of the growth: their ratio is the machine's noise.
constexpr double growthFloor = 0.1;
bool overTheLimits = false;

// The process's own memory in MiB, with what earlier readings freed given
// back first, so that each way of reading is measured from where it starts.
double statusMiB(const char* field);
double heldMiB()
{
    malloc_trim(0);
    return statusMiB("RssAnon:");
}

// A memory figure of the process from its status, in MiB.
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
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

// The plainest reader of the same database: the library's own calls on a
// connection of its own, each value of each row touched once.
class NativeReader
{
public:
    explicit NativeReader(const db::Database& db) : m_settings(db.readerSettings())
    {
        if (m_settings.provider == db::Provider::SQLite) {
            if (sqlite3_open_v2(m_settings.database.toUtf8().constData(), &m_sqlite, SQLITE_OPEN_READONLY,
                                nullptr) != SQLITE_OK)
                throw db::Error(QStringLiteral("sqlite3: ") + QString::fromUtf8(sqlite3_errmsg(m_sqlite)));
        } else {
            const QByteArray info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                        .arg(m_settings.host)
                                        .arg(m_settings.port)
                                        .arg(m_settings.database, m_settings.user, m_settings.password)
                                        .toUtf8();
            m_pg = PQconnectdb(info.constData());
            if (PQstatus(m_pg) != CONNECTION_OK)
                throw db::Error(QStringLiteral("libpq: ") + QString::fromUtf8(PQerrorMessage(m_pg)));
        }
    }
    ~NativeReader()
    {
        if (m_sqlite)
            sqlite3_close(m_sqlite);
        if (m_pg)
            PQfinish(m_pg);
    }
    NativeReader(const NativeReader&) = delete;
    NativeReader& operator=(const NativeReader&) = delete;

    // The rows of `sql` (its one parameter the company, "?" or "$1"); the
    // values that are not null.
    qint64 read(const QByteArray& sql, const QByteArray& company)
    {
        qint64 values = 0;
        if (m_sqlite) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(m_sqlite, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(m_sqlite)));
            sqlite3_bind_text(st, 1, company.constData(), int(company.size()), SQLITE_TRANSIENT);
            const int width = sqlite3_column_count(st);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                for (int c = 0; c < width; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL:
                        continue;
                    case SQLITE_INTEGER:
                        m_sink += sqlite3_column_int64(st, c);
                        break;
                    case SQLITE_FLOAT:
                        m_sink += qint64(sqlite3_column_double(st, c));
                        break;
                    default:
                        m_sink += *sqlite3_column_text(st, c) + sqlite3_column_bytes(st, c);
                    }
                    ++values;
                }
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throw db::Error(QString::fromUtf8(sqlite3_errmsg(m_sqlite)));
            return values;
        }
        const char* params[] = {company.constData()};
        if (!PQsendQueryParams(m_pg, sql.constData(), 1, nullptr, params, nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(m_pg))
            throw db::Error(QString::fromUtf8(PQerrorMessage(m_pg)));
        QString error;
        while (PGresult* r = PQgetResult(m_pg)) {
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_SINGLE_TUPLE) {
                const int width = PQnfields(r);
                for (int c = 0; c < width; ++c) {
                    if (PQgetisnull(r, 0, c))
                        continue;
                    m_sink += *PQgetvalue(r, 0, c) + PQgetlength(r, 0, c);
                    ++values;
                }
            } else if (status != PGRES_TUPLES_OK) {
                error = QString::fromUtf8(PQresultErrorMessage(r));
            }
            PQclear(r);
        }
        if (!error.isEmpty())
            throw db::Error(error);
        return values;
    }

    // The statement's rows in `order`, `tail` after it.
    QByteArray sql(const ui::RowStatement& rows, const QStringList& order, const QString& tail = {}) const
    {
        return bound(rows.select() + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + tail);
    }
    // The count of the statement's rows.
    QByteArray count(const ui::RowStatement& rows) const
    {
        return bound(QStringLiteral("SELECT COUNT(*) FROM (") + rows.select() + QStringLiteral(") N"));
    }

private:
    // The text with the company's parameter as this library writes it.
    QByteArray bound(QString text) const
    {
        return text.replace(QStringLiteral(":emp"), m_sqlite ? QStringLiteral("?") : QStringLiteral("$1"))
            .toUtf8();
    }

    qint64 m_sink = 0;
    db::ConnectionSettings m_settings;
    sqlite3* m_sqlite = nullptr;
    PGconn* m_pg = nullptr;
};

QStringList reversed(const QStringList& order)
{
    QStringList out;
    for (const QString& term : order)
        out << term + QStringLiteral(" DESC");
    return out;
}

struct Timing
{
    double grid = 0;
    double twin = 0;
};

struct GridFigures
{
    int rows = 0;
    Timing opened;
    Timing end;
    std::vector<Timing> orders; // a column each; the first is the opening order
    double peak = 0;            // MiB the grid holds
    double wholePeak = 0;       // the same with every row held
    bool sameLastRow = false;
};

GridFigures measureGrid(db::Database& db)
{
    codigo_empresa = QStringLiteral("001");
    const QByteArray company = QByteArrayLiteral("001");
    std::vector<ui::RowStatement> byColumn;
    for (int c = movements::MovData; c <= movements::MovMot; ++c)
        byColumn.push_back(movements::selectSwapMovements(codigo_empresa, {}, c));
    const ui::RowStatement& byDate = byColumn.front();

    GridFigures f;
    NativeReader twin(db);
    const QString window = QStringLiteral(" LIMIT %1").arg(ui::QueryGrid::windowRows);
    const auto twinCount = [&] { twin.read(twin.count(byDate), company); };
    // The memory the grid holds, on its own: opened, at its end, in every
    // order. The process's own memory only: the embedded file is mapped
    // into it, and the pages read of it count as resident too.
    {
        const double before = heldMiB();
        SwapGrid g;
        g.grid.open(db, byDate);
        g.paint();
        g.grid.scrollToBottom();
        g.paint();
        for (const ui::RowStatement& rows : byColumn) {
            g.grid.open(db, rows);
            g.paint();
        }
        f.peak = heldMiB() - before;
    }

    std::vector<double> opened, openedTwin, end, endTwin;
    std::vector<std::vector<double>> orders(byColumn.size()), ordersTwin(byColumn.size());
    QString lastTyre;
    {
        SwapGrid g;
        for (int round = 0; round < std::max(1, bench::runChoice().rounds); ++round) {
            opened.push_back(bench::seconds([&] {
                g.grid.open(db, byDate);
                g.paint();
            }));
            openedTwin.push_back(bench::seconds([&] {
                twinCount();
                twin.read(twin.sql(byDate, byDate.order(), window), company);
            }));
            f.rows = g.grid.rowCount();
            end.push_back(bench::seconds([&] {
                g.grid.scrollToBottom();
                g.paint();
            }));
            lastTyre = g.grid.text(f.rows - 1, QStringLiteral("MT_PNE"));
            endTwin.push_back(bench::seconds(
                [&] { twin.read(twin.sql(byDate, reversed(byDate.order()), window), company); }));
            for (size_t c = 0; c < byColumn.size(); ++c) {
                orders[c].push_back(bench::seconds([&] {
                    g.grid.open(db, byColumn[c]);
                    g.paint();
                }));
                ordersTwin[c].push_back(bench::seconds([&] {
                    twinCount();
                    twin.read(twin.sql(byColumn[c], byColumn[c].order(), window), company);
                }));
            }
        }
    }
    f.opened = {median(opened), median(openedTwin)};
    f.end = {median(end), median(endTwin)};
    for (size_t c = 0; c < byColumn.size(); ++c)
        f.orders.push_back({median(orders[c]), median(ordersTwin[c])});

    QString wholeLastTyre;
    {
        const double before = heldMiB();
        SwapGrid g;
        db::Query q(db);
        byDate.exec(q);
        g.grid.load(q);
        g.paint();
        wholeLastTyre = g.grid.text(g.grid.rowCount() - 1, QStringLiteral("MT_PNE"));
        f.wholePeak = heldMiB() - before;
    }
    f.sameLastRow = !lastTyre.isEmpty() && lastTyre == wholeLastTyre;
    return f;
}

// The line of a figure in the table of every benchmark's figures.
void result(const char* server, const QString& measure, double program, double twin, const QString& limit,
            const char* verdict)
{
    std::printf("RESULT\tbench_consultas\t%s\t%s\t%.3f\t%s\t%s\t%s\t%s\n", server, qPrintable(measure), program,
                twin > 0 ? qPrintable(QString::number(twin, 'f', 3)) : "-",
                twin > 0 ? qPrintable(QString::number(program / twin, 'f', 2)) : "-", qPrintable(limit), verdict);
}

bool held(const char* server, const char* what, const Timing& t, double limit, const char* fleet)
{
    const bool within = t.grid <= limit;
    std::printf("%-10s %-22s grid %7.3f s  twin %7.3f s  ratio %6.2f  limit %.1f s  %s\n", server, what,
                t.grid, t.twin, t.twin > 0 ? t.grid / t.twin : 0, limit, within ? "ok" : "OVER");
    result(server, QLatin1String(fleet) + QLatin1String(what), t.grid, t.twin,
           QString::number(limit, 'g', 3) + QLatin1Char('s'), within ? "ok" : "OVER");
    return within;
}

bool grew(const char* server, const char* what, double half, double full, bool timed)
{
    const double ratio = half > 0 ? full / half : 0;
    const bool counts = !timed || half >= growthFloor;
    const bool within = !counts || ratio <= growthLimit;
    std::printf("%-10s %-22s half %8.3f  full %8.3f  ratio %5.2f  %s\n", server, what, half, full, ratio,
                !counts  ? "(too short to weigh)"
                : within ? "ok"
                         : "OVER (2.2)");
    // Against twice the half fleet's figure: 1.00 is linear.
    result(server, QStringLiteral("twice the rows: ") + QLatin1String(what), full, 2 * half,
           counts ? QString::number(growthLimit / 2, 'f', 2) + QLatin1Char('x')
                  : QStringLiteral("too short to weigh"),
           within ? "ok" : "OVER");
    return within;
}

bool report(const char* server, const GridFigures& f, const char* fleet)
{
    static const char* const titles[] = {"DATA", "DOC", "MOV",     "VEÍCULO",  "PNEU",
                                         "POS",  "KM",  "RODAGEM", "KM TROCA", "MOT"};
    std::printf("%-10s %d rows; twin: the rows the grid shows (%d a window) and the count it opens with, "
                "read natively\n",
                server, f.rows, ui::QueryGrid::windowRows);
    bool ok = held(server, "first rows", f.opened, firstRowsLimit, fleet);
    ok = held(server, "jump to the end", f.end, jumpLimit, fleet) && ok;
    for (size_t c = 0; c < f.orders.size(); ++c) {
        const QByteArray what = QByteArray("order ") + titles[c];
        ok = held(server, what.constData(), f.orders[c], jumpLimit, fleet) && ok;
    }
    std::printf("%-10s memory held: windowed +%.0f MiB, every row +%.0f MiB; last row %s\n\n", server, f.peak,
                f.wholePeak, f.sameLastRow ? "the same both ways" : "DIFFERS");
    return ok && f.sameLastRow;
}

// A fleet kept from an earlier run gets the indexes the schema has now.
void withTodaysIndexes(db::Database& db)
{
    const data::Table* swaps = data::findTable(QStringLiteral("PNEMOVTR"));
    const double seconds = bench::seconds([&] {
        for (const data::Index& index : swaps->indexes) {
            QStringList columns;
            for (const char* c : index.columns)
                columns << QLatin1String(c);
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON PNEMOVTR (%2)")
                        .arg(QLatin1String(index.name), columns.join(QStringLiteral(", "))));
        }
        db.keepStatistics({QStringLiteral("PNEMOVTR")});
    });
    if (seconds >= 1)
        std::printf("indexes of today's schema made in %.1f s\n", seconds);
}

// The half fleet on the same server, kept beside a kept full one.
GridFigures measureHalf(const char* server, const data::FleetSize& size)
{
    data::FleetSize half = size;
    half.vehicles = std::max(1, size.vehicles / 2);
    half.stockTyres = size.stockTyres / 2;
    bench::RunChoice& choice = bench::runChoice();
    const QString keep = choice.keep;
    if (!keep.isEmpty())
        choice.keep = keep + QStringLiteral("_meia");
    GridFigures f;
    const auto work = [&](db::Database& db) {
        const double generation = bench::generateFleet(db, half);
        std::printf("%s: half fleet generated in %.1f s: %d swap rows\n", server, generation,
                    bench::count(db, "PNEMOVTR"));
        withTodaysIndexes(db);
        f = measureGrid(db);
        return true;
    };
    const bool done = QByteArray(server) == "SQLite" ? bench::onSqlite(work) : bench::onPostgres(work);
    choice.keep = keep;
    if (!done)
        throw db::Error(QStringLiteral("the half fleet could not be measured"));
    return f;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d swap rows\n", server, generation,
                bench::count(db, "PNEMOVTR"));
    withTodaysIndexes(db);
    const GridFigures full = measureGrid(db);
    bool ok = report(server, full, "");
    const GridFigures half = measureHalf(server, size);
    std::printf("%-10s half fleet: %d rows\n", server, half.rows);
    ok = report(server, half, "half fleet, ") && ok;
    std::printf("%-10s twice the rows (%d against %d):\n", server, full.rows, half.rows);
    ok = grew(server, "first rows (s)", half.opened.grid, full.opened.grid, true) && ok;
    ok = grew(server, "jump to the end (s)", half.end.grid, full.end.grid, true) && ok;
    for (size_t c = 1; c < full.orders.size(); ++c) {
        const QByteArray what = QByteArray("order ") + QByteArray::number(int(c)) + " (s)";
        ok = grew(server, what.constData(), half.orders[c].grid, full.orders[c].grid, true) && ok;
    }
    // A few MiB are the connection's own cache, whatever the rows.
    ok = grew(server, "windowed memory (MiB)", std::max(16.0, half.peak), std::max(16.0, full.peak), false) &&
         ok;
    std::printf("\n");
    overTheLimits = overTheLimits || !ok;
    // Over a limit on one server, the other is still measured.
    return true;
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
