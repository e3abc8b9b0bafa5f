/*
 * Ends a tyre by scrapping or selling it, or undoes that. Leaving the tyre field asks SucataVenda
 * for the tyre's state, and m_shown and m_number keep the result. Without an end date Incluir is
 * offered; with one, the stored data fills the fields and Excluir is offered. Both buttons go
 * through change, which asks for confirmation, passes the kept state back to SucataVenda and
 * clears the form.
 */
#include "movements/km/Dig_suca.h"

#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/common/Refusal.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using movements::SucataVenda;
using movements::TyreEnd;

TT_dig_suca::TT_dig_suca(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    onExit(pne, &TT_dig_suca::pneExit);
    onExit(comp, &TT_dig_suca::compExit);
    onClick(t1, [this] { t1Click(); });
    // Both buttons share one handler because it looks at which is checked, not at which was
    // pressed.
    onClick(t2, [this] { t1Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
    // Checking t1 from code emits no click, so the fields for the starting choice are shown and
    // hidden here once.
    t1Click();
}

void TT_dig_suca::buildWindow()
{
    auto* layout =
        buildFrame(QStringLiteral("T_dig_suca"), QStringLiteral("Sucatear e/ou Vender Pneus"), false);

    t1 = ui::pushButton(this, "t1", "Sucatear");
    t2 = ui::pushButton(this, "t2", "Vender");
    // A button group is exclusive by default: checking one button unchecks the other, so testing
    // either t1 or t2 is enough to know the operation.
    m_operation = new QButtonGroup(this);
    for (QPushButton* b : {t1, t2}) {
        b->setCheckable(true);
        m_operation->addButton(b);
    }
    t1->setChecked(true);
    layout->addLayout(ui::buttonBar({t1, t2}));

    competencia = new QGroupBox(QStringLiteral(" Competência "), this);
    auto* fields = new QGridLayout(competencia);
    comp = ui::namedEdit<TDataEdit>(competencia, "comp", 10);
    pne = ui::namedEdit<TTextEdit>(competencia, "pne", 7);
    pne->setTag(1);
    SpeedButton2 = ui::lookupButton(competencia, "SpeedButton2", "Consulta Pneus");
    vlrLabel = new QLabel(QStringLiteral("Valor:"), competencia);
    vlr = ui::namedEdit<TCurrencyEdit>(competencia, "vlr", 10);
    lauLabel = new QLabel(QStringLiteral("Laudo:"), competencia);
    lau = ui::namedEdit<QLineEdit>(competencia, "lau", 40);
    // Fields as wide as their length, the lookup beside the tyre; what is left
    // over of the row stays empty at the right.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{comp, pne, lau})
        ui::fitToLength(field);
    fields->addWidget(new QLabel(QStringLiteral("Data:"), competencia), 0, 0);
    fields->addWidget(comp, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Pneu:"), competencia), 1, 0);
    ui::addLookup(fields, 1, 1, pne, SpeedButton2);
    fields->addWidget(vlrLabel, 2, 0);
    fields->addWidget(vlr, 2, 1, Qt::AlignLeft);
    fields->addWidget(lauLabel, 3, 0);
    fields->addWidget(lau, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(1, 1);
    layout->addWidget(competencia);

    Incluir = ui::pushButton(this, "Incluir", "&Executar");
    Excluir = ui::pushButton(this, "Excluir", "&Desfazer");
    Limpar = ui::pushButton(this, "Limpar", "&Limpar");
    Sair = ui::pushButton(this, "Sair", "&Sair");
    disableActions();
    layout->addLayout(ui::buttonBar({Incluir, Excluir, Limpar, Sair}));
}

void TT_dig_suca::FormActivate()
{
    comp->setFocus();
}

bool TT_dig_suca::FormCloseQuery()
{
    // The window outlives its closing, so it is emptied now for the next time it is shown.
    LimparClick();
    return true;
}

void TT_dig_suca::disableActions()
{
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
}

// A hidden field keeps what was typed in it; both are written.
void TT_dig_suca::t1Click()
{
    const bool scrap = t1->isChecked();
    vlrLabel->setVisible(!scrap);
    vlr->setVisible(!scrap);
    lauLabel->setVisible(scrap);
    lau->setVisible(scrap);
}

void TT_dig_suca::SpeedButton2Click()
{
    openLookup(QStringLiteral("G"), QStringLiteral("T_con_pneu"), this);
}

void TT_dig_suca::compExit(QObject*)
{
    // Both buttons stay off until the tyre field is left again; m_shown is not touched.
    disableActions();
}

void TT_dig_suca::pneExit(QObject*)
{
    disableActions();
    // Reset before the blank test and the search, so that a blank or refused number leaves no
    // earlier tyre for change to act on.
    m_shown.reset();
    if (pne->text().trimmed().isEmpty())
        return;
    try {
        m_shown = SucataVenda(m_db).find(pne->text());
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
        pne->clear();
        pne->setFocus();
        return;
    }
    // Kept apart from the field, so the update goes to the tyre that was read even if the text is
    // edited afterwards.
    m_number = pne->text();
    // A valid end date means the tyre has already been ended, so the only action offered is
    // undoing it.
    if (m_shown->endDate.isValid()) {
        comp->setDate(m_shown->endDate);
        vlr->setValue(m_shown->value);
        lau->setText(m_shown->report);
        Excluir->setEnabled(true);
        Excluir->setFocus();
    } else {
        Incluir->setEnabled(true);
    }
}

void TT_dig_suca::change(const std::function<void(SucataVenda&, const TyreEnd&)>& update)
{
    // With no tyre shown the question isn't even asked. Declining it leaves the form as it was,
    // ready for another try.
    if (!m_shown || !Confirma_Operacao(op_alteracao))
        return;
    SucataVenda tyres(m_db);
    try {
        update(tyres, *m_shown);
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
    }
    // Runs after a success and after a refusal alike, so the tyre must be read again before
    // another attempt. It has to come after the update, which works on a reference into m_shown
    // that the clear empties.
    LimparClick();
}

void TT_dig_suca::IncluirClick()
{
    change([this](SucataVenda& tyres, const TyreEnd& shown) {
        // The date field gives itself today's date when left blank; a date is
        // never left out of an ended tyre.
        const QDate date = comp->isBlank() ? platform::today() : comp->date();
        // The third argument is true for a sale and false for scrapping. The fields are read here,
        // after the confirmation and before change clears them.
        tyres.end(m_number, shown, t2->isChecked(), date, vlr->value(), lau->text());
    });
}

void TT_dig_suca::ExcluirClick()
{
    change([this](SucataVenda& tyres, const TyreEnd& shown) { tyres.undo(m_number, shown); });
}

void TT_dig_suca::LimparClick()
{
    disableActions();
    // This alone disarms change; m_number keeps its old text, which is not used while m_shown is
    // empty. The choice between t1 and t2 also survives the clear, so several tyres can be
    // scrapped or sold in a row.
    m_shown.reset();
    comp->setDate(QDate());
    pne->clear();
    lau->clear();
    vlr->setValue(db::Fixed());
    comp->setFocus();
}
