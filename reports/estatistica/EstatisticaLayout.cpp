#include "reports/estatistica/EstatisticaLayout.h"

#include "app/Generic.h"
#include "data/Codes.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace reports {

namespace {

using bands::Align;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{7, false, false};
const bands::FontStyle totalFont{8, true, false};
// Read once: the detail band shows three figures a return.
const text::DisplayFormat& kmFormat()
{
    static const text::DisplayFormat format(QStringLiteral("#,##0.0"));
    return format;
}
const text::DisplayFormat& valueFormat()
{
    static const text::DisplayFormat format(QStringLiteral("#,##0.00"));
    return format;
}

// The tyre's seven columns, then the return's four: labels the detail's
// handler fills, each kept clear of the lines beside it, ten units apart.
// Each as wide as its heading and its widest value: a fire number of seven,
// a brand name of twenty, a vehicle code of eight, a position such as
// "3DE", 9,999,999.9 km and 12,345,678.90.
constexpr auto columns = bands::sideBySide<11>(
    {{
        {.heading = "Nº", .width = 132, .name = "numero"},
        {.heading = "MARCA", .width = 340, .name = "marca"},
        {.heading = "C", .width = 40, .name = "cond"},
        {.heading = "CARRO", .width = 148, .name = "carro"},
        {.heading = "POS", .width = 76, .name = "pos"},
        {.heading = "KM", .width = 180, .align = Align::Right, .name = "km"},
        {.heading = "RODAGEM", .width = 180, .align = Align::Right, .name = "rodagem_pneu"},
        {.heading = "DATA", .width = 165, .name = "data"},
        {.heading = "RECAP", .width = 110, .name = "recap"},
        {.heading = "RODAGEM", .width = 200, .align = Align::Right, .name = "rodagem"},
        {.heading = "VALOR", .width = 204, .align = Align::Right, .name = "valor"},
    }},
    10);
static_assert(bands::narrowestGap(columns) >= 10);
static_assert(columns.size() == 11); // the handler fills cells 0 to 10
constexpr std::span<const bands::Column> tyreColumns{columns.data(), 7};
constexpr std::span<const bands::Column> returnColumns{columns.data() + 7, columns.size() - 7};
constexpr int cellInset = 10;
constexpr int detailSides = bands::LeftSide | bands::RightSide;

} // namespace

EstatisticaLayout::EstatisticaLayout(db::Database& db, ReturnKind kind,
                                     const EstatisticaParameters& parameters)
    : m_db(db), m_kind(kind), m_parameters(parameters)
{
    const bool retreads = kind == ReturnKind::Retread;
    Relat.pageHeader = standardPageHeader(
        Relat.page,
        periodTitle(retreads ? QStringLiteral("Estatística de Reformas")
                             : QStringLiteral("Estatística de Consertos"),
                    parameters),
        {over(QStringLiteral("PNEU"), tyreColumns.front(), tyreColumns.back()),
         over(retreads ? QStringLiteral("DADOS DE REFORMAS") : QStringLiteral("DADOS DO CONSERTO"),
              returnColumns.front(), returnColumns.back())},
        columns);
    // The title carries the period: a smaller type keeps it clear of "Página:".
    (*Relat.pageHeader)[QStringLiteral("cabec")].font = bands::FontStyle{10, true, false};

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.frame = detailSides;
    // The handler fills the cells by their place in the band: addFields adds
    // one a column, in their order.
    m_firstCell = d.elements.size();
    bands::addFields(d, columns, {0, rowHeight, bodyFont, cellInset});
    d.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    bands::Band summary(70);
    summary.frame = bands::AllSides;
    const auto total = [&summary](int x, int width, const QString& text, const QString& name, Align align) {
        const size_t place = summary.elements.size();
        bands::Element& e = summary.label(x, 12, width, 45, text, name);
        e.font = totalFont;
        e.align = align;
        return place;
    };
    total(20, 450, retreads ? QStringLiteral("TOTAL DE REFORMAS:") : QStringLiteral("TOTAL DE CONSERTOS:"),
          {}, Align::Left);
    m_totalCells[0] = total(480, 200, QString(), QStringLiteral("tot1"), Align::Left);
    total(1200, 290, QStringLiteral("MÉDIAS:"), {}, Align::Left);
    const bands::Column& rodagem = returnColumns[2];
    const bands::Column& valor = returnColumns[3];
    m_totalCells[1] = total(rodagem.x + cellInset, rodagem.width - 2 * cellInset, QString(),
                            QStringLiteral("tot2"), Align::Right);
    m_totalCells[2] = total(valor.x + cellInset, valor.width - 2 * cellInset, QString(), QStringLiteral("tot3"),
                            Align::Right);
    summary.beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };
    Relat.summary = std::move(summary);

    Relat.onStart = [this](bands::Report& r) {
        m_tyre.clear();
        m_count = 0;
        m_km = {};
        m_value = {};
        m_columns.reset(); // found again on the first row
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, estatisticaQuery(m_db, m_kind, m_parameters, EstatisticaMode::PageLayout)));
    };
}

