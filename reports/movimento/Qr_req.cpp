#include "reports/movimento/Qr_req.h"

#include "reports/common/PageHeader.h"

namespace {

constexpr int rowHeight = 40;
const bands::FontStyle detailFont{7, false, false};

struct Column
{
    const char* heading;
    const char* field; // nullptr: a label the handler fills
    const char* name;
    int x;
    int width;
    const char* mask = nullptr;
};

const Column columns[] = {
    {"DATA", "R_DAT", nullptr, 0, 150, "dd/mm/yyyy"},
    {"DOCUMENTO", "R_NUM", nullptr, 160, 210},
    {"PNEU", "R_PNE", nullptr, 380, 110},
    {"TIPO", nullptr, "tipo", 500, 220},
    {"VEÍCULO", "R_CAR", nullptr, 730, 140},
    {"SOLICITANTE", "R_SOL", nullptr, 880, 230},
    {"NOME", nullptr, "sol", 1120, 780},
};

} // namespace

Tqr_req::Tqr_req(db::Database& db, const reports::RequisicoesParameters& parameters)
{
    std::vector<reports::Heading> headings;
    for (const Column& c : columns)
        headings.push_back({QString::fromUtf8(c.heading), c.x, c.width});
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, reports::requisitionTitle(parameters), headings);
    // The period makes a long title: a size smaller keeps it clear of "Página:".
    (*Relat.pageHeader)[QStringLiteral("cabec")].font.pointSize = 10;

    Relat.detail = bands::Band(rowHeight);
    for (const Column& c : columns) {
        bands::Element& e =
            c.field ? Relat.detail.field(c.x, 0, c.width, rowHeight, QLatin1String(c.field),
                                         c.mask ? QLatin1String(c.mask) : QString())
                    : Relat.detail.label(c.x, 0, c.width, rowHeight, QString(), QLatin1String(c.name));
        e.font = detailFont;
    }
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
