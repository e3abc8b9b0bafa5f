#include "app/Empresas.h"
#include "data/Generator.h"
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
const QString position = QStringLiteral("3DE");        // P_POS, 3: an axle's digit and two letters
const QString document = QStringLiteral("9999999999"); // 10
const QString retreader = QStringLiteral("R-8888");    // 6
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
    mounted.position = position;
    testing::addTyre(db, mounted);
    testing::addTyre(db, tyre(QStringLiteral("8888887"), QStringLiteral("2"))); // at the retreader
    testing::addTyre(db, tyre(QStringLiteral("8888886"), QStringLiteral("0"))); // in stock

    for (const char* movement : {"R", "C"})
        testing::addSwap(db, {.date = day,
                              .document = 999999999,
                              .movement = QLatin1String(movement),
                              .vehicle = vehicle,
                              .tyre = QStringLiteral("8888888"),
                              .position = position,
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
           {QStringLiteral("001"), day.toString(Qt::ISODate), vehicle, QStringLiteral("8888888"), position,
            QStringLiteral("88.888"), QStringLiteral("88.888"), QStringLiteral("88.888"),
            QStringLiteral("888888"), km.toString()});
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
            if (shown.trimmed() == text ||
                (shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))))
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

// What the pages of a layout show on one fixture: a value they print, the
// values cut where the page has no room for them (with the mark), and the
// texts cut short without it, each as "text" for "name".
struct Shown
{
    QString value;
    QStringList cut = {};
    QStringList unmarked = {};
};

// A layout of the check: how it is built and what it shows on the widest
// values and on the demo.
struct PageLayout
{
    const char* name;
    Build build;
    Shown widest;
    Shown demo;
    int margin = 100; // the layout's side margin
};

