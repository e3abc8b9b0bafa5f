#include "reports/emparelhamento/Qr_emparelhamento.h"

#include "app/Pneus.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using reports::Heading;

constexpr int rowHeight = 40;
constexpr int groupHeight = 55;
const bands::FontStyle bodyFont{7, false, false};
const bands::FontStyle groupFont{8, true, false};
const QString depthMask = QStringLiteral("#,##0.000");

struct Column
{
    const char* name; // the detail's label
    const char* heading;
    int x;
    int width;
    Align align = Align::Left;
};
const Column columns[] = {
    {"T_PNE", "Nº", 0, 130},
    {"M_FA", "MARCA", 140, 340},
    {"T_CAR", "CARRO", 490, 140},
    {"T_POS", "POS", 640, 70},
    {"T_MED_I", "INTERNA", 720, 160, Align::Right},
    {"T_MED_C", "CENTRAL", 890, 160, Align::Right},
    {"T_MED_E", "EXTERNA", 1060, 160, Align::Right},
    {"T_MEDIA", "MÉDIA", 1230, 160, Align::Right},
    {"T_ULT_L", "ULT LEITURA", 1420, 200, Align::Center},
    {"P_KM", "VIDA TOTAL", 1640, 260, Align::Right},
};
const Column& column(int index)
{
    return columns[index];
}
constexpr int numberColumn = 0;
constexpr int firstDepthColumn = 4;
constexpr int averageColumn = 7;
constexpr int kmColumn = 9;

// The company, "Controle de Pneus" and the subtitle on the left; the maker,
// the date of the run and the page on the right; then the headings, those of
// the tyre, the depths and the kilometres in two rows.
bands::Band pageHeader(const bands::PageSetup& page)
{
    std::vector<Heading> headings;
    reports::appendHeadings(headings, columns);
    const Column& first = column(firstDepthColumn);
    const Column& average = column(averageColumn);
    bands::Band band = reports::standardPageHeader(
        page, QString(),
        {{QStringLiteral("PNEU"), column(numberColumn).x, column(numberColumn).width},
         {QStringLiteral("MEDIDAS"), first.x, average.x + average.width - first.x, Align::Center},
         {QStringLiteral("KM"), column(kmColumn).x, column(kmColumn).width, Align::Right}},
        headings);
    // The second line names the program, the third carries the subtitle.
    for (bands::Element& e : band.elements) {
        if (e.kind == bands::ElementKind::Label && e.text == QLatin1String("Rozurad or Evari"))
            e.text = QStringLiteral("Controle de Pneus");
        if (e.name == QLatin1String("cabec"))
            e.name = QStringLiteral("subtitulo");
    }
    return band;
}

QString depthText(db::Fixed depth)
{
    return depth.raw() > 0 ? text::formatDisplay(depth, depthMask) : QString();
}

} // namespace

Tqr_emparelhamento::Tqr_emparelhamento(std::vector<reports::EmparelhamentoRow> rows,
                                       reports::Classificacao classificacao)
    : m_rows(std::move(rows)), m_classificacao(classificacao)
{
    Relat.pageHeader = pageHeader(Relat.page);

    // QRGroup1: the finished lives and the class; no footer.
    bands::Group QRGroup1;
    QRGroup1.key = [this](const bands::Row& row) {
        const reports::EmparelhamentoRow& r = rowOf(row);
        return QString::number(r.lives) + QChar(0) + r.classKey;
    };
    bands::Band& header = QRGroup1.header;
    header.height = groupHeight;
    header.label(0, 10, 300, rowHeight, QString(), QStringLiteral("g1")).font = groupFont;
    header
        .label(310, 10, reports::pageContentWidth(Relat.page) - 310, rowHeight, QString(),
               QStringLiteral("g2"))
        .font = groupFont;
    header.beforePrint = [this](bands::BandEvent& e) { return QRGroup1BeforePrint(e); };
    QRGroup1.footer.enabled = false;
    Relat.groups.push_back(std::move(QRGroup1));

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    for (const Column& c : columns) {
        bands::Element& e = d.label(c.x, 0, c.width, rowHeight, QString(), QLatin1String(c.name));
        e.font = bodyFont;
        e.align = c.align;
    }
    d.beforePrint = [this](bands::BandEvent& e) { return detalhesBeforePrint(e); };

    // QRBand2: closes the list with a rule.
    bands::Band closing(20);
    bands::Element rule;
    rule.kind = bands::ElementKind::Line;
    rule.y = 10;
    rule.width = reports::pageContentWidth(Relat.page);
    rule.penWidth = 3;
    closing.add(rule);
    Relat.summary = std::move(closing);

    Relat.onStart = [this](bands::Report& r) {
        bands::Band& top = *r.pageHeader;
        top[QStringLiteral("empresa")].text = nome_empresa.str().trimmed();
        top[QStringLiteral("QRLabel6")].text = assinatura_software;
        top[QStringLiteral("subtitulo")].text = reports::emparelhamentoTitle(m_classificacao);
        auto source = std::make_unique<bands::MemoryRows>(QStringList{QStringLiteral("ROW")});
        for (size_t i = 0; i < m_rows.size(); ++i)
            source->add({qlonglong(i)});
        r.setRows(std::move(source));
    };
}

const reports::EmparelhamentoRow& Tqr_emparelhamento::rowOf(const bands::Row& row) const
{
    return m_rows[size_t(row.value(QStringLiteral("ROW")).toLongLong())];
}

bool Tqr_emparelhamento::QRGroup1BeforePrint(bands::BandEvent& e)
{
    const reports::EmparelhamentoRow& row = rowOf(e.row);
    e.band[QStringLiteral("g1")].text = reports::emparelhamentoLifeCaption(row.lives);
    e.band[QStringLiteral("g2")].text = row.classCaption;
    return true;
}

bool Tqr_emparelhamento::detalhesBeforePrint(bands::BandEvent& e)
{
    const reports::EmparelhamentoRow& row = rowOf(e.row);
    const QString texts[] = {row.number,
                             row.brand,
                             row.vehicle,
                             row.position,
                             depthText(row.inner),
                             depthText(row.centre),
                             depthText(row.outer),
                             depthText(row.average),
                             text::formatDate(row.lastReading),
                             text::formatDisplay(row.totalKm, QStringLiteral("#,##0.0"))};
    for (size_t i = 0; i < std::size(columns); ++i)
        e.band[QLatin1String(columns[i].name)].text = texts[i];
    return true;
}
