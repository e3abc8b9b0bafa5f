/*
 * Hands a chart file to the opener set for the whole program, or to the chart viewer itself while
 * none is set.
 */
#include "reports/grafico/ChartViewerOpener.h"

#include "reports/grafico/Grafico.h"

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
    else
        showChartViewer(owner, chartFile);
}

} // namespace reports
