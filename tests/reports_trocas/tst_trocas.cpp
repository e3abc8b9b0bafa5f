#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/RadioGroup.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/MaskEdit.h"
#include "reports/trocas/Pne_movt.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PostBetweenStatements.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <tuple>

using reports::TrocaMovements;
using reports::TrocaOrder;

namespace {

db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

// Two brands (one name of the full twenty characters), four reasons, tyres of
// both companies and one of a brand the register does not hold; the swaps of
// company 001 in January and February 2024, one in December 2023, one of an
// unknown reason, one of an unknown tyre and one of company 002; route
// records of two vehicles. Rows are inserted out of their order.
void addMovements(db::Database& db)
{
    testing::addBrand(db);
    testing::addBrand(db, {.code = QStringLiteral("002"), .maker = QStringLiteral("BORRACHAS DO NORTE S")});
    const std::pair<const char*, const char*> reasons[] = {{"004", "RODIZIO"},
                                                           {"001", "DESGASTE NORMAL"},
                                                           {"002", "FURO NA BANDA DE RODAGEM EXTER"},
                                                           {"003", "RECAPAGEM"}};
    for (const auto& [code, description] : reasons)
        testing::addReason(db, {.code = QLatin1String(code), .description = QLatin1String(description)});
    testing::addTyre(db, {.number = QStringLiteral("0000001")});
    testing::addTyre(db, {.number = QStringLiteral("0000002")});
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000003")});
    testing::addTyre(db, {.number = QStringLiteral("0000004"), .brand = QStringLiteral("009")});
    testing::addTyre(db, {.number = QStringLiteral("0000005"), .brand = QStringLiteral("002")});

    const auto swap = [&db](const char* company, const QDate& date, int document, const char* movement,
                            const char* vehicle, const char* tyre, const char* position, const char* reason,
                            int counter, double total, double life, double sinceFitting) {
        testing::addSwap(db, {.company = QLatin1String(company),
                              .date = date,
                              .document = document,
                              .movement = QLatin1String(movement),
                              .vehicle = QLatin1String(vehicle),
                              .tyre = QLatin1String(tyre),
                              .position = QLatin1String(position),
                              .totalKm = km(total),
                              .lifeKm = km(life),
                              .swapKm = km(sinceFitting),
                              .reason = QLatin1String(reason),
                              .counter = counter});
    };
    swap("001", {2024, 2, 20}, 103, "C", "1003", "0000004", "DE", "004", 9, 20000, 8000, 0);
    swap("001", {2024, 2, 20}, 103, "R", "1003", "0000002", "DE", "004", 8, 0, 0, 0);
    swap("001", {2024, 1, 10}, 100, "C", "1001", "0000002", "DE", "001", 3, 10000, 10000, 0);
    swap("001", {2024, 1, 10}, 100, "R", "1001", "0000001", "DE", "001", 2, 50000, 20000, 15000.5);
    swap("001", {2024, 1, 15}, 101, "R", "1002", "0000003", "TE", "002", 4, 30000, 5000, 0);
    swap("001", {2024, 1, 15}, 101, "C", "1002", "0000001", "TE", "002", 5, 50000, 0, 0);
    swap("001", {2024, 2, 1}, 102, "C", "1001", "0000005", "DD", "001", 7, 0, 0, 0);
    swap("001", {2024, 2, 1}, 102, "R", "1001", "0000004", "DD", "001", 6, 20000, 8000, 8001.5);
    swap("001", {2023, 12, 31}, 99, "R", "1003", "0000005", "DE", "002", 1, 1000, 1000, 1000);
    swap("001", {2024, 2, 25}, 104, "R", "1003", "0000002", "DE", "999", 10, 5, 5, 5);
    swap("001", {2024, 2, 26}, 105, "R", "1003", "0000099", "DE", "001", 11, 5, 5, 5);
    swap("002", {2024, 1, 12}, 200, "R", "2001", "0000003", "DE", "001", 1, 7, 7, 7);

    const auto route = [&db](const char* vehicle, const QDate& day, const char* line, const char* driver,
                             const char* start, const char* end) {
        data::insertRow(db, QStringLiteral("RECTROCA"),
                        {QLatin1String(vehicle), day, QLatin1String(line), QLatin1String(driver),
                         QLatin1String(start), QLatin1String(end)});
    };
    route("1001", {2024, 1, 10}, "L102", "000017", "15:00", "23:10");
    route("1001", {2024, 1, 10}, "L101", "000016", "06:00", "14:30");
    route("1002", {2024, 1, 15}, "L7", "000021", "07:15", "12:00");
    route("1001", {2024, 1, 11}, "L999", "000099", "06:00", "07:00");
}

// What a case sets on the form, as the user sets it.
struct Case
{
    TrocaOrder order = TrocaOrder::Date;
    QString datai = QStringLiteral("01012024");
    QString dataf = QStringLiteral("31032024");
    QString from; // the range field of the order
    QString to;
    TrocaMovements movements = TrocaMovements::Both;
    bool summaryOnly = false;
    bool routes = false;
    bool condensed = false;
    QString brandFrom; // ma1, ma2
    QString brandTo;
};

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(reports::TrocaOrder)
Q_DECLARE_METATYPE(reports::TrocaMovements)

namespace {

// A removal of a registered tyre and reason in the period, as another
// workstation posts it.
void postRemoval(db::Database& db)
{
    testing::addSwap(db, {.company = QStringLiteral("001"),
                          .date = QDate(2024, 3, 1),
                          .document = 106,
                          .movement = QStringLiteral("R"),
                          .vehicle = QStringLiteral("1001"),
                          .tyre = QStringLiteral("0000001"),
                          .position = QStringLiteral("DE"),
                          .totalKm = km(60000),
                          .lifeKm = km(30000),
                          .swapKm = km(100),
                          .reason = QStringLiteral("001"),
                          .counter = 12});
}

// What the two outputs of one run list: each movement as "date document
// movement tyre", in their order, and the summary per reason as "reason
// count total life since-fitting" with its total line last ("TOTAL ...").
struct Listed
{
    QStringList movements;
    QStringList summary;
};

// A kilometre figure as printed ("50,000.0", a blank for none), with one
// decimal.
QString kmFigure(QStringView text)
{
    QString plain = text.trimmed().toString();
    plain.remove(u',');
    return QString::number(plain.isEmpty() ? 0.0 : plain.toDouble(), 'f', 1);
}

QString summaryEntry(QStringView code, QStringView count, QStringView total, QStringView life,
                     QStringView sinceFitting)
{
    return QStringList{code.trimmed().toString(), count.trimmed().toString(), kmFigure(total), kmFigure(life),
                       kmFigure(sinceFitting)}
        .join(u' ');
}

// The movement lines of a text work file and the lines of its summary.
Listed textListed(const QByteArrayList& lines)
{
    Listed listed;
    bool summary = false;
    for (const QByteArray& bytes : lines) {
        const QString line = QString::fromLatin1(bytes);
        if (line.startsWith(QLatin1String("RESUMO DA MOVIMENTACAO")))
            summary = true;
        if (!summary && line.size() > 36 && line[2] == u'/' && line[5] == u'/') {
            listed.movements << line.left(36).simplified();
        } else if (summary && line.size() > 83 && line[0].isDigit() && line[3] == u' ') {
            listed.summary << summaryEntry(QStringView(line).left(3), QStringView(line).mid(77, 6),
                                           QStringView(line).mid(35, 13), QStringView(line).mid(49, 13),
                                           QStringView(line).mid(63, 13));
        } else if (summary && line.startsWith(QLatin1String("TOTAL"))) {
            listed.summary << summaryEntry(u"TOTAL", QStringView(line).mid(77, 6),
                                           QStringView(line).mid(35, 13), QStringView(line).mid(49, 13),
                                           QStringView(line).mid(63, 13));
        }
    }
    return listed;
}

// The same read from the laid-out pages of the composite: the detail's rows
// (36 high, from the date to the tyre), the summary's rows (40 high: reason,
// description, count, the three sums) and its total row.
Listed pageListed(const bands::Document& document)
{
    Listed listed;
    QString total;
    for (const bands::Page& page : document.pages) {
        std::vector<std::pair<int, QStringList>> rows; // per height and top, in the order laid out
        std::map<std::pair<int, int>, size_t> rowAt;
        for (const bands::Item& item : page.items) {
            if (item.kind != bands::ItemKind::Text)
                continue;
            const auto key = std::make_pair(int(item.height), int(item.y));
            const auto [it, added] = rowAt.try_emplace(key, rows.size());
            if (added)
                rows.emplace_back(item.height, QStringList());
            rows[it->second].second << page.textOf(item).toString();
        }
        for (const auto& [height, texts] : rows) {
            if (height == 36 && texts.size() >= 4)
                listed.movements << texts.mid(0, 4).join(u' ');
            else if (height == 40 && texts.size() == 9)
                listed.summary << summaryEntry(texts[0], texts[2], texts[3], texts[4], texts[5]);
            else if (height == 45 && texts.size() == 8 && texts[0] == QLatin1String("TOTAL"))
                total = summaryEntry(u"TOTAL", texts[1], texts[2], texts[3], texts[4]);
        }
    }
    listed.summary << total;
    return listed;
}

// The quoted texts of a page dump, line by line.
QStringList dumpTexts(const QString& dump)
{
    QStringList texts;
    for (const QString& line : dump.split(u'\n')) {
        const qsizetype open = line.indexOf(u'"');
        texts << (open < 0 ? QString() : line.mid(open + 1, line.lastIndexOf(u'"') - open - 1));
    }
    return texts;
}

} // namespace

class TestTrocas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textFiles_data();
    void textFiles();
    void pageLayouts_data();
    void pageLayouts();
    void design();
    void orderOpensItsRange();
    void printBothModes();
    void routeLinesTakeNoPageTest();
    void aRunReadsOneMoment_data();
    void aRunReadsOneMoment();
    void bothOutputsFollowOneSelection_data();
    void bothOutputsFollowOneSelection();

private:
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_movt& form() { return *m_case.open.form; }
    void set(const Case& c);

