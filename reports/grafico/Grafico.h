#pragma once

#include "platform/ui/Form.h"

#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace chart {
class ChartWidget;
}

// The chart viewer: the chart file named by `arquivo` drawn as a line, bar,
// horizontal bar, area or pie chart, one kind per page, read again whenever
// the window becomes active.
class TT_Grafico : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_Grafico(QWidget* owner = nullptr);
    ~TT_Grafico() override;

    QStackedWidget* paginas = nullptr;
    chart::ChartWidget* Chart1 = nullptr; // line
    chart::ChartWidget* Chart2 = nullptr; // bar
    chart::ChartWidget* Chart3 = nullptr; // horizontal bar
    chart::ChartWidget* Chart4 = nullptr; // area
    chart::ChartWidget* Chart5 = nullptr; // pie
    QWidget* Panel1 = nullptr;
    QToolButton* tipo1 = nullptr;
    QToolButton* tipo2 = nullptr;
    QToolButton* tipo3 = nullptr;
    QToolButton* tipo4 = nullptr;
    QToolButton* tipo5 = nullptr;
    QToolButton* legenda = nullptr;
    QToolButton* v3d = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* arquivo = nullptr;
    QPushButton* Fim = nullptr;

    // Chart1 to Chart5, and the type button of each, in page order.
    QList<chart::ChartWidget*> charts() const;
    QList<QToolButton*> tipos() const;

    void FormActivate() override;
    // Every type button: the page of the button pressed.
    void tipo1Click(QObject* Sender);
    void v3dClick();
    void legendaClick();
    void SpeedButton2Click();
    void FimClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The file's fault, told once the viewer is the active window.
    void tellPendingError();

    bool m_readErrorShown = false;
    QString m_pendingError;
};

namespace reports {

// Opens the viewer on a chart file: a new T_Grafico owned by owner, shown
// modally and freed when it closes.
void showChartViewer(QWidget* owner, const QString& chartFile);

} // namespace reports
