#include "reports/classes/Qr_estatistica.h"

#include "platform/text/DisplayFormat.h"
#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{8, false, false};
const bands::FontStyle footerFont{8, true, false};

struct Column
{
    int x;
    int width;
};
constexpr Column medida{0, 330};
constexpr Column numero{340, 130};
constexpr Column marca{480, 330};
constexpr int lifeLeft = 820;
constexpr int lifeStep = 175;
constexpr int lifeWidth = 165;
constexpr Column life(int l) // 1 to 6
{
    return {lifeLeft + (l - 1) * lifeStep, lifeWidth};
}
constexpr Column total{1870, 185};
constexpr Column valor{2065, 200};
constexpr Column custo{2275, 230};
constexpr Column quantidade{2515, 140};

const char* const lifeHeadings[] = {"1ª VIDA",   "1º RECAPE", "2º RECAPE",
                                    "3º RECAPE", "4º RECAPE", "5º RECAPE"};

bands::Element& cell(bands::Band& band, const Column& c, const QString& name, Align align = Align::Left)
{
    bands::Element& e = band.label(c.x, 0, c.width, rowHeight, QString(), name);
    e.font = bodyFont;
    e.align = align;
    return e;
}

QString kmText(db::Fixed km)
{
    return text::formatDisplay(km, QStringLiteral("#,##0.0"));
}

} // namespace

Tqr_estatistica::Tqr_estatistica(db::Database& db, const reports::MarcaMedidaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.page.orientation = bands::Orientation::Landscape;
    std::vector<Heading> headings{{QStringLiteral("MEDIDA"), medida.x, medida.width},
                                  {QStringLiteral("Nº"), numero.x, numero.width},
                                  {QStringLiteral("MARCA"), marca.x, marca.width}};
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        headings.push_back({QString::fromUtf8(lifeHeadings[l - 1]), life(l).x, life(l).width, Align::Right});
    headings.push_back({QStringLiteral("TOTAL"), total.x, total.width, Align::Right});
    headings.push_back({QStringLiteral("VALOR"), valor.x, valor.width, Align::Right});
    headings.push_back({QStringLiteral("CUSTO / KM"), custo.x, custo.width, Align::Right});
    headings.push_back({QStringLiteral("TOTAL"), quantidade.x, quantidade.width, Align::Right});
    const QString title = QStringLiteral("Estatística de Reformas por Marca/Medida   (Período: ") +
                          text::formatDate(parameters.from) + QStringLiteral(" a ") +
                          text::formatDate(parameters.to) + QLatin1Char(')');
    Relat.pageHeader = reports::standardPageHeader(Relat.page, title, headings);

    // gr_medida: the run of rows of one size; it prints nothing itself.
    bands::Group gr_medida;
    gr_medida.column = QStringLiteral("P_MED");
    gr_medida.header = bands::Band(0);
    bands::Band& det_medida = gr_medida.footer;
    det_medida.height = rowHeight + 10;
    det_medida.frame = bands::Top;
    cell(det_medida, marca, QStringLiteral("media")).text = QStringLiteral("MÉDIA");
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        cell(det_medida, life(l), QStringLiteral("m%1").arg(l), Align::Right);
    cell(det_medida, total, QStringLiteral("m7"), Align::Right);
    cell(det_medida, custo, QStringLiteral("m9"), Align::Right);
    cell(det_medida, quantidade, QStringLiteral("m10"), Align::Right);
    for (bands::Element& e : det_medida.elements)
        e.font = footerFont;
    det_medida.beforePrint = [this](BandEvent& e) {
        for (int l = 1; l <= data::lifeSlotCount; ++l)
            e.band[QStringLiteral("m%1").arg(l)].text = m_group.lifeAverage(l);
        e.band[QStringLiteral("m7")].text = m_group.totalAverage();
        e.band[QStringLiteral("m9")].text = m_group.costPerKm();
        e.band[QStringLiteral("m10")].text = m_group.count();
        return true;
    };
    Relat.groups.push_back(std::move(gr_medida));

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    cell(d, medida, QStringLiteral("ME_DES"));
    cell(d, numero, QStringLiteral("P_NF"));
    cell(d, marca, QStringLiteral("M_FA"));
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        cell(d, life(l), QStringLiteral("r%1").arg(l), Align::Right);
    cell(d, total, QStringLiteral("r7"), Align::Right);
    cell(d, valor, QStringLiteral("r8"), Align::Right);
    d.beforePrint = [this](BandEvent& e) {
        const reports::MarcaMedidaRow& row = m_rows[size_t(e.row.value(QStringLiteral("ROW")).toLongLong())];
        if (row.size != m_size) {
            m_size = row.size;
            m_sizeShown = false;
            m_group = {};
        }
        const reports::MarcaMedidaLine line = reports::marcaMedidaLine(row, m_parameters.openLives);
        if (!line.printed)
            return false;
        // The size's description on the first line of its run that prints.
        e.band[QStringLiteral("ME_DES")].text = m_sizeShown ? QString() : row.sizeDescription;
        m_sizeShown = true;
        e.band[QStringLiteral("P_NF")].text = row.number;
        e.band[QStringLiteral("M_FA")].text = row.brandName;
        for (int l = 1; l <= data::lifeSlotCount; ++l) {
            const auto& km = line.shown[size_t(l - 1)];
            e.band[QStringLiteral("r%1").arg(l)].text = km ? kmText(*km) : QString();
        }
        e.band[QStringLiteral("r7")].text = line.counted ? kmText(line.total) : QString();
        e.band[QStringLiteral("r8")].text =
            line.counted ? text::formatDisplay(line.value, QStringLiteral("#,##0.00")) : QString();
        m_group.add(line);
        return true;
    };

    // QRBand2: closes the table.
    Relat.summary = bands::Band(10);
    Relat.summary->frame = bands::Top;

    Relat.onStart = [this](bands::Report& r) {
        m_size.clear();
        m_sizeShown = false;
        m_group = {};
        m_rows = reports::marcaMedidaRows(m_db, m_parameters);
        auto rows =
            std::make_unique<bands::MemoryRows>(QStringList{QStringLiteral("P_MED"), QStringLiteral("ROW")});
        for (size_t i = 0; i < m_rows.size(); ++i)
            rows->add({m_rows[i].size, qlonglong(i)});
        r.setRows(std::move(rows));
    };
}
