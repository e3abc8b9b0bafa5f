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
const QString kmMask = QStringLiteral("#,##0.0");

struct Column
{
    const char* heading;
    const char* name; // the detail's element
    int x;
    int width;
    Align align = Align::Left;
};
// The tyre's seven columns, then the return's four.
constexpr Column tyreColumns[] = {
    {"Nº", "numero", 0, 120},
    {"MARCA", "marca", 130, 390},
    {"C", "cond", 530, 40},
    {"CARRO", "carro", 580, 130},
    {"POS", "pos", 720, 60},
    {"KM", "km", 790, 180, Align::Right},
    {"RODAGEM", "rodagem_pneu", 980, 180, Align::Right},
};
constexpr Column returnColumns[] = {
    {"DATA", "data", 1200, 160},
    {"RECAP", "recap", 1370, 120},
    {"RODAGEM", "rodagem", 1500, 200, Align::Right},
    {"VALOR", "valor", 1710, 190, Align::Right},
};
constexpr int detailSides = bands::LeftSide | bands::RightSide;

} // namespace

EstatisticaLayout::EstatisticaLayout(db::Database& db, ReturnKind kind,
                                     const EstatisticaParameters& parameters)
    : m_db(db), m_kind(kind), m_parameters(parameters)
{
    const bool retreads = kind == ReturnKind::Retread;
    std::vector<Heading> headings;
    reports::appendHeadings(headings, tyreColumns);
    reports::appendHeadings(headings, returnColumns);
    const Column& lastTyre = tyreColumns[std::size(tyreColumns) - 1];
    const Column& lastReturn = returnColumns[std::size(returnColumns) - 1];
    Relat.pageHeader = standardPageHeader(
        Relat.page,
        periodTitle(retreads ? QStringLiteral("Estatística de Reformas")
                             : QStringLiteral("Estatística de Consertos"),
                    parameters),
        {{QStringLiteral("PNEU"), 0, lastTyre.x + lastTyre.width, Align::Center},
         {retreads ? QStringLiteral("DADOS DE REFORMAS") : QStringLiteral("DADOS DO CONSERTO"),
          returnColumns[0].x, lastReturn.x + lastReturn.width - returnColumns[0].x, Align::Center}},
        headings);
    // The title carries the period: a smaller type keeps it clear of "Página:".
    (*Relat.pageHeader)[QStringLiteral("cabec")].font = bands::FontStyle{10, true, false};

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    d.frame = detailSides;
    const auto add = [&d](const Column& c) {
        bands::Element& e = d.label(c.x + 10, 0, c.width - 20, rowHeight, QString(), QLatin1String(c.name));
        e.font = bodyFont;
        e.align = c.align;
    };
    for (const Column& c : tyreColumns)
        add(c);
    for (const Column& c : returnColumns)
        add(c);
    d.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    bands::Band summary(70);
    summary.frame = bands::AllSides;
    const auto total = [&summary](int x, int width, const QString& text, const QString& name, Align align) {
        bands::Element& e = summary.label(x, 12, width, 45, text, name);
        e.font = totalFont;
        e.align = align;
    };
    total(20, 450, retreads ? QStringLiteral("TOTAL DE REFORMAS:") : QStringLiteral("TOTAL DE CONSERTOS:"),
          {}, Align::Left);
    total(480, 200, QString(), QStringLiteral("tot1"), Align::Left);
    total(1200, 290, QStringLiteral("MÉDIAS:"), {}, Align::Left);
    const Column& rodagem = returnColumns[2];
    const Column& valor = returnColumns[3];
    total(rodagem.x + 10, rodagem.width - 20, QString(), QStringLiteral("tot2"), Align::Right);
    total(valor.x + 10, valor.width - 20, QString(), QStringLiteral("tot3"), Align::Right);
    summary.beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };
    Relat.summary = std::move(summary);

    Relat.onStart = [this](bands::Report& r) {
        m_tyre.clear();
        m_count = 0;
        m_km = {};
        m_value = {};
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, estatisticaQuery(m_db, m_kind, m_parameters, EstatisticaMode::PageLayout)));
    };
}

bool EstatisticaLayout::detalhesBeforePrint(bands::BandEvent& e)
{
    const EstatisticaRow row = EstatisticaRow::from(e.row);
    if (!m_parameters.filters.pageLayoutRowAccepted(row.tyre))
        return false;
    // The kilometres of the life this return started: the next return's, or
    // after the last one the current life's.
    db::Fixed km = row.nextKm;
    if (!row.hasNext) {
        if (!m_parameters.openLives)
            return false;
        km = row.lifeKm;
    }
    const bool firstOfTyre = row.tyre.number != m_tyre;
    m_tyre = row.tyre.number;
    bands::Band& band = e.band;
    band.frame = firstOfTyre ? detailSides | bands::Top : detailSides;
    const bool mounted = row.tyre.condition == QLatin1String("1");
    const QString tyreTexts[] = {row.tyre.number,
                                 row.brandName,
                                 data::conditionLetter(row.tyre.condition),
                                 mounted ? row.tyre.vehicle : QString(),
                                 mounted ? row.position : QString(),
                                 text::formatDisplay(row.totalKm, kmMask),
                                 text::formatDisplay(row.lifeKm, kmMask)};
    for (size_t i = 0; i < std::size(tyreColumns); ++i) {
        bands::Element& element = band[QLatin1String(tyreColumns[i].name)];
        element.text = tyreTexts[i];
        element.visible = firstOfTyre;
    }
    band[QStringLiteral("data")].text = text::formatDate(row.date);
    band[QStringLiteral("recap")].text = row.retreader;
    band[QStringLiteral("rodagem")].text = Alinha_Milhar1(0, km.toDouble());
    band[QStringLiteral("valor")].text = text::formatDisplay(row.value, QStringLiteral("#,##0.00"));
    ++m_count;
    m_km += km;
    m_value += row.value;
    return true;
}

bool EstatisticaLayout::QRBand2BeforePrint(bands::BandEvent& e)
{
    e.band[QStringLiteral("tot1")].text = QString::number(m_count);
    const bool km = m_count > 0 && m_km.raw() > 0;
    const bool value = m_count > 0 && m_value.raw() > 0;
    e.band[QStringLiteral("tot2")].text = km ? Alinha_Milhar1(0, m_km.toDouble() / m_count) : QString();
    e.band[QStringLiteral("tot3")].text = value ? Alinha_Valor(0, m_value.toDouble() / m_count) : QString();
    return true;
}

} // namespace reports
