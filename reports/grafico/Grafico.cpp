/*
 * Draws one chart file as five kinds of chart, each on its own page, with a row of buttons to
 * change page, marks and depth or to print. showChartViewer puts the path in the label arquivo
 * before the window runs, and FormActivate reads the file from there and fills the five charts
 * together. Changing page therefore reads nothing. A failed read leaves the charts empty and its
 * message waiting in m_pendingError, until tellPendingError finds the window active and shows it
 * once.
 */
#include "reports/grafico/Grafico.h"

#include "platform/chart/ChartWidget.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "reports/grafico/ChartFileReader.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The small pictures of the buttons.
QIcon picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    draw(p);
    return QIcon(pixmap);
}

QIcon kindPicture(chart::Kind kind)
{
    return picture([kind](QPainter& p) {
        const QColor colors[] = {chart::pointColor(0), chart::pointColor(1), chart::pointColor(3)};
        switch (kind) {
        case chart::Kind::Line:
            p.setPen(QPen(colors[2], 2));
            p.drawPolyline(QPolygonF({{2, 20}, {8, 10}, {14, 15}, {22, 4}}));
            break;
        case chart::Kind::Bar:
            // The bars stand on the line y = 20: for i = 1 the height is 11 and the top is at 9.
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(3 + i * 7, 20 - (6 + 5 * i), 5, 6 + 5 * i), colors[i]);
            break;
        case chart::Kind::HorizontalBar:
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(2, 3 + i * 7, 8 + 5 * i, 5), colors[i]);
            break;
        case chart::Kind::Area: {
            p.setBrush(colors[2]);
            p.drawPolygon(QPolygonF({{2, 22}, {2, 14}, {9, 8}, {15, 12}, {22, 4}, {22, 22}}));
            break;
        }
        case chart::Kind::Pie:
            p.setBrush(colors[0]);
            // drawPie counts angles in sixteenths of a degree. The three slices take 120, 150 and
            // 90 degrees, which closes the circle.
            p.drawPie(QRectF(2, 2, 20, 20), 0, 120 * 16);
            p.setBrush(colors[1]);
            p.drawPie(QRectF(2, 2, 20, 20), 120 * 16, 150 * 16);
            p.setBrush(colors[2]);
            p.drawPie(QRectF(2, 2, 20, 20), 270 * 16, 90 * 16);
            break;
        }
    });
}

QIcon textPicture(const QString& text)
{
    return picture([text](QPainter& p) {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        // With a pen one pixel wide, coordinates ending in .5 put the lines exactly on whole
        // pixels, so antialiasing does not blur them.
        p.drawRect(QRectF(1.5, 5.5, 21, 13));
        p.drawText(QRectF(1, 5, 22, 14), Qt::AlignCenter, text);
    });
}

QIcon printerPicture()
{
    return picture([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 2.5, 9, 7));
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(2.5, 9.5, 19, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 15.5, 9, 6));
    });
}

QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    return b;
}

} // namespace

