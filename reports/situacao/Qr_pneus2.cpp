#include "reports/situacao/Qr_pneus2.h"

#include "data/Codes.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{7, false, false};
const QString kmMask = QStringLiteral("#,##0.0");

struct Column
{
    const char* name; // the detail's label
    int x;
    int width;
    Align align = Align::Left;
};
// Each column holds its widest value and its heading, twelve units (more
// than a blank) before the next one.
constexpr Column numero{"", 0, 112};
constexpr Column cond{"cond", 124, 95};
constexpr Column cells[] = {
    {"data", 231, 150},
    {"movim", 393, 120},
    {"doc", 525, 150},
    {"veiculo", 687, 135},
    {"motivo", 834, 540},
    {"km", 1386, 162, Align::Right},
    {"rodagem", 1560, 162, Align::Right},
    {"troca", 1734, 162, Align::Right},
};
const char* const headings[] = {"DATA", "MOVIM", "DOC", "VEÍCULO", "MOTIVO", "KM TOTAL", "RODAGEM", "TROCA"};

} // namespace

Tqr_pneus2::Tqr_pneus2(db::Database& db, const reports::UltimaTrocaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    std::vector<reports::Heading> columns{{QStringLiteral("Nº"), numero.x, numero.width},
                                          {QStringLiteral("COND"), cond.x, cond.width}};
    for (size_t i = 0; i < std::size(cells); ++i)
        columns.push_back({QString::fromUtf8(headings[i]), cells[i].x, cells[i].width, cells[i].align});
    const Column& last = cells[std::size(cells) - 1];
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Última Troca de Pneus"),
        {{QStringLiteral("PNEU"), numero.x, cond.x + cond.width - numero.x, bands::Align::Center},
         {QStringLiteral("ULTIMA TROCA"), cells[0].x, last.x + last.width - cells[0].x,
          bands::Align::Center}},
        columns);

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.field(numero.x, 0, numero.width, rowHeight, QStringLiteral("P_NF")).font = bodyFont;
    d.label(cond.x, 0, cond.width, rowHeight, QString(), QLatin1String(cond.name)).font = bodyFont;
    for (const Column& c : cells) {
        bands::Element& e = d.label(c.x, 0, c.width, rowHeight, QString(), QLatin1String(c.name));
        e.font = bodyFont;
        e.align = c.align;
    }
    d.beforePrint = [this](BandEvent& e) {
        const auto row = reports::UltimaTrocaRow::from(e.row);
        if (!m_parameters.filters.pageLayoutRowAccepted(row.tyre))
            return false;
        e.band[QStringLiteral("cond")].text = data::conditionLetter(row.tyre.condition);
        QStringList texts;
        if (row.swapped)
            texts = {text::formatDate(row.date),
                     row.movement == QLatin1String("C") ? QStringLiteral("Colocado")
                                                        : QStringLiteral("Retirado"),
                     row.document,
                     row.vehicle,
                     row.reason + QLatin1Char(' ') + row.description,
                     text::formatDisplay(row.totalKm, kmMask),
                     text::formatDisplay(row.lifeKm, kmMask),
                     text::formatDisplay(row.swapKm, kmMask)};
        for (size_t i = 0; i < std::size(cells); ++i)
            e.band[QLatin1String(cells[i].name)].text = texts.value(qsizetype(i));
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::ultimaTrocaQuery(m_db, m_parameters, reports::UltimaTrocaMode::PageLayout)));
    };
}
