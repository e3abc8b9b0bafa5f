// bench_report: the page-layout engine laying out a listing of a generated
// table of 1,000,000 rows, streamed from the database as the listings read
// their statements, beside its twin, the plain read of the same statement.
// Prints the seconds to the first page (when the preview can open), the rows
// per second of the whole layout, the process's peak memory and the size of
// the pages themselves; then the text mode writing the same rows to a work
// file (seconds, rows per second, the file's size). The first page must come
// within 1 s, the whole layout and the work file within 1.5 times the twin.
// Program and twin take turns over the rounds and the medians are compared.
// On SQLite and, when its server answers, on PostgreSQL.
//
//   bench_report [--rows N] [--server sqlite|postgresql] [--rounds N]
//
// PostgreSQL is reached as bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/bands/Layout.h"
#include "platform/db/Database.h"
#include "platform/db/Moment.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace bands;

// A listing table: a code, a group, a description, kilometres, money and a date.
void generate(db::Database& db, int rows)
{
    const db::Dialect& d = db.dialect();
    db.exec(QStringLiteral("CREATE TABLE BENCH_LISTA (L_COD %1 NOT NULL PRIMARY KEY, L_GRP %2, L_DES %3, "
                           "L_KM %4, L_VAL %4, L_DAT %5)")
                .arg(d.columnType(db::ColumnType::Char, 7), d.columnType(db::ColumnType::Char, 3),
                     d.columnType(db::ColumnType::Char, 30), d.columnType(db::ColumnType::Decimal, 0),
                     d.columnType(db::ColumnType::Date, 0)));
    const bool sqlite = db.provider() == db::Provider::SQLite;
    const QString date = sqlite ? QStringLiteral("DATE('2024-01-01', '+' || (i % 365) || ' days')")
                                : QStringLiteral("DATE '2024-01-01' + (i % 365)");
    db.begin();
    db.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO BENCH_LISTA (L_COD, L_GRP, L_DES, L_KM, L_VAL, L_DAT) "
                "SELECT SUBSTR(CAST(10000000 + i AS TEXT), 2), SUBSTR(CAST(1000 + i % 37 AS TEXT), 2), "
                "'PNEU ' || CAST(i AS TEXT) || ' RADIAL SEM CAMARA', (i % 100000) * 1.5 + 0.25, "
                "(i % 5000) * 3.75 + 0.01, %2 FROM n")
                .arg(rows)
                .arg(date));
    db.commit();
    db.keepStatistics({QStringLiteral("BENCH_LISTA")});
}

const QString statement =
    QStringLiteral("SELECT L_COD, L_GRP, L_DES, L_KM, L_VAL, L_DAT FROM BENCH_LISTA ORDER BY L_COD");

// A listing as the report layouts build it: a page header with the company,
// the title, the date and the page number and column headings; a framed
// detail of six fields; a total kept by the detail's handler; a summary.
struct Listing
{
    Report report;
    db::Fixed total;
    qint64 printed = 0;