    reporttest::ReportCase<Tpne_movt> m_case;
};

void TestTrocas::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestTrocas::cleanupTestCase()
{
    m_case.stop();
}

void TestTrocas::init()
{
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
    addMovements(db());
}

void TestTrocas::cleanup()
{
    QVERIFY(m_case.end());
}

void TestTrocas::set(const Case& c)
{
    Tpne_movt& f = form();
    testing::clickBox(f.cond->item(int(c.order)));
    testing::clearAndEnter(f.datai, c.datai);
    testing::clearAndEnter(f.dataf, c.dataf);
    QLineEdit* const ranges[][2] = {
        {nullptr, nullptr}, {f.p_ini, f.p_fin}, {f.c_ini, f.c_fin}, {f.m_ini, f.m_fin}};
    if (QLineEdit* from = ranges[int(c.order)][0]) {
        testing::enter(from, c.from);
        testing::enter(ranges[int(c.order)][1], c.to);
    }
    if (!c.brandFrom.isEmpty() || !c.brandTo.isEmpty()) {
        testing::enter(f.ma1, c.brandFrom);
        testing::enter(f.ma2, c.brandTo);
    }
    QRadioButton* const movements[] = {f.tipo1, f.tipo2, f.tipo3};
    testing::clickBox(movements[int(c.movements)]);
    if (c.summaryOnly)
        testing::clickBox(f.somente_resumo);
    if (c.routes)
        testing::clickBox(f.guias);
    if (c.condensed)
        testing::clickBox(f.impressao);
}

