#include "reports/localizacao/Qr_pos1.h"

#include "platform/report/RowSource.h"
#include "reports/common/PageHeader.h"

#include <algorithm>

namespace {

using reports::locationColumnCount;

constexpr int rowHeight = 45;
const report::FontStyle bodyFont{7, false, false};

constexpr int numberX = 10;
constexpr int numberWidth = 150;
constexpr int chassisX = 170;
constexpr int chassisWidth = 380;
constexpr int positionsX = 560;
constexpr int positionWidth = 160;
constexpr int checkX = positionsX + locationColumnCount * positionWidth + 10;
constexpr int checkWidth = 260;

int positionX(int column)
{
    return positionsX + column * positionWidth;
}

QString cell(int column)
{
    return QStringLiteral("p%1").arg(column + 1);
}

// One row per vehicle: its columns, the fire number under each position
// column (p1 to p12) and the check (cri).
class PerVehicleRows : public report::RowSource
{
public:
    PerVehicleRows(db::Database& db, const reports::LocalizacaoParameters& parameters, QStringList positions)
        : m_vehicles(db, parameters, reports::LocationMode::PageLayout), m_positions(std::move(positions))
    {
        m_columns << QStringLiteral("C_EMP") << QStringLiteral("C_COD") << QStringLiteral("C_CON")
                  << QStringLiteral("C_MA");
        for (int k = 0; k < locationColumnCount; ++k)
            m_columns << cell(k);
        m_columns << QStringLiteral("cri");
    }

    QStringList columns() const override { return m_columns; }
    bool next() override
    {
        if (!m_vehicles.next())
            return false;
        const reports::VehicleLocation& v = m_vehicles.current();
        QStringList values{v.company, v.code, v.condition, v.chassis};
        // A tyre at a position without a column is counted, not shown.
        QStringList cells = reports::locatedTyres(v, m_positions);
        cells.resize(locationColumnCount);
        values << cells << reports::locationCheck(v.modelTyres, int(v.tyres.size()));
        m_values = std::move(values);
        return true;
    }
    QVariant value(int column) const override { return m_values.value(column); }

private:
    reports::VehicleLocations m_vehicles;
    QStringList m_positions;
    QStringList m_columns;
    QStringList m_values;
};

} // namespace

Tqr_pos1::Tqr_pos1(db::Database& db, const reports::LocalizacaoParameters& parameters)
{
    Relat.page.orientation = report::Orientation::Landscape;
    const int lastPosition = positionX(locationColumnCount - 1) + positionWidth;
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Localização de Pneus nos Carros"),
        {{QStringLiteral("VEÍCULO"), numberX, chassisX + chassisWidth - numberX, report::Align::Center},
         {QStringLiteral("POSIÇÕES"), positionsX, lastPosition - positionsX, report::Align::Center}},
        {{QStringLiteral("Nº"), numberX, numberWidth},
         {QStringLiteral("CHASSI"), chassisX, chassisWidth},
         {QStringLiteral("CRÍTICA"), checkX, checkWidth}});
    // The position headings pos1 to pos12 stand in the row of "Nº", filled
    // from the register when the report starts.
    report::Band& header = *Relat.pageHeader;
    const auto heading =
        std::find_if(header.elements.begin(), header.elements.end(),
                     [](const report::Element& e) { return e.text == QStringLiteral("Nº"); });
    const report::Element numberHeading = *heading;
    for (int k = 0; k < locationColumnCount; ++k)
        header
            .label(positionX(k) + 10, numberHeading.y, positionWidth - 10, numberHeading.height,
                   QStringLiteral(" "), QStringLiteral("pos%1").arg(k + 1))
            .font = numberHeading.font;
    Relat.onStart = [&db, parameters](report::Report& r) {
        const QStringList positions = reports::locationColumns(db);
        for (int k = 0; k < locationColumnCount; ++k)
            (*r.pageHeader)[QStringLiteral("pos%1").arg(k + 1)].text =
                k < positions.size() ? positions[k] : QStringLiteral(" ");
        r.setRows(std::make_unique<PerVehicleRows>(db, parameters, positions));
    };

    report::Band& d = Relat.detail;
    d.height = rowHeight;
    d.frame = report::AllSides;
    const auto field = [&](int x, int width, const QString& column) {
        report::Element& e = d.field(x, 0, width, rowHeight, column);
        e.name = column;
        e.font = bodyFont;
    };
    field(numberX, numberWidth, QStringLiteral("C_COD"));
    field(chassisX, chassisWidth, QStringLiteral("C_MA"));
    for (int k = 0; k < locationColumnCount; ++k)
        field(positionX(k) + 10, positionWidth - 10, cell(k));
    field(checkX, checkWidth, QStringLiteral("cri"));
}
