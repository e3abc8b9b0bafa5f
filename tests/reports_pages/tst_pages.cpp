#include "platform/bands/Layout.h"
#include "reports/analise/Qr_analise.h"
#include "reports/aninhada/Qr_estkm2.h"
#include "reports/cadastro/CadastroLayout.h"
#include "reports/classes/Qr_estatistica.h"
#include "reports/classes/Qr_estkm.h"
#include "reports/custo/Qr_estatistica2.h"
#include "reports/emparelhamento/Qr_emparelhamento.h"
#include "reports/estatistica/Qr_estc.h"
#include "reports/estatistica/Qr_estr.h"
#include "reports/estpneu/Qr_estref.h"
#include "reports/ficha/Qr_historico.h"
#include "reports/gerencial/Qr1_compara_banda.h"
#include "reports/gerencial/Qr1_compara_marca_medida.h"
#include "reports/gerencial/Qr1_custo.h"
#include "reports/gerencial/Qr1_media_alisamento.h"
#include "reports/localizacao/Qr_pos1.h"
#include "reports/localizacao/Qr_pos2.h"
#include "reports/movimento/Qr_movs.h"
#include "reports/movimento/Qr_req.h"
#include "reports/pneus/PneusListing.h"
#include "reports/resumo/Qr_compras.h"
#include "reports/resumo/Qr_poscar.h"
#include "reports/resumo/Qr_resumo.h"
#include "reports/situacao/Qr_pneus2.h"
#include "reports/situacao/Qr_saida.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Fixed = db::Fixed;

// The widest values the columns hold: every code and name at its full
// length, the largest amounts and kilometres a listing shows.
const QString brandName = QStringLiteral("BORRACHAS DO NORTE S");                        // M_FA, 20
const QString sizeName = QStringLiteral("295/80R22.5 152/148M");                         // ME_DES, 20
const QString modelName = QStringLiteral("X MULTIWAY XDE PLUS2");                        // MO_DES, 20
const QString typeName = QStringLiteral("DESENHO BORRACHUDO TRACAO LISO");               // D_DE, 30
const QString rubberName = QStringLiteral("BORRACHA PREMIUM BRX");                       // D_BO, 20
const QString reasonName = QStringLiteral("DESGASTE IRREGULAR NA LATERAL ");             // T_DE, 30
const QString supplierName = QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE S/A."); // F_NO, 40
const QString personName = QStringLiteral("JOSE CARLOS DA SILVA PEREIRA DE OLIVEIRA");   // F_NOM, 40
const QString series = QStringLiteral("S6775360123456789XYZ");                           // P_SE, 20
const QString vehicle = QStringLiteral("12345678");                                      // C_COD, 8
const QString document = QStringLiteral("9999999999");                                   // 10
const QString retreader = QStringLiteral("R-8888");                                      // 6
const Fixed price = Fixed::parse(QStringLiteral("12345678.90"));
const Fixed km = Fixed::parse(QStringLiteral("9999999.9"));
const QDate day(2024, 2, 28);

