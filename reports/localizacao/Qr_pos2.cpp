#include "reports/localizacao/Qr_pos2.h"

#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

#include <array>
#include <memory>
#include <optional>

namespace {

using bands::Align;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{6, false, false};

// Ten columns across a portrait sheet, ten units apart: narrow margins, a
// small body font, names of twenty, and each number column as wide as its
// heading. The vehicle's two columns, then the tyre's; the last one shows
// the total or the life's km.
constexpr int margin = 50;
constexpr auto columns =
    bands::sideBySide<10>({{
                              {"Nº", "C_COD", 0, 110},
                              {"CHASSI", "C_MA", 0, 272},
                              {"Nº", "P_NF", 0, 100},
                              {"MARCA", "M_FA", 0, 270},
                              {"MODELO", "MO_DES", 0, 270},
                              {"MEDIDA", "ME_DES", 0, 258},
                              {"POS", "P_PO", 0, 65},
                              {"COLOCAÇÃO", "P_DC", 0, 195, "dd/mm/yyyy"},
                              {"KM POSIÇÃO", "P_KT", 0, 205, "#,##0.0", Align::Right},
                              {"KM TOTAL", "P_KM", 0, 165, "#,##0.0", Align::Right, "km0"},
                          }},
                          10);
static_assert(bands::narrowestGap(columns) >= 10);
constexpr size_t firstTyreColumn = 2;
constexpr size_t kmColumn = std::size(columns) - 1;

} // namespace

Tqr_pos2::Tqr_pos2(db::Database& db, const reports::LocalizacaoParameters& parameters)
{
    Relat.page.marginLeft = margin;
    Relat.page.marginRight = margin;
    auto table = columns;
    if (!parameters.totalKm) {
        table[kmColumn].heading = "RODAGEM";
        table[kmColumn].column = "P_RO";
    }
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Localização de Pneus nos Carros"),
        {reports::over(QStringLiteral("VEÍCULO"), table[0], table[firstTyreColumn - 1]),
         reports::over(QStringLiteral("PNEU"), table[firstTyreColumn], table[kmColumn])},
        table);
    // The km heading as the layout names it.
    for (bands::Element& e : Relat.pageHeader->elements) {
        if (e.text == QString::fromUtf8(table[kmColumn].heading))
            e.name = QStringLiteral("aap");
    }

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, table, {0, rowHeight, bodyFont});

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