std::vector<PageLayout> pageLayouts()
{
    const QString company = QStringLiteral("001");
    const QString number = QStringLiteral("8888888");
    // The bold averages and totals of a summary sum the fixture's largest
    // kilometres and amounts; they may take more room than a line holds.
    const QString km = QStringLiteral("9,999,99…");
    const QString demoReason = QStringLiteral("DESGASTE - ENVIO P/ RECAPAGEM");

    std::vector<PageLayout> layouts = {
        // Fifteen columns on a portrait sheet: the series, the brand and the
        // size of twenty characters are cut.
        {"Cadastro de Pneus",
         ofCompany<reports::PneusLayout, reports::PneusParameters>(),
         {number, {QStringLiteral("295/80R22.5…"), QStringLiteral("BORRACH…"), QStringLiteral("S6775…")}},
         {QStringLiteral("TRACAO BORRACHUDO")}},
        {"Última Troca",
         [company](db::Database& db) {
             Tqr_pneus2 layout(db, {company, {}});
             return pagesOf(layout);
         },
         {number},
         {QStringLiteral("0000001")}},
        {"Pneus no Reformador",
         [](db::Database& db) {
             Tqr_saida layout(db, {});
             return pagesOf(layout);
         },
         {QStringLiteral("8888887")},
         {QStringLiteral("RODAFORTE")}},
        // A portrait page of ten columns: the series, the brand, the rubber and
        // the size of twenty characters are cut.
        {"Compras",
         [](db::Database& db) {
             Tqr_compras layout(
                 db, {day.addYears(-1), day, QStringLiteral("28/02/2023"), QStringLiteral("28/02/2024")});
             return pagesOf(layout);
         },
         {number,
          {QStringLiteral("295/80R22.5…"), QStringLiteral("BORRACHA P…"),
           QStringLiteral("BORRACHAS DO NORT…"), QStringLiteral("S677536012345678…")}},
         {QStringLiteral("295/80 R22.5")}},
        {"Resumo do Cadastro",
         [](db::Database& db) {
             Tqr_resumo layout(db, {});
             return pagesOf(layout);
         },
         {brandName},
         {QStringLiteral("RODAFORTE")}},
        // A name of forty characters is cut.
        {"Resumo do Cadastro por Recapadora",
         [](db::Database& db) {
             Tqr_resumo layout(db, {reports::ResumoClassification::Retreader});
             return pagesOf(layout);
         },
         {retreader, {QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NORTE…")}},
         {QStringLiteral("RENOVADORA DE PNEUS CAMPO BELO LTDA")}},
        {"Posição por Carro",
         ofCompany<Tqr_poscar, reports::PoscarParameters>(),
         {number},
         {QStringLiteral("0000001")}},
        // The km since the swap holds 999,999.9.
        {"Trocas", ofCompany<Tqr_movt_1, reports::TrocaParameters>(), {number, {km}}, {demoReason}},
        {"Resumo das Trocas",
         ofCompany<Tqr_movt_2, reports::TrocaParameters>(),
         {reasonName.trimmed()},
         {demoReason}},
        {"Localização por carro",
         ofCompany<Tqr_pos1, reports::LocalizacaoParameters>(),
         {number},
         {QStringLiteral("1001")}},
        {"Localização por pneu",
         ofCompany<Tqr_pos2, reports::LocalizacaoParameters>(),
         {number},
         {QStringLiteral("TRACAO BORRACHUDO")},
         50},
        {"Medidas de Sulcos",
         ofCompany<Tqr_movs, reports::SulcosParameters>(),
         {number},
         {QStringLiteral("TRACAO BORRACHUDO")}},
        {"Requisições",
         ofCompany<Tqr_req, reports::RequisicoesParameters>(),
         {number},
         {QStringLiteral("1001")}},
        {"Estatística de Reformas",
         ofCompany<Tqr_estr, reports::EstatisticaParameters>(),
         {number, {km, QStringLiteral("12,345,6…")}},
         {QStringLiteral("0000001")}},
        {"Estatística de Consertos",
         ofCompany<Tqr_estc, reports::EstatisticaParameters>(),
         {number, {km, QStringLiteral("12,345,6…")}},
         {QStringLiteral("R-0001")}},
        {"Estatística de Reformas por Pneu",
         ofCompany<Tqr_estref, reports::EstRefParameters>(),
         {number},
         {QStringLiteral("RODAFORTE")}},
        {"Média Km por Marca",
         ofCompany<Tqr_estkm, reports::EstkmParameters>(),
         {brandName, {km}},
         {QStringLiteral("RODAFORTE")}},
        // The type and its rubber on one line.
        {"Média Km aninhada",
         ofCompany<Tqr_estkm2, reports::EstKm2Parameters>([](reports::EstKm2Parameters& p) {
             p.checked = {true, true, true, true};
         }),
         {brandName, {QStringLiteral("DESENHO BORRACHUDO TRACAO LISO - BORRACHA…")}},
         {QStringLiteral("BORRACHUDO TRACAO - PRE-MOLDADA")}},
        {"Estatística por Marca/Medida",
         [company](db::Database& db) {
             Tqr_estatistica layout(db, {company, day.addYears(-1), day, true});
             return pagesOf(layout);
         },
         {number, {QStringLiteral("19,999,99…"), km}},
         {QStringLiteral("RODAFORTE")}},
        // Sixteen columns at 6 points: the costs and sums of the largest amounts
        // and the type's name of thirty are cut.
        {"Demonstrativo de Custo",
         ofCompany<Tqr_estatistica2, reports::CustoParameters>(),
         {number,
          {QStringLiteral("12,345,67…"), QStringLiteral("19,789,99…"), QStringLiteral("19,999,99…"),
           QStringLiteral("24,691,35…"), QStringLiteral("DESENHO BORRACHUD…")}},
         {QStringLiteral("TRACAO BORRACHUDO")}},
        // The sheet's boxes cut what they cannot hold, visibly.
        {"Histórico Individual",
         [company](db::Database& db) {
             Tqr_historico layout(db, {company, {}}, QImage());
             return pagesOf(layout);
         },
         {number,
          {QStringLiteral("9,999,99…"), QStringLiteral("BORRACHA PREMIUM BRX DESENHO…"),
           QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NOR…"), QStringLiteral("RECAUCHUT…")}},
         {QStringLiteral("RECAUCHUTADORA SANTA LUZIA LTDA")}},
        // The sheet's boxes cut what they cannot hold, visibly: the supplier,
        // the retreader and the type at their full lengths, a retread's value
        // of the largest amount. Its swap reasons print whole.
        {"Análise das Vidas",
         [company](db::Database& db) {
             Tqr_analise layout;
             reports::AnaliseParameters p;
             p.company = company;
             layout.prepare(db, p);
             return pagesOf(layout);
         },
         {reasonName.trimmed(),
          {QStringLiteral("12,345,678…"), QStringLiteral("DESENHO BORRACH…"),
           QStringLiteral("R-8888 RECAUCHUTADORA SANTA LUZIA DO…"),
           QStringLiteral("RECAUCHUTADORA SANTA LUZIA DO NOR…")}},
         {demoReason}},
        {"Emparelhamento",
         [company](db::Database& db) {
             reports::EmparelhamentoParameters p;
             p.company = company;
             p.readingOnly = false;
             reports::EmparelhamentoRebuild rebuild(db);
             Tqr_emparelhamento layout(rebuild.run(p), p.classificacao);
             return pagesOf(layout);
         },
         {number},
         {QStringLiteral("RODAFORTE")}},
        {"Média de Alisamento",
         ofMonth<Tqr1_media_alisamento>(reports::GerencialReport::MediaAlisamento),
         {brandName},
         {QStringLiteral("BORRACHUDO TRACAO")}},
        // A retread's average holds 999,999.9.
        {"Comparativo por Banda",
         ofMonth<Tqr1_compara_banda>(reports::GerencialReport::ComparaBanda),
         {sizeName, {km}},
         {QStringLiteral("RECAUCHUTADORA SANTA LUZIA LTDA")}},
        {"Comparativo por Marca e Medida",
         ofMonth<Tqr1_compara_marca_medida>(reports::GerencialReport::ComparaMarcaMedida),
         {sizeName, {km}},
         {QStringLiteral("RODAFORTE")}},
        // Headings only.
        {"Custo por Veículo",
         ofMonth<Tqr1_custo>(reports::GerencialReport::Custo),
         {QStringLiteral("RELATÓRIO DE CUSTO DE PNEUS")},
         {QStringLiteral("RELATÓRIO DE CUSTO DE PNEUS")}},
    };
    for (const auto& [name, listing, widest, demo] :
         {std::tuple{"Cadastro de Marcas", &reports::listagemMarcas, brandName, "RODAFORTE"},
          std::tuple{"Cadastro de Tipos", &reports::listagemTipos, typeName, "BORRACHUDO TRACAO"},
          std::tuple{"Cadastro de Motivos", &reports::listagemMotivos, reasonName.trimmed(),
                     "DESGASTE - ENVIO P/ RECAPAGEM"},
          std::tuple{"Cadastro de Medidas", &reports::listagemMedidas, sizeName, "295/80 R22.5"},
          std::tuple{"Cadastro de Modelos", &reports::listagemModelos, modelName, "TRACAO BORRACHUDO"}})
        layouts.push_back({name,
                           [listing](db::Database& db) {
                               bands::Report report = reports::registerLayout(db, *listing);
                               return pagesOf(report);
                           },
                           {widest},
                           {QLatin1String(demo)}});
    return layouts;
}

// The names the registers and the tyres hold, trimmed: what a page prints
// whole or cuts with the mark.
QStringList registerNames(db::Database& db)
{
    static const std::pair<const char*, const char*> columns[] = {
        {"PNEMARCA", "M_FA"},  {"PNEMEDID", "ME_DES"}, {"PNEMODEL", "MO_DES"}, {"PNETIPO", "D_DE"},
        {"PNETIPO", "D_BO"},   {"PNETROCA", "T_DE"},   {"ESTFORNE", "F_NO"},   {"FREFUNCI", "F_NOM"},
        {"FREFUNCI", "F_APE"}, {"MANCHASS", "C_MA"},   {"PNEPNEU", "P_SE"},
    };
    QStringList names;
    for (const auto& [table, column] : columns) {
        db::Query q(
            db,
            QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table)));
        q.exec();
        while (q.next()) {
            const QString name = q.text(QLatin1String(column)).trimmed();
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

// The values of the pages that are a name cut short with no mark: a start
// of the name, half of it or more, that is not a name of its own. Headings
// and captions, in bold, are no values.
QStringList unmarkedCuts(const bands::Document& document, const QStringList& names)
{
    QStringList found;
    for (const bands::Page& page : document.pages) {
        for (const bands::Item& item : page.items) {
            if (item.kind != bands::ItemKind::Text || document.fonts[item.font].bold)
                continue;
            const QString shown = page.textOf(item).toString().trimmed();
            if (shown.endsWith(QChar(0x2026)) || names.contains(shown))
                continue;
            for (const QString& name : names) {
                if (name.size() > shown.size() && 2 * shown.size() >= name.size() && name.startsWith(shown))
                    found << QStringLiteral("\"%1\" for \"%2\"").arg(shown, name);
            }
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Shown)

class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void longestValuesReadCleanly_data();
    void longestValuesReadCleanly();
    void demoValuesPrintWhole_data();
    void demoValuesPrintWhole();

private:
    // The checks of both fixtures, on the current row.
    void checkPages();

    db::Database& db() { return m_tdb.db(); }

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    QTemporaryDir m_dir;
    bool m_demo = false; // the database holds the demo, made once for all its rows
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
    const bool demo = QTest::currentTestFunction() == QLatin1String("demoValuesPrintWhole");
    if (demo && m_demo)
        return;
    m_demo = demo;
    if (demo) {
        // The demo's year ends the day before the run's fixed date.
        reporttest::setUpRun(m_dir.path());
        m_tdb.clear();
        data::createDemo(db());
        QVERIFY(switchCompany(QLatin1String(data::demoCompany)));
    } else {
        QVERIFY(reporttest::startCase(m_tdb, m_dir.path()));
        addLongest(db());
    }
}

namespace {

// The rows of the check on one fixture.
void addPageRows(Shown PageLayout::*fixture)
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<int>("margin");
    for (const PageLayout& l : pageLayouts())
        QTest::newRow(l.name) << l.build << l.*fixture << l.margin;
}

} // namespace

void TestPages::longestValuesReadCleanly_data()
{
    addPageRows(&PageLayout::widest);
}

// Every layout on the widest values its columns hold: texts a blank apart,
// none drawn into a neighbour's box, no heading cut, and a value cut only
// where the page has no room for it, with the mark.
void TestPages::longestValuesReadCleanly()
{
    checkPages();
}

void TestPages::demoValuesPrintWhole_data()
{
    addPageRows(&PageLayout::demo);
}

// Every layout on the demo's own registers and tyres: their values print
// whole, but for what a layout lists.
void TestPages::demoValuesPrintWhole()
{
    checkPages();
}

void TestPages::checkPages()
{
    QFETCH(Build, build);
    QFETCH(Shown, shown);
    QFETCH(int, margin);
    const bands::Document document = build(db());
    QVERIFY2(shows(document, shown.value), qPrintable(shown.value));
    const QStringList overlaps = reporttest::documentOverlaps(document, margin);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    shown.cut.sort();
    QCOMPARE(cutTexts(document).join(QLatin1String(" | ")), shown.cut.join(QLatin1String(" | ")));
    QCOMPARE(unmarkedCuts(document, registerNames(db())).join(QLatin1String(" | ")),
             shown.unmarked.join(QLatin1String(" | ")));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