void TestTrocas::textFiles_data()
{
    QTest::addColumn<Case>("parameters");
    QTest::addColumn<QString>("golden");
    QTest::newRow("by date, every owner, zero-km reason left out") << Case{} << "trocas_data.txt";
    QTest::newRow("by tyre 1 to 2 from December: own tyres only")
        << Case{.order = TrocaOrder::Tyre, .datai = "01122023", .from = "1", .to = "2"} << "trocas_pneu.txt";
    QTest::newRow("fitted only: the summary still counts the removals")
        << Case{.movements = TrocaMovements::Fitted} << "trocas_colocados.txt";
    QTest::newRow("summary only, condensed")
        << Case{.summaryOnly = true, .condensed = true} << "trocas_resumo.txt";
    QTest::newRow("by vehicle 1001 to 1002 with the route records")
        << Case{.order = TrocaOrder::Vehicle, .from = "1001", .to = "1002", .routes = true}
        << "trocas_guias.txt";
    // Only the movements of tyres of the brand range, in both parts; the
    // tyre of an unregistered brand is outside any range.
    QTest::newRow("by reason, brand 002 only")
        << Case{.order = TrocaOrder::Reason, .datai = "01122023", .brandFrom = "002", .brandTo = "002"}
        << "trocas_marca.txt";
    QTest::newRow("no movement in the period")
        << Case{.datai = "01012025", .dataf = "31012025"} << "trocas_vazio.txt";
}

