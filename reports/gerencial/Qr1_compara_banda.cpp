/*
 * Lays out the comparison by size and rubber type, grouped by retreader. The constructor only
 * builds bands and registers callbacks; the rows are fetched when the report starts, and the group
 * header gets the retreader's name just before it prints.
 */
#include "reports/gerencial/Qr1_compara_banda.h"

#include "reports/gerencial/GerencialBands.h"

namespace {

using bands::Align;
using namespace reports;

// The second column ends at 290 + 420 = 710, ten units before the first block at 720.
const GerencialTextColumn texts[2] = {{"MEDIDA", "ME_DES", 0, 280}, {"BANDA", "D_DE", 290, 420}};
const bands::FontStyle retreaderFont{8, true, false};

} // namespace

Tqr1_compara_banda::Tqr1_compara_banda(db::Database& db, const reports::GerencialParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    bands::Band header = gerencialPageHeader();
    gerencialRule(header, header.height - 2);
    Relat.pageHeader = std::move(header);

    // QRGroup1: a retreader's heading, its name and the block headings.
    bands::Group QRGroup1;
    // Groups by the retreader's column MR_REC; the name in F_NO is only printed.
    QRGroup1.column = QStringLiteral("MR_REC");
    bands::Band& band = QRGroup1.header;
    gerencialText(band, 0, 10, gerencialPageWidth, 60,
                  QStringLiteral("COMPARATIVO DE PNEUS POR TIPO E BANDA DE RODAGEM"), gerencialTitleFont,
                  Align::Center);
    // The name on a line of its own: a supplier's name is up to 40 characters.
    gerencialText(band, 0, 80, gerencialPageWidth, gerencialLine, QString(), retreaderFont, Align::Left,
                  QStringLiteral("recap"));
    // The headings start at 80 + 45 + 10 = 135 and end at 225, which makes the band 235 high.
    band.height =
        gerencialBlockHeadings(band, 80 + gerencialLine + 10, texts, QStringLiteral("TOTAL POR BANDA")) + 10;
    gerencialRule(band, band.height - 2, 1);
    // Set through the reference while QRGroup1 still owns the header; after the move below, band
    // must not be used.
    band.beforePrint = [this](bands::BandEvent& e) { return QRGroup1BeforePrint(e); };
    QRGroup1.footer = bands::Band(gerencialLine); // ends each retreader with a blank
    Relat.groups.push_back(std::move(QRGroup1));

    Relat.detail = gerencialBlockDetail(texts);
    Relat.onStart = [this](bands::Report& r) { RelatBeforePrint(r); };
}

void Tqr1_compara_banda::RelatBeforePrint(bands::Report& relat)
{
    gerencialStart(relat, m_parameters);
    relat.setRows(gerencialBlockRows(gerencialGroups(m_db, m_parameters)));
}

// The label "recap" was created empty; each group header takes its name from the current row.
// Returning true lets the band print.
bool Tqr1_compara_banda::QRGroup1BeforePrint(bands::BandEvent& event)
{
    event.band[QStringLiteral("recap")].text = event.row.text(QStringLiteral("F_NO")).trimmed();
    return true;
}
