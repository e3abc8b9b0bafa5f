/*
 * Draws a tyre's history as a fixed form once, then only changes its texts for each page printed.
 * The constructor lays out rectangles, headings and empty text elements on the detail band and
 * keeps the place of each fillable element in the band's list. When the report starts, it is given
 * rows that each carry one page of a sheet, and before a band prints, fill writes that page's
 * lines into the stored places. The same line limits size the boxes, count the pages and choose
 * where each page starts reading, so the three always agree.
 */
#include "reports/ficha/Qr_historico.h"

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
using reports::HistoricoPage;
using reports::HistoricoSheet;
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

constexpr int headingHeight = 40;
// Three rows of this height fill the identification block: 200 + 3 * 70 = 410, which leaves 20
// free above retreadTop at 430.
constexpr int cellHeight = 70; // identification: caption over value

// The columns of the boxes: headings centred over them, lines aligned as
// the column is. The retreads' nine columns are in a smaller type, so that a
// retreader's name of up to 35 characters and the rubber with its design
// print whole; their first date and the collection number stay blank.
const FontStyle retreadFont{6, false, false};
// Each column starts where the one before ends, as 60 + 490 = 550, and the last ends at 1720 + 180
// = 1900. The parting lines are drawn at the columns' left edges, so a width changed alone would
// leave a gap or an overlap; move the later columns with it.
constexpr std::array<bands::Column, 9> retreadColumns{{{"Nº", nullptr, 0, 60, nullptr, Align::Right},
                                                       {"REFORMADORA", nullptr, 60, 490},
                                                       {"DATA", nullptr, 550, 90},
                                                       {"Nº COLETA", nullptr, 640, 165},
                                                       {"DATA", nullptr, 805, 150},
                                                       {"NF", nullptr, 955, 160},
                                                       {"BORRACHA", nullptr, 1115, 430},
                                                       {"PREÇO", nullptr, 1545, 175, nullptr, Align::Right},
                                                       {"OBS", nullptr, 1720, 180}}};
// This table also ends at 1500 + 400 = 1900, like the other two. Its places are used as numbers
// when the cells are made, so a column put in the middle means changing the list of places given
// to boxCells.
constexpr std::array<bands::Column, 6> lifeColumns{{{"VIDAS", nullptr, 0, 300},
                                                    {"CUSTO", nullptr, 300, 300, nullptr, Align::Right},
                                                    {"KM", nullptr, 600, 300, nullptr, Align::Right},
                                                    {"CUSTO / KM", nullptr, 900, 300, nullptr, Align::Right},
                                                    {"SAÍDA DE USO", nullptr, 1200, 300},
                                                    {"OBS", nullptr, 1500, 400}}};
// "TROCAS": the headings of its lower row; KM and MOTIVO DA RETIRADA take
// both rows, VEÍCULO, DATA, ODÔMETRO and RESPONSÁVEL span two columns each.
// A reason of thirty characters prints whole; who fitted and removed the
// tyre are employee codes of six.
constexpr std::array<bands::Column, 10> swapColumns{{{"Nº ORDEM", nullptr, 0, 170},
                                                     {"POS", nullptr, 170, 90},
                                                     {"ENTRADA", nullptr, 260, 170},
                                                     {"SAÍDA", nullptr, 430, 170},
                                                     {"INICIAL", nullptr, 600, 160, nullptr, Align::Right},
                                                     {"FINAL", nullptr, 760, 160, nullptr, Align::Right},
                                                     {nullptr, nullptr, 920, 180, nullptr, Align::Right},
                                                     {nullptr, nullptr, 1100, 540},
                                                     {"APLIC", nullptr, 1640, 130},
                                                     {"RETIR", nullptr, 1770, 130}}};

// Top of each block on the sheet.
constexpr int headingTop = 0;
constexpr int identificationTop = 200;
constexpr int retreadTop = 430;
// From here down each top is derived from the one above. One more retread line moves the lives,
// the second identification and the swaps down by one linePitch, while the blocks above keep their
// fixed places.
constexpr int retreadLinesTop = retreadTop + blockTitleHeight + headingHeight;
constexpr int lifeTop = retreadLinesTop + Tqr_historico::retreadLines * linePitch + 20;
constexpr int lifeLinesTop = lifeTop + blockTitleHeight + headingHeight;
constexpr int secondIdentificationTop = lifeLinesTop + Tqr_historico::lifeLines * linePitch + 20;
constexpr int swapTop = secondIdentificationTop + cellHeight + 20;
// The two heading rows are 35 high each; the constructor uses the same 35 to find the lower row,
// so both must change together.
constexpr int swapLinesTop = swapTop + blockTitleHeight + 2 * 35;
constexpr int swapTotalTop = swapLinesTop + Tqr_historico::swapLines * linePitch;
// Adding lines to any box lengthens the whole chain of tops. The check covers the row of the total
// and the 10 below it, which is exactly the foot of the swaps' frame, so a form too high for the
// page stops the build.
static_assert(swapTotalTop + linePitch + 10 <= pageHeight, "the sheet is higher than the page");

