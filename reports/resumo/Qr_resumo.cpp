#include "reports/resumo/Qr_resumo.h"

#include "app/Generic.h"
#include "platform/bands/RowSource.h"
#include "reports/common/PageHeader.h"

using reports::ResumoClassification;

namespace {

constexpr int rowHeight = 45;
// The lines in the listings' small font, so that the names of the registers
// (a retreader's of up to 35 characters) print whole beside the counts.
const bands::FontStyle bodyFont{7, false, false};
// The count columns: the five conditions in code order, the total, the new
// tyres; each as wide as its heading or a count of 999,999, a gap apart, the
// last at the right edge.
const char* const countNames[] = {"qtd0", "qtd1", "qtd2", "qtd3", "qtd4", "total", "novos"};
const char* const countHeadings[] = {"EM ESTOQUE", "RODANDO", "REFORMADOR", "SUCATA",
                                     "VENDIDO",    "TOTAL",   "NOVOS"};
constexpr int countWidths[] = {206, 162, 224, 122, 145, 104, 112};
constexpr int countGap = 20;
constexpr int countsLeft = 1900 - (206 + 162 + 224 + 122 + 145 + 104 + 112) - 6 * countGap;
constexpr int codeWidth = 100; // six characters
constexpr int descriptionX = codeWidth + 15;
constexpr int descriptionWidth = countsLeft - 10 - descriptionX;

struct Titles
{
    const char* title;
    const char* group;
};

Titles titlesOf(ResumoClassification classification)
{
    switch (classification) {
    case ResumoClassification::Size:
        return {"Resumo do Cadastro de Pneus por Medida", "MEDIDAS"};
    case ResumoClassification::Model:
        return {"Resumo do Cadastro de Pneus por Modelo", "MODELOS"};
    case ResumoClassification::Type:
        return {"Resumo do Cadastro de Pneus por Tipo", "TIPOS"};
    case ResumoClassification::Retreader:
        return {"Resumo do Cadastro de Pneus por Recapadora (Fidelidade)", "RECAPADORAS"};
    default:
        return {"Resumo do Cadastro de Pneus por Marca", "MARCAS"};
    }
}

int countLeft(int column)
{
    int x = countsLeft;
    for (int i = 0; i < column; ++i)
        x += countWidths[i] + countGap;
    return x;
}

int countWidth(int column)
{
    return countWidths[column];
}

// A count of the page layout: blank when there is none.
QString countOrBlank(qint64 value)
{
    return value < 1 ? QStringLiteral(" ") : Alinha_Milhar(0, double(value));
}

void addCounts(bands::Band& band, int y)
{
    for (int i = 0; i < 7; ++i) {
        bands::Element& count =
            band.label(countLeft(i), y, countWidth(i), rowHeight, QString(), QLatin1String(countNames[i]));
        count.align = bands::Align::Right;
        count.font = bodyFont;
    }
}

} // namespace

Tqr_resumo::Tqr_resumo(db::Database& db, const reports::ResumoParameters& parameters)
    : m_classification(parameters.classification)
{
    const Titles titles = titlesOf(parameters.classification);
    std::vector<reports::Heading> groups{{QLatin1String(titles.group), 0, countsLeft - 10},
                                         {QStringLiteral("CONDIÇÕES"), countsLeft,
                                          countLeft(5) - countsLeft - countGap, bands::Align::Center}};
    std::vector<reports::Heading> headings{{QStringLiteral("COD"), 0, codeWidth},
                                           {QStringLiteral("DESCRIÇÃO"), descriptionX, descriptionWidth}};
    for (int i = 0; i < 7; ++i)
        headings.push_back(
            {QString::fromUtf8(countHeadings[i]), countLeft(i), countWidth(i), bands::Align::Right});
    Relat.pageHeader =
        reports::standardPageHeader(Relat.page, QString::fromUtf8(titles.title), groups, headings);

    Relat.detail = bands::Band(rowHeight);
    bands::Element& code =
        Relat.detail.field(0, 0, codeWidth, rowHeight, QStringLiteral("CODIGO"), QString());
    code.name = QStringLiteral("codigo");
    code.font = bodyFont;
    Relat.detail.label(descriptionX, 0, descriptionWidth, rowHeight, QString(), QStringLiteral("descricao"))
        .font = bodyFont;
    addCounts(Relat.detail, 0);
    Relat.detail.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    Relat.summary = bands::Band(rowHeight + 20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.width = reports::pageContentWidth(Relat.page);
    Relat.summary->add(rule);
    Relat.summary->label(0, 10, 300, rowHeight, QStringLiteral("TOTAL")).font.bold = true;
    addCounts(*Relat.summary, 10);
    Relat.summary->beforePrint = [this](bands::BandEvent& e) { return QRBand2BeforePrint(e); };

    const ResumoClassification classification = parameters.classification;
    Relat.onStart = [this, &db, classification](bands::Report& r) {
        m_totals = {};
        m_newTotal = 0;
        // A summary has a row per code of one register at most: it is read
        // whole when it runs, on the session's own connection, rather than
        // through a second connection opened for a few rows.
        r.setRows(std::make_unique<bands::QueryRows>(db, reports::summaryStatement(db, classification),
                                                     bands::QueryRows::Reading::Buffered));
    };
}

bool Tqr_resumo::detalhesBeforePrint(bands::BandEvent& event)
{
    const reports::ResumoEntry entry =
        reports::summaryEntry([&event](const QString& column) { return event.row.value(column); });
    // An entry without tyres is left out, also from the totals.
    if (entry.total() == 0)
        return false;
    // A retreader's name is followed by a blank, and is a blank alone when it
    // is not among the suppliers.
    event.band[QStringLiteral("descricao")].text = m_classification == ResumoClassification::Retreader
                                                       ? entry.description + QLatin1Char(' ')
                                                       : entry.description;
    for (size_t i = 0; i < entry.counts.size(); ++i) {
        event.band[QLatin1String(countNames[i])].text = countOrBlank(entry.counts[i]);
        m_totals[i] += entry.counts[i];
    }
    event.band[QStringLiteral("total")].text = Alinha_Milhar(0, entry.total());
    event.band[QStringLiteral("novos")].text = countOrBlank(entry.newByKm);
    m_newTotal += entry.newByKm;
    return true;
}

bool Tqr_resumo::QRBand2BeforePrint(bands::BandEvent& event)
{
    qint64 all = 0;
    for (size_t i = 0; i < m_totals.size(); ++i) {
        event.band[QLatin1String(countNames[i])].text = countOrBlank(m_totals[i]);
        all += m_totals[i];
    }
    event.band[QStringLiteral("total")].text = Alinha_Milhar(0, double(all));
    event.band[QStringLiteral("novos")].text = countOrBlank(m_newTotal);
    return true;
}
