/*
 * Lays out a landscape report of retread lines by size and fills it from rows held in memory. The
 * constructor builds the bands and their handlers and queries nothing; Relat.onStart loads m_rows
 * and gives the report a row set of two columns, the size and an index into m_rows. For each row
 * the detail handler finds its line by that index, fills the labels and adds it to m_group, which
 * the footer handler turns into the averages of the size. The handlers hold `this`, so the object
 * must outlive each run of Relat.
 */
#include "reports/classes/Qr_estatistica.h"

#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using bands::Align;
using bands::BandEvent;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{8, false, false};
const bands::FontStyle footerFont{8, true, false};

// The detail's labels, filled by its handler, are named after what they show:
// the size, the tyre and its brand, the six lives (r1 to r6), the total and
// the value. The cost per km and the count print only on a size's average.
// Ten units (more than a blank) apart; names of twenty, each life as wide
// as "1º RECAPE" and 9,999,999.9 km, the total and the value as wide as the
// sums of two.
constexpr auto columns =
    bands::sideBySide<13>({{
                              {.heading = "MEDIDA", .width = 340, .name = "ME_DES"},
                              {.heading = "Nº", .width = 130, .name = "P_NF"},
                              {.heading = "MARCA", .width = 360, .name = "M_FA"},
                              {.heading = "1ª VIDA", .width = 170, .align = Align::Right, .name = "r1"},
                              {.heading = "1º RECAPE", .width = 170, .align = Align::Right, .name = "r2"},
                              {.heading = "2º RECAPE", .width = 170, .align = Align::Right, .name = "r3"},
                              {.heading = "3º RECAPE", .width = 170, .align = Align::Right, .name = "r4"},
                              {.heading = "4º RECAPE", .width = 170, .align = Align::Right, .name = "r5"},
                              {.heading = "5º RECAPE", .width = 170, .align = Align::Right, .name = "r6"},
                              {.heading = "TOTAL", .width = 195, .align = Align::Right, .name = "r7"},
                              {.heading = "VALOR", .width = 215, .align = Align::Right, .name = "r8"},
                              {.heading = "CUSTO / KM", .width = 230, .align = Align::Right},
                              {.heading = "TOTAL", .width = 140, .align = Align::Right},
                          }},
                          10);
static_assert(bands::narrowestGap(columns) >= 10);
constexpr size_t lifeColumn = 3; // the first life's; the six follow
// 13 columns less the 3 before the lives and the 4 after them (total, value, cost, count) leave 6,
// one for each life slot; a column added without its slot stops the build here.
static_assert(int(std::size(columns) - lifeColumn) - 4 == data::lifeSlotCount);
constexpr std::span<const bands::Column> detailColumns{columns.data(), 11};
const bands::Column& marca = columns[2];
const bands::Column& total = columns[9];
const bands::Column& custo = columns[11];
const bands::Column& quantidade = columns[12];
const bands::Column& life(int l) // 1 to 6
{
    return columns[lifeColumn + size_t(l) - 1];
}

// The alignment comes from the argument, not from the column. The reference points into the band's
// vector of elements, so use it before adding another label.
bands::Element& cell(bands::Band& band, const bands::Column& c, const QString& name,
                     Align align = Align::Left)
{
    bands::Element& e = band.label(c.x, 0, c.width, rowHeight, QString(), name);
    e.font = bodyFont;
    e.align = align;
    return e;
}
// The formats are read once for the values of every row.
const text::DisplayFormat kmFormat(QStringLiteral("#,##0.0"));
const text::DisplayFormat valueFormat(QStringLiteral("#,##0.00"));

// The place of a band's label by its name, found once for the handler that
// fills it on every row.
size_t placeOf(const bands::Band& band, const QString& name)
{
    // An index still holds after the band is copied or moved into the report, and the handlers
    // apply it to whatever band they are handed.
    for (size_t i = 0; i < band.elements.size(); ++i) {
        if (band.elements[i].name == name)
            return i;
    }
    // The lookups run in the constructor, so a misspelt name fails there and not in the middle of
    // a print.
    throw std::logic_error("report band has no element " + name.toStdString());
}

} // namespace