void addLongest(db::Database& db)
{
    using reporttest::insert;
    insert(db, QStringLiteral("PNEMARCA"),
           {QStringLiteral("M_CO"), QStringLiteral("M_DE"), QStringLiteral("M_FA")},
           {QStringLiteral("888"), brandName, brandName});
    insert(db, QStringLiteral("PNEMEDID"), {QStringLiteral("ME_COD"), QStringLiteral("ME_DES")},
           {QStringLiteral("88"), sizeName});
    insert(db, QStringLiteral("PNEMODEL"), {QStringLiteral("MO_COD"), QStringLiteral("MO_DES")},
           {QStringLiteral("88"), modelName});
    insert(db, QStringLiteral("PNETIPO"),
           {QStringLiteral("D_CO"), QStringLiteral("D_DE"), QStringLiteral("D_BO")},
           {QStringLiteral("88"), typeName, rubberName});
    insert(db, QStringLiteral("PNETROCA"),
           {QStringLiteral("T_CO"), QStringLiteral("T_DE"), QStringLiteral("T_DT"), QStringLiteral("T_ZQ"),
            QStringLiteral("T_ZR"), QStringLiteral("T_SC")},
           {QStringLiteral("888"), reasonName, QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("N")});
    insert(db, QStringLiteral("ESTFORNE"),
           {QStringLiteral("F_CO"), QStringLiteral("F_NO"), QStringLiteral("F_SI")},
           {retreader, supplierName, QStringLiteral("L")});
    insert(
        db, QStringLiteral("FREFUNCI"),
        {QStringLiteral("F_EMP"), QStringLiteral("F_COD"), QStringLiteral("F_NOM"), QStringLiteral("F_APE")},
        {QStringLiteral("001"), QStringLiteral("888888"), personName, personName.left(20)});
    testing::addVehicle(db, {.code = vehicle, .km = km});

    const auto tyre = [&](const QString& number, const QString& condition) {
        return testing::Tyre{.number = number,
                             .brand = QStringLiteral("888"),
                             .rubberType = QStringLiteral("88"),
                             .supplier = retreader,
                             .purchaseDate = day,
                             .invoice = document,
                             .price = price,
                             .condition = condition,
                             .totalKm = km,
                             .lifeKm = km,
                             .swapKm = km,
                             .series = series,
                             .lastSwap = day,
                             .dispatchDocument = document,
                             .dispatchDate = day,
                             .dispatchRetreader = retreader,
                             .boundRetreader = retreader,
                             .size = QStringLiteral("88"),
                             .model = QStringLiteral("88"),
                             .dot = QStringLiteral("88888888888888888888")};
    };
    testing::Tyre mounted = tyre(QStringLiteral("8888888"), QStringLiteral("1"));
    mounted.vehicle = vehicle;
    mounted.position = QStringLiteral("DEI");
    testing::addTyre(db, mounted);
    testing::addTyre(db, tyre(QStringLiteral("8888887"), QStringLiteral("2"))); // at the retreader
    testing::addTyre(db, tyre(QStringLiteral("8888886"), QStringLiteral("0"))); // in stock

    for (const char* movement : {"R", "C"})
        testing::addSwap(db, {.date = day,
                              .document = 999999999,
                              .movement = QLatin1String(movement),
                              .vehicle = vehicle,
                              .tyre = QStringLiteral("8888888"),
                              .position = QStringLiteral("DEI"),
                              .totalKm = km,
                              .lifeKm = km,
                              .swapKm = km,
                              .vehicleKm = km,
                              .reason = QStringLiteral("888"),
                              .cause = reasonName.left(20),
                              .executor = QStringLiteral("888888")});

    insert(db, QStringLiteral("PNESAIDA"),
           {QStringLiteral("S_EMP"), QStringLiteral("S_DAT"), QStringLiteral("S_DOC"),
            QStringLiteral("S_FOR"), QStringLiteral("S_PNE"), QStringLiteral("S_KM"), QStringLiteral("S_RO"),
            QStringLiteral("S_VAL"), QStringLiteral("S_TIP")},
           {QStringLiteral("001"), day.addDays(-20).toString(Qt::ISODate), document, retreader,
            QStringLiteral("8888888"), km.toString(), km.toString(), price.toString(), QStringLiteral("1")});
    insert(db, QStringLiteral("PNEMOVRE"),
           {QStringLiteral("MR_EMP"), QStringLiteral("MR_DAT"), QStringLiteral("MR_PNE"),
            QStringLiteral("MR_REC"), QStringLiteral("MR_TIP"), QStringLiteral("MR_VAL"),
            QStringLiteral("MR_KM"), QStringLiteral("MR_RO"), QStringLiteral("MR_TR"),
            QStringLiteral("MR_DOC"), QStringLiteral("MR_TREF"), QStringLiteral("MR_RECU"),
            QStringLiteral("MR_MOTI"), QStringLiteral("MR_DEST"), QStringLiteral("MR_GAR")},
           {QStringLiteral("001"), day.addDays(-10).toString(Qt::ISODate), QStringLiteral("8888888"),
            retreader, QStringLiteral("88"), price.toString(), km.toString(), km.toString(), km.toString(),
            document, QStringLiteral("1"), QStringLiteral("N"), supplierName, QStringLiteral("0"),
            QStringLiteral("N")});
    insert(db, QStringLiteral("PNEMOVCO"),
           {QStringLiteral("MC_EMP"), QStringLiteral("MC_DAT"), QStringLiteral("MC_DOC"),
            QStringLiteral("MC_PNE"), QStringLiteral("MC_REC"), QStringLiteral("MC_VAL"),
            QStringLiteral("MC_KM"), QStringLiteral("MC_RO"), QStringLiteral("MC_TR"),
            QStringLiteral("MC_RECU"), QStringLiteral("MC_MOTI"), QStringLiteral("MC_DEST"),
            QStringLiteral("MC_GAR"), QStringLiteral("MC_DES")},
           {QStringLiteral("001"), day.addDays(-5).toString(Qt::ISODate), document, QStringLiteral("8888888"),
            retreader, price.toString(), km.toString(), km.toString(), km.toString(), QStringLiteral("N"),
            supplierName, QStringLiteral("0"), QStringLiteral("N"), QStringLiteral("CONSERTO LATERA")});
    insert(db, QStringLiteral("PNEREQUI"),
           {QStringLiteral("R_EMP"), QStringLiteral("R_DAT"), QStringLiteral("R_PNE"),
            QStringLiteral("R_TIP"), QStringLiteral("R_CAR"), QStringLiteral("R_SOL"),
            QStringLiteral("R_NUM")},
           {QStringLiteral("001"), day.toString(Qt::ISODate), QStringLiteral("8888888"), QStringLiteral("2"),
            vehicle, QStringLiteral("888888"), QStringLiteral("999999999")});
    insert(db, QStringLiteral("PNESULCO"),
           {QStringLiteral("S_EMP"), QStringLiteral("S_DAT"), QStringLiteral("S_CAR"),
            QStringLiteral("S_PNE"), QStringLiteral("S_POS"), QStringLiteral("S_SUL_I"),
            QStringLiteral("S_SUL_C"), QStringLiteral("S_SUL_E"), QStringLiteral("S_EXE"),
            QStringLiteral("S_KM")},
           {QStringLiteral("001"), day.toString(Qt::ISODate), vehicle, QStringLiteral("8888888"),
            QStringLiteral("DEI"), QStringLiteral("88.888"), QStringLiteral("88.888"),
            QStringLiteral("88.888"), QStringLiteral("888888"), km.toString()});
}