// The work file as the golden file beside this test holds it, shown under the
// form's caption.
void TestTrocas::textFiles()
{
    QFETCH(Case, parameters);
    QFETCH(QString, golden);
    impressao_comprimida = !parameters.condensed;
    QVERIFY(m_case.open.open());
    set(parameters);
    form().tipo_imp->setCurrentIndex(Tpne_movt::textOutput);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Emissão da Movimentação de Troca"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.238")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    QCOMPARE(impressao_comprimida, parameters.condensed);
}

void TestTrocas::pageLayouts_data()
{
    QTest::addColumn<Case>("parameters");
    QTest::addColumn<QString>("golden");
    QTest::newRow("by date: unknown brand left out, zero-km reason shown") << Case{} << "qr_movt_data.txt";
    QTest::newRow("by tyre 1 to 3: another owner's tyre listed")
        << Case{.order = TrocaOrder::Tyre, .from = "0000001", .to = "0000003"} << "qr_movt_pneu.txt";
    QTest::newRow("by vehicle 1001 to 1002")
        << Case{.order = TrocaOrder::Vehicle, .from = "1001", .to = "1002"} << "qr_movt_carro.txt";
    QTest::newRow("removals of reason 002: no km since fitting")
        << Case{.order = TrocaOrder::Reason, .from = "002", .to = "002", .movements = TrocaMovements::Removed}
        << "qr_movt_motivo.txt";
    QTest::newRow("summary only") << Case{.summaryOnly = true} << "qr_movt_resumo.txt";
    QTest::newRow("no movement in the period")
        << Case{.datai = "01012025", .dataf = "31012025"} << "qr_movt_vazio.txt";
}

// The composite's pages as the dump beside this test holds them; no text of
// them runs into another once drawn.
void TestTrocas::pageLayouts()
{
    QFETCH(Case, parameters);
    QFETCH(QString, golden);
    reports::TrocaParameters p;
    p.company = QStringLiteral("001");
    p.order = parameters.order;
    p.from = QDate::fromString(parameters.datai, QStringLiteral("ddMMyyyy"));
    p.to = QDate::fromString(parameters.dataf, QStringLiteral("ddMMyyyy"));
    reports::CodeRange* const ranges[] = {nullptr, &p.tyre, &p.vehicle, &p.reason};
    if (reports::CodeRange* range = ranges[int(parameters.order)])
        *range = {parameters.from, parameters.to};
    p.movements = parameters.movements;
    p.summaryOnly = parameters.summaryOnly;

    std::optional<Tqr_movt_1> qr_movt_1;
    if (!p.summaryOnly)
        qr_movt_1.emplace(db(), p);
    Tqr_movt_2 qr_movt_2(db(), p);
    bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(qr_movt_1 ? &*qr_movt_1 : nullptr, qr_movt_2));
    layout.layOutAll();
    PNEUS_COMPARE_GOLDEN_DUMP(bands::dumpDocument(layout.document()),
                              testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
    for (int page = 0; page < int(layout.document().pages.size()); ++page) {
        const QStringList overlaps = reporttest::pageOverlaps(layout.document(), page);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u';')));
    }
}

