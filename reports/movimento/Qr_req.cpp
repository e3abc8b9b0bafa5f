#include "reports/movimento/Qr_req.h"

#include "reports/common/PageHeader.h"

namespace {

constexpr int rowHeight = 40;
const bands::FontStyle detailFont{7, false, false};

// The type and the requester's name are labels the detail's handler fills;
// the tyre column holds a fire number of seven.
constexpr bands::Column columns[] = {
    {"DATA", "R_DAT", 0, 150, "dd/mm/yyyy"},
    {"DOCUMENTO", "R_NUM", 160, 210},
    {"PNEU", "R_PNE", 380, 112},
    {.heading = "TIPO", .x = 500, .width = 220, .name = "tipo"},
    {"VEÍCULO", "R_CAR", 730, 140},
    {"SOLICITANTE", "R_SOL", 880, 230},
    {.heading = "NOME", .x = 1120, .width = 780, .name = "sol"},
};
static_assert(bands::narrowestGap(columns) >= 8);

} // namespace

Tqr_req::Tqr_req(db::Database& db, const reports::RequisicoesParameters& parameters)
{
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, reports::requisitionTitle(parameters), columns);
    // The period makes a long title: a size smaller keeps it clear of "Página:".
    (*Relat.pageHeader)[QStringLiteral("cabec")].font.pointSize = 10;

    Relat.detail = bands::Band(rowHeight);
    bands::addFields(Relat.detail, columns, {0, rowHeight, detailFont});
    Relat.detail.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    Relat.onStart = [&db, parameters](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(db, reports::requisitionStatement(db, parameters)));
    };
}

bool Tqr_req::detalhesBeforePrint(bands::BandEvent& event)
{
    event.band[QStringLiteral("tipo")].text =
        reports::requisitionTypeWord(event.row.text(QStringLiteral("R_TIP")));
    event.band[QStringLiteral("sol")].text = event.row.text(QStringLiteral("F_NOM")) + QLatin1Char(' ');
    return true;
}
