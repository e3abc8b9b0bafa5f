/*
 * Lays out and fills the page that shows a tyre's register data, swaps, retreads, repairs and cost
 * summary. The constructor builds the layout once and keeps the index of the elements whose text
 * changes; fill then writes new texts at those indices for each page. A run needs prepare first,
 * because the report's start handler makes the row source from the stored connection and
 * parameters, with pageCount to split a tyre into pages. The indices hold only while no element is
 * inserted or removed ahead of them.
 */
#include "reports/analise/Qr_analise.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "data/MasterData.h"
#include "platform/bands/Columns.h"
#include "platform/bands/Fonts.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/SheetBoxes.h"

#include <algorithm>

using bands::Align;
using bands::Band;
using bands::Element;
using bands::ElementKind;
using bands::FontStyle;
using reports::AnalisePage;
using reports::AnaliseSheet;
using reports::sheet::addText;
using reports::sheet::blockFont;
using reports::sheet::blockTitleHeight;
using reports::sheet::captionFont;
using reports::sheet::line;
using reports::sheet::lineFont;
using reports::sheet::linePitch;
using reports::sheet::padding;
using reports::sheet::pageHeight;
using reports::sheet::pagesFor;
using reports::sheet::pageWidth;
using reports::sheet::put;
using reports::sheet::putLines;
using reports::sheet::rect;
using reports::sheet::titleFont;
using reports::sheet::valueFont;