void TestTrocas::design()
{
    QVERIFY(m_case.open.open());
    Tpne_movt& f = form();
    QCOMPARE(f.objectName(), QStringLiteral("pne_movt"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Emissão da Movimentação de Troca"));
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_movt::pageLayoutOutput));
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(f.cond->title(), QStringLiteral(" Ordem de Emissão "));
    QCOMPARE(f.cond->itemIndex(), int(TrocaOrder::Date));
    QVERIFY(f.tipo3->isChecked() && !f.somente_resumo->isChecked() && !f.guias->isChecked());
    for (QLineEdit* e : {static_cast<QLineEdit*>(f.p_ini), static_cast<QLineEdit*>(f.p_fin),
                         static_cast<QLineEdit*>(f.c_ini), static_cast<QLineEdit*>(f.c_fin),
                         static_cast<QLineEdit*>(f.m_ini), static_cast<QLineEdit*>(f.m_fin)})
        QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
    QCOMPARE(QApplication::focusWidget(), f.datai);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Leaving an empty period bound fills in today; the codes fill with zeros.
    testing::enter(f.datai, QString());
    QCOMPARE(f.datai->text(), QStringLiteral("15/03/2024"));
    testing::clickBox(f.cond->item(int(TrocaOrder::Reason)));
    testing::enter(f.m_ini, QStringLiteral("2"));
    QCOMPARE(f.m_ini->text(), QStringLiteral("002"));
    testing::enter(f.ma1, QStringLiteral("7"));
    testing::clickBox(f.impressao);

    // After a preview the activation puts the order back on "Data", empties
    // and closes the reason range and unchecks impressao; the period and the
    // other ranges keep their values.
    f.reactivate();
    QCOMPARE(f.cond->itemIndex(), int(TrocaOrder::Date));
    QVERIFY(f.m_ini->text().isEmpty() && !f.m_ini->isEnabled());
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(f.datai->text(), QStringLiteral("15/03/2024"));
    QCOMPARE(f.ma1->text(), QStringLiteral("007"));
    QCOMPARE(QApplication::focusWidget(), f.datai);

    // Closing empties the period too.
    testing::clickBox(f.cond->item(int(TrocaOrder::Tyre)));
    testing::enter(f.p_ini, QStringLiteral("5"));
    f.close();
    QCOMPARE(f.cond->itemIndex(), int(TrocaOrder::Date));
    QVERIFY(f.datai->isBlank() && f.dataf->isBlank());
    QVERIFY(f.p_ini->text().isEmpty() && !f.p_ini->isEnabled());
}

// Each order opens its own range and focuses it; the others are emptied and
// closed. A vehicle bound is trimmed.
void TestTrocas::orderOpensItsRange()
{
    QVERIFY(m_case.open.open());
    Tpne_movt& f = form();
    testing::clickBox(f.cond->item(int(TrocaOrder::Tyre)));
    QCOMPARE(QApplication::focusWidget(), f.p_ini);
    testing::enter(f.p_ini, QStringLiteral("12"));
    QCOMPARE(f.p_ini->text(), QStringLiteral("0000012"));
    testing::clickBox(f.cond->item(int(TrocaOrder::Vehicle)));
    QCOMPARE(QApplication::focusWidget(), f.c_ini);
    QVERIFY(f.p_ini->text().isEmpty() && !f.p_ini->isEnabled() && !f.p_fin->isEnabled());
    QVERIFY(f.c_ini->isEnabled() && f.c_fin->isEnabled() && !f.m_ini->isEnabled());
    testing::enter(f.c_ini, QStringLiteral("  AB12"));
    QCOMPARE(f.c_ini->text(), QStringLiteral("AB12"));
    testing::clickBox(f.cond->item(int(TrocaOrder::Reason)));
    QCOMPARE(QApplication::focusWidget(), f.m_ini);
    QVERIFY(f.c_ini->text().isEmpty() && !f.c_ini->isEnabled() && f.m_fin->isEnabled());
    testing::clickBox(f.cond->item(int(TrocaOrder::Date)));
    QCOMPARE(QApplication::focusWidget(), f.datai);
    QVERIFY(!f.m_ini->isEnabled() && !f.m_fin->isEnabled());
}

