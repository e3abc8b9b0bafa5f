#include "app/Pneus.h"
#include "platform/Clock.h"
#include "platform/report/Dump.h"
#include "platform/report/Layout.h"
#include "reports/common/PageHeader.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"

#include <QTest>

using namespace report;

class TestPageHeader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void laidOutWithoutOverlaps_data();
    void laidOutWithoutOverlaps();
    void headingsThatRunIntoEachOtherAreFound();
};

void TestPageHeader::init()
{
    platform::setToday(QDate(2024, 3, 15));
}

void TestPageHeader::laidOutWithoutOverlaps_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("golden");
    QTest::newRow("portrait") << false << "cabecalho_retrato.txt";
    QTest::newRow("landscape") << true << "cabecalho_paisagem.txt";
}

// The header of most layouts with the longest company name and title it can
// be given: every text where the golden dump puts it, none running into
// another once drawn, all inside the margins.
void TestPageHeader::laidOutWithoutOverlaps()
{
    QFETCH(bool, landscape);
    QFETCH(QString, golden);
    nome_empresa = QStringLiteral("TRANSPORTADORA RODOVIARIA DE CARGAS PESA"); // 40 characters
    Report r;
    r.page.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    r.pageHeader = reports::standardPageHeader(
        r.page, QStringLiteral("Movimentação de Pneus por Veículo e Posição no Período"),
        {{QStringLiteral("CÓDIGO"), 0, 150},
         {QStringLiteral("DESCRIÇÃO"), 170, 600},
         {QStringLiteral("QUILOMETRAGEM"), 1500, 400, Align::Right}});
    auto rows = std::make_unique<MemoryRows>(QStringList{QStringLiteral("X")});
    r.setRows(std::move(rows));
    Layout layout(r);
    layout.layOutAll();
    const Document& doc = layout.document();
    QCOMPARE(doc.pages.size(), size_t(1));
    const QStringList faults = reporttest::pageOverlaps(doc, 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    PNEUS_COMPARE_GOLDEN_DUMP(dumpDocument(doc), testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
}

// The check above finds texts that collide once drawn: a heading whose box
// reaches under its neighbour's. (A text longer than its box is cut at it.)
void TestPageHeader::headingsThatRunIntoEachOtherAreFound()
{
    nome_empresa = QStringLiteral("RODOVIARIA");
    Report r;
    r.pageHeader = reports::standardPageHeader(
        r.page, QStringLiteral("Marcas de Pneu"),
        {{QStringLiteral("DESCRIÇÃO"), 0, 200}, {QStringLiteral("CÓDIGO"), 100, 150}});
    r.setRows(std::make_unique<MemoryRows>(QStringList{QStringLiteral("X")}));
    Layout layout(r);
    layout.layOutAll();
    const QStringList faults = reporttest::pageOverlaps(layout.document(), 0);
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults[0].startsWith(QStringLiteral("\"DESCRIÇÃO\" (100.0..281.0")) &&
                 faults[0].contains(QStringLiteral(" runs into \"CÓDIGO\"")),
             qPrintable(faults[0]));
}

QTEST_MAIN(TestPageHeader)
#include "tst_pageheader.moc"
