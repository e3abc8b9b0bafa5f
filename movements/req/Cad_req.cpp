/*
 * Keeps one stock requisition on screen and writes it through Requisicao. Leaving dat or num
 * drives the form: datExit looks the key up and either offers Incluir or fills the fields and
 * offers Alterar and Excluir. m_loaded holds the key of the row on screen and is the shared state
 * behind the last two buttons. Leaving the tyre, vehicle or requester field checks the code and
 * shows its description, or empties the field. The three write buttons pass through write(), which
 * clears the form only after success.
 */
#include "movements/req/Cad_req.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "movements/common/ReformaUi.h"
#include "movements/common/Refusal.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/Pneu.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using movements::Requisicao;
using movements::Requisition;
using movements::RequisitionKey;

namespace {

// R_TIP of tipo1 .. tipo4.
const std::array<QString, 4> typeLetters = {QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("1"),
                                            QStringLiteral("2")};

const QString kmFormat = QStringLiteral("#,##0.0");

// Used when a code is rejected. The emptied field passes the next exit without a message, because
// each describe method returns early on blank text; the user can therefore leave the field empty
// instead of being held in it.
void refuse(QLineEdit* field)
{
    field->clear();
    field->setFocus();
}

} // namespace

TT_cad_req::TT_cad_req(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    // Must run first: the connections below use widgets that only exist once the window is built.
    // num shares datExit with dat because both belong to the key, so a change of either one has to
    // look the requisition up again.
    buildWindow();
    onExit(dat, &TT_cad_req::datExit);
    onExit(num, &TT_cad_req::datExit);
    onExit(pne, &TT_cad_req::pneExit);
    onExit(car, &TT_cad_req::carExit);
    onExit(sol, &TT_cad_req::solExit);
    onClick(botao1, [this] { botao1Click(); });
    onClick(botao2, [this] { botao2Click(); });
    onClick(botao3, [this] { botao3Click(); });
    onClick(botao4, [this] { botao4Click(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
}

// Built in the order of the focus.
void TT_cad_req::buildWindow()
{
    auto* layout =
        buildFrame(QStringLiteral("T_cad_req"), QStringLiteral("Requisição de Pneus ao Estoque"), true);

    todas_as_empresas = CompanyList::atHead(this, layout);

    identificacao = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto* fields = new QGridLayout(identificacao);
    dat = movements::dateEdit(identificacao, "dat", false);
    botao1 = ui::lookupButton(identificacao, "botao1", "Consulta Requisição ao Estoque");
    num = ui::namedEdit<TIntEdit>(identificacao, "num", 6);
    pne = movements::tyreEdit(identificacao, "pne");
    botao2 = ui::lookupButton(identificacao, "botao2", "Consulta Pneus");
    des_pne1 = ui::valuePanel(identificacao, "des_pne1");
    des_pne2 = ui::valuePanel(identificacao, "des_pne2");
    car = ui::namedEdit<QLineEdit>(identificacao, "car", 8);
    botao3 = ui::lookupButton(identificacao, "botao3", "Consulta Veículos");
    des_car1 = ui::valuePanel(identificacao, "des_car1");
    des_car2 = ui::valuePanel(identificacao, "des_car2");
    sol = ui::namedEdit<TTextEdit>(identificacao, "sol", 6);
    botao4 = ui::lookupButton(identificacao, "botao4", "Consulta Solicitante");
    des_sol = ui::valuePanel(identificacao, "des_sol");
    des_sol->setMinimumWidth(260);

    // Columns are caption, field, lookup button and up to two panels. A lone first panel spans
    // columns 3 and 4, as des_sol does, while a pair such as des_pne1 and des_pne2 takes one
    // column each.
    const auto addRow = [&](int row, const char* label, QWidget* field, QToolButton* lookup, QLabel* first,
                            QLabel* second) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), identificacao), row, 0);
        fields->addWidget(field, row, 1);
        if (lookup)
            fields->addWidget(lookup, row, 2);
        if (first)
            fields->addWidget(first, row, 3, 1, second ? 1 : 2);
        if (second)
            fields->addWidget(second, row, 4);
    };
    addRow(0, "Data:", dat, botao1, nullptr, nullptr);
    addRow(1, "Número:", num, nullptr, nullptr, nullptr);
    addRow(2, "Pneu:", pne, botao2, des_pne1, des_pne2);
    addRow(3, "Veículo:", car, botao3, des_car1, des_car2);
    addRow(4, "Solicitante:", sol, botao4, des_sol, nullptr);
    layout->addWidget(identificacao);

    tipo = new QGroupBox(QStringLiteral(" Tipo "), this);
    auto* types = new QHBoxLayout(tipo);
    m_types = new QButtonGroup(this);
    QRadioButton** buttons[] = {&tipo1, &tipo2, &tipo3, &tipo4};
    const char* captions[] = {"Pneu Novo", "Pneu Recapado", "Pneu Meio Novo", "Pneu Meio Recapado"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(captions[i]), tipo);
        b->setObjectName(QStringLiteral("tipo%1").arg(i + 1));
        // The button id is the index into typeLetters, so tipo1 has id 0 and letter "N", and tipo4
        // has id 3 and letter "2". Captions, buttons and letters must stay in the same order, or
        // requisitions are stored under the wrong type.
        m_types->addButton(b, i);
        types->addWidget(b);
        *buttons[i] = b;
    }
    tipo3->setChecked(true);
    layout->addWidget(tipo);

    Alterar = ui::pushButton(this, "Alterar", "&Alterar");
    Incluir = ui::pushButton(this, "Incluir", "&Incluir");
    Excluir = ui::pushButton(this, "Excluir", "&Excluir", false);
    Limpar = ui::pushButton(this, "Limpar", "&Limpar", false);
    Sair = ui::pushButton(this, "Sair", "&Sair", false);
    // Has to follow the creation of Alterar, Incluir and Excluir, whose pointers it uses.
    disableActions();
    layout->addLayout(ui::buttonBar({Alterar, Incluir, Excluir, Limpar, Sair}));
}

