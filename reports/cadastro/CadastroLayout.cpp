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

QString computedName(size_t column)
{
    return QStringLiteral("computed%1").arg(column);
}

} // namespace

bands::Report registerLayout(db::Database& db, const CadastroListing& listing)
{
    bands::Report layout;
    std::vector<Heading> headings;
    for (const CadastroColumn& c : listing.layoutColumns)
        headings.push_back({QString::fromUtf8(c.heading), c.x, c.width});
    bands::Band header = standardPageHeader(layout.page, QString::fromUtf8(listing.layoutTitle), headings);
    if (listing.titleOnFirstPageOnly)
        layout.title = std::move(header);
    else
        layout.pageHeader = std::move(header);

    layout.detail = bands::Band(detailHeight);
    bool computed = false;
    for (size_t i = 0; i < listing.layoutColumns.size(); ++i) {
        const CadastroColumn& c = listing.layoutColumns[i];
        if (c.value >= 0) {
            layout.detail.field(c.x, 0, c.width, textHeight, QLatin1String(listing.columns[size_t(c.value)]));
        } else {
            layout.detail.label(c.x, 0, c.width, textHeight, QString(), computedName(i));
            computed = true;
        }
    }
    if (computed) {
        // detalhesBeforePrint: the words printed for the row's codes.
        layout.detail.beforePrint = [&listing](bands::BandEvent& e) {
            QStringList row;
            for (const char* column : listing.columns)
                row << e.row.text(QLatin1String(column));
            for (size_t i = 0; i < listing.layoutColumns.size(); ++i) {
                if (const CadastroColumn& c = listing.layoutColumns[i]; c.value < 0)
                    e.band[computedName(i)].text = c.computed(row);
            }
            return true;
        };
    }
    layout.onStart = [&db, &listing](bands::Report& r) { r.setRows(layoutRows(db, listing)); };
    return layout;
}

} // namespace reports
