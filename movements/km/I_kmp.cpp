/*
 * Runs the daily kilometre integration, or its undo, for the date typed in comp, and shows the
 * counters while it works. Leaving comp checks the date against the log and enables one of the two
 * action buttons; both lead to runDay, which hands the day to IntegracaoKm and gets progress back
 * through a callback. The form holds no copy of the day: comp is read again when the run starts.
 * After a finished or refused run the form is reset from the log.
 */
#include "movements/km/I_kmp.h"

#include "app/MenuPrinc.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "movements/common/Refusal.h"
#include "movements/km/IntegracaoKm.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using movements::IntegracaoKm;

namespace {

// Disabled, so the user can neither type in it nor focus it; the form sets its value from code.
TIntEdit* counter(QWidget* parent, const char* name)
{
    auto* edit = new TIntEdit(parent);
    edit->setObjectName(QLatin1String(name));
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    edit->setAlignment(Qt::AlignCenter);
    edit->setEnabled(false);
    return edit;
}

} // namespace

// MenuPrinc must exist before this form, since m_db is bound to its database. buildWindow comes
// first because the handlers attach to the widgets it creates.
TT_i_kmp::TT_i_kmp(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    onExit(comp, &TT_i_kmp::compExit);
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
}

void TT_i_kmp::buildWindow()
{
    auto* layout = buildFrame(QStringLiteral("T_i_kmp"),
                              QStringLiteral("Integração de Km Diária de Pneus (Consolidado)"), true);

    competencia = new QGroupBox(QStringLiteral(" Competência "), this);
    auto* dates = new QGridLayout(competencia);
    ult = ui::namedEdit<TDataEdit>(competencia, "ult", 10);
    ui::setEditable(ult, false);
    comp = ui::namedEdit<TDataEdit>(competencia, "comp", 10);
    comp->setTag(1);
    dates->addWidget(new QLabel(QStringLiteral("Última Data:"), competencia), 0, 0);
    dates->addWidget(ult, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Data:"), competencia), 0, 2);
    dates->addWidget(comp, 0, 3);
    layout->addWidget(competencia);

    status = new QGroupBox(QStringLiteral(" Status "), this);
    auto* counters = new QGridLayout(status);
    rl = counter(status, "rl");
    rg = counter(status, "rg");
    counters->addWidget(new QLabel(QStringLiteral("Registros Lidos:"), status), 0, 0);
    counters->addWidget(rl, 0, 1);
    counters->addWidget(new QLabel(QStringLiteral("Gravados:"), status), 0, 2);
    counters->addWidget(rg, 0, 3);
    layout->addWidget(status);

    leituras = new QGroupBox(QStringLiteral(" Leituras "), this);
    auto* reading = new QVBoxLayout(leituras);
    leitura = ui::valuePanel(leituras, "leitura");
    QFont bold = leitura->font();
    bold.setBold(true);
    leitura->setFont(bold);
    leitura->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    leitura->setMinimumWidth(320);
    reading->addWidget(leitura);
    layout->addWidget(leituras);

    Incluir = ui::pushButton(this, "Incluir", "&Integrar");
    Incluir->setEnabled(false);
    Excluir = ui::pushButton(this, "Excluir", "&Excluir", false);
    Excluir->setEnabled(false);
    Limpar = ui::pushButton(this, "Limpar", "&Limpar");
    Sair = ui::pushButton(this, "Sair", "&Sair");
    layout->addLayout(ui::buttonBar({Incluir, Excluir, Limpar, Sair}));
}

void TT_i_kmp::FormActivate()
{
    LimparClick();
}

bool TT_i_kmp::FormCloseQuery()
{
    LimparClick();
    return true;
}

// Neither button is offered and nothing is read.
void TT_i_kmp::idle()
{
    leitura->clear();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
}

// With 14 March as the last integrated day, ult shows 14 March and comp proposes 15 March. An
// empty log gives an invalid date, so both stay blank and the user types the first day.
void TT_i_kmp::LimparClick()
{
    idle();
    ult->setDate(QDate());
    comp->setDate(QDate());
    rl->setValue(0);
    rg->setValue(0);
    // Default settings are enough: lastDate reads the greatest date in the log, whatever the
    // company, trailers or batteries.
    const QDate last = IntegracaoKm(m_db, {}).lastDate();
    if (last.isValid()) {
        ult->setDate(last);
        comp->setDate(last.addDays(1));
    }
    // Both action buttons stay disabled until focus leaves comp, because compExit is what enables
    // them.
    comp->setFocus();
}

void TT_i_kmp::compExit(QObject*)
{
    // Drops the result for the previous date first, so Incluir and Excluir are never enabled
    // together and a blank date leaves both disabled.
    idle();
    if (comp->isBlank())
        return;
    const QDate day = comp->date();
    // Any integrated day enables Excluir, even one that is not the last; undo then refuses it with
    // onlyLastText.
    if (IntegracaoKm(m_db, {}).isIntegrated(day)) {
        leitura->setText(IntegracaoKm::integratedText());
        Excluir->setEnabled(true);
        Excluir->setFocus();
        return;
    }
    // The box brings the form back through its activation, which proposes
    // the next day again in place of the one typed.
    if (!ult->isBlank() && ult->date().addDays(1) != day)
        ui::message(IntegracaoKm::nextDateText(ult->date().addDays(1)));
    // An out-of-sequence day draws a message but does not block the button: integrate checks the
    // day again under its lock.
    Incluir->setEnabled(true);
    Incluir->setFocus();
}

void TT_i_kmp::showProgress(const movements::IntegrationProgress& progress)
{
    // While integrating, rows without positive kilometres count as read but not as written: five
    // rows, two of them zero, end at 5 and 3.
    rl->setValue(progress.read);
    rg->setValue(progress.written);
    leitura->setText(progress.line);
    // The run occupies the event loop, so an ordinary update would not be painted until it ended;
    // repaint draws at once.
    for (QWidget* w : {static_cast<QWidget*>(rl), static_cast<QWidget*>(rg), static_cast<QWidget*>(leitura)})
        w->repaint();
}

// The date has to be taken from comp before LimparClick, which replaces it with the next proposal.
// Refusal is the one exception handled here; a db::Error goes on to the caller.
void TT_i_kmp::runDay(bool undoing)
{
    idle();
    rl->setValue(0);
    rg->setValue(0);
    // The settings are read anew for each run, so a change in the globals counts from the next
    // one. The callback may capture this because integration does not outlive the call.
    IntegracaoKm integration(m_db, movements::currentIntegrationSettings(),
                             [this](const movements::IntegrationProgress& p) { showProgress(p); });
    try {
        if (undoing)
            integration.undo(comp->date());
        else
            integration.integrate(comp->date());
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
        // Reads the last date again, as another workstation may have integrated or undone a day
        // since it was shown.
        LimparClick();
        return;
    }
    ui::message(undoing ? QStringLiteral("Fim da Exclusão de KM de PNEUS nesta data")
                        : QStringLiteral("Fim da Integração de KM de PNEUS nesta data"));
    LimparClick();
}

void TT_i_kmp::IncluirClick()
{
    runDay(false);
}

void TT_i_kmp::ExcluirClick()
{
    runDay(true);
}
