#include "app/Pneus.h"
#include "platform/Clock.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Fonts.h"
#include "platform/bands/Layout.h"
#include "reports/common/PageHeader.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"

#include <QTest>

#include <cmath>

using namespace bands;

class TestPageHeader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void laidOutWithoutOverlaps_data();
    void laidOutWithoutOverlaps();
    void headingsThatRunIntoEachOtherAreFound_data();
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

void TestPageHeader::headingsThatRunIntoEachOtherAreFound_data()
{
    // The width of "COD" and of a blank in the heading font, rounded up.
    const bands::FontStyle heading{8, true, false};
    const int cod = int(std::ceil(bands::textWidth(heading, u"COD")));
    const int blank = int(std::ceil(bands::textWidth(heading, u" ")));
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("boxes");   // x and width of each text's box
    QTest::addColumn<QStringList>("faults"); // what each fault starts with and holds
    // A text longer than its box is cut at its edge, so boxes that only
    // touch still leave less than a blank between the texts.
    QTest::newRow("cut at its box, closer than a blank to the next")
        << QStringList{"DESCRIÇÃO", "CÓDIGO"} << QList<int>{0, 100, 100, 150}
        << QStringList{"\"DES…\" (100.0..|) runs into \"CÓDIGO\""};
    QTest::newRow("side by side without a blank between them")
        << QStringList{"COD", "NF"} << QList<int>{0, cod, cod + blank - 2, 100}
        << QStringList{"\"COD\"| runs into \"NF\""};
    QTest::newRow("a blank apart") << QStringList{"COD", "NF"} << QList<int>{0, cod, cod + blank, 100}
                                   << QStringList{};
    QTest::newRow("cut at its box, it stays out of the next box")
        << QStringList{"DESCRIÇÃO", "X"} << QList<int>{0, 100, 150, 300} << QStringList{};
}

// The check above finds texts that collide once drawn, stand closer than a
// blank, or reach out of their box into a neighbour's, where a text cut at
// its box's edge would lose what it shows.
void TestPageHeader::headingsThatRunIntoEachOtherAreFound()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, faults);
    nome_empresa = QStringLiteral("RODOVIARIA");
    std::vector<reports::Heading> headings;
    for (qsizetype i = 0; i < texts.size(); ++i)
        headings.push_back({texts[i], boxes[2 * i], boxes[2 * i + 1],
                            i == 1 && texts[i] == QLatin1String("X") ? Align::Right : Align::Left});
    Report r;
    r.pageHeader = reports::standardPageHeader(r.page, QStringLiteral("Marcas de Pneu"), headings);
    r.setRows(std::make_unique<MemoryRows>(QStringList{QStringLiteral("X")}));
    Layout layout(r);
    layout.layOutAll();
    const QStringList found = reporttest::pageOverlaps(layout.document(), 0);
    QVERIFY2(found.size() == faults.size(), qPrintable(found.join(u'\n')));
    for (qsizetype i = 0; i < faults.size(); ++i) {
        const QStringList parts = faults[i].split(u'|');
        QVERIFY2(found[i].startsWith(parts[0]) && found[i].contains(parts[1]), qPrintable(found[i]));
    }
}

QTEST_MAIN(TestPageHeader)
#include "tst_pageheader.moc"
