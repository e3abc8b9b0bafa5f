// bench_preview: the swap movement report of a generated fleet, by date over
// the whole period, laid out twice: without a window, and inside the preview
// as the user gets it (the window open on the first page, the rest laid out
// between the user's events until the last page). Prints both times, their
// ratio, the longest the window left its events waiting while it laid out,
// and whether both runs gave the same pages. The preview must finish within
// 1.5 times the windowless layout and keep no event waiting more than 100 ms
// beyond the layout's own longest step (the one page, or the statement of a
// report of the composite, that no slice can cut). On SQLite and, when its
// server answers, on PostgreSQL.
//
//   bench_preview [--vehicles N] [--tyres N] [--stock N] [--years N]
//                 [--server sqlite|postgresql] [--keep NAME]
//
// The defaults are those of bench_trocas (about 1,100,000 swap rows); with
// the same --keep NAME both use one generated fleet. Under a real display
// (QT_QPA_PLATFORM=xcb) the window paints as the user sees it.

#include "app/Pneus.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/db/Moment.h"
#include "platform/ui/Skin.h"
#include "reports/trocas/Pne_movt.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

constexpr double ratioLimit = 1.5;
constexpr qint64 answerLimitMs = 100;
bool overTheLimits = false;

// The pages of a document, as one digest of their dumps.
QByteArray digest(const bands::Document& document)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int i = 0; i < int(document.pages.size()); ++i)
        hash.addData(bands::dumpPage(document, i + 1).toUtf8());
    return hash.result().toHex();
}

struct Run
{
    double seconds = 0;
    size_t pages = 0;
    QByteArray digest;
    qint64 longestWaitMs = 0; // the preview only
    // Windowless: the longest single step of the layout (one page, or the
    // statement of a report of the composite) and the page it gave.
    qint64 longestStepMs = 0;
    size_t longestStepPage = 0;
};

// Lays out with `run`'s longest step noted; the preview's steps do not wait
// for rows still being read, as the program's do not.
bands::PageSource timedSteps(bands::Layout& layout, Run& run)
{
    const auto timed = [&layout, &run](bool wait) {
        QElapsedTimer step;
        step.start();
        const bool more = layout.layOutMore(wait);
        if (step.elapsed() > run.longestStepMs) {
            run.longestStepMs = step.elapsed();
            run.longestStepPage = layout.document().pages.size();
        }
        return more;
    };
    return {[&layout]() -> const bands::Document& { return layout.document(); }, [timed] { return timed(true); },
            [timed] { return timed(false); }};
}

Run windowless(db::Database& db, const reports::TrocaParameters& parameters)
{
    // Read in one moment, as a run from its form.
    const db::Moment moment(db);
    Tqr_movt_1 qr_movt_1(db, parameters);
    Tqr_movt_2 qr_movt_2(db, parameters);
    bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
    Run run;
    const bands::PageSource source = timedSteps(layout, run);
    run.seconds = bench::seconds([&] { source.layOutAll(); });
    run.pages = layout.document().pages.size();
    run.digest = digest(layout.document());
    return run;
}

Run inPreview(db::Database& db, const reports::TrocaParameters& parameters)
{
    const db::Moment moment(db);
    Tqr_movt_1 qr_movt_1(db, parameters);
    Tqr_movt_2 qr_movt_2(db, parameters);
    bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
    Run run;
    bands::PreviewWindow window(timedSteps(layout, run), QStringLiteral("Movimentação de Troca de Pneus"));

    // A timer that should fire every 10 ms stands for the user's events: the
    // longest gap between two of its calls is how long a click waited.
    QElapsedTimer gap;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (gap.isValid())
            run.longestWaitMs = std::max(run.longestWaitMs, gap.elapsed() - probe.interval());
        gap.start();
        if (window.isVisible() && window.layoutFinished())
            window.closePreview->click();
    });
    // From the click: the first page, the window, then every later page.
    QElapsedTimer clock;
    clock.start();
    // The steps that count are those the window waits for, not the first page.
    QTimer::singleShot(0, &window, [&] {
        run.longestStepMs = 0;
        probe.start();
    });
    window.exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.pages = layout.document().pages.size();
    run.digest = digest(layout.document());
    return run;
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres, %d swap rows\n", server, generation,
                bench::count(db, "PNEPNEU"), bench::count(db, "PNEMOVTR"));
    codigo_empresa = QStringLiteral("001");
    // The program's own look, which the window repaints under.
    ui::applySkin(*qApp);
    reports::TrocaParameters parameters;
    parameters.company = QStringLiteral("001");
    parameters.order = reports::TrocaOrder::Date;

    const Run plain = windowless(db, parameters);
    const Run shown = inPreview(db, parameters);
    const bool same = plain.pages == shown.pages && plain.digest == shown.digest;
    const double ratio = shown.seconds / plain.seconds;
    // An event waits for at most one slice beyond the layout's own longest
    // step, which the preview cannot cut.
    const qint64 beyond = shown.longestWaitMs - shown.longestStepMs;
    const bool fast = ratio <= ratioLimit && beyond <= answerLimitMs;
    std::printf(
        "%-10s windowless layout %7.3f s (%zu pages)  preview %7.3f s (%zu pages, %s)  "
        "preview/windowless %.2f  longest wait for an event %lld ms: the layout's longest step %lld ms "
        "(to page %zu) + %lld ms  %s\n",
        server, plain.seconds, plain.pages, shown.seconds, shown.pages, same ? "same pages" : "PAGES DIFFER",
        ratio, static_cast<long long>(shown.longestWaitMs), static_cast<long long>(shown.longestStepMs),
        shown.longestStepPage, static_cast<long long>(beyond),
        fast ? "ok" : "TOO SLOW (1.5x, 100 ms beyond the longest step)");
    overTheLimits = overTheLimits || !fast;
    bench::hold(server, QStringLiteral("preview, beside the windowless layout"), shown.seconds, plain.seconds,
                ratioLimit);
    bench::holdSeconds(server, QStringLiteral("preview, longest wait beyond the layout's step"),
                       double(beyond) / 1000, double(answerLimitMs) / 1000);
    return same;
}

} // namespace

int main(int argc, char* argv[])
{
    const int code = bench::runListingBenchmark(
        argc, argv, "bench_preview",
        QStringLiteral("Movimentação de troca de uma frota gerada, na visualização de página."),
        {2000, 16, 2000, 10, QDate()}, QStringLiteral("EMPRESA DE TESTE LTDA"), measure);
    return code != 0 ? code : overTheLimits ? 1 : 0;
}