bool EstatisticaLayout::detalhesBeforePrint(bands::BandEvent& e)
{
    if (!m_columns) {
        m_columns = EstatisticaRow::Columns::of(e.row);
        // The brand name, position and total km show on a tyre's first line
        // only, and are read there; the next return's km and the tyre's life
        // km where they are used.
        m_lineColumns = *m_columns;
        m_lineColumns.brandName = m_lineColumns.position = m_lineColumns.totalKm = -1;
        m_lineColumns.lifeKm = m_lineColumns.nextKm = -1;
    }
    EstatisticaRow row = EstatisticaRow::from(e.row, m_lineColumns);
    if (!m_parameters.filters.pageLayoutRowAccepted(row.tyre))
        return false;
    // The kilometres of the life this return started: the next return's, or
    // after the last one the current life's.
    bool lifeKmRead = false;
    db::Fixed km;
    if (row.hasNext) {
        km = e.row.fixed(m_columns->nextKm);
    } else {
        if (!m_parameters.openLives)
            return false;
        row.lifeKm = e.row.fixed(m_columns->lifeKm);
        lifeKmRead = true;
        km = row.lifeKm;
    }
    const bool firstOfTyre = row.tyre.number != m_tyre;
    m_tyre = row.tyre.number;
    bands::Band& band = e.band;
    band.frame = firstOfTyre ? detailSides | bands::Top : detailSides;
    bands::Element* cells = band.elements.data() + m_firstCell;
    // The tyre's columns show on its first line only; the later ones print
    // them not at all, so their texts are left as they are.
    for (size_t i = 0; i < tyreColumns.size(); ++i)
        cells[i].visible = firstOfTyre;
    if (firstOfTyre) {
        row.brandName = e.row.text(m_columns->brandName);
        row.position = e.row.text(m_columns->position);
        row.totalKm = e.row.fixed(m_columns->totalKm);
        if (!lifeKmRead)
            row.lifeKm = e.row.fixed(m_columns->lifeKm);
        const bool mounted = row.tyre.condition == QLatin1String("1");
        cells[0].text = row.tyre.number;
        cells[1].text = row.brandName;
        cells[2].text = data::conditionLetter(row.tyre.condition);
        cells[3].text = mounted ? row.tyre.vehicle : QString();
        cells[4].text = mounted ? row.position : QString();
        cells[5].text = kmFormat().format(row.totalKm);
        cells[6].text = kmFormat().format(row.lifeKm);
    }
    cells[7].text = text::formatDate(row.date);
    cells[8].text = row.retreader;
    cells[9].text = Alinha_Milhar1(0, km.toDouble());
    cells[10].text = valueFormat().format(row.value);
    ++m_count;
    m_km += km;
    m_value += row.value;
    return true;
}

bool EstatisticaLayout::QRBand2BeforePrint(bands::BandEvent& e)
{
    std::vector<bands::Element>& cells = e.band.elements;
    cells[m_totalCells[0]].text = QString::number(m_count);
    const bool km = m_count > 0 && m_km.scaled() > 0;
    const bool value = m_count > 0 && m_value.scaled() > 0;
    cells[m_totalCells[1]].text = km ? Alinha_Milhar1(0, m_km.toDouble() / m_count) : QString();
    cells[m_totalCells[2]].text = value ? Alinha_Valor(0, m_value.toDouble() / m_count) : QString();
    return true;
}

} // namespace reports
