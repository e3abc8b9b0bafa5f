/*
 * Records the return of a tyre from the retreader as a retread, a repair or both, or as a refused
 * tyre. Company, date, document and tyre form the key: when a key field is left,
 * showStoredReturn() shows a stored return for deletion or enables Incluir for a new one. For a
 * new one r_pneExit() fetches the dispatch data, the requested service and the binding. entry()
 * gathers the fields, RetornoPosting checks and stores them, and LimparClick() prepares the next
 * entry. m_bound and m_service belong to the tyre on screen and are reset with it.
 */
#include "movements/reforma/Dig_refo.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Codes.h"
#include "data/MasterData.h"
#include "data/Schema.h"
#include "movements/common/ReformaUi.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/Pneu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using db::Fixed;
using movements::ReturnKind;

namespace {

// Stands for a tyre without a binding. It is set again whenever a tyre is left or the form is
// cleared, so that one tyre's binding is not used to check the next.
const QString unbound = QStringLiteral(" -");

} // namespace

// Builds the groups from top to bottom and connects the handlers afterwards. The object names
// matter: refuse() looks up the field to focus by its name.
TT_dig_refo::TT_dig_refo(QWidget* owner) : ui::Form(owner), m_posting(MenuPrinc->db), m_bound(unbound)
{
    using namespace movements;
    auto* layout =
        buildFrame(QStringLiteral("T_dig_refo"), QStringLiteral("Digitação de Reformas e Consertos"), false);

    todas_as_empresas = new CompanyList(this);
    // The company is part of the key, so what is on screen no longer applies after a switch.
    todas_as_empresas->setOnSwitched([this] { LimparClick(); });
    layout->addWidget(todas_as_empresas);

    GroupBox3 = new QGroupBox(QStringLiteral(" Identificação "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* id = new QGridLayout(GroupBox3);
    r_dat = dateEdit(GroupBox3, "r_dat", true);
    ui::addRow(id, QStringLiteral("Data:"), r_dat);
    r_doc = ui::upperCaseEdit<ui::MaskEdit>(GroupBox3, "r_doc", 10);
    SpeedButton1 = ui::lookupButton(GroupBox3, "SpeedButton1", QStringLiteral("Consulta Reformas"));
    ui::addRow(id, 1, QStringLiteral("Documento:"), {});
    ui::addLookup(id, 1, 1, r_doc, SpeedButton1);
    r_pne = tyreEdit(GroupBox3, "r_pne");
    SpeedButton2 = ui::lookupButton(GroupBox3, "SpeedButton2", QStringLiteral("Consulta Pneus"));
    des_p1 = ui::valuePanel(GroupBox3, "des_p1");
    des_p2 = ui::valuePanel(GroupBox3, "des_p2");
    // Each lookup beside its field; the panels line up in the columns after them.
    ui::addRow(id, 2, QStringLiteral("Pneu:"), {});
    ui::addLookup(id, 2, 1, r_pne, SpeedButton2);
    id->addWidget(des_p1, 2, 2);
    id->addWidget(des_p2, 2, 3);
    r_rec = supplierEdit(GroupBox3, "r_rec");
    BitBtn2 = ui::lookupButton(GroupBox3, "BitBtn2", QStringLiteral("Consulta Reformador"));
    des_rec = ui::valuePanel(GroupBox3, "des_rec");
    ui::fitToLength(des_rec, data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO")));
    ui::addRow(id, 3, QStringLiteral("Recapadora:"), {});
    ui::addLookup(id, 3, 1, r_rec, BitBtn2);
    id->addWidget(des_rec, 3, 2, 1, 2);
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{r_dat, r_doc, r_pne, r_rec})
        ui::fitToLength(field);
    id->setColumnStretch(2, 1);
    id->setColumnStretch(3, 1);
    layout->addWidget(GroupBox3);

    GroupBox5 = new QGroupBox(QStringLiteral(" Tipo de Serviço"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* service = new QHBoxLayout(GroupBox5);
    tipo1 = ui::namedButton<QRadioButton>(GroupBox5, "tipo1", QStringLiteral("Reforma"));
    tipo2 = ui::namedButton<QRadioButton>(GroupBox5, "tipo2", QStringLiteral("Conserto"));
    tipo3 = ui::namedButton<QRadioButton>(GroupBox5, "tipo3", QStringLiteral("Ambos"));
    // Check boxes, not radio buttons, because neither may be set; their click handlers keep both
    // from being set together.
    gara = ui::namedButton<QCheckBox>(GroupBox5, "gara", QStringLiteral("Garantia"));
    sem = ui::namedButton<QCheckBox>(GroupBox5, "sem", QStringLiteral("Sem Garantia"));
    QPalette red = sem->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    sem->setPalette(red);
    for (QWidget* w : std::initializer_list<QWidget*>{tipo1, tipo2, tipo3, gara, sem})
        service->addWidget(w);
    tipo1->setChecked(true);
    layout->addWidget(GroupBox5);

    auto* devolucao = new QGroupBox(QStringLiteral(" Devolução "), this);
    auto* dev = new QGridLayout(devolucao);
    recu = ui::namedButton<QCheckBox>(devolucao, "recu", QStringLiteral("Pneu Recusado:"));
    dev->addWidget(recu, 0, 0);
    moti = ui::upperCaseEdit<ui::MaskEdit>(devolucao, "moti", 40);
    dev->addWidget(new QLabel(QStringLiteral("Motivo:"), devolucao), 0, 1);
    dev->addWidget(moti, 0, 2);
    // A returned tyre goes back to stock or to scrap.
    des1 = ui::namedButton<QRadioButton>(devolucao, "des1",
                                         data::conditionCaption(registers::condicao::estoque));
    des2 =
        ui::namedButton<QRadioButton>(devolucao, "des2", data::conditionCaption(registers::condicao::sucata));
    des1->setChecked(true);
    dev->addWidget(des1, 1, 1);
    dev->addWidget(des2, 1, 2);
    layout->addWidget(devolucao);

    reforma = new QGroupBox(QStringLiteral(" Dados da Reforma "), this);
    reforma->setObjectName(QStringLiteral("reforma"));
    auto* ref = new QGridLayout(reforma);
    r_tip = new TTextEdit(reforma);
    r_tip->setObjectName(QStringLiteral("r_tip"));
    r_tip->setMaxLength(2);
    SpeedButton3 = ui::lookupButton(reforma, "SpeedButton3", QStringLiteral("Consulta Tipo"));
    des_tip = ui::valuePanel(reforma, "des_tip");
    ui::fitToLength(r_tip);
    // The lookup stands beside its code, whatever the width of the fields below.
    ref->addWidget(new QLabel(QStringLiteral("Tipo:"), reforma), 0, 0);
    ui::addLookup(ref, 0, 1, r_tip, SpeedButton3, des_tip, 3);
    ref->setColumnStretch(3, 1);
    ref->addWidget(new QLabel(QStringLiteral("Recapagem:"), reforma), 1, 0);
    t1 = ui::namedButton<QRadioButton>(reforma, "t1", QStringLiteral("A Frio"));
    t2 = ui::namedButton<QRadioButton>(reforma, "t2", QStringLiteral("A Quente"));
    t1->setChecked(true);
    // The two kinds side by side, clear of the lookup column.
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(t1);
    kinds->addWidget(t2);
    kinds->addStretch();
    ref->addLayout(kinds, 1, 1, 1, 3);
    r_val = new TCurrencyEdit(reforma);
    r_val->setObjectName(QStringLiteral("r_val"));
    ui::addRow(ref, QStringLiteral("Valor:"), r_val);
    layout->addWidget(reforma);

    conserto = new QGroupBox(QStringLiteral(" Dados do Conserto "), this);
    conserto->setObjectName(QStringLiteral("conserto"));
    auto* con = new QGridLayout(conserto);
    r_val2 = new TCurrencyEdit(conserto);
    r_val2->setObjectName(QStringLiteral("r_val2"));
    ui::addRow(con, QStringLiteral("Valor:"), r_val2);
    des_con = ui::upperCaseEdit<ui::MaskEdit>(conserto, "des_con", 15);
    ui::addRow(con, QStringLiteral("Observação:"), des_con);
    layout->addWidget(conserto);

    auto* buttons = new QHBoxLayout;
    Incluir = ui::pushButton(this, "Incluir", QStringLiteral("&Incluir"));
    Excluir = ui::pushButton(this, "Excluir", QStringLiteral("&Excluir"));
    Limpar = ui::pushButton(this, "Limpar", QStringLiteral("&Limpar"));
    Sair = ui::pushButton(this, "Sair", QStringLiteral("&Sair"));
    for (QPushButton* b : {Incluir, Excluir, Limpar, Sair})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    // Needs the fields of all the groups above, so it comes after the last of them is created. It
    // gives the groups their first visibility and enabling.
    refreshGroups();

    onExit(r_dat, &TT_dig_refo::r_datExit);
    onExit(r_doc, &TT_dig_refo::r_docExit);
    onExit(moti, &TT_dig_refo::r_docExit);
    onExit(r_pne, &TT_dig_refo::r_pneExit);
    onExit(r_rec, &TT_dig_refo::r_recExit);
    onExit(r_tip, &TT_dig_refo::r_tipExit);
    for (QWidget* w : std::initializer_list<QWidget*>{tipo1, tipo2, tipo3, gara, sem}) {
        onExit(w, [this](QObject*) {
            // The check runs when the focus leaves the group, not within it.
            if (!GroupBox5->isAncestorOf(QApplication::focusWidget()))
                serviceCheck();
        });
    }
    // Leaving the retread value leads to the action button unless a repair value can still follow.
    // With "Ambos" and no warranty, r_val2 is visible and enabled, so the normal focus order goes
    // on.
    onExit(r_val, [this](QObject*) {
        if (!(conserto->isVisible() && r_val2->isEnabled()))
            moveToAction();
    });
    // Under warranty both value fields are disabled, so the kind of retread is the last entry
    // before the action button.
    for (QRadioButton* r : {t1, t2}) {
        onExit(r, [this](QObject*) {
            if (!r_val->isEnabled() && !r_val2->isEnabled())
                moveToAction();
        });
    }
    // clicked comes from the user and not from setChecked(), so code that changes the kind has to
    // call refreshGroups() itself.
    for (QRadioButton* r : {tipo1, tipo2, tipo3})
        on(r, &QRadioButton::clicked, [this] { refreshGroups(); });
    // Setting one warranty box clears the other. setChecked() does not emit clicked, so the two
    // handlers do not set each other off.
    on(gara, &QCheckBox::clicked, [this] {
        if (gara->isChecked())
            sem->setChecked(false);
        refreshGroups();
    });
    on(sem, &QCheckBox::clicked, [this] {
        if (sem->isChecked())
            gara->setChecked(false);
        refreshGroups();
    });
    on(recu, &QCheckBox::clicked, [this] {
        // Without a refusal des1 and des2 are disabled, so the destination goes back to stock
        // here, while it can still be changed.
        if (!recu->isChecked())
            des1->setChecked(true);
        refreshGroups();
    });
    // T_con_movr hands a row back only for the origin "A" and with this form as its parent, hence
    // the letter and the owner passed.
    onClick(SpeedButton1, [this] { openLookup(QStringLiteral("A"), QStringLiteral("T_con_movr"), this); });
    onClick(SpeedButton2, [this] { openLookup(QStringLiteral("C"), QStringLiteral("T_con_pneu"), this); });
    onClick(BitBtn2, [this] { openLookup(QStringLiteral("C"), QStringLiteral("T_fornec2"), this); });
    onClick(SpeedButton3, [this] { openLookup(QStringLiteral("C"), QStringLiteral("T_con_tipo"), this); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
}

void TT_dig_refo::FormActivate()
{
    todas_as_empresas->fill();
    movements::applySupplierMask(r_rec);
    // Read on activation and kept for IncluirClick(), so a setting changed while the form stays
    // active is not noticed until the next activation.
    m_fidelity = movements::retreaderFidelity(MenuPrinc->db);
    r_dat->setFocus();
}

// Retread is also the answer when no button is checked, so the result is defined in any state.
ReturnKind TT_dig_refo::kind() const
{
    return tipo2->isChecked()   ? ReturnKind::Repair
           : tipo3->isChecked() ? ReturnKind::Both
                                : ReturnKind::Retread;
}

// Checking one button clears the other two, which share its parent. Visibility does not follow by
// itself; call refreshGroups() afterwards.
void TT_dig_refo::setKind(ReturnKind k)
{
    (k == ReturnKind::Repair ? tipo2 : k == ReturnKind::Both ? tipo3 : tipo1)->setChecked(true);
}

// Reads the widgets anew at each call and changes nothing. Fields of a hidden group are copied as
// well, so whoever reads the entry must go by its kind.
movements::ReturnEntry TT_dig_refo::entry() const
{
    movements::ReturnEntry e;
    e.company = codigo_empresa;
    e.date = r_dat->date();
    e.document = r_doc->text();
    e.tyre = r_pne->text();
    e.retreader = r_rec->text();
    e.kind = kind();
    e.rubberType = r_tip->text();
    // 1 stands for t1 and 2 for t2; showStoredReturn() reads the stored value back the same way.
    e.process = t2->isChecked() ? 2 : 1;
    e.retreadValue = r_val->value();
    e.repairValue = r_val2->value();
    e.note = des_con->text();
    e.refused = recu->isChecked();
    e.reason = moti->text();
    e.toScrap = des2->isChecked();
    // "N" means that neither box is set. showWarranty() is the reverse: "G" and "S" set their box,
    // anything else clears both.
    e.warranty = gara->isChecked()  ? QStringLiteral("G")
                 : sem->isChecked() ? QStringLiteral("S")
                                    : QStringLiteral("N");
    return e;
}

// Works out visibility and enabling from the current buttons and boxes alone, so it can be
// repeated at will and must run after code has changed them. A refused tyre needs a reason and a
// destination, but no retreader, type or value: the first set is enabled and the second disabled.
void TT_dig_refo::refreshGroups()
{
    const ReturnKind k = kind();
    reforma->setVisible(movements::hasRetread(k));
    conserto->setVisible(movements::hasRepair(k));
    const bool refused = recu->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{moti, des1, des2})
        w->setEnabled(refused);
    for (QWidget* w : std::initializer_list<QWidget*>{r_rec, r_tip, t1, t2})
        w->setEnabled(!refused);
    // Under warranty the retreader charges nothing.
    r_val->setEnabled(!refused && !gara->isChecked());
    r_val2->setEnabled(!refused && !gara->isChecked());
}

// Sets the widgets without enabling or disabling them; the callers run refreshGroups() once the
// warranty is set too.
void TT_dig_refo::showRefusal(bool refused, const QString& reason, bool toScrap)
{
    recu->setChecked(refused);
    moti->setText(reason);
    (toScrap ? des2 : des1)->setChecked(true);
}

// r_pneExit() passes the requested service here: "G" sets gara, while "R", "C" and "A" clear both
// boxes.
void TT_dig_refo::showWarranty(const QString& warranty)
{
    gara->setChecked(warranty == QLatin1String("G"));
    sem->setChecked(warranty == QLatin1String("S"));
}

// When neither button is enabled, because the key is still incomplete, the focus stays where it
// is.
void TT_dig_refo::moveToAction()
{
    if (Incluir->isEnabled())
        Incluir->setFocus();
    else if (Excluir->isEnabled())
        Excluir->setFocus();
}

// Questions a repair where a retread was requested, or the reverse. With m_service "C" and
// "Reforma" checked the user is asked; "Ambos" passes, and so does an empty m_service. Cancelling
// returns the focus to the checked button but does not change the choice.
void TT_dig_refo::serviceCheck()
{
    const ReturnKind k = kind();
    const bool notAsked = (m_service == QLatin1String("R") && k == ReturnKind::Repair) ||
                          (m_service == QLatin1String("C") && k == ReturnKind::Retread);
    if (notAsked &&
        !ui::warningOkCancel(QStringLiteral("Serviço não solicitado para este Pneu.\n Confirme !")))
        (k == ReturnKind::Repair ? tipo2 : tipo1)->setFocus();
}

void TT_dig_refo::refuse(const movements::RetreaderRefusal& refusal)
{
    refusal.show();
    // focus() holds an object name. If no child has it, the message alone is shown.
    if (QWidget* w = findChild<QWidget*>(refusal.focus()))
        w->setFocus();
}

// Returns true only when a stored return was found and shown. False means either an incomplete
// key, which leaves the buttons as they were, or a new key, which enables Incluir; callers that
// must tell these apart look at Incluir.
bool TT_dig_refo::showStoredReturn()
{
    if (r_dat->isBlank() || r_doc->text().trimmed().isEmpty() || r_pne->text().trimmed().isEmpty())
        return false;
    const movements::StoredReturn s =
        m_posting.stored(codigo_empresa, r_dat->date(), r_doc->text(), r_pne->text());
    if (!s.exists()) {
        Incluir->setEnabled(true);
        Excluir->setEnabled(false);
        return false;
    }
    // A return may have a retread row, a repair row or both. The shared fields come from the
    // retread when there is one. The other branch reads the repair unchecked, so exists() must
    // mean that at least one of them is set.
    if (s.retread) {
        const movements::StoredRetread& r = *s.retread;
        r_rec->setText(r.retreader);
        r_tip->setText(r.rubberType);
        r_val->setValue(r.value);
        (r.process == 2 ? t2 : t1)->setChecked(true);
        showRefusal(r.refused, r.reason, r.toScrap);
        showWarranty(r.warranty);
        // Assigning the code does not run its exit handler, so the handler is called directly to
        // fill in the description.
        r_tipExit(this);
    } else {
        const movements::StoredRepair& c = *s.repair;
        r_rec->setText(c.retreader);
        showRefusal(c.refused, c.reason, c.toScrap);
        showWarranty(c.warranty);
    }
    if (s.repair) {
        r_val2->setValue(s.repair->value);
        des_con->setText(s.repair->note);
    }
    // Only a retread row gives Retread, only a repair row gives Repair, and two rows give Both.
    // refreshGroups() must follow, as it reads the kind, refusal and warranty just set.
    setKind(!s.repair ? ReturnKind::Retread : !s.retread ? ReturnKind::Repair : ReturnKind::Both);
    refreshGroups();
    r_recExit(this);
    Incluir->setEnabled(false);
    Excluir->setEnabled(true);
    // Locks the key, because ExcluirClick() reads it from these fields: what is deleted has to be
    // what is shown. LimparClick() unlocks it.
    GroupBox3->setEnabled(false);
    Excluir->setFocus();
    return true;
}

void TT_dig_refo::r_datExit(QObject*)
{
    // Both buttons go off first, since showStoredReturn() does not touch them when the key is
    // incomplete and they would still reflect the previous date.
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    showStoredReturn();
}

void TT_dig_refo::r_docExit(QObject*)
{
    // The document is adjusted before the search, so that the lookup and a later inclusion use the
    // same text. A blank one is left as it is.
    const QString document = r_doc->text().trimmed();
    if (!document.isEmpty())
        r_doc->setText(Ajusta_Texto(document, 10));
    showStoredReturn();
}

void TT_dig_refo::r_pneExit(QObject*)
{
    // What belonged to the previous tyre is dropped before any of the early returns, so none of
    // them leaves old figures, service or binding behind.
    des_p1->clear();
    des_p2->clear();
    m_service.clear();
    m_bound = unbound;
    // This call also settles whether Incluir is enabled, which the condition test further down
    // relies on. A stored return ends the handling here with m_service empty, so serviceCheck()
    // asks nothing about it.
    if (r_pne->text().trimmed().isEmpty() || showStoredReturn())
        return;
    const std::optional<movements::ReturnTyre> tyre = m_posting.tyre(r_pne->text());
    if (!tyre) {
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        r_pne->clear();
        r_pne->setFocus();
        return;
    }
    const bool atRetreader = tyre->condition == QLatin1String("2");
    // Applies to a new return with a complete key. The warning appears either way;
    // opcao_retorno_livre decides whether the tyre may stay or the field is emptied for another
    // number.
    if (Incluir->isEnabled() && !atRetreader) {
        ui::warning(QStringLiteral("Atenção !  Pneu não encontra-se no Reformador"));
        if (!opcao_retorno_livre) {
            r_pne->clear();
            r_pne->setFocus();
            return;
        }
        // A free return: no figures, no binding, no service preset.
    } else {
        des_p1->setText(text::formatDate(tyre->dispatchDate));
        des_p2->setText(tyre->dispatchDocument);
        m_bound = tyre->bound;
        m_service = tyre->service;
        // "R" and "G" both lead to a retread, "C" to a repair and "A" to both; another code leaves
        // the current kind. For "G" the next call also sets the warranty box, and refreshGroups()
        // then disables the value fields.
        if (m_service == QLatin1String("R") || m_service == QLatin1String("G"))
            setKind(ReturnKind::Retread);
        else if (m_service == QLatin1String("C"))
            setKind(ReturnKind::Repair);
        else if (m_service == QLatin1String("A"))
            setKind(ReturnKind::Both);
        showWarranty(m_service);
        refreshGroups();
    }
    // Runs for a free return as well. With no default the field keeps its content; the name in
    // des_rec follows when r_rec is left.
    const QString retreader = m_posting.defaultRetreader(codigo_empresa, r_pne->text());
    if (!retreader.isEmpty())
        r_rec->setText(retreader);
}

// des_rec is more than display: IncluirClick() takes a name in it as the sign that the retreader
// was found.
void TT_dig_refo::r_recExit(QObject*)
{
    movements::showSupplier(r_rec, des_rec, QStringLiteral("Atenção !  Reformador não encontrado"));
}

// The old description goes first, so it cannot stand beside a different code. A blank code is
// accepted without a message, while an unknown one is emptied and the focus brought back.
void TT_dig_refo::r_tipExit(QObject*)
{
    des_tip->clear();
    const QString code = r_tip->text().trimmed();
    if (code.isEmpty())
        return;
    if (const auto type = data::readRubberType(MenuPrinc->db, code)) {
        des_tip->setText(type->description);
        return;
    }
    ui::warning(QStringLiteral("Atenção !  Tipo não encontrado"));
    r_tip->clear();
    r_tip->setFocus();
}

void TT_dig_refo::IncluirClick()
{
    try {
        // The check comes before the confirmation, so the user is not asked to confirm an entry
        // that would be refused. include() is inside the same try because the posting can refuse
        // too. After a refusal or a declined confirmation the fields stay filled for correction.
        movements::RetornoPosting::check(entry(), !des_rec->text().isEmpty(), m_fidelity, m_bound);
        if (!Confirma_Operacao(op_inclusao))
            return;
        m_posting.include(entry());
    } catch (const movements::RetreaderRefusal& r) {
        refuse(r);
        return;
    }
    LimparClick();
}

void TT_dig_refo::ExcluirClick()
{
    // Unlike an inclusion, a declined deletion clears the form, which also unlocks the key fields
    // for another entry.
    if (!Confirma_Operacao(op_exclusao)) {
        LimparClick();
        return;
    }
    try {
        // After a refusal the message is shown and the stored return stays on screen with its key
        // locked; LimparClick() is the way on.
        m_posting.undo(codigo_empresa, r_dat->date(), r_doc->text(), r_pne->text());
    } catch (const movements::RetreaderRefusal& r) {
        r.show();
        return;
    }
    LimparClick();
}

// Clears in two stages. With a tyre on screen its data goes but date and document stay, ready for
// the next tyre of that document; without one, date and document go too. Pressing Limpar twice
// therefore empties the key. The kind of service and the choice between t1 and t2 are kept.
void TT_dig_refo::LimparClick()
{
    m_bound = unbound;
    m_service.clear();
    // Must precede the focus calls below, since a field in a disabled group cannot take the focus.
    GroupBox3->setEnabled(true);
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    // Refusal and warranty are reset before refreshGroups(), which enables the retreader and value
    // fields according to them.
    showRefusal(false, QString(), false);
    showWarranty(QString());
    refreshGroups();
    // Remembered now because the next line empties the field.
    const bool hadTyre = !r_pne->text().trimmed().isEmpty();
    r_pne->clear();
    r_rec->setText(QString());
    r_tip->clear();
    r_val->setValue(Fixed());
    r_val2->setValue(Fixed());
    des_con->setText(QString());
    for (QLabel* l : {des_p1, des_p2, des_rec, des_tip})
        l->clear();
    if (hadTyre) {
        // The next tyre of the same document.
        r_pne->setFocus();
        return;
    }
    r_dat->setDate(QDate());
    r_doc->setText(QString());
    r_dat->setFocus();
}

bool TT_dig_refo::FormCloseQuery()
{
    // Closing is not refused. The clearing follows the same two stages, so date and document
    // remain in the fields if a tyre was on screen.
    LimparClick();
    return true;
}
