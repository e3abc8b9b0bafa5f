#include "reports/movimento/Qr_movs.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;

constexpr int rowHeight = 40;
// Three names of twenty characters share the line with eight columns.
const bands::FontStyle detailFont{6, false, false};

const bands::Column columns[] = {
    {"DATA", "S_DAT", 0, 125, "dd/mm/yyyy"},
    {"Nº", "S_PNE", 130, 95},
    {"MARCA", "M_FA", 237, 268},
    {"MODELO", "MO_DES", 517, 268},
    {"MEDIDA", "ME_DES", 790, 240},
    {"POS", "S_POS", 1035, 70},
    {"RODAGEM", "S_KM", 1110, 165, "#,##0.0", Align::Right},
    {"INTERNA", "S_SUL_I", 1280, 145, "#,##0.000", Align::Right},
    {"CENTRAL", "S_SUL_C", 1430, 150, "#,##0.000", Align::Right},
    {"EXTERNA", "S_SUL_E", 1590, 150, "#,##0.000", Align::Right},
    {"EXECUT", "S_EXE", 1752, 148},
};

} // namespace

Tqr_movs::Tqr_movs(db::Database& db, const reports::SulcosParameters& parameters)
{
    const std::vector<reports::Heading> groups{{QStringLiteral("PNEU"), 0, 1275, Align::Center},
                                               {QStringLiteral("MEDIDAS"), 1280, 455, Align::Center}};
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, reports::sulcosTitle(parameters), groups, columns);

    Relat.detail = bands::Band(rowHeight);
    bands::addFields(Relat.detail, columns, {0, rowHeight, detailFont});

    Relat.onStart = [&db, parameters](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(db, reports::sulcosStatement(db, parameters)));
    };
}
