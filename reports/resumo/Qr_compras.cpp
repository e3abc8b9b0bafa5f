/*
 * Lays out the tyres bought in a period as a page table ending with their number and total value.
 * The constructor only describes the bands and hooks up the handlers; the rows are requested when
 * the report starts. From then on each detail row adds to the running totals, which the summary
 * prints at the end. The handlers hold a pointer to the object, so it must stay where it was built
 * while Relat is in use.
 */
#include "reports/resumo/Qr_compras.h"

#include "app/Generic.h"
#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

namespace {

constexpr int rowHeight = 40;
const bands::FontStyle detailFont{7, false, false};

// At least a character apart; the supplier column as wide as its heading,
// the value as 12,345,678.90. The brand's heading spans its code and its
// name.
constexpr bands::Column columns[] = {
    {"Nº", "P_NF", 0, 112},
    {"SÉRIE", "P_SE", 125, 290},
    {.heading = "MARCA", .column = "P_MA", .x = 428, .width = 50, .headingWidth = 379},
    {nullptr, "M_FA", 488, 319},
    {"TIPO", "D_BO", 819, 195},
    {"MEDIDA", "ME_DES", 1026, 195},
    {"DATA", "P_DA", 1233, 150, "dd/mm/yyyy"},
    {"FORNEC", "P_FO", 1396, 130},
    {"NF", "P_NO", 1539, 165},
    {"VALOR", "P_VA", 1716, 184, "#,##0.00", bands::Align::Right},
};

} // namespace

Tqr_compras::Tqr_compras(db::Database& db, const reports::ComprasParameters& parameters)
{
    // The group headings span the columns beneath them: "PNEU" ends at 415 with the series (125 +
    // 290), and "DADOS DA COMPRA" runs from the date at 1233 to 1900, where the value ends (1716 +
    // 184).
    const std::vector<reports::Heading> groups{
        {QStringLiteral("PNEU"), 0, 415},
        {QStringLiteral("DADOS DA COMPRA"), 1233, 667, bands::Align::Center}};
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page,
                                    QStringLiteral("Pneus Comprados no Período de: ") + parameters.fromText +
                                        QStringLiteral(" a ") + parameters.toText,
                                    groups, columns);

    Relat.detail = bands::Band(rowHeight);
    bands::addFields(Relat.detail, columns, {0, rowHeight, detailFont});
    Relat.detail.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    // Two lines of 45 starting at 10, with 10 left beneath them: 110 in all.
    Relat.summary = bands::Band(2 * 45 + 20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.width = reports::pageContentWidth(Relat.page);
    Relat.summary->add(rule);
    Relat.summary->label(0, 10, 340, 45, QStringLiteral("TOTAL DE PNEUS:")).font.bold = true;
    Relat.summary->label(350, 10, 200, 45, QString(), QStringLiteral("quantidade")).align =
        bands::Align::Right;
    Relat.summary->label(0, 55, 340, 45, QStringLiteral("VALOR TOTAL:")).font.bold = true;
    Relat.summary->label(350, 55, 400, 45, QString(), QStringLiteral("total")).align = bands::Align::Right;
    Relat.summary->beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };

    Relat.onStart = [this, &db, parameters](bands::Report& r) {
        // Reset at every start, or a second pass over the same report would add to the totals of
        // the first.
        m_count = 0;
        m_total = db::Fixed();
        r.setRows(std::make_unique<bands::QueryRows>(
            db, reports::purchaseStatement(db, parameters, reports::ComprasOrder::ByDate)));
    };
}

bool Tqr_compras::detalhesBeforePrint(bands::BandEvent& event)
{
    // The totals grow as rows are printed, with no query of their own, so this must run once for
    // each row.
    ++m_count;
    m_total += event.row.fixed(QStringLiteral("P_VA"));
    return true;
}

bool Tqr_compras::QRBand2BeforePrint(bands::BandEvent& event)
{
    // These names must match the ones given to the empty labels in the constructor.
    event.band[QStringLiteral("quantidade")].text = QString::number(m_count);
    event.band[QStringLiteral("total")].text = Alinha_Valor(0, m_total.toDouble());
    return true;
}