void TT_cad_req::FormActivate()
{
    todas_as_empresas->fill();
    // A loaded requisition keeps the focus where it is: the box of a question
    // answered in the middle of an edit activates the form again, and leaving
    // dat after it would load the stored row over what the user typed.
    if (!m_loaded)
        dat->setFocus();
}

// Empties the form on closing, since the same object is shown again later in the run. No question
// is asked, so typed but unsaved values are dropped.
bool TT_cad_req::FormCloseQuery()
{
    LimparClick();
    return true;
}

// Resets the key together with the buttons, which keeps the rule that Alterar and Excluir are
// enabled only while m_loaded has a value.
void TT_cad_req::disableActions()
{
    m_loaded.reset();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    Alterar->setEnabled(false);
}

// Only fills the two fields and looks nothing up. A caller that wants the requisition loaded must
// run the exit of dat afterwards, as the browse does.
void TT_cad_req::showKey(const QDate& date, int number)
{
    dat->setDate(date);
    num->setValue(number);
    // The text may still hold digits typed without leaving the field.
    num->setText(QString::number(number));
}

QString TT_cad_req::selectedType() const
{
    // checkedId gives -1 when no button is checked; that becomes an empty type instead of an index
    // outside the array.
    const int checked = m_types->checkedId();
    return checked < 0 ? QString() : typeLetters[size_t(checked)];
}

// Checking one button releases the others through the exclusive group. A letter outside
// typeLetters, such as a blank stored type, matches nothing and leaves the present choice
// standing.
void TT_cad_req::selectType(const QString& letter)
{
    for (size_t i = 0; i < typeLetters.size(); ++i) {
        if (typeLetters[i] == letter)
            m_types->button(int(i))->setChecked(true);
    }
}

// The key comes from the caller and not from dat and num, so an update can write under the key
// that was loaded while an insert uses the one on screen.
Requisition TT_cad_req::shown(const RequisitionKey& key) const
{
    return {key, pne->text(), selectedType(), car->text(), sol->text()};
}