// A block's title bar across the sheet.
void blockTitle(Band& band, int top, const QString& title)
{
    rect(band, 0, top, pageWidth, blockTitleHeight);
    addText(band, 0, top + 5, pageWidth, blockTitleHeight - 5, title, blockFont, Align::Center);
}

// The headings of a box's columns on one row, with the lines that part the
// columns down to the foot of the box.
template <size_t N>
void columnHeadings(Band& band, int top, int height, int bottom, const std::array<bands::Column, N>& columns)
{
    // The frame reaches from the headings to the foot of the lines, so one rectangle encloses
    // both, and the caller's bottom must match the space its cells take.
    rect(band, 0, top, pageWidth, bottom - top);
    line(band, 0, top + height, pageWidth, 0);
    for (size_t i = 0; i < N; ++i) {
        const bands::Column& c = columns[i];
        if (c.heading)
            addText(band, c.x, top + 5, c.width, height - 5, QString::fromUtf8(c.heading), captionFont,
                    Align::Center);
        // The first column needs no line, since the frame already draws its left edge.
        if (i > 0)
            line(band, c.x, top, 0, bottom - top);
    }
}

// The cells of a box, line by line, for the columns given by their places.
template <size_t M, size_t N>
std::vector<std::array<size_t, M>>
boxCells(Band& band, int top, int lines, const std::array<bands::Column, N>& columns,
         const std::array<size_t, M>& used, const FontStyle& font = lineFont)
{
    // The result is read as cells[line][i], where i is the position in used and not the column's
    // number. With used {0, 1, 4}, cells[0][2] is the first line's cell in column 4.
    std::vector<std::array<size_t, M>> cells(static_cast<size_t>(lines));
    for (int l = 0; l < lines; ++l) {
        for (size_t i = 0; i < M; ++i) {
            const bands::Column& c = columns[used[i]];
            // The size before the text is added is the place that text will take. Places stay
            // right while elements are only appended; removing or inserting one before them later
            // would make fill write into the wrong element.
            cells[size_t(l)][i] = band.elements.size();
            addText(band, c.x + padding, top + l * linePitch + 3, c.width - 2 * padding, linePitch - 3,
                    QString(), font, c.align);
        }
    }
    return cells;
}

// A caption over its value; the place of the value.
size_t cell(Band& band, int x, int y, int width, const char* caption)
{
    rect(band, x, y, width, cellHeight);
    addText(band, x + padding, y + 3, width - 2 * padding, 29, QString::fromUtf8(caption), captionFont);
    // Taken after the frame and the caption are added and before the value, so the place returned
    // is that of the empty value text and not of its caption.
    const size_t value = band.elements.size();
    addText(band, x + padding, y + 35, width - 2 * padding, cellHeight - 36, QString(), valueFont);
    return value;
}

} // namespace

int Tqr_historico::pageCount(const HistoricoSheet& sheet)
{
    // The box that needs the most pages decides, and the 1 gives a tyre without any lines its
    // sheet all the same. With 3 retreads and 40 swaps the swaps decide, as 40 exceeds the 34 of
    // one page.
    return std::max({1, pagesFor(sheet.retreads.size(), retreadLines),
                     pagesFor(sheet.lives.size(), lifeLines), pagesFor(sheet.swaps.size(), swapLines)});
}