TT_Grafico::TT_Grafico(QWidget* owner) : ui::Form(owner)
{
    QVBoxLayout* column =
        buildFrame(QStringLiteral("T_Grafico"), QStringLiteral("Visualização do Gráfico"), false);

    // chart and tipo are references to the form's own pointers, so the loop below sets Chart1 to
    // Chart5 and tipo1 to tipo5 through them. Until it has run, those members are null.
    struct Page
    {
        const char* name;
        chart::Kind kind;
        chart::ChartWidget*& chart;
        QToolButton*& tipo;
        const char* hint;
    };
    // The order here is the page order. charts() and tipos() list the same order, and page changes
    // and printing go by position, so the three must be kept in step.
    const Page pages[] = {
        {"Linha", chart::Kind::Line, Chart1, tipo1, "Gráfico de Linha"},
        {"Barra", chart::Kind::Bar, Chart2, tipo2, "Gráfico de Barra"},
        {"BarraH", chart::Kind::HorizontalBar, Chart3, tipo3, "Grafico de Barra Horiz"},
        {"Area", chart::Kind::Area, Chart4, tipo4, "Gráfico de Área"},
        {"Pizza", chart::Kind::Pie, Chart5, tipo5, "Gráfico de Pizza"},
    };

    paginas = new QStackedWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(4, 4, 4, 4);
    // The exclusive group keeps one type button pressed at a time; pressing another releases it.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);

    int number = 1;
    for (const Page& page : pages) {
        auto* holder = new QWidget(paginas);
        holder->setObjectName(QString::fromLatin1(page.name));
        auto* inside = new QVBoxLayout(holder);
        inside->setContentsMargins(0, 0, 0, 0);
        page.chart = new chart::ChartWidget(page.kind, holder);
        page.chart->setObjectName(QStringLiteral("Chart%1").arg(number));
        inside->addWidget(page.chart);
        paginas->addWidget(holder);

        page.tipo = toolButton(QStringLiteral("tipo%1").arg(number), kindPicture(page.kind),
                               QString::fromUtf8(page.hint), Panel1);
        page.tipo->setCheckable(true);
        group->addButton(page.tipo);
        panel->addWidget(page.tipo);
        ++number;
    }
    tipo1->setChecked(true);
    paginas->setCurrentIndex(0);

    legenda = toolButton(QStringLiteral("legenda"), textPicture(QStringLiteral("123")),
                         QStringLiteral("Legenda"), Panel1);
    legenda->setCheckable(true);
    v3d = toolButton(QStringLiteral("v3d"), textPicture(QStringLiteral("3D")),
                     QStringLiteral("Visualiza em 3D"), Panel1);
    v3d->setCheckable(true);
    // This sets only the button: v3dClick is not connected yet, so the charts keep the depth they
    // were created with until the first click.
    v3d->setChecked(true);
    SpeedButton2 = toolButton(QStringLiteral("SpeedButton2"), printerPicture(),
                              QStringLiteral("Imprimir Gráfico"), Panel1);
    arquivo = new QLabel(Panel1);
    arquivo->setObjectName(QStringLiteral("arquivo"));
    arquivo->setAlignment(Qt::AlignCenter);
    // A long name must not keep the window from narrowing.
    arquivo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont small = arquivo->font();
    small.setItalic(true);
    small.setPointSizeF(small.pointSizeF() * 0.85);
    arquivo->setFont(small);
    arquivo->setStyleSheet(QStringLiteral("color: gray;"));
    Fim = new QPushButton(QStringLiteral("&Fim"), Panel1);
    Fim->setObjectName(QStringLiteral("Fim"));

    panel->addSpacing(8);
    panel->addWidget(legenda);
    panel->addWidget(v3d);
    panel->addSpacing(8);
    panel->addWidget(SpeedButton2);
    // The name takes what room is left, so Fim keeps to the right end
    // whatever the window's width.
    panel->addWidget(arquivo, 1);
    panel->addWidget(Fim);

    column->addWidget(paginas, 1);
    column->addWidget(Panel1);

    // The type buttons share one handler. tipo is captured by value because the loop variable is
    // gone by the time a button is pressed.
    for (QToolButton* tipo : tipos())
        onClick(tipo, [this, tipo] { tipo1Click(tipo); });
    onClick(legenda, [this] { legendaClick(); });
    onClick(v3d, [this] { v3dClick(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(Fim, [this] { FimClick(); });

    resize(820, 580);
}

TT_Grafico::~TT_Grafico() = default;

QList<chart::ChartWidget*> TT_Grafico::charts() const
{
    return {Chart1, Chart2, Chart3, Chart4, Chart5};
}

QList<QToolButton*> TT_Grafico::tipos() const
{
    return {tipo1, tipo2, tipo3, tipo4, tipo5};
}

void TT_Grafico::showEvent(QShowEvent* event)
{
    // A new showing may tell a failure again, and a message left over from the last one is
    // dropped. This comes before the base class handles the event, so that anything it sets off
    // finds both members reset.
    m_readErrorShown = false;
    m_pendingError.clear();
    ui::Form::showEvent(event);
}

void TT_Grafico::FormActivate()
{
    reports::ChartFileContent content;
    QString failure;
    try {
        // The label is the only place the path is kept, so its text must stay the file's full path
        // and not be shortened for display.
        content = reports::readChartFile(arquivo->text());
    } catch (const text::IoError& e) {
        // content is still empty here, so the loop below clears the charts and no points of an
        // earlier reading stay on show.
        failure = e.message();
    }
    // Every activation starts from empty charts, so reading again never
    // doubles a point.
    for (chart::ChartWidget* chart : charts()) {
        chart->setTitleLines(content.title);
        chart->setFootLines(content.foot);
        chart->setPoints(content.points);
    }
    // Once until the file is read again or the window shown again: closing
    // the box activates the window again.
    if (failure.isEmpty()) {
        // A good reading ends the silence: if the file fails again later, the user is told again.
        m_readErrorShown = false;
        m_pendingError.clear();
    } else if (!m_readErrorShown) {
        m_readErrorShown = true;
        m_pendingError = failure;
        tellPendingError();
    }
}

void TT_Grafico::tellPendingError()
{
    // In front of the viewer, once it is the active window: a box opened while
    // the window is still being shown stands over a window the window manager
    // has not put up yet (out of sight: the program looks frozen), or over
    // the builder, which then hides the viewer.
    if (m_pendingError.isEmpty() || !isActiveWindow())
        return;
    // Queued, so the box opens from the event loop after the current event has been handled. The
    // exchange empties m_pendingError as the call is queued, so a second activation before the box
    // appears queues nothing. With this as the context object, the call is dropped if the form is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, failure = std::exchange(m_pendingError, QString())] {
            // The window may have been closed while the call was waiting; then nothing is shown.
            if (isVisible())
                ui::error(failure);
        },
        Qt::QueuedConnection);
}

void TT_Grafico::changeEvent(QEvent* event)
{
    ui::Form::changeEvent(event);
    // This event comes when the window loses activation as well as when it gains it;
    // tellPendingError sorts that out by testing isActiveWindow.
    if (event->type() == QEvent::ActivationChange)
        tellPendingError();
}

void TT_Grafico::tipo1Click(QObject* Sender)
{
    // The pointer is only compared with the buttons in the list. For a sender that is not among
    // them indexOf gives -1, and the page stays as it is.
    const int page = int(tipos().indexOf(static_cast<QToolButton*>(Sender)));
    if (page >= 0)
        paginas->setCurrentIndex(page);
}

void TT_Grafico::v3dClick()
{
    // Set on the hidden pages too, so the choice still holds after a change of page.
    for (chart::ChartWidget* chart : charts())
        chart->setDepth(v3d->isChecked());
}

void TT_Grafico::legendaClick()
{
    // As with the depth, the five charts are changed together and not just the one on show.
    for (chart::ChartWidget* chart : charts())
        chart->setMarksVisible(legenda->isChecked());
}

void TT_Grafico::SpeedButton2Click()
{
    // Prints the visible page alone. The page index picks the chart, as the pages were added in
    // the order charts() lists.
    chart::printLandscape(*charts().at(paginas->currentIndex()), windowTitle(), this);
}

void TT_Grafico::FimClick()
{
    close();
}

namespace reports {

void showChartViewer(QWidget* owner, const QString& chartFile)
{
    std::unique_ptr<TT_Grafico> form;
    // Only the building of the form runs inside the guard; if that fails, no window is run. The
    // path is set before execModal because the first activation already reads the file. form
    // outlives the modal run and frees the window on return, so the owner does not gather closed
    // viewers.
    if (ui::guarded([&] {
            form = std::make_unique<TT_Grafico>(owner);
            form->arquivo->setText(chartFile);
        }))
        form->execModal();
}

} // namespace reports
