// bench_visual: the text-report preview T_Visualizar over a large work file,
// as the user goes through it: the seconds until the first page is painted,
// to the last line (Ctrl+End), to a text on the last line (Ctrl+F), beside the
// plain read of the same file; the heap the preview holds while it shows the
// file and after it is closed. The first page must be painted within 0.5 s,
// the heap held while shown stay under 64 MB and after closing under 8 MB.
//
//   bench_visual [--megabytes N]
//
// The work file has the shape of a wide text report (132 columns, pages of
// 56 lines with their headers and form feeds); the default of 110 MB is the
// size of the swap report's file on the large generated fleet. Under a real
// display (QT_QPA_PLATFORM=xcb) the window paints as the user sees it.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "bench/BenchFleet.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr double firstPageLimit = 0.5;
constexpr double shownHeapLimit = 64;
constexpr double heldHeapLimit = 8;

double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Writes a work file of about `megabytes`; the text of its last body line.
QString writeWorkFile(int megabytes, QString& fileName)
{
    TextReport report(999, 132);
    report.setHeader(
        QStringLiteral("MOVIMENTACAO DE TROCA DE PNEUS"),
        {QStringLiteral("DATA       DOCUMENTO MOV PNEU       VEICULO  POS MOTIVO                   "
                        "KM INICIAL    KM FINAL RODADO TRECHO")});
    report.beginPage();
    const qint64 bytes = qint64(megabytes) * 1024 * 1024;
    QString last;
    for (qint64 i = 1; qint64(i) * 134 < bytes; ++i) {
        last = QStringLiteral("%1/%2/2024 %3 C   %4 %5 %6 %7 %8 %9 %10")
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(i, 9, 10, QLatin1Char('0'))
                   .arg(QStringLiteral("P%1").arg(i % 900000, 9, 10, QLatin1Char('0')))
                   .arg(QStringLiteral("V%1").arg(i % 5000, 7, 10, QLatin1Char('0')))
                   .arg(i % 16, 3)
                   .arg(QStringLiteral("RETIRADO PARA RECAPAGEM"), -24)
                   .arg(double(i % 100000) * 1.5, 12, 'f', 1)
                   .arg(double(i % 100000) * 1.5 + 20000, 12, 'f', 1)
                   .arg(20000, 8);
        report.line(last);
    }
    report.finish();
    fileName = report.fileName();
    return last;
}

double plainRead(const QString& fileName, qint64& bytes)
{
    return bench::seconds([&] {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        qint64 lines = 0;
        for (qint64 n; (n = file.read(chunk.data(), chunk.size())) > 0;) {
            lines += QByteArrayView(chunk.constData(), n).count('\n');
            bytes += n;
        }
        std::printf("plain read: %lld lines\n", static_cast<long long>(lines));
    });
}

// Marks when the view is first painted.
class FirstPaint : public QObject
{
public:
    QElapsedTimer* clock = nullptr;
    double seconds = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && seconds < 0)
            QTimer::singleShot(0, [this] { seconds = clock->nsecsElapsed() / 1e9; });
        return false;
    }
};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &up);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::measureFontsOffscreen();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Visualização de um arquivo de relatório texto grande."));
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("megabytes"), QStringLiteral("Tamanho do arquivo."),
                                  QStringLiteral("N"), QStringLiteral("110"));
    parser.addOption(size);
    parser.process(app);

    QTemporaryDir folder;
    bench::setUpWorkFiles(folder.path(), QStringLiteral("EMPRESA DE TESTE LTDA"));
    QString fileName;
    const QString last = writeWorkFile(parser.value(size).toInt(), fileName);
    qint64 bytes = 0;
    const double plain = plainRead(fileName, bytes);

    criaVisualizar();
    auto* view = T_Visualizar->findChild<QAbstractScrollArea*>(QStringLiteral("Visual"));
    const double heapBefore = heapMegabytes();
    double heapShown = 0;
    double toEnd = -1;
    double toSearch = -1;
    bool atEnd = false;
    bool found = false;
    QElapsedTimer clock;
    FirstPaint firstPaint;
    firstPaint.clock = &clock;
    view->viewport()->installEventFilter(&firstPaint);

    std::function<void()> whenPainted = [&] {
        if (firstPaint.seconds < 0) {
            QTimer::singleShot(1, whenPainted);
            return;
        }
        // To the last line, as the user presses Ctrl+End.
        toEnd = bench::seconds([&] {
            press(view, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
        });
        atEnd = view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum() &&
                view->verticalScrollBar()->maximum() > 0;
        heapShown = heapMegabytes() - heapBefore;
        // Back to the top, then the last line's text with Ctrl+F.
        press(view, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        bool asked = false;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->setTextValue(last.mid(11, 9));
                clock.restart();
                dialog->accept();
            }
        });
        press(T_Visualizar, Qt::Key_F, Qt::ControlModifier);
        if (asked) {
            toSearch = clock.nsecsElapsed() / 1e9;
            found = view->verticalScrollBar()->value() > view->verticalScrollBar()->maximum() / 2;
        }
        T_Visualizar->Sair->click();
    };
    QTimer::singleShot(0, whenPainted);
    clock.start();
    Visualizar_Arquivo(fileName, QStringLiteral("Movimentação de Troca de Pneus"));
    const double heapHeld = heapMegabytes() - heapBefore;

    const bool fast = firstPaint.seconds >= 0 && firstPaint.seconds <= firstPageLimit;
    const bool small = heapShown <= shownHeapLimit && heapHeld <= heldHeapLimit;
    std::printf(
        "work file %.1f MB  plain read %7.3f s  first page %7.3f s  last line %7.3f s (%s)  "
        "search to the last line %s\n",
        bytes / (1024.0 * 1024.0), plain, firstPaint.seconds, toEnd, atEnd ? "reached" : "NOT REACHED",
        toSearch < 0 ? "(no search)"
                     : qPrintable(QStringLiteral("%1 s (%2)")
                                      .arg(toSearch, 0, 'f', 3)
                                      .arg(found ? QStringLiteral("found") : QStringLiteral("NOT FOUND"))));
    std::printf("heap held while shown %.1f MB, after closing %.1f MB  %s\n", heapShown, heapHeld,
                fast && small ? "within the limits" : "OVER THE LIMITS (0.5 s, 64 MB, 8 MB)");
    delete T_Visualizar;
    return atEnd && (toSearch < 0 || found) && fast && small ? 0 : 1;
}