// The pages of a report laid out whole.
bands::Document pagesOf(bands::Report& report)
{
    bands::Layout run(report);
    run.layOutAll();
    return run.document();
}
template <typename L> bands::Document pagesOf(L& layout)
{
    return pagesOf(layout.Relat);
}

// The texts the layout cut at their box's edge, each once, in order.
QStringList cutTexts(const bands::Document& document)
{
    QStringList cut;
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items) {
            if (item.kind == bands::ItemKind::Text && page.textOf(item).endsWith(QChar(0x2026)))
                cut << page.textOf(item).toString();
        }
    }
    cut.sort();
    cut.removeDuplicates();
    return cut;
}

// Whether some text of the pages is `text` or begins as it does.
bool shows(const bands::Document& document, const QString& text)
{
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items) {
            if (item.kind != bands::ItemKind::Text)
                continue;
            const QStringView shown = page.textOf(item);
            if (shown == text || (shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))))
                return true;
        }
    }
    return false;
}

using Build = std::function<bands::Document(db::Database&)>;

bands::Document pagesOf(reports::PneusLayout& layout)
{
    return pagesOf(layout.report);
}

// A layout over company 001's rows with its parameters' defaults and what
// `adjust` changes.
template <typename Layout, typename Parameters> Build ofCompany(std::function<void(Parameters&)> adjust = {})
{
    return [adjust](db::Database& db) {
        Parameters p;
        p.company = QStringLiteral("001");
        if (adjust)
            adjust(p);
        Layout layout(db, p);
        return pagesOf(layout);
    };
}