    explicit Listing(db::Database& db)
    {
        Report& r = report;
        r.pageHeader = Band(250);
        Band& h = *r.pageHeader;
        h.label(0, 0, 900, 50, QStringLiteral("EMPRESA DE TRANSPORTES"), QStringLiteral("empresa"))
            .font.bold = true;
        h.label(0, 60, 1200, 60, QStringLiteral("Listagem de Pneus"), QStringLiteral("cabec"))
            .font.pointSize = 12;
        h.label(1400, 0, 200, 50, QStringLiteral("Emissão:"));
        Element date;
        date.kind = ElementKind::RunDate;
        date.x = 1600;
        date.width = 300;
        date.height = 50;
        h.add(date);
        h.label(1400, 60, 200, 50, QStringLiteral("Página:"));
        Element page;
        page.kind = ElementKind::PageNumber;
        page.x = 1600;
        page.width = 300;
        page.height = 50;
        h.add(page);
        const char* headings[] = {"CÓDIGO", "GRUPO", "DESCRIÇÃO", "KM", "VALOR", "DATA"};
        const int x[] = {0, 150, 300, 1000, 1300, 1600};
        for (int i = 0; i < 6; ++i)
            h.label(x[i], 180, 280, 50, QString::fromUtf8(headings[i])).font.bold = true;
        Element rule;
        rule.kind = ElementKind::Line;
        rule.y = 240;
        rule.width = 1900;
        rule.penWidth = 3;
        h.add(rule);

        r.detail = Band(40);
        r.detail.frame = Bottom;
        r.detail.field(0, 0, 140, 40, QStringLiteral("L_COD"));
        r.detail.field(150, 0, 140, 40, QStringLiteral("L_GRP"));
        r.detail.field(300, 0, 680, 40, QStringLiteral("L_DES"));
        r.detail.field(1000, 0, 280, 40, QStringLiteral("L_KM"), QStringLiteral("#,##0.0")).align =
            Align::Right;
        r.detail.field(1300, 0, 280, 40, QStringLiteral("L_VAL"), QStringLiteral("#,##0.00")).align =
            Align::Right;
        r.detail.field(1600, 0, 280, 40, QStringLiteral("L_DAT"), QStringLiteral("dd/mm/yyyy"));
        const int value = 4;
        r.detail.beforePrint = [this, value](BandEvent& e) {
            total += db::fixedOf(e.row.value(value));
            ++printed;
            return true;
        };

        r.summary = Band(60);
        r.summary->label(0, 10, 300, 50, QStringLiteral("TOTAL")).font.bold = true;
        r.summary->label(1300, 10, 280, 50, QString(), QStringLiteral("total")).align = Align::Right;
        r.summary->beforePrint = [this](BandEvent& e) {
            e.band[QStringLiteral("total")].text = text::formatDisplay(total, QStringLiteral("#,##0.00"));
            return true;
        };
        r.onStart = [this, &db](Report& rep) {
            total = db::Fixed();
            printed = 0;
            rep.setRows(std::make_unique<QueryRows>(db, std::make_unique<db::Query>(db, statement)));
        };
    }
};

qint64 plainRead(db::Database& db)
{
    db::Query q(db, statement);
    return bench::readAll(db, q);
}

