/*
 * Lays out the window shared by the monthly operations on one tyre and runs the confirmed
 * operation while showing how far it has got. A derived form passes the captions and decides
 * through readyToProcess() when Processar is enabled. process() hands the operation a
 * MudancaNumero and turns its progress calls into bold labels and ticks. A refusal arrives as an
 * exception and goes to refused(); success empties the form. Marks are addressed by the index in
 * historyTables(), so both must keep the same length and order.
 */
#include "movements/mensal/MensalUi.h"

#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "movements/common/ReformaUi.h"
#include "movements/mensal/MudancaNumero.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace movements {

namespace {

// The tick shown beside a table once it is done.
QPixmap doneMark()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined pixels, so it is filled before painting; transparent lets the
    // window colour show around the tick.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return pixmap;
}

void setBold(QLabel* label, bool bold)
{
    // font() gives read access only, so a copy is changed and set back; family and size stay as
    // they were.
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

QPushButton* handButton(QWidget* parent, const char* name, const char* caption)
{
    QPushButton* button = ui::pushButton(parent, name, caption);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// MenuPrinc must exist before a form is built, and its database must outlive the form, since m_db
// is only a reference.
MonthlyForm::MonthlyForm(QWidget* owner, const Captions& captions) : ui::Form(owner), m_db(MenuPrinc->db)
{
    auto* layout = buildFrame(QLatin1String(captions.formName), QString::fromUtf8(captions.title), true);

    todas_as_empresas = CompanyList::atHead(this, layout);

    auto* tyreGroup = new QGroupBox(QString::fromUtf8(captions.tyreGroup), this);
    m_tyreFields = new QGridLayout(tyreGroup);
    pneu1 = tyreEdit(tyreGroup, "pneu1");
    m_tyreFields->addWidget(new QLabel(QString::fromUtf8(captions.tyreLabel), tyreGroup), 0, 0);
    m_tyreFields->addWidget(pneu1, 0, 1);
    layout->addWidget(tyreGroup);

    auto* progressGroup = new QGroupBox(QString::fromUtf8(captions.progressGroup), this);
    auto* marks = new QGridLayout(progressGroup);
    const QPixmap tick = doneMark();
    // Row i belongs to historyTables()[i], while object names count from 1: index 0 gives a1 and
    // b1, index 4 gives a5 and b5.
    for (int i = 0; i < int(b.size()); ++i) {
        a[i] = new QLabel(progressGroup);
        a[i]->setObjectName(QStringLiteral("a%1").arg(i + 1));
        a[i]->setPixmap(tick);
        // Keeps its room while hidden, so showing it moves nothing.
        QSizePolicy policy = a[i]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        a[i]->setSizePolicy(policy);
        a[i]->hide();
        b[i] = new QLabel(QString::fromUtf8(historyTables()[i].caption), progressGroup);
        b[i]->setObjectName(QStringLiteral("b%1").arg(i + 1));
        marks->addWidget(a[i], i, 0);
        marks->addWidget(b[i], i, 1);
    }
    layout->addWidget(progressGroup);

    Processar = handButton(this, "Processar", captions.process);
    Processar->setEnabled(false);
    BitBtn2 = handButton(this, "BitBtn2", "&Retornar");
    layout->addLayout(ui::buttonBar({Processar, BitBtn2}));

    onClick(BitBtn2, [this] { BitBtn2Click(); });
    setCancelButton(BitBtn2);
}

void MonthlyForm::BitBtn2Click()
{
    close();
}

void MonthlyForm::FormActivate()
{
    todas_as_empresas->fill();
}

bool MonthlyForm::FormCloseQuery()
{
    clear();
    return true;
}

// Blanks alone do not count as a number.
bool MonthlyForm::filled(const QLineEdit* field)
{
    return !field->text().trimmed().isEmpty();
}

void MonthlyForm::refuse(QLineEdit* field, const QString& text)
{
    ui::message(text);
    field->clear();
    field->setFocus();
}

void MonthlyForm::offerProcessar()
{
    Processar->setEnabled(readyToProcess());
}

void MonthlyForm::refused(const QString& refusal)
{
    refuse(pneu1, refusal);
}

void MonthlyForm::clear()
{
    pneu1->clear();
    Processar->setEnabled(false);
    unmark();
}

// The operation runs in the user interface thread without returning to the event loop, so
// repaint() draws at once where update() would wait until the end. The label stays bold after its
// tick appears, until unmark().
void MonthlyForm::mark(int table, bool done)
{
    if (done) {
        a[table]->show();
        a[table]->repaint();
    } else {
        setBold(b[table], true);
        b[table]->repaint();
    }
}

void MonthlyForm::unmark()
{
    for (int i = 0; i < int(b.size()); ++i) {
        setBold(b[i], false);
        a[i]->hide();
    }
}

// Only Refusal is caught here. Another exception passes on to the caller with the fields kept,
// after the guard has taken the marks back.
void MonthlyForm::process(const QString& question, const std::function<void(MudancaNumero&)>& operation,
                          const QString& done)
{
    if (!ui::informationOkCancel(question))
        return;
    // Also when a statement fails: the marks must not claim work that was rolled back.
    const auto unmarkWhenDone = qScopeGuard([this] { unmark(); });
    MudancaNumero tyres(m_db);
    tyres.setProgress([this](int table, bool finished) { mark(table, finished); });
    try {
        operation(tyres);
    } catch (const Refusal& refusal) {
        refused(refusal.message());
        // refused() may have emptied a field, so the button is judged again by what is left.
        offerProcessar();
        return;
    }
    // The message comes before clear(), so the ticks are still visible while it is shown.
    ui::message(done);
    clear();
    pneu1->setFocus();
}

} // namespace movements