namespace {

constexpr int headingRow = 35; // a box's headings: two rows
constexpr int cellHeight = 70; // caption over value
constexpr int gap = 15;

// The columns of the boxes: where they stand, how their lines align, and
// their headings (under a group heading spanning the columns that share it).
constexpr bands::Column column(const char* group, const char* heading, int x, int width,
                               Align align = Align::Left)
{
    return {.heading = heading, .x = x, .width = width, .align = align, .group = group};
}
// Each column starts where the one before it ends, up to 1600 + 300 = 1900, so changing a width
// means moving the columns after it. Columns of one group must stand side by side, as box looks
// only at neighbours to find where a group starts and ends.
constexpr std::array<bands::Column, 7> swapColumns{
    column("Datas", "Colocação", 0, 200),          column("Datas", "Retirada", 200, 200),
    column("Veículo", "Nº Ordem", 400, 200),       column("Veículo", "Posição", 600, 150),
    column("Motivo", "Código", 750, 150),          column("Motivo", "Descrição", 900, 700),
    column(nullptr, "Km", 1600, 300, Align::Right)};
// The retreads' columns give the names of the retreaders and the types the
// room the ordinary ones take; the other columns hold their widest values.
constexpr std::array<bands::Column, 8> retreadColumns{
    column(nullptr, "Índice", 0, 165),       column(nullptr, "Data", 165, 165),
    column("Recapador", "Código", 330, 120), column("Recapador", "Descrição", 450, 575),
    column(nullptr, "Tipo", 1025, 315),      column(nullptr, "Valor", 1340, 190, Align::Right),
    column(nullptr, "Obs", 1530, 195),       column(nullptr, "Rodagem", 1725, 175, Align::Right)};
constexpr std::array<bands::Column, 6> repairColumns{column(nullptr, "Data", 0, 200),
                                                     column("Reformador", "Código", 200, 140),
                                                     column("Reformador", "Descrição", 340, 640),
                                                     column(nullptr, "Valor", 980, 250, Align::Right),
                                                     column(nullptr, "Obs", 1230, 450),
                                                     column(nullptr, "Rodagem", 1680, 220, Align::Right)};

// Top of each block on the sheet.
constexpr int infoTop = 200;
constexpr int infoCellsTop = infoTop + blockTitleHeight + headingRow;
constexpr int laudoTop = infoCellsTop + 4 * cellHeight + 10;
constexpr int swapTop = laudoTop + 40 + gap;
// The same sum that box uses for its foot: title, two heading rows, then the lines. Both have to
// change together, or the next block would overlap this one or stand apart from it.
constexpr int swapBottom = swapTop + blockTitleHeight + 2 * headingRow + Tqr_analise::swapLines * linePitch;
constexpr int retreadTop = swapBottom + gap;
constexpr int retreadBottom =
    retreadTop + blockTitleHeight + 2 * headingRow + Tqr_analise::retreadLines * linePitch;
constexpr int repairTop = retreadBottom + gap;
constexpr int repairBottom =
    repairTop + blockTitleHeight + 2 * headingRow + Tqr_analise::repairLines * linePitch;
constexpr int summaryTop = repairBottom + gap;
// More lines in a box push down the blocks below it, so a line count raised too far stops the
// build here instead of running the summary off the page.
static_assert(summaryTop + blockTitleHeight + cellHeight <= pageHeight, "the sheet is higher than the page");

// A block's title bar across the sheet.
void blockTitle(Band& band, int top, const QString& title)
{
    rect(band, 0, top, pageWidth, blockTitleHeight);
    addText(band, 0, top + 5, pageWidth, blockTitleHeight - 5, title, blockFont, Align::Center);
}

// A caption over its value; the place of the value.
size_t cell(Band& band, int x, int y, int width, const char* caption)
{
    rect(band, x, y, width, cellHeight);
    addText(band, x + padding, y + 3, width - 2 * padding, 29, QString::fromUtf8(caption), captionFont);
    // Taken after the frame and the caption are added and before the value is, so it is the index
    // of the value's own element.
    const size_t value = band.elements.size();
    addText(band, x + padding, y + 35, width - 2 * padding, cellHeight - 36, QString(), valueFont);
    return value;
}

// A box of lines under its title: group headings over the headings of their
// columns (a column without a group takes both rows), the columns parted down
// to the foot; the cells of its lines, line by line.
template <size_t N>
std::vector<std::array<size_t, N>> box(Band& band, int top, const QString& title, int lines,
                                       const std::array<bands::Column, N>& columns)
{
    blockTitle(band, top, title);
    const int headTop = top + blockTitleHeight;
    const int linesTop = headTop + 2 * headingRow;
    const int bottom = linesTop + lines * linePitch;
    rect(band, 0, headTop, pageWidth, bottom - headTop);
    line(band, 0, linesTop, pageWidth, 0);
    for (size_t i = 0; i < N; ++i) {
        const bands::Column& c = columns[i];
        const bool grouped = c.group != nullptr;
        // Group names are compared by their text, since equal literals need not share an address,
        // and qstrcmp accepts the null of a column without a group. In the retread box column 2
        // starts "Recapador" because column 1 has no group, while column 3 continues it.
        const bool groupStarts = grouped && (i == 0 || qstrcmp(columns[i - 1].group, c.group) != 0);
        if (groupStarts) {
            size_t last = i;
            while (last + 1 < N && qstrcmp(columns[last + 1].group, c.group) == 0)
                ++last;
            // Measured from the start of the group's first column to the end of its last:
            // "Recapador" in the retread box runs from 330 to 450 + 575 = 1025, so its heading is
            // 695 wide.
            const int width = columns[last].x + columns[last].width - c.x;
            addText(band, c.x, headTop + 4, width, headingRow - 4, QString::fromUtf8(c.group), captionFont,
                    Align::Center);
            line(band, c.x, headTop + headingRow, width, 0);
        }
        // A grouped heading stands in the second row, 39 below headTop; one without a group is
        // centred over both rows, at 35 / 2 + 4 = 21 in whole numbers.
        addText(band, c.x, grouped ? headTop + headingRow + 4 : headTop + headingRow / 2 + 4, c.width,
                headingRow - 4, QString::fromUtf8(c.heading), captionFont, Align::Center);
        if (i > 0) {
            // Inside a group the dividing line starts under the group heading so as not to cut
            // through it. Elsewhere it starts at headTop, and the first column needs none because
            // the frame already draws that edge.
            const int from = grouped && !groupStarts ? headTop + headingRow : headTop;
            line(band, c.x, from, 0, bottom - from);
        }
    }
    std::vector<std::array<size_t, N>> cells(static_cast<size_t>(lines));
    for (int l = 0; l < lines; ++l) {
        for (size_t i = 0; i < N; ++i)
            cells[size_t(l)][i] = band.elements.size() + i;
        bands::addFields(band, columns, {linesTop + l * linePitch + 3, linePitch - 3, lineFont, padding});
    }
    return cells;
}

QString money(db::Fixed value)
{
    return Alinha_Valor(0, value.toDouble());
}

QString kilometres(db::Fixed value)
{
    return Alinha_Milhar1(0, value.toDouble());
}

} // namespace

