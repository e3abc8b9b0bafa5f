/*
 * Lays out the comparison by brand and size, with its title and column headings in the page header
 * and no groups. The constructor builds the bands; the rows are fetched when the report starts.
 * They also carry the retreader and rubber columns, which no field here prints.
 */
#include "reports/gerencial/Qr1_compara_marca_medida.h"

#include "reports/gerencial/GerencialBands.h"

namespace {

using bands::Align;
using namespace reports;

const GerencialTextColumn texts[2] = {{"MARCA", "M_FA", 0, 345}, {"MEDIDA", "ME_DES", 355, 355}};

} // namespace

Tqr1_compara_marca_medida::Tqr1_compara_marca_medida(db::Database& db,
                                                     const reports::GerencialParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    bands::Band header =
        gerencialPageHeader(QStringLiteral("COMPARATIVO DE PNEUS RECAUCHUTADOS POR MARCA E MEDIDA"));
    const int top = header.height;
    gerencialText(header, 0, top, gerencialBlocksLeft - 10, gerencialLine, QStringLiteral("MARCA/MEDIDA"),
                  gerencialHeadingFont);
    // With the title the header is 180 high, so the headings run from 180 to 270 and the band ends
    // at 280, its rule at 278.
    header.height = gerencialBlockHeadings(header, top, texts, QStringLiteral("TOTAL POR MARCA")) + 10;
    gerencialRule(header, header.height - 2);
    Relat.pageHeader = std::move(header);

    Relat.detail = gerencialBlockDetail(texts);
    Relat.onStart = [this](bands::Report& r) { RelatBeforePrint(r); };
}

void Tqr1_compara_marca_medida::RelatBeforePrint(bands::Report& relat)
{
    gerencialStart(relat, m_parameters);
    relat.setRows(gerencialBlockRows(gerencialGroups(m_db, m_parameters)));
}
