#include "reports/grafico/ChartViewerOpener.h"

namespace reports {

namespace {

ChartViewerOpener& installed()
{
    static ChartViewerOpener opener;
    return opener;
}

} // namespace

void setChartViewerOpener(ChartViewerOpener opener)
{
    installed() = std::move(opener);
}

void openChartViewer(QWidget* owner, const QString& chartFile)
{
    if (installed())
        installed()(owner, chartFile);
}

} // namespace reports