int Tqr_analise::pageCount(const AnaliseSheet& sheet)
{
    // The box needing the most pages decides, and the 1 keeps a page for a tyre with no lines at
    // all. For example, 30 swaps, 3 lives and 13 repairs need 2, 1 and 3 pages, so the tyre takes
    // 3.
    return std::max({1, pagesFor(sheet.trocas.size(), swapLines), pagesFor(sheet.lives.size(), retreadLines),
                     pagesFor(sheet.repairs.size(), repairLines)});
}

Tqr_analise::Tqr_analise(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Análise das Vidas de Pneu"));
    Band& d = Relat.detail;
    d.height = pageHeight;

    // Heading: company, system and title on the left; maker and date on the
    // right, and which page of the tyre on a sheet of several.
    m_empresa = d.elements.size();
    addText(d, 0, 0, 1400, 45, QString(), valueFont).name = QStringLiteral("empresa");
    addText(d, 0, 50, 1400, 45, QStringLiteral("Controle de Pneus"), valueFont);
    addText(d, 0, 100, pageWidth, 60, QStringLiteral("ANÁLISE  DAS  VIDAS  DE  PNEU"), titleFont,
            Align::Center);
    // The start handler finds this element by its name, so the name here and the one there must
    // stay the same.
    addText(d, 1400, 0, 500, 45, QString(), valueFont, Align::Right).name = QStringLiteral("QRLabel6");
    addText(d, 1500, 50, 180, 45, QStringLiteral("Emissão:"), valueFont);
    // The date has its own element kind, so it is put together by hand instead of through addText,
    // and fill never writes to it.
    Element date;
    date.kind = ElementKind::RunDate;
    date.x = 1680;
    date.y = 50;
    date.width = 220;
    date.height = 45;
    date.font = valueFont;
    date.align = Align::Right;
    d.add(std::move(date));
    m_sheetPage = d.elements.size();
    addText(d, 1500, 160, 400, 35, QString(), captionFont, Align::Right);

    // The register data.
    blockTitle(d, infoTop, QStringLiteral("INFORMAÇÕES  DE  CADASTRO"));
    const int groupTop = infoTop + blockTitleHeight;
    // The cells hold the widest numbers and series; the supplier's code and
    // name take the rest.
    constexpr int purchaseLeft = 580;
    reports::sheet::rect(d, 0, groupTop, purchaseLeft, headingRow);
    addText(d, 0, groupTop + 4, purchaseLeft, headingRow - 4, QStringLiteral("IDENTIFICAÇÃO"), captionFont,
            Align::Center);
    reports::sheet::rect(d, purchaseLeft, groupTop, pageWidth - purchaseLeft, headingRow);
    addText(d, purchaseLeft, groupTop + 4, pageWidth - purchaseLeft, headingRow - 4,
            QStringLiteral("DADOS  DE  COMPRA"), captionFont, Align::Center);
    int y = infoCellsTop;
    m_cells.number = cell(d, 0, y, 200, "Nº Fogo");
    m_cells.series = cell(d, 200, y, purchaseLeft - 200, "Série");
    m_cells.supplier = cell(d, purchaseLeft, y, 1270 - purchaseLeft, "Fornecedor");
    d.elements[m_cells.supplier].name = QStringLiteral("fornec");
    m_cells.purchased = cell(d, 1270, y, 200, "Data");
    m_cells.invoice = cell(d, 1470, y, 200, "Nota Fiscal");
    m_cells.price = cell(d, 1670, y, pageWidth - 1670, "Valor");
    // The helper cell takes no alignment, so amounts are turned to the right afterwards through
    // the index it returned.
    d.elements[m_cells.price].align = Align::Right;
    y += cellHeight;
    // Three cells share a width of 1900 as 633 + 633 + 634, the last one taking the odd unit.
    m_cells.brand = cell(d, 0, y, 633, "Marca");
    m_cells.size = cell(d, 633, y, 633, "Medida");
    m_cells.model = cell(d, 1266, y, 634, "Modelo");
    y += cellHeight;
    m_cells.type = cell(d, 0, y, 633, "Tipo/Desenho");
    m_cells.rubber = cell(d, 633, y, 633, "Borracha");
    m_cells.condition = cell(d, 1266, y, 634, "Condição");
    y += cellHeight;
    m_cells.bound = cell(d, 0, y, pageWidth, "Recapadora (fidelidade)");
    d.elements[m_cells.bound].name = QStringLiteral("fiel");
    m_cells.laudo = d.elements.size();
    addText(d, padding, laudoTop, pageWidth - 2 * padding, 40, QString(), valueFont).name =
        QStringLiteral("laudo");

    // The template argument is the number of columns. It must match the array size of the member
    // that keeps the cells and of the texts that fill returns for a line.
    m_swapCells = box<7>(d, swapTop, QStringLiteral("MOVIMENTO  DE  TROCAS"), swapLines, swapColumns);
    m_retreadCells =
        box<8>(d, retreadTop, QStringLiteral("MOVIMENTO  DE  REFORMAS"), retreadLines, retreadColumns);
    m_repairCells =
        box<6>(d, repairTop, QStringLiteral("MOVIMENTO  DE  CONSERTOS"), repairLines, repairColumns);

    blockTitle(d, summaryTop, QStringLiteral("RESUMO"));
    const int summaryCells = summaryTop + blockTitleHeight;
    constexpr int w = pageWidth / 6;
    m_cells.purchase = cell(d, 0, summaryCells, w, "Valor de Compra");
    m_cells.retreads = cell(d, w, summaryCells, w, "Reformas");
    m_cells.repairs = cell(d, 2 * w, summaryCells, w, "Consertos");
    m_cells.total = cell(d, 3 * w, summaryCells, w, "Valor Total");
    m_cells.km = cell(d, 4 * w, summaryCells, w, "Km Total Rodada");
    // The last cell takes what the whole-number division leaves over: for a width of 1900, w is
    // 316 and this cell is 1900 - 1580 = 320 wide.
    m_cells.costPerKm = cell(d, 5 * w, summaryCells, pageWidth - 5 * w, "CUSTO / KM");
    for (size_t c :
         {m_cells.purchase, m_cells.retreads, m_cells.repairs, m_cells.total, m_cells.km, m_cells.costPerKm})
        d.elements[c].align = Align::Right;

    d.beforePrint = [this](bands::BandEvent& e) {
        // The row source has to put an AnalisePage in FOLHA: a value of another type would come
        // out as a default page, whose sheet is null, and fill dereferences the sheet.
        fill(e.band, e.row.value(QStringLiteral("FOLHA")).value<AnalisePage>());
        return true;
    };
    // The layout outlives many runs, so the company name, the signature and the rows are set at
    // each start and not in the constructor. m_db is dereferenced here and is null until prepare
    // has been called.
    Relat.onStart = [this](bands::Report& r) {
        r.detail.elements[m_empresa].text = nome_empresa.str().trimmed();
        r.detail[QStringLiteral("QRLabel6")].text = assinatura_software;
        r.setRows(std::make_unique<reports::sheet::SheetPages<reports::AnaliseReader, reports::AnalisePage>>(
            &Tqr_analise::pageCount, *m_db, m_parameters));
    };
}

