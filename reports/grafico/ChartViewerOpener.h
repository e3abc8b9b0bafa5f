#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace reports {

// How a chart file reaches the chart viewer: the program's top level installs
// the viewer here, so the chart builder needs no part of it. The viewer is
// shown modally, owned by `owner`, and gone when this returns.
using ChartViewerOpener = std::function<void(QWidget* owner, const QString& chartFile)>;

// An empty opener leaves opening a chart without effect.
void setChartViewerOpener(ChartViewerOpener opener);
void openChartViewer(QWidget* owner, const QString& chartFile);

} // namespace reports
