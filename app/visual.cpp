/*
 * Shows a text file in one modal window with zoom, text search and raw printing.
 * Visualizar_Arquivo puts the file name into the label `arquivo`, and that label is where
 * FormActivate finds the file to open and ImprimirClick the file to print. The window is kept in
 * T_Visualizar between previews, so zoom, position and the last text sought carry over. Hiding it
 * clears the view, and the next activation reads the file again.
 */
#include "app/visual.h"

#include "app/Pneus.h"
#include "platform/print/RawPrint.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextFileView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A magnifying glass with a minus or plus sign.
QIcon zoomIcon(bool larger)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 2));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.drawLine(QPointF(14, 14), QPointF(21, 21));
    // The circle spans 3 to 16 both ways, so its centre is at 9.5: this bar and the upright one
    // for the plus cross there.
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (larger)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
    return QIcon(pixmap);
}

// The narrowest the view gets, the width of an 80-column report.
constexpr int narrowest = 900;

} // namespace

TT_Visualizar::TT_Visualizar(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_Visualizar"));
    setWindowTitle(QStringLiteral("Visualização de Relatório"));

    Visual = new ui::TextFileView(this);
    Visual->setObjectName(QStringLiteral("Visual"));
    Visual->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Visual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"), 10);
    // If Courier New is missing, the hint makes Qt pick another typewriter face, so that the
    // columns of a report still line up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    Visual->setFont(font);
    Visual->setMinimumSize(narrowest, 540);

    menos = new QToolButton(this);
    menos->setObjectName(QStringLiteral("menos"));
    menos->setIcon(zoomIcon(false));
    mais = new QToolButton(this);
    mais->setObjectName(QStringLiteral("mais"));
    mais->setIcon(zoomIcon(true));
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Sair = new QPushButton(QStringLiteral("&Fechar"), this);
    Sair->setObjectName(QStringLiteral("Sair"));
    arquivo = new QLabel(this);
    arquivo->setObjectName(QStringLiteral("arquivo"));
    arquivo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    arquivo->setStyleSheet(QStringLiteral("color: gray; font-weight: bold;"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(menos);
    buttons->addWidget(mais);
    buttons->addWidget(Imprimir);
    buttons->addWidget(Sair);
    buttons->addWidget(arquivo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Visual, 1);
    layout->addLayout(buttons);
    // The window takes its size from the layout and the user cannot resize it. To change the
    // width, change the minimum width of Visual, as fitToLines does.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onClick(menos, [this] { menosClick(menos); });
    onClick(mais, [this] { menosClick(mais); });
    onClick(Imprimir, [this] { ImprimirClick(); });
    onClick(Sair, [this] { SairClick(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { findText(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { findNext(); });
}

TT_Visualizar::~TT_Visualizar()
{
    // Visualizar_Arquivo tests this pointer to decide whether to create a preview, so it must not
    // outlive the object. A preview that is not the resident one leaves it alone.
    if (T_Visualizar == this)
        T_Visualizar = nullptr;
}

void TT_Visualizar::showEvent(QShowEvent* event)
{
    m_readErrorShown = false;
    if (!m_placed) {
        // Centred on the screen the first time; later where the user left it.
        m_placed = true;
        // The size has to be settled first, because the centring uses it: a 920 x 600 window on a
        // 1920 x 1080 area goes to (500, 240).
        adjustSize();
        move(screen()->availableGeometry().center() - rect().center());
    }
    ui::Form::showEvent(event);
}

void TT_Visualizar::hideEvent(QHideEvent* event)
{
    // A closed preview holds nothing of its file.
    if (!event->spontaneous())
        Visual->clear();
    ui::Form::hideEvent(event);
}

void TT_Visualizar::FormActivate()
{
    // Back from its own boxes the preview stays where the user was: the file
    // cannot change while the preview is shown, and it is read anew for the
    // next one.
    if (Visual->isOpen() && Visual->fileName() == arquivo->text())
        return;
    try {
        // The file is opened before the width is fitted, since the widest line comes from the open
        // file. If opening throws, the window keeps its former width.
        Visual->open(arquivo->text());
        fitToLines();
    } catch (const text::IoError& e) {
        // Once per preview: the error box itself hands the activation back.
        if (m_readErrorShown)
            return;
        // Set before the box opens: closing the box activates the form again, the same file fails
        // again, and that second failure must find the flag set.
        m_readErrorShown = true;
        ui::error(e.message());
    }
}

void TT_Visualizar::fitToLines()
{
    const QRect available = screen()->availableGeometry();
    // Until the window manager has framed the window, allow for thin borders.
    const int frame = frameGeometry().width() > width() ? frameGeometry().width() - width() : 8;
    const QMargins margins = layout()->contentsMargins();
    const int room = available.width() - frame - margins.left() - margins.right();
    // With 1894 pixels of room, a line of 1200 gives 1200, one of 2500 gives 1894 and one of 400
    // gives 900. The inner max matters on a small screen: std::clamp requires an upper bound no
    // lower than the lower one, so less room than 900 still gives 900.
    const int wanted = std::clamp(Visual->widthForLongestLine(), narrowest, std::max(narrowest, room));
    if (wanted == Visual->minimumWidth())
        return;
    // Taken before adjustSize, so that the move can use the difference: growing from 920 to 1220
    // shifts the window 150 to the left.
    const int before = width();
    Visual->setMinimumWidth(wanted);
    adjustSize();
    // It grows or shrinks about its centre, and stays on the screen.
    move(x() - (width() - before) / 2, y());
    fitOnScreen();
}

void TT_Visualizar::menosClick(QObject* Sender)
{
    // At either limit no branch applies and the size stays as it is. The window is not refitted
    // here, so it keeps its width while the text grows or shrinks.
    QFont font = Visual->font();
    const int size = font.pointSize();
    if (Sender == menos && size > menorFonte)
        font.setPointSize(size - 1);
    else if (Sender == mais && size < maiorFonte)
        font.setPointSize(size + 1);
    Visual->setFont(font);
}

void TT_Visualizar::ImprimirClick()
{
    // Only a successful print closes the preview; after a failure it stays open and the user can
    // try again.
    if (Imprime_Arquivo(arquivo->text(), windowTitle()))
        close();
}

void TT_Visualizar::SairClick()
{
    close();
}

void TT_Visualizar::findText()
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Localizar"));
    dialog.setLabelText(QStringLiteral("Texto:"));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    dialog.setTextValue(m_sought);
    // Cancelling or leaving the text empty keeps the previous text, so F3 goes on with that one.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    m_sought = dialog.textValue();
    findNext();
}

void TT_Visualizar::findNext()
{
    // F3 before any search asks for the text first. findText calls back here only with a text that
    // is not empty, so the two cannot go round in circles.
    if (m_sought.isEmpty()) {
        findText();
        return;
    }
    if (!Visual->find(m_sought))
        ui::message(QStringLiteral("Texto não encontrado."));
}

QWidget* criaVisualizar()
{
    T_Visualizar = new TT_Visualizar;
    return T_Visualizar;
}

void Visualizar_Arquivo(const QString& fileName, const QString& caption)
{
    if (!T_Visualizar)
        criaVisualizar();
    // The label must be filled before execModal, because the activation that follows reads the
    // file name from it.
    T_Visualizar->arquivo->setText(fileName);
    T_Visualizar->setWindowTitle(caption);
    T_Visualizar->execModal();
}

bool Imprime_Arquivo(const QString& fileName, const QString& title)
{
    print::RawTarget target;
    target.device = dispositivo_impressora;
    try {
        // The closing message is reached only when printRaw returns without throwing.
        print::printRaw(fileName, title, target);
    } catch (const text::IoError& e) {
        ui::error(e.message());
        return false;
    }
    ui::message(QStringLiteral("Fim de impressão."));
    return true;
}
