/*
 * Lays out the cost report per vehicle: headings for four kinds of item, a detail line with a
 * single field, and a summary of captions. The constructor builds the bands, and the start of the
 * report supplies one row per group. Since the detail's one field reads a null column, the rows
 * decide only how many empty lines print.
 */
#include "reports/gerencial/Qr1_custo.h"

#include "reports/gerencial/GerencialBands.h"

namespace {

using bands::Align;
using namespace reports;

const bands::FontStyle bodyFont{7, false, false};

constexpr int vehicleWidth = 300;
constexpr int blocksLeft = 320;
constexpr int blockWidth = 395;
constexpr int quantityWidth = 150;
const char* const blocks[] = {"PNEUS NOVOS", "RECAUCHUTADOS", "CÂMARAS DE AR", "PROTETORES"};

// The blocks fill the page exactly: the last starts at 320 + 3 * 395 = 1505 and ends at 1900.
int blockLeft(int block)
{
    return blocksLeft + block * blockWidth;
}

} // namespace

Tqr1_custo::Tqr1_custo(db::Database& db, const reports::GerencialParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    bands::Band header = gerencialPageHeader(QStringLiteral("RELATÓRIO DE CUSTO DE PNEUS"));
    const int top = header.height;
    gerencialText(header, 0, top + gerencialLine, vehicleWidth, gerencialLine, QStringLiteral("VEÍCULO"),
                  gerencialHeadingFont);
    // Within a block the quantity takes 150 units, then after a gap of 10 the amount takes 395 -
    // 150 - 20 = 225. It ends at 385, ten units before the next block.
    for (int b = 0; b < 4; ++b) {
        gerencialText(header, blockLeft(b), top, blockWidth - 10, gerencialLine, QString::fromUtf8(blocks[b]),
                      gerencialHeadingFont, Align::Center);
        gerencialText(header, blockLeft(b), top + gerencialLine, quantityWidth, gerencialLine,
                      QStringLiteral("QTD"), gerencialHeadingFont, Align::Right);
        gerencialText(header, blockLeft(b) + quantityWidth + 10, top + gerencialLine,
                      blockWidth - quantityWidth - 20, gerencialLine, QStringLiteral("R$"),
                      gerencialHeadingFont, Align::Right);
    }
    header.height = top + 2 * gerencialLine + 10;
    gerencialRule(header, header.height - 2);
    Relat.pageHeader = std::move(header);

    // The vehicle is not among the rows: every line prints empty.
    Relat.detail = bands::Band(gerencialRowHeight);
    Relat.detail.field(0, 0, vehicleWidth, gerencialRowHeight, QStringLiteral("C_COD")).font = bodyFont;

    // The height is the caption line of 45 with 10 units above and below; the rule lies on the top
    // edge.
    bands::Band summary(10 + gerencialLine + 10);
    gerencialRule(summary, 0, 1);
    gerencialText(summary, 0, 10, vehicleWidth, gerencialLine, QStringLiteral("MEDIDA"),
                  gerencialHeadingFont);
    for (int b = 0; b < 4; ++b)
        gerencialText(summary, blockLeft(b), 10, blockWidth - 10, gerencialLine, QString::fromUtf8(blocks[b]),
                      gerencialHeadingFont, Align::Center);
    Relat.summary = std::move(summary);

    Relat.onStart = [this](bands::Report& r) { RelatBeforePrint(r); };
}

void Tqr1_custo::RelatBeforePrint(bands::Report& relat)
{
    gerencialStart(relat, m_parameters);
    // The groups know no vehicle: C_COD stays null.
    auto rows = std::make_unique<bands::MemoryRows>(QStringList{
        QStringLiteral("M_FA"), QStringLiteral("ME_DES"), QStringLiteral("D_DE"), QStringLiteral("C_COD")});
    // The values follow the order of the column list above. Brand, size and rubber are supplied
    // although no field of the detail reads them.
    for (const GerencialGroup& g : gerencialGroups(m_db, m_parameters))
        rows->add({g.brand, g.size, g.rubber, QVariant()});
    relat.setRows(std::move(rows));
}
