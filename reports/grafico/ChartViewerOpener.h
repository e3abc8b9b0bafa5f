#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace reports {

// How a chart file reaches the chart viewer: T_Grafico, shown modally, owned
// by `owner`, and gone when this returns. Tests put another opener in its
// place to see which file the builder hands over.
using ChartViewerOpener = std::function<void(QWidget* owner, const QString& chartFile)>;

// An empty opener puts the chart viewer back.
void setChartViewerOpener(ChartViewerOpener opener);
void openChartViewer(QWidget* owner, const QString& chartFile);

} // namespace reports
