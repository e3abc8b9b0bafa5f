/*
 * Prints the pairing's rows under a header for each group of finished lives and class, and closes
 * the list with a rule. The constructor builds the bands and installs their handlers. The report's
 * own source carries just an index into m_rows, which rowOf turns back into the row. The handlers
 * then fill labels found by name, so the names given to the bands and in `columns` must match
 * those the handlers look up.
 */
#include "reports/emparelhamento/Qr_emparelhamento.h"

#include "app/Pneus.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;

constexpr int rowHeight = 40;
constexpr int groupHeight = 55;
const bands::FontStyle bodyFont{7, false, false};
const bands::FontStyle groupFont{8, true, false};
const QString depthMask = QStringLiteral("#,##0.000");

// Labels the detail's handler fills, named after the row's columns.
constexpr bands::Column columns[] = {
    {.heading = "Nº", .x = 0, .width = 130, .name = "T_PNE"},
    {.heading = "MARCA", .x = 140, .width = 340, .name = "M_FA"},
    {.heading = "CARRO", .x = 490, .width = 140, .name = "T_CAR"},
    {.heading = "POS", .x = 640, .width = 70, .name = "T_POS"},
    {.heading = "INTERNA", .x = 720, .width = 160, .align = Align::Right, .name = "T_MED_I"},
    {.heading = "CENTRAL", .x = 890, .width = 160, .align = Align::Right, .name = "T_MED_C"},
    {.heading = "EXTERNA", .x = 1060, .width = 160, .align = Align::Right, .name = "T_MED_E"},
    {.heading = "MÉDIA", .x = 1230, .width = 160, .align = Align::Right, .name = "T_MEDIA"},
    {.heading = "ULT LEITURA", .x = 1420, .width = 200, .align = Align::Center, .name = "T_ULT_L"},
    {.heading = "VIDA TOTAL", .x = 1640, .width = 260, .align = Align::Right, .name = "P_KM"},
};
const bands::Column& column(int index)
{
    return columns[index];
}
// These are positions in `columns` and have to move with it: 4 is INTERNA, 7 is MÉDIA and 9 is
// VIDA TOTAL, so a column inserted before them would shift the header's upper captions.
constexpr int numberColumn = 0;
constexpr int firstDepthColumn = 4;
constexpr int averageColumn = 7;
constexpr int kmColumn = 9;

// The company, "Controle de Pneus" and the subtitle on the left; the maker,
// the date of the run and the page on the right; then the headings, those of
// the tyre, the depths and the kilometres in two rows.
bands::Band pageHeader(const bands::PageSetup& page)
{
    const bands::Column& first = column(firstDepthColumn);
    const bands::Column& average = column(averageColumn);
    bands::Band band = reports::standardPageHeader(
        page, QString(),
        {{QStringLiteral("PNEU"), column(numberColumn).x, column(numberColumn).width},
         reports::over(QStringLiteral("MEDIDAS"), first, average),
         {QStringLiteral("KM"), column(kmColumn).x, column(kmColumn).width, Align::Right}},
        columns);
    // The second line names the program, the third carries the subtitle.
    for (bands::Element& e : band.elements) {
        // The label is found by its exact text; if standardPageHeader words it differently, the
        // second line stays as it came.
        if (e.kind == bands::ElementKind::Label && e.text == QLatin1String("Rozurad or Evari"))
            e.text = QStringLiteral("Controle de Pneus");
        // The new name is the one onStart looks up to set the subtitle.
        if (e.name == QLatin1String("cabec"))
            e.name = QStringLiteral("subtitulo");
    }
    return band;
}

// A depth of zero or below prints as a blank, not as 0.000.
QString depthText(db::Fixed depth)
{
    return depth.scaled() > 0 ? text::formatDisplay(depth, depthMask) : QString();
}

} // namespace

Tqr_emparelhamento::Tqr_emparelhamento(std::vector<reports::EmparelhamentoRow> rows,
                                       reports::Classificacao classificacao)
    : m_rows(std::move(rows)), m_classificacao(classificacao)
{
    Relat.pageHeader = pageHeader(Relat.page);

    // QRGroup1: the finished lives and the class; no footer.
    bands::Group QRGroup1;
    // The zero character keeps the two parts apart: without it 1 life with class "12" and 11 lives
    // with class "2" would both give "112". Rows with equal keys have to arrive next to each
    // other, or the group's header is printed again.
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
    // `header` refers into QRGroup1, so the group is moved into the report after its bands are
    // complete.
    Relat.groups.push_back(std::move(QRGroup1));

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, columns, {0, rowHeight, bodyFont});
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

    // The company name and the signature are read when the report starts, not when the layout is
    // constructed. The page header must be set by then, as it is dereferenced without a test.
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

// The index is used unchecked: it holds because onStart writes 0 to size - 1 and m_rows keeps its
// rows after construction.
const reports::EmparelhamentoRow& Tqr_emparelhamento::rowOf(const bands::Row& row) const
{
    return m_rows[size_t(row.value(QStringLiteral("ROW")).toLongLong())];
}

bool Tqr_emparelhamento::QRGroup1BeforePrint(bands::BandEvent& e)
{
    const reports::EmparelhamentoRow& row = rowOf(e.row);
    // The lives are part of the group's key, so every row of the group gives the same caption.
    e.band[QStringLiteral("g1")].text = reports::emparelhamentoLifeCaption(row.lives);
    e.band[QStringLiteral("g2")].text = row.classCaption;
    return true;
}

bool Tqr_emparelhamento::detalhesBeforePrint(bands::BandEvent& e)
{
    const reports::EmparelhamentoRow& row = rowOf(e.row);
    // The texts stand in the order of `columns`, since the loop below pairs them by index and runs
    // to the size of `columns`. A new column needs its text at the same position here, or the loop
    // reads the wrong text or past the end.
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