// Imprimir prints the composite through the print dialog, under the report's
// title, and sends the work file to the text printer; no preview opens.
void TestTrocas::printBothModes()
{
    const QString pdf = QDir(m_case.dir.path()).filePath(QStringLiteral("trocas.pdf"));
    reporttest::PrintToPdf printer(pdf);
    QVERIFY(m_case.open.open());
    set(Case{});
    reporttest::ShowCounter textPreviews(T_Visualizar);
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(printer.asked, 1);
    QCOMPARE(printer.job, QStringLiteral("Movimentação de Troca de Pneus"));
    const QStringList pages = outputtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("3 Colocação(ões) e 3 Retirada(s)")));
    QVERIFY(pages[1].contains(QStringLiteral("Resumo da Movimentação de Troca de Pneus")));
    QVERIFY(!QFile::exists(dispositivo_impressora));

    form().tipo_imp->setCurrentIndex(Tpne_movt::textOutput);
    m_case.open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Fim de impressão."));
    QTest::mouseClick(form().Imprimir, Qt::LeftButton);
    QCOMPARE(textPreviews.shown, 0);
    const QString file = TextReport::workFileName(reports::trocaWorkFile);
    PNEUS_COMPARE_GOLDEN(file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("trocas_data.txt")));
    QCOMPARE(reporttest::fileBytes(dispositivo_impressora), reporttest::fileBytes(file));
}

// A movement's route line and rule are counted without a page test: the
// eighteenth movement still fits under a counter of 56, the nineteenth starts
// the next page.
void TestTrocas::routeLinesTakeNoPageTest()
{
    for (int day = 1; day <= 19; ++day)
        testing::addSwap(db(), {.date = QDate(2024, 3, day),
                                .document = 300 + day,
                                .vehicle = QStringLiteral("1001"),
                                .tyre = QStringLiteral("0000005"),
                                .position = QStringLiteral("DE"),
                                .counter = 20 + day});
    QVERIFY(m_case.open.open());
    set({.order = TrocaOrder::Vehicle, .datai = "01032024", .from = "1001", .to = "1001", .routes = true});
    form().tipo_imp->setCurrentIndex(Tpne_movt::textOutput);
    QVERIFY(reporttest::clickAndClosePreview(form().visualizar));

    const QByteArrayList lines = reporttest::fileLines(TextReport::workFileName(reports::trocaWorkFile));
    for (int block = 0; block < 18; ++block) {
        QCOMPARE(lines.value(6 + 3 * block).left(15), QStringLiteral("%1/03/2024  %2")
                                                          .arg(block + 1, 2, 10, QLatin1Char('0'))
                                                          .arg(301 + block)
                                                          .toLatin1());
        QCOMPARE(lines.value(7 + 3 * block), QByteArray("LINHA/MOTORI/HORA: "));
        QCOMPARE(lines.value(8 + 3 * block), QByteArray(reports::trocaWidth, '-'));
    }
    QCOMPARE(lines.value(60), QByteArray("\x0C"));
    QVERIFY(lines.value(64).endsWith("Pag 0002"));
    QCOMPARE(lines.value(67).left(20), QByteArray("19/03/2024  319     "));
    QCOMPARE(lines.value(68), QByteArray("LINHA/MOTORI/HORA: "));
    QCOMPARE(lines.value(70), QByteArray("\x0C"));
}

