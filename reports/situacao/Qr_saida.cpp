#include "reports/situacao/Qr_saida.h"

#include "reports/common/PageHeader.h"

namespace {

using bands::Align;
using bands::BandEvent;
using reports::Heading;

constexpr int rowHeight = 40;
const bands::FontStyle bodyFont{8, false, false};

// Column x and width, shared by the headings and the fields under them.
struct Column
{
    int x;
    int width;
};
// Each as wide as its widest value (a series and a brand name of twenty,
// 9,999,999.9 km) and its heading, twelve units (more than a blank) apart.
constexpr Column numero{0, 127};
constexpr Column serie{139, 366};
constexpr Column marca{517, 358};
constexpr Column km{887, 185};
constexpr Column rodagem{1084, 185};
constexpr Column data{1281, 165};
constexpr Column documento{1458, 205};
constexpr Column reformador{1675, 225};

} // namespace

Tqr_saida::Tqr_saida(db::Database& db, const reports::SaidaParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    Relat.pageHeader = reports::standardPageHeader(
        Relat.page, QStringLiteral("Pneus no Reformador"),
        {{QStringLiteral("PNEU"), numero.x, rodagem.x + rodagem.width - numero.x, bands::Align::Center},
         {QStringLiteral("ENVIO"), data.x, reformador.x + reformador.width - data.x, bands::Align::Center}},
        {{QStringLiteral("Nº"), numero.x, numero.width},
         {QStringLiteral("SÉRIE"), serie.x, serie.width},
         {QStringLiteral("MARCA"), marca.x, marca.width},
         {QStringLiteral("KM"), km.x, km.width, Align::Right},
         {QStringLiteral("RODAGEM"), rodagem.x, rodagem.width, Align::Right},
         {QStringLiteral("DATA"), data.x, data.width},
         {QStringLiteral("DOCUMENTO"), documento.x, documento.width},
         {QStringLiteral("REFORMADOR"), reformador.x, reformador.width}});

    bands::Band& d = Relat.detail;
    d.height = rowHeight;
    const auto field = [&d](const Column& c, const char* column,
                            const QString& mask = {}) -> bands::Element& {
        bands::Element& e = d.field(c.x, 0, c.width, rowHeight, QLatin1String(column), mask);
        e.font = bodyFont;
        return e;
    };
    field(numero, "P_NF");
    field(serie, "P_SE");
    field(marca, "M_FA");
    field(km, "P_KM", QStringLiteral("#,##0.0")).align = Align::Right;
    field(rodagem, "P_RO", QStringLiteral("#,##0.0")).align = Align::Right;
    field(data, "P_ENV", QStringLiteral("dd/mm/yyyy"));
    field(documento, "P_DOC");
    field(reformador, "P_REF");
    d.beforePrint = [this](BandEvent& e) {
        if (!m_parameters.accepts(e.row.text(QStringLiteral("P_NF")), e.row.text(QStringLiteral("P_REF"))))
            return false;
        ++m_count;
        return true;
    };

    Relat.summary = bands::Band(60);
    bands::Element& total = Relat.summary->label(0, 15, 800, 45, QString(), QStringLiteral("total"));
    total.font = bands::FontStyle{9, true, false};
    Relat.summary->beforePrint = [this](BandEvent& e) {
        e.band[QStringLiteral("total")].text = QStringLiteral("TOTAL DE PNEUS: ") + QString::number(m_count);
        return true;
    };

    Relat.onStart = [this](bands::Report& r) {
        m_count = 0;
        r.setRows(std::make_unique<bands::QueryRows>(
            m_db, reports::saidaQuery(m_db, reports::SaidaOrder::FireNumber)));
    };
}