// The text mode of the same listing: one 80-character body line per row,
// written through the work file of the text reports with its page headers.
qint64 writeText(db::Database& db, qint64& bytes)
{
    TextReport report(999, 80);
    report.setHeader(
        QStringLiteral("LISTAGEM DE PNEUS"),
        {QStringLiteral("CODIGO  GRP DESCRICAO                                KM        VALOR DATA")});
    report.beginPage();
    // Read as the text files read their statements: a batch ahead on a
    // second connection, each value by its column's place.
    db::Rows rows(std::make_unique<db::Query>(db, statement), db::Rows::Reading::Ahead);
    const int code = rows.at(QStringLiteral("L_COD"));
    const int group = rows.at(QStringLiteral("L_GRP"));
    const int description = rows.at(QStringLiteral("L_DES"));
    const int km = rows.at(QStringLiteral("L_KM"));
    const int value = rows.at(QStringLiteral("L_VAL"));
    const int date = rows.at(QStringLiteral("L_DAT"));
    qint64 lines = 0;
    // Each line built in one buffer, as the listings' text files build theirs.
    QString line;
    while (rows.next()) {
        line.truncate(0);
        line += rows.text(code).trimmed();
        line += QLatin1Char(' ');
        text::appendFitted(line, rows.text(group).trimmed(), 3);
        line += QLatin1Char(' ');
        text::appendFitted(line, rows.text(description).trimmed(), 30);
        text::appendNumber(line, rows.fixed(km).toDouble(), 1, true, 12);
        text::appendNumber(line, rows.fixed(value).toDouble(), 2, true, 12);
        line += QLatin1Char(' ');
        text::appendDate(line, rows.date(date));
        report.line(line);
        ++lines;
    }
    report.finish();
    bytes = QFileInfo(report.fileName()).size();
    return lines;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double pagesMegabytes(const Document& doc)
{
    const double bytes = double(doc.store->bytes()) + double(doc.pages.capacity() * sizeof(Page));
    return bytes / (1024.0 * 1024.0);
}

bool measure(const char* server, db::Database& db, int rows)
{
    const double generation = bench::seconds([&] { generate(db, rows); });
    std::printf("%s: %d rows generated in %.1f s\n", server, bench::count(db, "BENCH_LISTA"), generation);

    qint64 values = 0;
    const auto twin = [&] { values = plainRead(db); };

    Listing listing(db);
    size_t items = 0;
    double pagesSize = 0;
    int printed = -1;
    const bench::PageTiming layout = bench::pairedLayOut(
        listing.report, twin,
        [&](const Document& doc) {
            for (const Page& p : doc.pages)
                items += p.items.size();
            pagesSize = pagesMegabytes(doc);
            printed = listing.printed;
        });
    const double whole = layout.whole;
    const double plainTime = layout.twin;
    qint64 bytes = 0;
    qint64 lines = 0;
    const bench::Paired text = bench::pairedMedians(
        [&] {
            // One moment, as a run from its form.
            const db::Moment run(db);
            lines = writeText(db, bytes);
        },
        twin);
    const double textTime = text.program;
    const bool complete = printed == rows && lines == rows;
    std::printf("%-10s %-24s %8.3f s  %lld values (the twin: the listing's statement)\n", server, "plain SQL",
                plainTime, values);
    std::printf("%-10s %-24s %8.3f s\n", server, "first page", layout.firstPage);
    std::printf("%-10s %-24s %8.3f s  %.0f rows/s  layout/plain %.2f\n", server, "whole layout", whole,
                rows / whole, whole / plainTime);
    std::printf("%-10s %-24s %zu pages, %zu items, %.1f MB of pages, peak RSS %.1f MB\n", server, "memory",
                layout.pages, items, pagesSize, peakMegabytes());
    std::printf("%-10s %-24s %8.3f s  %.0f rows/s  text/plain %.2f (twin %.3f s)  %.1f MB written\n", server,
                "text work file", textTime, rows / textTime, text.ratio(), text.twin,
                double(bytes) / (1024.0 * 1024.0));
    bench::holdLayout(server, QStringLiteral("listing"), layout);
    bench::hold(server, QStringLiteral("text work file"), text.program, text.twin, bench::ratioLimit);
    std::printf("%s: %s\n\n", server,
                complete ? "every row laid out and written" : "ROWS MISSING FROM THE LAYOUT OR THE WORK FILE");
    return complete;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::measureFontsOffscreen();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Leiaute de uma listagem de um milhão de linhas."));
    parser.addHelpOption();
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("Linhas (1000000)."),
                                        QStringLiteral("n"), QStringLiteral("1000000"));
    parser.addOption(rowsOption);
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Só um servidor: sqlite ou postgresql (os dois)."),
                                    QStringLiteral("name"));
    const QCommandLineOption rounds(QStringLiteral("rounds"),
                                    QStringLiteral("Rodadas de cada medida, das quais vale a mediana (5)."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({server, rounds});
    parser.process(app);
    const int rows = std::max(1, parser.value(rowsOption).toInt());
    bench::runChoice().rounds = std::max(1, parser.value(rounds).toInt());
    if (parser.isSet(server)) {
        const QString name = parser.value(server).toLower();
        if (name != QLatin1String("sqlite") && name != QLatin1String("postgresql")) {
            std::fprintf(stderr, "--server: sqlite or postgresql\n");
            return 2;
        }
        bench::runChoice().sqlite = name == QLatin1String("sqlite");
        bench::runChoice().postgres = !bench::runChoice().sqlite;
    }
    // The work file goes to a scratch folder, under the user code a run has.
    QTemporaryDir work;
    bench::setUpWorkFiles(work.path(), QStringLiteral("EMPRESA DE TRANSPORTES"));
    const int code = bench::runOnBothServers(
        "bench_report", [&](const char* server, db::Database& db) { return measure(server, db, rows); });
    return code;
}
