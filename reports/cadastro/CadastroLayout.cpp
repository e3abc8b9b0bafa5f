/*
 * Turns a register listing into a banded report: a header, the detail fields and, for coded
 * columns, a handler that fills in the words. No rows are read while the layout is built; onStart
 * fetches them through layoutRows, anew at each start.
 */
#include "reports/cadastro/CadastroLayout.h"

#include "reports/common/PageHeader.h"

namespace reports {

namespace {

constexpr int detailHeight = 50;
constexpr int textHeight = 45;

// The register's rows, as readRegister gives them, for the layout.
std::unique_ptr<bands::RowSource> layoutRows(db::Database& db, const CadastroListing& listing)
{
    QStringList columns;
    for (const char* column : listing.columns)
        columns << QLatin1String(column);
    auto rows = std::make_unique<bands::MemoryRows>(columns);
    for (const QStringList& row : readRegister(db, listing))
        rows->add(std::vector<QVariant>(row.begin(), row.end()));
    return rows;
}

} // namespace

bands::Report registerLayout(db::Database& db, const CadastroListing& listing)
{
    bands::Report layout;
    bands::Band header =
        standardPageHeader(layout.page, QString::fromUtf8(listing.layoutTitle), listing.layoutColumns);
    if (listing.titleOnFirstPageOnly)
        layout.title = std::move(header);
    else
        layout.pageHeader = std::move(header);

    layout.detail = bands::Band(detailHeight);
    bands::addFields(layout.detail, listing.layoutColumns, {0, textHeight, bands::FontStyle{}});
    // Without computed texts the fields need no help from a handler, so none is set.
    if (!listing.computedTexts.empty()) {
        // detalhesBeforePrint: the words printed for the row's codes.
        layout.detail.beforePrint = [&listing](bands::BandEvent& e) {
            // The row is rebuilt in the order of listing.columns, so the computed texts find r[n]
            // where readRegister would put it.
            QStringList row;
            for (const char* column : listing.columns)
                row << e.row.text(QLatin1String(column));
            for (const CadastroText& t : listing.computedTexts)
                e.band[QLatin1String(t.label)].text = t.text(row);
            return true;
        };
    }
    // db and listing are captured by reference, as listing is in the handler above, so both must
    // outlive the returned layout.
    layout.onStart = [&db, &listing](bands::Report& r) { r.setRows(layoutRows(db, listing)); };
    return layout;
}

} // namespace reports
