#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/Clock.h"
#include "platform/ui/TextFileView.h"
#include "tests/program/DemoLogin.h"
#include "tests/support/FormTesting.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// The screen the program is used on, and the frame a window manager puts
// around each window: its title bar above, thin borders elsewhere.
constexpr int screenWidth = 1366;
constexpr int screenHeight = 768;
const QMargins windowFrame(4, 24, 4, 4);

// What is wrong with where the window stands: empty when it and its frame are
// whole on the available screen.
QString placementFault(const QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    // The window manager places a window the program did not place; the
    // frame of one it did stands around its client area.
    QRect framed = window->geometry().marginsAdded(windowFrame);
    if (!window->testAttribute(Qt::WA_Moved))
        framed.moveTopLeft(available.topLeft());
    if (available.contains(framed))
        return {};
    return QStringLiteral("%1x%2 at %3,%4 with its frame does not fit %5x%6")
        .arg(window->width())
        .arg(window->height())
        .arg(window->x())
        .arg(window->y())
        .arg(available.width())
        .arg(available.height());
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyFormFitsTheScreen_data();
    void everyFormFitsTheScreen();
    void textViewOpensAsWideAsItsLines_data();
    void textViewOpensAsWideAsItsLines();

private:
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestScreenFit::initTestCase()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(screen.size(), QSize(screenWidth, screenHeight));
    PNEUS_OPEN_TEST_DB(m_tdb);
    programtest::startOnTheDemo(m_tdb, m_program);
}

void TestScreenFit::cleanupTestCase()
{
    m_program.stop();
}

void TestScreenFit::everyFormFitsTheScreen_data()
{
    QTest::addColumn<QString>("item"); // the menu item of an on-demand form; empty for a resident one
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button"); // clicked before looking again, when not empty
    for (const QString& name : residentFormNames()) {
        if (name != QLatin1String("T_Visualizar")) // shown by the text reports, with a file
            QTest::newRow(qPrintable(name)) << QString() << name << QString();
    }
    QStringList seen = residentFormNames();
    for (const MenuEntry& e : menuEntries()) {
        if ((e.mode != OpenMode::New && e.mode != OpenMode::Browse) || !e.form ||
            seen.contains(QLatin1String(e.form)))
            continue;
        seen << QLatin1String(e.form);
        QTest::newRow(e.form) << QString::fromLatin1(e.name) << QString::fromLatin1(e.form) << QString();
        // The shop panel widens the swap entry.
        if (e.form == QLatin1String("T_dig_troc"))
            QTest::newRow("T_dig_troc, Borracharia")
                << QString::fromLatin1(e.name) << QString::fromLatin1(e.form) << "bt_borracharia";
    }
}

// Every form, at its first showing and after a panel widens it, stands whole
// on a screen of 1366x768 under a title bar.
void TestScreenFit::everyFormFitsTheScreen()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, button);
    testing::ScriptedDialogs dialogs;
    const auto look = [button](QWidget* window) {
        QStringList faults;
        if (const QString fault = placementFault(window); !fault.isEmpty())
            faults << fault;
        if (!button.isEmpty()) {
            auto* b = window->findChild<QPushButton*>(button);
            if (!b)
                return QStringList{QStringLiteral("no button ") + button};
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (const QString fault = placementFault(window); !fault.isEmpty())
                faults << button + QStringLiteral(": ") + fault;
        }
        return faults;
    };
    const std::optional<QStringList> faults = programtest::checkFormAsOpened(item, form, look);
    QVERIFY(dialogs.allShown());
    if (!faults)
        QSKIP("the program does not have this form yet");
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QStringLiteral("; "))));
}

void TestScreenFit::textViewOpensAsWideAsItsLines_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("scrolls"); // sideways, to reach the end of a line
    QTest::newRow("80 columns") << 80 << false;
    QTest::newRow("132 columns") << 132 << false;
    QTest::newRow("wider than the screen") << 400 << true;
}

// A work file opens in a text view as wide as its widest line needs, as far
// as the screen has room: a 132-column report reads without scrolling.
void TestScreenFit::textViewOpensAsWideAsItsLines()
{
    QFETCH(int, columns);
    QFETCH(bool, scrolls);
    TextReport report(90 + columns % 10, columns);
    report.setHeader(QStringLiteral("LARGURA"), {});
    report.beginPage();
    report.line(QString(columns, QLatin1Char('X')));
    report.finish();
    bool shown = false;
    QString fault;
    int reach = -1;
    int width = 0;
    uitest::whenModal([&](QWidget* modal) {
        shown = modal == T_Visualizar && QTest::qWaitForWindowExposed(modal);
        QCoreApplication::processEvents();
        fault = placementFault(modal);
        reach = T_Visualizar->Visual->horizontalScrollBar()->maximum();
        width = modal->width();
        modal->close();
    });
    Visualizar_Arquivo(report.fileName(), QStringLiteral("Largura"));
    QVERIFY(shown);
    QCOMPARE(fault, QString());
    QCOMPARE(reach > 0, scrolls);
    if (scrolls)
        QCOMPARE(width + windowFrame.left() + windowFrame.right(), screenWidth);
}

// The offscreen platform shows one screen of the size the program is used
// on; its windows get no frame, the test adds the window manager's.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"tela\", \"x\": 0, "
                              "\"y\": 0, \"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                   .arg(screenWidth)
                   .arg(screenHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