// The parameters are kept as a copy, but the database only as a reference, and it is used when the
// report starts. It must therefore outlive this object's last run.
Tqr_historico::Tqr_historico(db::Database& db, const reports::HistoricoParameters& parameters,
                             const QImage& logo)
    : m_db(db), m_parameters(parameters)
{
    Band& d = Relat.detail;
    // The band is as high as the page, which gives each row, and so each page of a tyre, a sheet
    // of its own.
    d.height = pageHeight;

    // Heading: the logo, the titles and, on a sheet of several pages, which one.
    Element picture;
    picture.kind = ElementKind::Image;
    picture.name = QStringLiteral("logomarca");
    picture.width = 360;
    // The picture's height of 180 stays under the 200 where the identification begins.
    picture.height = 180;
    picture.image = logo;
    d.add(std::move(picture));
    addText(d, 0, headingTop + 30, pageWidth, 60, QStringLiteral("CONTROLE TÉCNICO DE PNEUS"), titleFont,
            Align::Center);
    addText(d, 0, headingTop + 100, pageWidth, 60, QStringLiteral("HISTÓRICO INDIVIDUAL DO PNEU"), titleFont,
            Align::Center);
    // Left empty here; fill writes the page number into it when the tyre takes more than one page.
    m_sheetPage = d.elements.size();
    addText(d, 1500, headingTop + 150, 400, 40, QString(), captionFont, Align::Right);

    // Identification.
    constexpr int a = 0, b = 500, c = 1150;
    // The three columns run from 0 to 500, from 500 to 1150 and from 1150 to the page's edge. The
    // second identification uses the same ones, so the two blocks line up.
    constexpr int wa = b - a, wb = c - b, wc = pageWidth - c;
    m_id.number = cell(d, a, identificationTop, wa, "Nº de Fogo");
    m_id.maker = cell(d, b, identificationTop, wb, "Fabricante");
    m_id.supplier = cell(d, c, identificationTop, wc, "Fornecedor");
    m_id.series = cell(d, a, identificationTop + cellHeight, wa, "Série");
    m_id.type = cell(d, b, identificationTop + cellHeight, wb, "Tipo");
    m_id.size = cell(d, c, identificationTop + cellHeight, wc, "Medida");
    m_id.dot = cell(d, a, identificationTop + 2 * cellHeight, wa, "DOT");
    m_id.purchased = cell(d, b, identificationTop + 2 * cellHeight, wb, "Data da Compra");
    m_id.invoice = cell(d, c, identificationTop + 2 * cellHeight, wc, "NF");
    d.elements[m_id.supplier].name = QStringLiteral("fornec");

    // The retreads.
    blockTitle(d, retreadTop, QStringLiteral("DADOS DE REFORMAS"));
    columnHeadings<9>(d, retreadTop + blockTitleHeight, headingHeight,
                      retreadLinesTop + retreadLines * linePitch, retreadColumns);
    // Columns 2 and 3 get no cells and so stay blank. The order of this list must be the order of
    // the values in fill's retread array: the third value, the date, goes to column 4.
    m_retreadCells =
        boxCells<7>(d, retreadLinesTop, retreadLines, retreadColumns, {0, 1, 4, 5, 6, 7, 8}, retreadFont);

    // The lives.
    blockTitle(d, lifeTop, QStringLiteral("REFORMAS"));
    columnHeadings<6>(d, lifeTop + blockTitleHeight, headingHeight, lifeLinesTop + lifeLines * linePitch,
                      lifeColumns);
    // Column 4, SAÍDA DE USO, has a heading but no cells. The fifth value fill gives, the note,
    // therefore lands in column 5.
    m_lifeCells = boxCells<5>(d, lifeLinesTop, lifeLines, lifeColumns, {0, 1, 2, 3, 5});

    // The second identification, over the swaps.
    m_id.number2 = cell(d, a, secondIdentificationTop, wa, "Nº de Fogo");
    m_id.series2 = cell(d, b, secondIdentificationTop, wb, "Série");
    m_id.size2 = cell(d, c, secondIdentificationTop, wc, "Medida");

    // The swaps: headings on two rows, some spanning two columns, others
    // both rows.
    blockTitle(d, swapTop, QStringLiteral("TROCAS"));
    const int groupTop = swapTop + blockTitleHeight;
    const int headTop = groupTop + 35;
    // The same sum as in the check against pageHeight; a change to the foot of the frame belongs
    // in both.
    const int swapBottom = swapTotalTop + linePitch + 10;
    rect(d, 0, groupTop, pageWidth, swapBottom - groupTop);
    line(d, 0, swapLinesTop, pageWidth, 0);
    line(d, 0, swapTotalTop, pageWidth, 0);
    // Writes a heading in the upper row across columns first to last and underlines it over that
    // width, which parts it from the lower row. DATA covers columns 2 and 3, from 260 to 430 + 170
    // = 600.
    const auto spanning = [&](size_t first, size_t last, const char* heading) {
        const auto [x, width] = bands::spanOf(swapColumns[first], swapColumns[last]);
        addText(d, x, groupTop + 4, width, 31, QString::fromUtf8(heading), captionFont, Align::Center);
        line(d, x, headTop, width, 0);
    };
    spanning(0, 1, "VEÍCULO");
    spanning(2, 3, "DATA");
    spanning(4, 5, "ODÔMETRO");
    spanning(8, 9, "RESPONSÁVEL");
    for (size_t i = 0; i < swapColumns.size(); ++i) {
        const bands::Column& col = swapColumns[i];
        if (col.heading)
            addText(d, col.x, headTop + 4, col.width, 31, QString::fromUtf8(col.heading), captionFont,
                    Align::Center);
        // The columns that part only under a spanning heading start lower.
        const bool underSpan = i == 1 || i == 3 || i == 5 || i == 9;
        // Lines stop at swapTotalTop, so the row of the total is undivided. Column 3 starts lower
        // because a line from groupTop would cut through DATA, while column 2 starts at the top to
        // part VEÍCULO from DATA.
        if (i > 0)
            line(d, col.x, underSpan ? headTop : groupTop, 0,
                 swapTotalTop - (underSpan ? headTop : groupTop));
    }
    // Columns 6 and 7 have no heading in the table, so the loop skips them. An offset of 20 for a
    // text 31 high centres it over both rows, which are 70 together.
    addText(d, swapColumns[6].x, groupTop + 20, swapColumns[6].width, 31, QStringLiteral("KM"), captionFont,
            Align::Center);
    addText(d, swapColumns[7].x, groupTop + 20, swapColumns[7].width, 31,
            QStringLiteral("MOTIVO DA RETIRADA"), captionFont, Align::Center);
    // The odometer columns 4 and 5 get no cells. The eight places left match, in order, the eight
    // values fill gives for a swap.
    m_swapCells = boxCells<8>(d, swapLinesTop, swapLines, swapColumns, {0, 1, 2, 3, 6, 7, 8, 9});
    // Must be read just before the total's text is added, for the same reason as in cell.
    m_swapTotal = d.elements.size();
    const bands::Column& km = swapColumns[6];
    addText(d, km.x + padding, swapTotalTop + 5, km.width - 2 * padding, linePitch - 5, QString(), valueFont,
            Align::Right)
        .name = QStringLiteral("kmt");

    // The callback holds this object's address, as does the one at the start of the report, so the
    // object must stay where it is while Relat is in use; the class forbids copying. Each row must
    // carry its page under FOLHA with a sheet set, because fill reads through that pointer at
    // once.
    d.beforePrint = [this](bands::BandEvent& e) {
        fill(e.band, e.row.value(QStringLiteral("FOLHA")).value<HistoricoPage>());
        return true;
    };
    // The rows are made when the report starts and not in the constructor, so building the form
    // reads no tyres. Each start makes a new row source, which uses pageCount to split the sheets.
    Relat.onStart = [this](bands::Report& r) {
        r.setRows(
            std::make_unique<reports::sheet::SheetPages<reports::HistoricoReader, reports::HistoricoPage>>(
                &Tqr_historico::pageCount, m_db, m_parameters));
    };
}