void TestTrocas::aRunReadsOneMoment_data()
{
    QTest::addColumn<Case>("parameters");
    QTest::addColumn<bool>("pageLayout");
    QTest::addColumn<QString>("postedBefore"); // a piece of the statement's text
    QTest::addColumn<QString>("golden");       // the text file of the state at the click
    QTest::newRow("page layout: posted before the summary is read")
        << Case{} << true << "GROUP BY M.MT_EMP, M.MT_MOT" << QString();
    QTest::newRow("page layout: posted before the detail is read")
        << Case{} << true << "ORDER BY M.MT_EMP, M.MT_DAT" << QString();
    QTest::newRow("text: posted after the reasons, before the tyres")
        << Case{} << false << "FROM PNEPNEU P WHERE 1 = 1"
        << "trocas_data.txt";
    QTest::newRow("text, summary only: posted before the sums")
        << Case{.summaryOnly = true, .condensed = true} << false << "GROUP BY M.MT_MOT"
        << "trocas_resumo.txt";
}

// Another workstation posts a removal between two statements of the run: the
// run reads the state of the click throughout, so its summary still counts
// the removals its lines list, the same as a quiet run.
void TestTrocas::aRunReadsOneMoment()
{
    QFETCH(Case, parameters);
    QFETCH(bool, pageLayout);
    QFETCH(QString, postedBefore);
    QFETCH(QString, golden);
    impressao_comprimida = !parameters.condensed;
    QVERIFY(m_case.open.open());
    set(parameters);
    testing::PostBetweenStatements other(m_case.tdb.settings(), postedBefore, postRemoval);
    if (!pageLayout) {
        form().tipo_imp->setCurrentIndex(Tpne_movt::textOutput);
        const auto preview = reporttest::clickAndClosePreview(form().visualizar);
        QVERIFY(preview);
        QVERIFY2(other.posted(), qPrintable(other.failure()));
        PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden));
        return;
    }
    QString dump;
    QVERIFY(reporttest::clickAndReadLayoutPreview(form().visualizar, [&](bands::PreviewWindow& preview) {
        dump = bands::dumpDocument(preview.document());
    }));
    QVERIFY2(other.posted(), qPrintable(other.failure()));
    const QStringList texts = dumpTexts(dump);
    QCOMPARE(texts.count(QStringLiteral("3 Colocação(ões) e 3 Retirada(s)")), 1);
    // The summary's TOTAL line: the count of removals comes next.
    const qsizetype total = texts.lastIndexOf(QStringLiteral("TOTAL"));
    QVERIFY(total > texts.indexOf(QStringLiteral("3 Colocação(ões) e 3 Retirada(s)")));
    QCOMPARE(texts.value(total + 1), QStringLiteral("3"));
    // What the other workstation posted is there for the next run.
    db::Query q(db(), QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR WHERE MT_EMP = '001'"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("N")), 12);
}

void TestTrocas::bothOutputsFollowOneSelection_data()
{
    QTest::addColumn<TrocaOrder>("order");
    QTest::addColumn<TrocaMovements>("movements");
    QTest::addColumn<QString>("brand"); // ma1 = ma2, or none
    QTest::addColumn<int>("pageRows");
    QTest::addColumn<int>("textLines");
    const std::pair<TrocaOrder, const char*> orders[] = {{TrocaOrder::Date, "by date"},
                                                         {TrocaOrder::Tyre, "by tyre"},
                                                         {TrocaOrder::Vehicle, "by vehicle"},
                                                         {TrocaOrder::Reason, "by reason"}};
    // Of the company's eleven movements of registered tyres and reasons in
    // any period nine are of a registered tyre and reason, four of them
    // fitted; one removal is of another company's tyre.
    const std::tuple<TrocaMovements, const char*, int, int> choices[] = {
        {TrocaMovements::Both, "both", 9, 8},
        {TrocaMovements::Fitted, "fitted", 4, 4},
        {TrocaMovements::Removed, "removed", 5, 4}};
    for (const auto& [order, orderName] : orders) {
        for (const auto& [movements, choiceName, pageRows, ownRows] : choices) {
            QTest::addRow("%s, %s", orderName, choiceName)
                << order << movements << QString() << pageRows
                << (order == TrocaOrder::Date ? pageRows : ownRows);
        }
        // The one tyre of brand 002, the company's own: a fitting and a
        // removal.
        QTest::addRow("%s, both, brand 002", orderName)
            << order << TrocaMovements::Both << QStringLiteral("002") << 2 << 2;
    }
}

