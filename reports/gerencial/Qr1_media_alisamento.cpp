/*
 * Lays out the wear of new tyres, one line per group, from the figures of the group's first
 * retread. One column table gives both the headings and the detail fields their positions, so they
 * cannot drift apart. The constructor builds the bands, the start of the report loads a row for
 * every group, and a check before each detail line drops the groups without a count.
 */
#include "reports/gerencial/Qr1_media_alisamento.h"

#include "platform/bands/Columns.h"
#include "reports/gerencial/GerencialBands.h"

namespace {

using bands::Align;
using namespace reports;

const bands::FontStyle bodyFont{7, false, false};

// The figures are right-aligned under their headings.
constexpr bands::Column columns[] = {
    {"FABRICANTE", "M_FA", 0, 360},
    {"MEDIDA", "ME_DES", 370, 360},
    {"MODELO", "D_DE", 740, 520},
    {"QTD", "QTD", 1270, 110, "#,##0", Align::Right},
    {"MÉDIA", "MEDIA", 1390, 170, "#,##0.0", Align::Right},
    {"CUSTO", "CUSTO", 1570, 150, "#,##0.0000", Align::Right},
    {"KM/R$", "KMR", 1730, 170, "#,##0.00", Align::Right},
};

QVariant valueOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

Tqr1_media_alisamento::Tqr1_media_alisamento(db::Database& db, const reports::GerencialParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    bands::Band header = gerencialPageHeader(QStringLiteral("MÉDIA DE ALISAMENTO DE PNEUS NOVOS"));
    // Placed at the current end of the header, which grows by the line only afterwards: from 180
    // to 235, with the rule at 233.
    bands::addHeadings(header, columns, {header.height, gerencialLine, gerencialHeadingFont});
    header.height += gerencialLine + 10;
    gerencialRule(header, header.height - 2);
    Relat.pageHeader = std::move(header);

    Relat.detail = bands::Band(gerencialRowHeight);
    bands::addFields(Relat.detail, columns, {0, gerencialRowHeight, bodyFont});
    Relat.detail.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };
    Relat.onStart = [this](bands::Report& r) { RelatBeforePrint(r); };
}

// The column names here must match those in the column table, and the values below follow the
// order of this list.
void Tqr1_media_alisamento::RelatBeforePrint(bands::Report& relat)
{
    gerencialStart(relat, m_parameters);
    auto rows = std::make_unique<bands::MemoryRows>(QStringList{
        QStringLiteral("M_FA"), QStringLiteral("ME_DES"), QStringLiteral("D_DE"), QStringLiteral("QTD"),
        QStringLiteral("MEDIA"), QStringLiteral("CUSTO"), QStringLiteral("KMR")});
    for (const GerencialGroup& g : gerencialGroups(m_db, m_parameters)) {
        // Index 0 is the first retread, the one that ends a tyre's life as new. Its count goes in
        // as a plain number, zero included, because detalhesBeforePrint tests it; averages and
        // costs that do not exist become NULL.
        const GerencialFigures& first = g.retreads[0];
        rows->add({g.brand, g.size, g.rubber, first.count, valueOrNull(first.average()),
                   valueOrNull(first.costPerKm()), valueOrNull(first.kmPerMoney())});
    }
    relat.setRows(std::move(rows));
}

// A group none of whose tyres had its first retread in the month is left out.
bool Tqr1_media_alisamento::detalhesBeforePrint(bands::BandEvent& event)
{
    // False keeps the line from printing; the row itself stays in the source.
    return event.row.value(QStringLiteral("QTD")).toInt() > 0;
}