void Tqr_historico::fill(Band& band, const HistoricoPage& page)
{
    const HistoricoSheet& s = *page.sheet;
    const reports::HistoricoTyre& t = s.tyre;
    // The index counts from 0, so index 1 of 3 prints "Folha 2 de 3". A tyre with a single page
    // gets an empty text.
    put(band, m_sheetPage,
        page.count > 1 ? QStringLiteral("Folha %1 de %2").arg(page.index + 1).arg(page.count) : QString());
    put(band, m_id.number, t.number);
    put(band, m_id.maker, t.maker);
    put(band, m_id.supplier, t.supplier);
    put(band, m_id.series, t.series);
    put(band, m_id.type, t.type);
    put(band, m_id.size, t.size);
    put(band, m_id.dot, t.dot);
    put(band, m_id.purchased, text::formatDate(t.purchased));
    put(band, m_id.invoice, t.invoice);
    // The number, series and size are written twice, since the swaps have an identification of
    // their own above them.
    put(band, m_id.number2, t.number);
    put(band, m_id.series2, t.series);
    put(band, m_id.size2, t.size);

    // All the boxes turn the page together, each by its own limit: index 1 starts at retread 6,
    // life 9 and swap 34, counted from 0. With 3 retreads and 40 swaps, the second page asks for
    // retreads from 6, past the end of that list, and for the swaps 34 to 39.
    const size_t index = size_t(page.index);
    putLines(band, m_retreadCells, s.retreads, index * retreadLines,
             [](const reports::HistoricoRetreadLine& l) {
                 return std::array<QString, 7>{l.number, l.retreader, l.date, l.document,
                                               l.rubber, l.price,     l.note};
             });
    putLines(band, m_lifeCells, s.lives, index * lifeLines, [](const reports::HistoricoLifeLine& l) {
        return std::array<QString, 5>{l.life, l.cost, l.km, l.costPerKm, l.note};
    });
    // The total that follows is that of the whole tyre, not of the page; earlier pages get an
    // empty text in its place.
    putLines(band, m_swapCells, s.swaps, index * swapLines, [](const reports::HistoricoSwapLine& l) {
        return std::array<QString, 8>{l.vehicle, l.position, l.fitted,   l.removed,
                                      l.km,      l.reason,   l.fittedBy, l.removedBy};
    });
    // The total closes the swaps, on the sheet's last page.
    put(band, m_swapTotal, page.index + 1 == page.count ? s.swapKm : QString());
}