Tqr_analise::~Tqr_analise()
{
    // The global is cleared only when it points at this object, so destroying another instance
    // leaves the resident one reachable.
    if (qr_analise == this)
        qr_analise = nullptr;
}

void Tqr_analise::prepare(db::Database& db, const reports::AnaliseParameters& parameters)
{
    // Only the address of the database is kept, so the connection must outlive the runs that use
    // it, while the parameters are copied. Nothing is read until Relat starts.
    m_db = &db;
    m_parameters = parameters;
}

void Tqr_analise::fill(Band& band, const AnalisePage& page)
{
    const AnaliseSheet& s = *page.sheet;
    const reports::AnaliseTyre& t = s.tyre;
    // A code with an empty name is shown alone, with no blank after it.
    const auto codeAndName = [](const QString& code, const QString& name) {
        return name.isEmpty() ? code : code + QLatin1Char(' ') + name;
    };
    // The index counts from 0, so index 1 of 3 gives "Folha 2 de 3". A single page still gets an
    // empty text, because the element is reused and would keep the number of the tyre before.
    put(band, m_sheetPage,
        page.count > 1 ? QStringLiteral("Folha %1 de %2").arg(page.index + 1).arg(page.count) : QString());
    put(band, m_cells.number, t.number);
    put(band, m_cells.series, t.series);
    put(band, m_cells.supplier, codeAndName(t.supplier, t.supplierName));
    put(band, m_cells.purchased, text::formatDate(t.purchased));
    put(band, m_cells.invoice, t.invoice);
    put(band, m_cells.price, money(t.price));
    put(band, m_cells.brand, codeAndName(t.brand, t.maker));
    put(band, m_cells.size, codeAndName(t.sizeCode, t.size));
    put(band, m_cells.model, codeAndName(t.modelCode, t.model));
    put(band, m_cells.type, codeAndName(t.typeCode, t.type));
    put(band, m_cells.rubber, t.rubber);
    put(band, m_cells.condition, reports::analiseConditionCaption(t.condition));
    put(band, m_cells.bound, codeAndName(data::supplierCode(t.boundRetreader), t.boundName));
    put(band, m_cells.laudo, t.report.isEmpty() ? QString() : QStringLiteral("Laudo: ") + t.report);

    const size_t index = size_t(page.index);
    putLines(band, m_swapCells, s.trocas, index * swapLines, [](const reports::AnaliseTroca& r) {
        return std::array<QString, 7>{r.fitted,     r.removed, r.vehicle,          r.position,
                                      r.reasonCode, r.reason,  reports::trocaKm(r)};
    });
    putLines(band, m_retreadCells, s.lives, index * retreadLines, [](const reports::AnaliseLife& l) {
        // Index 0 is the tyre's life before its first retread, so there is no date, retreader or
        // value to show, only the kilometres.
        if (l.index == 0)
            return std::array<QString, 8>{QStringLiteral("1ª Vida"), {}, {}, {}, {}, {}, {},
                                          kilometres(l.km)};
        return std::array<QString, 8>{QStringLiteral("%1º Recape").arg(l.index),
                                      text::formatDate(l.retread.date),
                                      l.retread.retreader,
                                      l.retreaderName,
                                      l.typeName,
                                      money(l.retread.value),
                                      l.open ? QStringLiteral("<em aberto>") : QString(),
                                      kilometres(l.km)};
    });
    putLines(band, m_repairCells, s.repairs, index * repairLines, [](const reports::AnaliseRepair& r) {
        return std::array<QString, 6>{text::formatDate(r.row.date), r.row.retreader,   r.retreaderName,
                                      money(r.row.value),           r.row.description, kilometres(r.row.km)};
    });

    // The summary closes the tyre, on its last page.
    const bool last = page.index + 1 == page.count;
    // With three pages only index 2 meets index + 1 == count. Earlier pages get empty texts
    // instead of being skipped, or they would show the summary of the tyre printed before.
    put(band, m_cells.purchase, last ? money(t.price) : QString());
    put(band, m_cells.retreads, last ? money(s.retreadTotal) : QString());
    put(band, m_cells.repairs, last ? money(s.repairTotal) : QString());
    put(band, m_cells.total, last ? money(s.total) : QString());
    put(band, m_cells.km, last ? kilometres(t.totalKm) : QString());
    // The cost is worked out only on the last page and only when hasCostPerKm holds, since the
    // conditional evaluates just the side it chooses.
    put(band, m_cells.costPerKm, last && s.hasCostPerKm() ? Alinha_Milhar4(0, s.costPerKm()) : QString());
}
