#include "reports/localizacao/Qr_pos2.h"

#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

#include <memory>
#include <optional>
#include <string_view>

namespace {

using bands::Align;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{6, false, false};

struct Column
{
    const char* column; // of the row; the field's name too
    const char* heading;
    int x;
    int width;
    const char* mask = nullptr;
    Align align = Align::Left;
};
// Ten columns across a portrait sheet: narrow margins, a small body font, and
// each number column as wide as its heading.
constexpr int margin = 50;
constexpr Column vehicleColumns[] = {
    {"C_COD", "Nº", 0, 110},
    {"C_MA", "CHASSI", 120, 290},
};
constexpr Column tyreColumns[] = {
    {"P_NF", "Nº", 420, 100},
    {"M_FA", "MARCA", 530, 290},
    {"MO_DES", "MODELO", 830, 290},
    {"ME_DES", "MEDIDA", 1130, 200},
    {"P_PO", "POS", 1340, 65},
    {"P_DC", "COLOCAÇÃO", 1415, 195, "dd/mm/yyyy"},
    {"P_KT", "KM POSIÇÃO", 1620, 205, "#,##0.0", Align::Right},
    {"km0", "", 1835, 165, "#,##0.0", Align::Right},
};

} // namespace

Tqr_pos2::Tqr_pos2(db::Database& db, const reports::LocalizacaoParameters& parameters)
{
    Relat.page.marginLeft = margin;
    Relat.page.marginRight = margin;
    const QString kmHeading = parameters.totalKm ? QStringLiteral("KM TOTAL") : QStringLiteral("RODAGEM");
    std::vector<reports::Heading> headings;
    reports::appendHeadings(headings, vehicleColumns);
    for (const Column& c : tyreColumns)
        headings.push_back({c.heading[0] ? QString::fromUtf8(c.heading) : kmHeading, c.x, c.width, c.align});
    const Column& lastVehicle = vehicleColumns[std::size(vehicleColumns) - 1];
    const Column& lastTyre = tyreColumns[std::size(tyreColumns) - 1];
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, QStringLiteral("Localização de Pneus nos Carros"),
                                    {{QStringLiteral("VEÍCULO"), vehicleColumns[0].x,
                                      lastVehicle.x + lastVehicle.width - vehicleColumns[0].x, Align::Center},
                                     {QStringLiteral("PNEU"), tyreColumns[0].x,
                                      lastTyre.x + lastTyre.width - tyreColumns[0].x, Align::Center}},
                                    headings);
    // The km heading as the layout names it.
    for (bands::Element& e : Relat.pageHeader->elements) {
        if (e.text == kmHeading)
            e.name = QStringLiteral("aap");
    }

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    const auto add = [&](const Column& c) {
        const QString column = c.column == std::string_view("km0")
                                   ? (parameters.totalKm ? QStringLiteral("P_KM") : QStringLiteral("P_RO"))
                                   : QLatin1String(c.column);
        bands::Element& e =
            d.field(c.x, 0, c.width, rowHeight, column, c.mask ? QLatin1String(c.mask) : QString());
        e.name = QLatin1String(c.column);
        e.font = bodyFont;
        e.align = c.align;
    };
    for (const Column& c : vehicleColumns)
        add(c);
    for (const Column& c : tyreColumns)
        add(c);

    // A vehicle's first tyre shows its code and chassis under a line; the
    // next ones show neither.
    auto previous = std::make_shared<std::optional<QString>>();
    d.beforePrint = [previous](bands::BandEvent& e) {
        const QString vehicle = e.row.text(QStringLiteral("C_COD"));
        const bool first = !previous->has_value() || vehicle != **previous;
        *previous = vehicle;
        e.band.frame = bands::LeftSide | bands::RightSide | (first ? bands::Top : bands::NoSide);
        e.band[QStringLiteral("C_COD")].visible = first;
        e.band[QStringLiteral("C_MA")].visible = first;
        return true;
    };

    // Its top line closes the table.
    Relat.summary = bands::Band(5);
    Relat.summary->frame = bands::Top;

    Relat.onStart = [&db, parameters, previous](bands::Report& r) {
        // Whatever its code, the first vehicle opens the table.
        previous->reset();
        r.setRows(std::make_unique<bands::QueryRows>(
            db, reports::locationTyreQuery(db, parameters, reports::LocalizacaoMode::PageLayout)));
    };
}
