/*
 * Builds a form with one of each kind of input, a grid and some buttons, whose handlers do little
 * more than append a line to log, so the order and arguments of events can be read back as text.
 * The constructor creates and names the widgets first and connects the handlers last. BitBtn2
 * opens SampleLookup, a second form that writes a code into its caller and runs the caller's exit
 * handling itself.
 */
#include "tests/ui/SampleForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

SampleForm::SampleForm(QWidget* owner) : ui::Form(owner)
{
    // The object names are part of the behaviour: logExit() writes the sender's name into the log,
    // so renaming a widget changes the logged text.
    setObjectName(QStringLiteral("T_amostra"));
    setWindowTitle(QStringLiteral("Amostra"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);

    Ecodi = new TTextEdit(this);
    Ecodi->setObjectName(QStringLiteral("Ecodi"));
    Ecodi->setMaxLength(3);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Ecodi);
    BitBtn2 = new QToolButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // A button that takes no focus leaves it in the field being edited when it is clicked. Gravar
    // below is set the same way, while Incluir and Limpar keep their default policy, so the form
    // offers both cases.
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    ui::setLookupButton(BitBtn2);
    codeRow->addWidget(BitBtn2);
    fields->addRow(QStringLiteral("Código:"), codeRow);

    numero = new TIntEdit(this);
    numero->setObjectName(QStringLiteral("numero"));
    numero->setMaxLength(6);
    fields->addRow(QStringLiteral("Número:"), numero);
    t_dat = new TDataEdit(this);
    t_dat->setObjectName(QStringLiteral("t_dat"));
    t_dat->setTag(1);
    fields->addRow(QStringLiteral("Data:"), t_dat);
    valor = new TCurrencyEdit(this);
    valor->setObjectName(QStringLiteral("valor"));
    valor->setMaxLength(12);
    fields->addRow(QStringLiteral("Valor:"), valor);
    forn = new ui::MaskEdit(this);
    forn->setObjectName(QStringLiteral("forn"));
    forn->setEditMask(QStringLiteral(">c-9999;1; "));
    fields->addRow(QStringLiteral("Fornecedor:"), forn);
    ativo = new QCheckBox(QStringLiteral("Ativo"), this);
    ativo->setObjectName(QStringLiteral("ativo"));
    fields->addRow(ativo);
    lista = new QComboBox(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->addItems({QStringLiteral("001"), QStringLiteral("002")});
    fields->addRow(QStringLiteral("Empresa:"), lista);

    Lanca = new ui::StringGrid(this);
    Lanca->setObjectName(QStringLiteral("Lanca"));
    Lanca->setColumns({QStringLiteral("PNEU"), QStringLiteral("KM")});
    Lanca->setRowCount(3);
    layout->addWidget(Lanca);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    Incluir = new QPushButton(QStringLiteral("&Incluir"), this);
    Incluir->setObjectName(QStringLiteral("Incluir"));
    Limpar = new QPushButton(QStringLiteral("&Limpar"), this);
    Limpar->setObjectName(QStringLiteral("Limpar"));
    Gravar = new QPushButton(QStringLiteral("&Gravar"), this);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    Gravar->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(Incluir);
    buttons->addWidget(Limpar);
    buttons->addWidget(Gravar);

    // Handlers are connected in both styles, as member functions and as lambdas, and all five exit
    // handlers log through logExit().
    onExit(Ecodi, &SampleForm::EcodiExit);
    onExit(t_dat, &SampleForm::t_datExit);
    onExit(numero,
           [this](QObject* sender) { logExit(QStringLiteral("numeroExit"), sender, numero->text()); });
    onExit(valor, [this](QObject* sender) { logExit(QStringLiteral("valorExit"), sender, valor->text()); });
    onExit(forn, [this](QObject* sender) { logExit(QStringLiteral("fornExit"), sender, forn->text()); });
    onEnter(valor, [this] { log << QStringLiteral("valorEnter"); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Limpar, [this] {
        log << QStringLiteral("LimparClick");
        // The action is optional and does nothing when unset. It runs after the click is logged,
        // so whatever it logs comes after LimparClick.
        if (limparAction)
            limparAction();
    });
    onClick(Gravar, [this] { log << QStringLiteral("GravarClick"); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    on(Lanca, &ui::StringGrid::rowDoubleClicked,
       [this](int row) { log << QStringLiteral("LancaDblClick:%1").arg(row); });
}

void SampleForm::logExit(const QString& handler, QObject* sender, const QString& text)
{
    // A null sender is written as "-", so EcodiExit with no sender and the text 042 gives
    // "EcodiExit:-:042". The three values go in with one arg() call, so a "%1" typed into a field
    // is not replaced again.
    log << QStringLiteral("%1:%2:%3").arg(handler, sender ? sender->objectName() : QStringLiteral("-"), text);
}

void SampleForm::EcodiExit(QObject* sender)
{
    logExit(QStringLiteral("EcodiExit"), sender, Ecodi->text());
}

void SampleForm::t_datExit(QObject* sender)
{
    logExit(QStringLiteral("t_datExit"), sender, t_dat->text());
}

void SampleForm::IncluirClick()
{
    log << QStringLiteral("IncluirClick");
}

void SampleForm::BitBtn2Click()
{
    // The two entries bracket the call that shows the lookup, so the log tells what happened
    // before that call returned from what came after.
    log << QStringLiteral("BitBtn2Click");
    ui::showOnDemand<SampleLookup>(this, this);
    log << QStringLiteral("BitBtn2Click:fim");
}

void SampleForm::FormActivate()
{
    log << QStringLiteral("FormActivate");
}

// The caller is held as a plain pointer and used when Ok is clicked, so it must still exist then.
// The lookup does not own it through this pointer.
SampleLookup::SampleLookup(QWidget* owner, SampleForm* caller) : ui::Form(owner), m_caller(caller)
{
    setObjectName(QStringLiteral("T_con_amostra"));
    auto* layout = new QHBoxLayout(this);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Retorna"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    layout->addWidget(BitBtn1);
    layout->addWidget(BitBtn2);
    onClick(BitBtn1, [this] {
        // The text is set before the exit handling runs, so that handling reads 042 and not the
        // old code. Moving the focus to valor is optional and comes before the close.
        m_caller->Ecodi->setText(QStringLiteral("042"));
        m_caller->runExit(m_caller->Ecodi, BitBtn1);
        if (m_caller->lookupMovesFocus)
            m_caller->valor->setFocus();
        close();
    });
    // Leaves the caller as it was: no code is set and no exit handling is run.
    onClick(BitBtn2, [this] { close(); });
}
