#pragma once

#include "platform/bands/Report.h"
#include "reports/gerencial/Gerencial.h"

#include <QString>
#include <memory>
#include <vector>

// What the four management layouts share: their page header, texts in their
// fonts, and the blocks of the first three retreads that the two comparisons
// print side by side.
namespace reports {

constexpr int gerencialLine = 45;        // one line of headings
constexpr int gerencialRowHeight = 40;   // one line of figures
constexpr int gerencialPageWidth = 1900; // A4 portrait less the margins

const bands::FontStyle gerencialHeadingFont{7, true, false};
const bands::FontStyle gerencialTitleFont{11, true, false};

// A text of a band, in the font given.
bands::Element& gerencialText(bands::Band& band, int x, int y, int width, int height, const QString& text,
                              const bands::FontStyle& font, bands::Align align = bands::Align::Left,
                              const QString& name = {});
// A rule across the page at y.
void gerencialRule(bands::Band& band, int y, int pen = 3);

// The company label `empresa` and the reference label `ref` on the first
// line, the fixed system name on the second; the report's heading, when it
// has one in the page header, below them. The band ends under what it holds;
// the layout adds its column headings below.
bands::Band gerencialPageHeader(const QString& heading = {});
// The report starts: the company of the run and the month in the page header.
void gerencialStart(bands::Report& relat, const GerencialParameters& parameters);

// The comparisons: two text columns, then a block "QTD", "MÉDIA", "CUSTO" for
// each of the first three retreads and one for their total.
struct GerencialTextColumn
{
    const char* heading;
    const char* column; // of the rows
    int x;
    int width;
};
constexpr int gerencialBlocksLeft = 720;
// The block titles "1º RECAPE" to "3º RECAPE" and `totalTitle` over their
// columns at y, the column titles under them; the text columns' titles on the
// second line. Returns the y under them.
int gerencialBlockHeadings(bands::Band& band, int y, const GerencialTextColumn (&texts)[2],
                           const QString& totalTitle);
// The detail band of a comparison: the two text columns and the twelve figures.
bands::Band gerencialBlockDetail(const GerencialTextColumn (&texts)[2]);
// The rows of a comparison: the group columns MR_REC, F_NO, M_FA, ME_DES,
// D_DE, then QTD1, MEDIA1, CUSTO1 to QTD4, MEDIA4, CUSTO4 (4 the total), a
// blank figure as NULL.
std::unique_ptr<bands::RowSource> gerencialBlockRows(const std::vector<GerencialGroup>& groups);

} // namespace reports