// The page layout and the text file list the same movements of the
// selection in the same order: not the one of an unregistered tyre, nor the
// one of an unregistered reason, nor the other company's; the text file's
// pages, outside the date order, leave out the movements of another owner's
// tyre and only those. Both summaries total the same removals, whatever the
// movement choice: the text one leaves out a reason whose removals have no
// km, and its summary-only run sums as its full run does.
void TestTrocas::bothOutputsFollowOneSelection()
{
    QFETCH(TrocaOrder, order);
    QFETCH(TrocaMovements, movements);
    QFETCH(QString, brand);
    QFETCH(int, pageRows);
    QFETCH(int, textLines);
    // Every brand registered: the page layout names the brand, the text file
    // does not read them.
    testing::addBrand(db(), {.code = QStringLiteral("009"), .maker = QStringLiteral("TERCEIRA")});
    const QString otherOwnersTyre = QStringLiteral("0000003");

    reports::TrocaParameters p;
    p.company = QStringLiteral("001");
    p.order = order;
    p.movements = movements;
    p.brand = {brand, brand};

    const auto text = [&](bool summaryOnly) {
        reports::TrocaParameters run = p;
        run.summaryOnly = summaryOnly;
        TextReport file(reports::trocaWorkFile, reports::trocaWidth);
        reports::writeTrocaText(file, db(), run);
        file.finish();
        return textListed(reporttest::fileLines(TextReport::workFileName(reports::trocaWorkFile)));
    };
    const Listed inText = text(false);
    const Listed summaryOnly = text(true);

    Tqr_movt_1 qr_movt_1(db(), p);
    Tqr_movt_2 qr_movt_2(db(), p);
    bands::Layout layout(Tpne_movt::qr_ComposicaoAddReports(&qr_movt_1, qr_movt_2));
    layout.layOutAll();
    const Listed onPages = pageListed(layout.document());

    QCOMPARE(onPages.movements.size(), pageRows);
    QCOMPARE(inText.movements.size(), textLines);
    QStringList ownTyres;
    for (const QString& movement : onPages.movements) {
        QVERIFY2(!movement.contains(QLatin1String(" 104 ")) && !movement.contains(QLatin1String(" 105 ")),
                 qPrintable(movement));
        if (!movement.endsWith(otherOwnersTyre))
            ownTyres << movement;
    }
    QCOMPARE(inText.movements, order == TrocaOrder::Date ? onPages.movements : ownTyres);

    // The page summary's reasons with some km are the text summary's.
    QVERIFY(!onPages.summary.isEmpty() && onPages.summary.last().startsWith(QLatin1String("TOTAL")));
    QStringList withKm;
    int withoutKm = 0;
    for (const QString& entry : onPages.summary.mid(0, onPages.summary.size() - 1)) {
        if (entry.endsWith(QLatin1String(" 0.0 0.0 0.0")))
            withoutKm += entry.section(u' ', 1, 1).toInt();
        else
            withKm << entry;
    }
    const QStringList pageTotal = onPages.summary.last().split(u' ');
    QStringList textTotal = inText.summary.value(inText.summary.size() - 1).split(u' ');
    QCOMPARE(inText.summary.mid(0, inText.summary.size() - 1), withKm);
    QCOMPARE(textTotal.mid(2), pageTotal.mid(2));
    QCOMPARE(textTotal.value(1).toInt() + withoutKm, pageTotal.value(1).toInt());
    QCOMPARE(pageTotal.value(1).toInt(), brand.isEmpty() ? 5 : 1);
    QCOMPARE(summaryOnly.summary, inText.summary);
}

QTEST_MAIN(TestTrocas)
#include "tst_trocas.moc"
