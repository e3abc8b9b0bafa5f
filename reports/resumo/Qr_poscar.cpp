/*
 * Lays out fire numbers in five columns a page, each with the value chosen on the form, grouped by
 * condition. The statement limits the rows to the checked conditions and sorts them by condition,
 * which the grouping depends on. The remaining filters run as each detail is about to print, and a
 * refused row is not shown. Each group closes with a footer holding its condition's word and a
 * count, and the next begins on a new page.
 */
#include "reports/resumo/Qr_poscar.h"

#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

using reports::PoscarDisplay;

namespace {

constexpr int rowHeight = 40;
constexpr int columnSpacing = 20;
constexpr int numberWidth = 130;
const bands::FontStyle detailFont{8, false, false};

} // namespace

Tqr_poscar::Tqr_poscar(db::Database& db, const reports::PoscarParameters& parameters)
{
    Relat.page.columns = 5;
    Relat.page.columnSpacing = columnSpacing;
    const int width = reports::pageContentWidth(Relat.page);
    // Four gaps separate five columns. For a content width of 1900 a column is (1900 - 80) / 5 =
    // 364 wide, which leaves 364 - 130 - 20 = 214 for the value.
    const int column = (width - 4 * columnSpacing) / 5;
    const int valueWidth = column - numberWidth - 20;

    const QString valueHeading = parameters.display == PoscarDisplay::TotalKm ? QStringLiteral("KM TOTAL")
                                 : parameters.display == PoscarDisplay::LifeKm
                                     ? QStringLiteral("RODAGEM")
                                     : QStringLiteral("VEÍCULO - POS");
    std::vector<reports::Heading> headings;
    for (int i = 0; i < 5; ++i) {
        const int left = i * (column + columnSpacing);
        // The value heading is the longer one: it takes room over the fire
        // numbers, which end well before their column does.
        headings.push_back({QStringLiteral("Nº"), left + 10, numberWidth - 30});
        // Ends 10 short of the column's edge, as the values below do: at a column width of 364,
        // 120 + 234 = 354.
        headings.push_back({valueHeading, left + numberWidth - 10, valueWidth + 20, bands::Align::Right});
    }
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, QStringLiteral("Posição do Cadastro de Pneus"),
                                    {{QStringLiteral("PNEUS"), 0, width, bands::Align::Center}}, headings);

    Relat.detail = bands::Band(rowHeight);
    Relat.detail.frame = bands::AllSides;
    Relat.detail.field(10, 0, numberWidth, rowHeight, QStringLiteral("P_NF")).font = detailFont;
    // The column parameter is a field name and hides the column width of the same name outside. A
    // null mask prints the field without a format.
    const auto value = [&](int x, int w, const char* column, const char* mask) {
        bands::Element& e = Relat.detail.field(x, 0, w, rowHeight, QLatin1String(column),
                                               mask ? QLatin1String(mask) : QString());
        e.font = detailFont;
        e.align = bands::Align::Right;
    };
    if (parameters.display == PoscarDisplay::VehiclePosition) {
        // The pair shares the room of the single value: with a valueWidth of 214 the vehicle runs
        // from 140 to 284 and the position from 294 to 354, where the kilometres would also end.
        value(numberWidth + 10, valueWidth - 70, "P_CA", nullptr);
        value(numberWidth + valueWidth - 50, 60, "P_PO", nullptr);
    } else {
        value(numberWidth + 10, valueWidth, parameters.display == PoscarDisplay::TotalKm ? "P_KM" : "P_RO",
              "#,##0.0");
    }
    // The parameters are captured by copy, so the filter does not depend on the caller's object.
    Relat.detail.beforePrint = [parameters](bands::BandEvent& e) {
        return reports::positionRowAccepted(parameters, e.row);
    };

    // The footer closes every condition the rows read, also one whose rows
    // were all declined, with the word of its own condition.
    bands::Group group;
    // A group ends when P_CO changes, so each condition gets one footer only while the statement
    // sorts by it first.
    group.column = QStringLiteral("P_CO");
    group.header.enabled = false;
    group.footer = bands::Band(45);
    group.footer.newPageAfter = true;
    group.footer.label(10, 0, 240, 45, QString(), QStringLiteral("condicao")).font.bold = true;
    bands::Element count;
    count.kind = bands::ElementKind::Count;
    count.name = QStringLiteral("qtd1");
    count.x = 260;
    // Starting at 260, this also ends 10 short of the column's edge.
    count.width = column - 270;
    count.height = 45;
    count.align = bands::Align::Right;
    count.font.bold = true;
    group.footer.add(count);
    group.footer.beforePrint = [](bands::BandEvent& e) {
        e.band[QStringLiteral("condicao")].text =
            reports::positionFooterWord(e.row.text(QStringLiteral("P_CO")));
        return true;
    };
    Relat.groups.push_back(std::move(group));

    // The database is captured by reference and must still be there when the report starts.
    Relat.onStart = [&db, parameters](bands::Report& r) {
        r.setRows(std::make_unique<bands::QueryRows>(db, reports::positionLayoutStatement(db, parameters)));
    };
}