void TT_cad_req::datExit(QObject*)
{
    // Comes before any return, so that buttons enabled for the former key cannot act on a new one.
    // With a date and number 0 the method stops here with all three disabled; with number 15 and
    // no stored row, only Incluir comes back.
    disableActions();
    if (dat->isBlank() || num->value() <= 0)
        return;
    const RequisitionKey key{codigo_empresa.str(), dat->date(), num->value()};
    const std::optional<Requisition> stored = Requisicao(m_db).find(key);
    if (!stored) {
        Incluir->setEnabled(true);
        return;
    }
    pne->setText(stored->tyre);
    car->setText(stored->vehicle);
    sol->setText(stored->requester);
    selectType(stored->type);
    // Passing false shows the descriptions without changing the stored type and without the
    // questions about company or maintenance. Codes that are no longer found are still reported
    // and emptied.
    describeTyre(false);
    describeVehicle(false);
    describeRequester(false);
    // Set along with the two buttons that depend on it, once the fields show the stored row. From
    // here on FormActivate leaves the focus alone.
    m_loaded = key;
    Excluir->setEnabled(true);
    Alterar->setEnabled(true);
    Alterar->setFocus();
}

// Ignores the sender, unlike the vehicle and requester exits: a tyre handed over by a lookup sets
// the type just as a typed one does.
void TT_cad_req::pneExit(QObject*)
{
    describeTyre(true);
}

void TT_cad_req::carExit(QObject* sender)
{
    describeVehicle(sender == car);
}

void TT_cad_req::solExit(QObject* sender)
{
    describeRequester(sender == sol);
}

// The type follows the tyre only when its number is entered, not when a
// stored requisition shows it.
void TT_cad_req::describeTyre(bool entered)
{
    // Cleared before any return, so that a blank or unknown number does not keep the kilometres of
    // the previous tyre on screen.
    des_pne1->clear();
    des_pne2->clear();
    if (pne->text().trimmed().isEmpty())
        return;
    const std::optional<registers::StoredTyre> tyre = registers::findTyre(m_db, pne->text());
    if (!tyre) {
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        refuse(pne);
        return;
    }
    des_pne1->setText(QStringLiteral("Km: ") + text::formatDisplay(tyre->totalKm, kmFormat));
    des_pne2->setText(QStringLiteral("Rodagem: ") + text::formatDisplay(tyre->lifeKm, kmFormat));
    // typeOf gives only "N" or "R", so leaving pne with a valid tyre replaces a tipo3 or tipo4
    // chosen by hand. To keep such a choice, it has to be made after the tyre is entered.
    if (entered)
        selectType(Requisicao::typeOf(tyre->totalKm, tyre->lifeKm));
}

