#include "reports/localizacao/Qr_pos1.h"

#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

#include <algorithm>

namespace {

using reports::locationColumnCount;

constexpr int rowHeight = 45;
const bands::FontStyle bodyFont{7, false, false};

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

// The position code over a cell of a continuation band.
QString cellHeading(int column)
{
    return QStringLiteral("h%1").arg(column + 1);
}

// One row per band of a vehicle: the first holds its columns, the fire
// numbers under the first twelve position columns (p1 to p12) and the check
// (cri); each further band of twelve columns in which the vehicle has a tyre
// follows as a row of its own, with the band's position codes (h1 to h12)
// over its fire numbers.
class LocalizacaoRows : public bands::RowSource
{
public:
    LocalizacaoRows(db::Database& db, const reports::LocalizacaoParameters& parameters, QStringList positions)
        : m_vehicles(db, parameters, reports::LocalizacaoMode::PageLayout), m_positions(std::move(positions))
    {
        m_columns << QStringLiteral("C_EMP") << QStringLiteral("C_COD") << QStringLiteral("C_CON")
                  << QStringLiteral("C_MA");
        for (int k = 0; k < locationColumnCount; ++k)
            m_columns << cell(k);
        m_columns << QStringLiteral("cri");
        for (int k = 0; k < locationColumnCount; ++k)
            m_columns << cellHeading(k);
    }

    QStringList columns() const override { return m_columns; }
    bool next() override
    {
        while (m_band * locationColumnCount >= m_cells.size()) {
            if (!m_vehicles.next())
                return false;
            m_cells = reports::locatedTyres(m_vehicles.current(), m_positions);
            m_band = 0;
            if (bandHoldsTyres())
                break;
        }
        const reports::LocalizacaoVehicle& v = m_vehicles.current();
        const bool first = m_band == 0;
        const qsizetype from = m_band * qsizetype(locationColumnCount);
        QStringList values{v.company, v.code, v.condition, first ? v.chassis : QString()};
        QStringList cells = m_cells.mid(from, locationColumnCount);
        cells.resize(locationColumnCount);
        values << cells << (first ? reports::locationCheck(v.modelTyres, int(v.tyres.size())) : QString());
        QStringList headings;
        if (!first)
            headings = m_positions.mid(from, locationColumnCount);
        headings.resize(locationColumnCount);
        values << headings;
        m_values = std::move(values);
        // The next band of this vehicle that holds a tyre, if any.
        do
            ++m_band;
        while (m_band * locationColumnCount < m_cells.size() && !bandHoldsTyres());
        return true;
    }
    QVariant value(int column) const override { return m_values.value(column); }

private:
    bool bandHoldsTyres() const
    {
        const QStringList band = m_cells.mid(m_band * qsizetype(locationColumnCount), locationColumnCount);
        return m_band == 0 ||
               std::any_of(band.begin(), band.end(), [](const QString& c) { return !c.isEmpty(); });
    }

    reports::LocalizacaoReader m_vehicles;
    QStringList m_positions;
    QStringList m_columns;
    QStringList m_values;
    QStringList m_cells;  // the current vehicle's fire number under every position column
    qsizetype m_band = 0; // the next band of the current vehicle to print
};

} // namespace

Tqr_pos1::Tqr_pos1(db::Database& db, const reports::LocalizacaoParameters& parameters)
{
    Relat.page.orientation = bands::Orientation::Landscape;
    const int lastPosition = positionX(locationColumnCount - 1) + positionWidth;
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Localização de Pneus nos Carros"),
        {{QStringLiteral("VEÍCULO"), numberX, chassisX + chassisWidth - numberX, bands::Align::Center},
         {QStringLiteral("POSIÇÕES"), positionsX, lastPosition - positionsX, bands::Align::Center}},
        {{QStringLiteral("Nº"), numberX, numberWidth},
         {QStringLiteral("CHASSI"), chassisX, chassisWidth},
         {QStringLiteral("CRÍTICA"), checkX, checkWidth}});
    // The position headings pos1 to pos12 stand in the row of "Nº", filled
    // from the register when the report starts.
    bands::Band& header = *Relat.pageHeader;
    const auto heading = std::find_if(header.elements.begin(), header.elements.end(),
                                      [](const bands::Element& e) { return e.text == QStringLiteral("Nº"); });
    const bands::Element numberHeading = *heading;
    for (int k = 0; k < locationColumnCount; ++k)
        header
            .label(positionX(k) + 10, numberHeading.y, positionWidth - 10, numberHeading.height,
                   QStringLiteral(" "), QStringLiteral("pos%1").arg(k + 1))
            .font = numberHeading.font;
    Relat.onStart = [&db, parameters](bands::Report& r) {
        const QStringList positions = reports::locationColumns(db, parameters);
        for (int k = 0; k < locationColumnCount; ++k)
            (*r.pageHeader)[QStringLiteral("pos%1").arg(k + 1)].text =
                k < positions.size() ? positions[k] : QStringLiteral(" ");
        r.setRows(std::make_unique<LocalizacaoRows>(db, parameters, positions));
    };

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.frame = bands::AllSides;
    std::vector<QString> cells;
    const auto field = [&](int x, int width, const QString& column) {
        bands::Element& e = d.field(x, 0, width, rowHeight, column);
        e.name = column;
        e.font = bodyFont;
        cells.push_back(column);
    };
    field(numberX, numberWidth, QStringLiteral("C_COD"));
    field(chassisX, chassisWidth, QStringLiteral("C_MA"));
    for (int k = 0; k < locationColumnCount; ++k)
        field(positionX(k) + 10, positionWidth - 10, cell(k));
    field(checkX, checkWidth, QStringLiteral("cri"));
    for (int k = 0; k < locationColumnCount; ++k) {
        bands::Element& e = d.field(positionX(k) + 10, 0, positionWidth - 10, rowHeight, cellHeading(k));
        e.name = cellHeading(k);
        e.font = numberHeading.font;
    }
    // A continuation band shows its position codes in a line of headings
    // above its fire numbers.
    d.beforePrint = [cells](bands::BandEvent& e) {
        const bool continuation = !e.row.text(cellHeading(0)).isEmpty();
        e.band.height = continuation ? 2 * rowHeight : rowHeight;
        for (const QString& name : cells)
            e.band[name].y = continuation ? rowHeight : 0;
        for (int k = 0; k < locationColumnCount; ++k)
            e.band[cellHeading(k)].visible = continuation;
        return true;
    };
}
