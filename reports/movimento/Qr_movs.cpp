#include "reports/movimento/Qr_movs.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;

constexpr int rowHeight = 40;
// Three names of twenty characters share the line with eight columns.
const bands::FontStyle detailFont{6, false, false};

// Ten units (more than a blank) apart; each as wide as its heading and its
// widest value: names of twenty, a date, a fire number of seven.
constexpr auto columns = bands::sideBySide<11>({{
                                                   {"DATA", "S_DAT", 0, 122, "dd/mm/yyyy"},
                                                   {"Nº", "S_PNE", 0, 95},
                                                   {"MARCA", "M_FA", 0, 270},
                                                   {"MODELO", "MO_DES", 0, 268},
                                                   {"MEDIDA", "ME_DES", 0, 248},
                                                   {"POS", "S_POS", 0, 66},
                                                   {"RODAGEM", "S_KM", 0, 161, "#,##0.0", Align::Right},
                                                   {"INTERNA", "S_SUL_I", 0, 140, "#,##0.000", Align::Right},
                                                   {"CENTRAL", "S_SUL_C", 0, 145, "#,##0.000", Align::Right},
                                                   {"EXTERNA", "S_SUL_E", 0, 147, "#,##0.000", Align::Right},
                                                   {"EXECUT", "S_EXE", 0, 124},
                                               }},
                                               10);
static_assert(bands::narrowestGap(columns) >= 10);
// "PNEU" over the tyre's columns, "MEDIDAS" over the three depths.
constexpr size_t firstDepthColumn = 7;

} // namespace

Tqr_movs::Tqr_movs(db::Database& db, const reports::SulcosParameters& parameters)
{
    const std::vector<reports::Heading> groups{
        reports::over(QStringLiteral("PNEU"), columns[0], columns[firstDepthColumn - 1]),
        reports::over(QStringLiteral("MEDIDAS"), columns[firstDepthColumn], columns[firstDepthColumn + 2])};
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, reports::sulcosTitle(parameters), groups, columns);

    Relat.detail = bands::Band(rowHeight);
    bands::addFields(Relat.detail, columns, {0, rowHeight, detailFont});

    Relat.onStart = [&db, parameters](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(db, reports::sulcosStatement(db, parameters)));
    };
}