void TT_cad_req::describeVehicle(bool ask)
{
    des_car1->clear();
    des_car2->clear();
    if (car->text().trimmed().isEmpty())
        return;
    const std::optional<movements::RequisitionVehicle> vehicle = Requisicao(m_db).vehicle(car->text());
    if (!vehicle) {
        ui::warning(QStringLiteral("Veículo não encontrado"));
        refuse(car);
        return;
    }
    // Only condition "A" is accepted, whatever ask says. "V" and "S" are explained with a message;
    // another value empties the field without one.
    if (vehicle->condition != QLatin1String("A")) {
        if (vehicle->condition == QLatin1String("V"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Vendido"));
        else if (vehicle->condition == QLatin1String("S"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Sucata"));
        refuse(car);
        return;
    }
    // The company question comes last, so it is asked only about a vehicle that is found and
    // active. The panels are filled after it, hence a declined vehicle never shows its plate.
    if (ask && !confirmaVeiculoOutraEmpresa(todas_as_empresas, vehicle->company)) {
        refuse(car);
        return;
    }
    des_car1->setText(vehicle->plate);
    des_car2->setText(vehicle->chassisModel);
}

void TT_cad_req::describeRequester(bool ask)
{
    des_sol->clear();
    if (sol->text().trimmed().isEmpty())
        return;
    // The search prefers the company chosen in the list, and the same code is compared below to
    // decide whether the requester counts as belonging to another company.
    const QString company = todas_as_empresas->chosenCode();
    const std::optional<movements::Requester> requester = Requisicao(m_db).requester(sol->text(), company);
    if (!requester) {
        ui::warning(QStringLiteral("Solicitante não encontrado"));
        refuse(sol);
        return;
    }
    // Shown before the questions, so that the user sees whose name is being confirmed; a refusal
    // clears it again.
    des_sol->setText(requester->name);
    if (!ask)
        return;
    // Accepting a requester of another company leaves the current company as it is.
    const bool accepted =
        (requester->maintenance() ||
         ui::warningOkCancel(QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?"))) &&
        (requester->company == company ||
         ui::warningOkCancel(QStringLiteral("Solicitante pertence a empresa ") + requester->company +
                             QStringLiteral(" Confirme !")));
    // The questions are chained and stop at the first "no". Someone of job group 4 in the chosen
    // company is asked nothing; someone of group 2 in another company must be confirmed twice,
    // first for the group and then for the company.
    if (!accepted) {
        des_sol->clear();
        refuse(sol);
    }
}

// Catches only Refusal, the expected outcome when the row was taken or has gone. Another exception
// leaves the method before LimparClick, so what the user typed is still in the fields.
void TT_cad_req::write(const std::function<void(Requisicao&)>& action)
{
    Requisicao requisitions(m_db);
    try {
        action(requisitions);
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
        return;
    }
    LimparClick();
}

void TT_cad_req::IncluirClick()
{
    // Asked before the key is read, so the insert uses the company, date and number as they stand
    // after the answer.
    if (!Confirma_Operacao(op_inclusao))
        return;
    const RequisitionKey key{codigo_empresa.str(), dat->date(), num->value()};
    write([&](Requisicao& requisitions) { requisitions.insert(shown(key)); });
}

// Goes by the key as loaded, under the company it was loaded under, even when
// the current company changed since.
void TT_cad_req::AlterarClick()
{
    if (!m_loaded)
        return;
    // A copy, so that the write does not depend on m_loaded, which the clearing after it resets.
    // No confirmation is asked here, unlike for Incluir and Excluir.
    const RequisitionKey key = *m_loaded;
    write([&](Requisicao& requisitions) { requisitions.update(shown(key)); });
}

void TT_cad_req::ExcluirClick()
{
    // The key is tested first, so the confirmation does not appear when there is nothing to
    // delete.
    if (!m_loaded || !Confirma_Operacao(op_exclusao))
        return;
    const RequisitionKey key = *m_loaded;
    write([&](Requisicao& requisitions) { requisitions.remove(key); });
}

void TT_cad_req::LimparClick()
{
    disableActions();
    // Leaves num at 0, which datExit takes as no key. Moving out of dat or num on a cleared form
    // therefore runs no query.
    showKey(QDate(), 0);
    for (QLineEdit* field : {static_cast<QLineEdit*>(pne), car, static_cast<QLineEdit*>(sol)})
        field->clear();
    for (QLabel* panel : {des_pne1, des_pne2, des_car1, des_car2, des_sol})
        panel->clear();
    tipo1->setChecked(true);
    dat->setFocus();
}

void TT_cad_req::botao1Click()
{
    // "A" is the origin that TT_con_req::accept tests before it hands a key back, and this form is
    // the parent it casts to. Changing either one turns the browse into a mere list.
    openLookup(QStringLiteral("A"), QStringLiteral("T_con_req"), this);
}

void TT_cad_req::botao2Click()
{
    openLookup(QStringLiteral("H"), QStringLiteral("T_con_pneu"), this);
}

void TT_cad_req::botao3Click()
{
    openLookup(QStringLiteral("C"), QStringLiteral("T_con_veic"), this);
}

void TT_cad_req::botao4Click()
{
    openLookup(QStringLiteral("B"), QStringLiteral("T_con_func"), this);
}
