#include "reports/resumo/Qr_poscar.h"

#include "platform/report/RowSource.h"
#include "reports/common/PageHeader.h"

using reports::PositionDisplay;

namespace {

constexpr int rowHeight = 40;
constexpr int columnSpacing = 20;
constexpr int numberWidth = 130;
const report::FontStyle detailFont{8, false, false};

} // namespace

Tqr_poscar::Tqr_poscar(db::Database& db, const reports::PositionParameters& parameters)
{
    Relat.page.columns = 5;
    Relat.page.columnSpacing = columnSpacing;
    const int width = reports::pageContentWidth(Relat.page);
    const int column = (width - 4 * columnSpacing) / 5;
    const int valueWidth = column - numberWidth - 20;

    const QString valueHeading = parameters.display == PositionDisplay::TotalKm ? QStringLiteral("KM TOTAL")
                                 : parameters.display == PositionDisplay::LifeKm
                                     ? QStringLiteral("RODAGEM")
                                     : QStringLiteral("VEÍCULO - POS");
    std::vector<reports::Heading> headings;
    for (int i = 0; i < 5; ++i) {
        const int left = i * (column + columnSpacing);
        // The value heading is the longer one: it takes room over the fire
        // numbers, which end well before their column does.
        headings.push_back({QStringLiteral("Nº"), left + 10, numberWidth - 30});
        headings.push_back({valueHeading, left + numberWidth - 10, valueWidth + 20, report::Align::Right});
    }
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, QStringLiteral("Posição do Cadastro de Pneus"),
                                    {{QStringLiteral("PNEUS"), 0, width, report::Align::Center}}, headings);

    Relat.detail = report::Band(rowHeight);
    Relat.detail.frame = report::AllSides;
    Relat.detail.field(10, 0, numberWidth, rowHeight, QStringLiteral("P_NF")).font = detailFont;
    const auto value = [&](int x, int w, const char* column, const char* mask) {
        report::Element& e = Relat.detail.field(x, 0, w, rowHeight, QLatin1String(column),
                                                mask ? QLatin1String(mask) : QString());
        e.font = detailFont;
        e.align = report::Align::Right;
    };
    if (parameters.display == PositionDisplay::VehiclePosition) {
        value(numberWidth + 10, valueWidth - 70, "P_CA", nullptr);
        value(numberWidth + valueWidth - 50, 60, "P_PO", nullptr);
    } else {
        value(numberWidth + 10, valueWidth, parameters.display == PositionDisplay::TotalKm ? "P_KM" : "P_RO",
              "#,##0.0");
    }
    Relat.detail.beforePrint = [parameters](report::BandEvent& e) {
        return reports::positionRowAccepted(parameters, e.row);
    };

    // The footer closes every condition the rows read, also one whose rows
    // were all declined, with the word of its own condition.
    report::Group group;
    group.column = QStringLiteral("P_CO");
    group.header.enabled = false;
    group.footer = report::Band(45);
    group.footer.newPageAfter = true;
    group.footer.label(10, 0, 240, 45, QString(), QStringLiteral("condicao")).font.bold = true;
    report::Element count;
    count.kind = report::ElementKind::Count;
    count.name = QStringLiteral("qtd1");
    count.x = 260;
    count.width = column - 270;
    count.height = 45;
    count.align = report::Align::Right;
    count.font.bold = true;
    group.footer.add(count);
    group.footer.beforePrint = [](report::BandEvent& e) {
        e.band[QStringLiteral("condicao")].text =
            reports::positionFooterWord(e.row.text(QStringLiteral("P_CO")));
        return true;
    };
    Relat.groups.push_back(std::move(group));

    Relat.onStart = [&db, parameters](report::Report& r) {
        r.setRows(std::make_unique<report::QueryRows>(db, reports::positionLayoutStatement(db, parameters)));
    };
}