// `parameters` is copied, but `db` is kept by reference and must still be there when onStart reads
// it.
Tqr_estatistica::Tqr_estatistica(db::Database& db, const reports::MarcaMedidaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    // Set before the page header is built, which takes its width from the orientation.
    Relat.page.orientation = bands::Orientation::Landscape;
    const QString title = QStringLiteral("Estatística de Reformas por Marca/Medida   (Período: ") +
                          text::formatDate(parameters.from) + QStringLiteral(" a ") +
                          text::formatDate(parameters.to) + QLatin1Char(')');
    Relat.pageHeader = reports::standardPageHeader(Relat.page, title, columns);

    // gr_medida: the run of rows of one size; it prints nothing itself.
    bands::Group gr_medida;
    // Must be the column name that onStart gives the row set.
    gr_medida.column = QStringLiteral("P_MED");
    gr_medida.header = bands::Band(0);
    // A reference into gr_medida: the footer has to be complete before the group is moved into
    // Relat.groups.
    bands::Band& det_medida = gr_medida.footer;
    det_medida.height = rowHeight + 10;
    det_medida.frame = bands::Top;
    cell(det_medida, marca, QStringLiteral("media")).text = QStringLiteral("MÉDIA");
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        cell(det_medida, life(l), QStringLiteral("m%1").arg(l), Align::Right);
    cell(det_medida, total, QStringLiteral("m7"), Align::Right);
    cell(det_medida, custo, QStringLiteral("m9"), Align::Right);
    cell(det_medida, quantidade, QStringLiteral("m10"), Align::Right);
    // Replaces the body font that cell() gave, so it has to follow the last cell.
    for (bands::Element& e : det_medida.elements)
        e.font = footerFont;
    std::array<size_t, data::lifeSlotCount + 1> averages{};
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        averages[size_t(l)] = placeOf(det_medida, QStringLiteral("m%1").arg(l));
    const size_t m7 = placeOf(det_medida, QStringLiteral("m7"));
    const size_t m9 = placeOf(det_medida, QStringLiteral("m9"));
    const size_t m10 = placeOf(det_medida, QStringLiteral("m10"));
    // Reads the totals gathered by the detail handler, so it must run before that handler meets
    // the next size and empties m_group.
    det_medida.beforePrint = [this, averages, m7, m9, m10](BandEvent& e) {
        std::vector<bands::Element>& labels = e.band.elements;
        for (int l = 1; l <= data::lifeSlotCount; ++l)
            labels[averages[size_t(l)]].text = m_group.lifeAverage(l);
        labels[m7].text = m_group.totalAverage();
        labels[m9].text = m_group.costPerKm();
        labels[m10].text = m_group.count();
        return true;
    };
    Relat.groups.push_back(std::move(gr_medida));

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    bands::addFields(d, detailColumns, {0, rowHeight, bodyFont});
    struct DetailLabels
    {
        size_t size, number, brand, total, value;
        std::array<size_t, data::lifeSlotCount + 1> lives;
    } at{placeOf(d, QStringLiteral("ME_DES")), placeOf(d, QStringLiteral("P_NF")), placeOf(d, QStringLiteral("M_FA")),
         placeOf(d, QStringLiteral("r7")),     placeOf(d, QStringLiteral("r8")),   {}};
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        at.lives[size_t(l)] = placeOf(d, QStringLiteral("r%1").arg(l));
    d.beforePrint = [this, at](BandEvent& e) {
        if (m_rowColumn < 0)
            m_rowColumn = e.row.column(QStringLiteral("ROW"));
        const reports::MarcaMedidaRow& row = m_rows[size_t(e.row.value(m_rowColumn).toLongLong())];
        // Tested before the line is known to print, so a size whose first line is skipped still
        // starts with empty totals.
        if (row.size != m_size) {
            m_size = row.size;
            m_sizeShown = false;
            m_group = {};
        }
        const reports::MarcaMedidaLine& line = row.line;
        // A skipped line leaves m_sizeShown and m_group alone: it neither uses up the size's
        // description nor enters the averages.
        if (!line.printed)
            return false;
        std::vector<bands::Element>& labels = e.band.elements;
        // The size's description on the first line of its run that prints.
        labels[at.size].text = m_sizeShown ? QString() : row.sizeDescription;
        m_sizeShown = true;
        labels[at.number].text = row.number;
        labels[at.brand].text = row.brandName;
        for (int l = 1; l <= data::lifeSlotCount; ++l) {
            // Lives count from 1 and `shown` from 0. A life without a value prints blank, not as a
            // zero.
            const auto& km = line.shown[size_t(l - 1)];
            labels[at.lives[size_t(l)]].text = km ? kmFormat.format(*km) : QString();
        }
        // A line may print without being counted: its total and value stay blank, yet it is still
        // handed to m_group.add.
        labels[at.total].text = line.counted ? kmFormat.format(line.total) : QString();
        labels[at.value].text = line.counted ? valueFormat.format(line.value) : QString();
        m_group.add(line);
        return true;
    };

    // QRBand2: closes the table.
    Relat.summary = bands::Band(10);
    Relat.summary->frame = bands::Top;

    Relat.onStart = [this](bands::Report& r) {
        // Clears what the last run left, so Relat can start again; -1 makes the first row look its
        // column up anew.
        m_size.clear();
        m_sizeShown = false;
        m_rowColumn = -1;
        m_group = {};
        m_rows = reports::marcaMedidaRows(m_db, m_parameters);
        auto rows =
            std::make_unique<bands::MemoryRows>(QStringList{QStringLiteral("P_MED"), QStringLiteral("ROW")});
        // Row i carries i itself: with ROW at 4 the detail reads m_rows[4]. m_rows must therefore
        // keep its order until the run ends.
        for (size_t i = 0; i < m_rows.size(); ++i)
            rows->add({m_rows[i].size, qlonglong(i)});
        r.setRows(std::move(rows));
    };
}