// A management report of company 001 over the fixture's month.
template <typename Layout> Build ofMonth(reports::GerencialReport report)
{
    return [report](db::Database& db) {
        Layout layout(db,
                      reports::GerencialParameters{QStringLiteral("001"), report, {day.month(), day.year()}});
        return pagesOf(layout);
    };
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void longestValuesReadCleanly_data();
    void longestValuesReadCleanly();

private:
    db::Database& db() { return m_tdb.db(); }

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    QTemporaryDir m_dir;
};

void TestPages::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
}

void TestPages::cleanupTestCase()
{
    m_program.stop();
}

void TestPages::init()
{
    QVERIFY(reporttest::startCase(m_tdb, m_dir.path()));
    addLongest(db());
}

void TestPages::longestValuesReadCleanly_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("shown");   // a value of the fixture that the pages must show
    QTest::addColumn<int>("margin");      // the layout's side margin
    QTest::addColumn<QStringList>("cut"); // values wider than their columns, where the page has no room
    const QString company = QStringLiteral("001");
    const QString number = QStringLiteral("8888888");
    const auto row = [](const char* name, const QString& shown, Build build, QStringList cut = {},
                        int margin = 100) { QTest::newRow(name) << build << shown << margin << cut; };
    // The bold averages and totals of a summary sum the fixture's largest
    // kilometres and amounts; they may take more room than a line holds.
    const QString km = QStringLiteral("9,999,99…");

    row("Cadastro de Pneus", number, ofCompany<reports::PneusLayout, reports::PneusParameters>());
    row("Última Troca", number, [company](db::Database& db) {
        Tqr_pneus2 layout(db, {company, {}});
        return pagesOf(layout);
    });
    row("Pneus no Reformador", QStringLiteral("8888887"), [](db::Database& db) {
        Tqr_saida layout(db, {});
        return pagesOf(layout);
    });
    // A portrait page of ten columns: the series, the brand, the rubber and
    // the size of twenty characters are cut.
    row("Compras", number,
        [](db::Database& db) {
            Tqr_compras layout(
                db, {day.addYears(-1), day, QStringLiteral("28/02/2023"), QStringLiteral("28/02/2024")});
            return pagesOf(layout);
        },
        {QStringLiteral("295/80R22.5…"), QStringLiteral("BORRACHA P…"), QStringLiteral("BORRACHAS DO NORT…"),
         QStringLiteral("S677536012345678…")});
    row("Resumo do Cadastro", brandName, [](db::Database& db) {
        Tqr_resumo layout(db, {});
        return pagesOf(layout);
    });
    row("Posição por Carro", number, ofCompany<Tqr_poscar, reports::PoscarParameters>());
    // The km since the swap holds 999,999.9.
    row("Trocas", number, ofCompany<Tqr_movt_1, reports::TrocaParameters>(), {km});
    row("Resumo das Trocas", reasonName.trimmed(), ofCompany<Tqr_movt_2, reports::TrocaParameters>());
    row("Localização por carro", number, ofCompany<Tqr_pos1, reports::LocalizacaoParameters>());
    row("Localização por pneu", number, ofCompany<Tqr_pos2, reports::LocalizacaoParameters>(), {}, 50);
    row("Medidas de Sulcos", number, ofCompany<Tqr_movs, reports::SulcosParameters>());
    row("Requisições", number, ofCompany<Tqr_req, reports::RequisicoesParameters>());
    row("Estatística de Reformas", number, ofCompany<Tqr_estr, reports::EstatisticaParameters>(),
        {km, QStringLiteral("12,345,6…")});
    row("Estatística de Consertos", number, ofCompany<Tqr_estc, reports::EstatisticaParameters>(),
        {km, QStringLiteral("12,345,6…")});
    row("Estatística de Reformas por Pneu", number, ofCompany<Tqr_estref, reports::EstRefParameters>());
    row("Média Km por Marca", brandName, ofCompany<Tqr_estkm, reports::EstkmParameters>(), {km});
    // The type and its rubber on one line.
    row("Média Km aninhada", brandName,
        ofCompany<Tqr_estkm2, reports::EstKm2Parameters>([](reports::EstKm2Parameters& p) {
            p.checked = {true, true, true, true};
        }),
        {QStringLiteral("DESENHO BORRACHUDO TRACAO LISO - BORRACHA…")});
    row("Estatística por Marca/Medida", number,
        [company](db::Database& db) {
            Tqr_estatistica layout(db, {company, day.addYears(-1), day, true});
            return pagesOf(layout);
        },
        {QStringLiteral("19,999,99…"), km});
    // Sixteen columns at 6 points: the costs and sums of the largest amounts
    // and the type's name of thirty are cut.
    row("Demonstrativo de Custo", number, ofCompany<Tqr_estatistica2, reports::CustoParameters>(),
        {QStringLiteral("12,345,67…"), QStringLiteral("19,789,99…"), QStringLiteral("19,999,99…"),
         QStringLiteral("24,691,35…"), QStringLiteral("DESENHO BORRACHUD…")});
    // The sheet's boxes cut what they cannot hold, visibly.
    row("Histórico Individual", number,
        [company](db::Database& db) {
            Tqr_historico layout(db, {company, {}}, QImage());
            return pagesOf(layout);
        },
        {QStringLiteral("12,345,6…"), QStringLiteral("9,999,99…"), QStringLiteral("BORRACHA PREMIUM BRX D…"),
         QStringLiteral("RECAUCHUTA…"), QStringLiteral("RECAUCHUTADORA SAN…")});
    // The sheet's boxes cut what they cannot hold, visibly.
    row("Análise das Vidas", number,
        [company](db::Database& db) {
            Tqr_analise layout;
            reports::AnaliseParameters p;
            p.company = company;
            layout.prepare(db, p);
            return pagesOf(layout);
        },
        {QStringLiteral("12,345,67…"), QStringLiteral("12,345,678…"), QStringLiteral("DESENHO BORRACH…"),
         QStringLiteral("R-8888 RECAUCHUTADORA SANTA LUZ…"), QStringLiteral("RECAUCHUTADORA SANTA LUZIA…")});
    row("Emparelhamento", number, [company](db::Database& db) {
        reports::EmparelhamentoParameters p;
        p.company = company;
        p.readingOnly = false;
        reports::EmparelhamentoRebuild rebuild(db);
        Tqr_emparelhamento layout(rebuild.run(p), p.classificacao);
        return pagesOf(layout);
    });
    row("Média de Alisamento", brandName,
        ofMonth<Tqr1_media_alisamento>(reports::GerencialReport::MediaAlisamento));
    // A retread's average holds 999,999.9.
    row("Comparativo por Banda", sizeName,
        ofMonth<Tqr1_compara_banda>(reports::GerencialReport::ComparaBanda), {km});
    row("Comparativo por Marca e Medida", sizeName,
        ofMonth<Tqr1_compara_marca_medida>(reports::GerencialReport::ComparaMarcaMedida), {km});
    // Headings only.
    row("Custo por Veículo", QStringLiteral("RELATÓRIO DE CUSTO DE PNEUS"),
        ofMonth<Tqr1_custo>(reports::GerencialReport::Custo));
    for (const auto& [name, listing, value] :
         {std::tuple{"Cadastro de Marcas", &reports::listagemMarcas, brandName},
          std::tuple{"Cadastro de Tipos", &reports::listagemTipos, typeName},
          std::tuple{"Cadastro de Motivos", &reports::listagemMotivos, reasonName.trimmed()},
          std::tuple{"Cadastro de Medidas", &reports::listagemMedidas, sizeName},
          std::tuple{"Cadastro de Modelos", &reports::listagemModelos, modelName}})
        row(name, value, [listing](db::Database& db) {
            bands::Report report = reports::registerLayout(db, *listing);
            return pagesOf(report);
        });
}

// Every layout on the widest values its columns hold: texts a blank apart,
// none drawn into a neighbour's box, and no heading cut.
void TestPages::longestValuesReadCleanly()
{
    QFETCH(Build, build);
    QFETCH(QString, shown);
    QFETCH(int, margin);
    QFETCH(QStringList, cut);
    const bands::Document document = build(db());
    QVERIFY2(shows(document, shown), qPrintable(shown));
    const QStringList overlaps = reporttest::documentOverlaps(document, margin);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    cut.sort();
    QCOMPARE(cutTexts(document).join(QLatin1String(" | ")), cut.join(QLatin1String(" | ")));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
