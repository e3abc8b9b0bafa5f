/*
 * Registers tyres: leaving the number field Ecodi decides whether the form is blank, ready to
 * insert or showing a stored tyre, and Habilita_Botoes enables the buttons to match. The other
 * exit handlers look a code up and fill the description panels beside it. dataOnScreen gathers the
 * input for TyreRegisterPosting, which inserts or updates it, and m_loaded keeps the tyre as it
 * was read for the update. FormActivate brings masks, sub-conditions and positions in line with
 * the current company and parameters. LimparClick is the common way back to the blank state.
 */
#include "registers/Cad_pneu.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Codes.h"
#include "data/GeneralParameters.h"
#include "data/MasterData.h"
#include "data/Positions.h"
#include "data/Schema.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/fornec2.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kmFormat = QStringLiteral(" ,0.0;(,0.0)");

// Unchecks every button of an exclusive group.
void uncheckAll(QButtonGroup* group)
{
    // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity is lifted
    // for the loop. Afterwards checkedId() gives -1, which AlterarClick relies on.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

TT_cad_pneu::TT_cad_pneu(QWidget* owner) : ui::Form(owner)
{
    // The widgets must exist before the handlers are attached, and the closing LimparClick needs
    // them too, since it resets fields on both tabs and gives Ecodi the focus.
    buildWindow();
    onExit(Ecodi, &TT_cad_pneu::EcodiExit);
    onExit(Emarc, &TT_cad_pneu::EmarcExit);
    onExit(Emedi, &TT_cad_pneu::EmediExit);
    onExit(Emode, &TT_cad_pneu::EmodeExit);
    onExit(tipo, &TT_cad_pneu::tipoExit);
    onExit(forn, &TT_cad_pneu::fornExit);
    onExit(recap, &TT_cad_pneu::recapExit);
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(B1, [this] { B1Click(); });
    lookupButton(BitBtn2, "A", "T_con_pneu");
    lookupButton(SpeedButton1, "B", "T_con_marc");
    lookupButton(SpeedButton5, "B", "T_con_medidas");
    lookupButton(SpeedButton6, "B", "T_con_modelos");
    lookupButton(SpeedButton2, "B", "T_con_tipo");
    lookupButton(SpeedButton3, "A", "T_fornec2");
    lookupButton(SpeedButton4, "E", "T_fornec2");
    todas_as_empresas->setOnSwitched([this] {
        run([this] {
            applySupplierMask();
            LimparClick();
        });
    });
    LimparClick();
}

void TT_cad_pneu::buildWindow()
{
    auto* layout = buildFrame(QStringLiteral("T_cad_pneu"), QStringLiteral("Cadastro de Pneus"), false);

    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(todas_as_empresas);

    PageControl1 = ui::named<QTabWidget>(this, "PageControl1");
    PageControl1->setFocusPolicy(Qt::NoFocus);
    TabSheet1 = buildMainPage();
    TabSheet2 = buildComplementPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Cadastro Principal"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Cadastro Complementar"));
    layout->addWidget(PageControl1);

    Incluir = ui::pushButton(this, "Incluir", "&Incluir");
    Excluir = ui::pushButton(this, "Excluir", "&Excluir");
    Alterar = ui::pushButton(this, "Alterar", "&Alterar");
    Limpar = ui::pushButton(this, "Limpar", "&Limpar");
    Sair = ui::pushButton(this, "Sair", "&Sair");
    // Enter in the last field reaches whichever of these two is enabled.
    for (QPushButton* b : {Excluir, Limpar, Sair})
        b->setFocusPolicy(Qt::ClickFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Incluir, Excluir, Alterar, Limpar, Sair})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

QWidget* TT_cad_pneu::buildMainPage()
{
    // Built without a parent; addTab in buildWindow hands the page to the tab widget, which then
    // owns it. The same holds for TabSheet2.
    auto* page = ui::named<QWidget>(nullptr, "TabSheet1");
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    Ecodi = ui::namedEdit<TTextEdit>(page, "Ecodi", 7);
    Ecodi->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    BitBtn2 = ui::lookupButton(page, "BitBtn2", "Consulta Pneus");
    // Each lookup in one cell with its code, so it stands beside it; the
    // description panels line up in the columns after them.
    ui::addRow(grid, 0, "Nº de Fogo:", {});
    ui::addLookup(grid, 0, 1, Ecodi, BitBtn2);
    serie = ui::namedEdit<QLineEdit>(page, "serie", 20);
    ui::addRow(grid, 1, "Série:", {});
    grid->addWidget(serie, 1, 1, 1, 2, Qt::AlignLeft);
    dot = ui::namedEdit<QLineEdit>(page, "dot", 20);
    ui::addRow(grid, 2, "DOT:", {});
    grid->addWidget(dot, 2, 1, 1, 2, Qt::AlignLeft);
    Emarc = ui::namedEdit<TTextEdit>(page, "Emarc", 3);
    SpeedButton1 = ui::lookupButton(page, "SpeedButton1", "Consulta Marcas");
    des_mar = ui::valuePanel(page, "des_mar", 60);
    ui::addRow(grid, 3, "Marca:", {});
    ui::addLookup(grid, 3, 1, Emarc, SpeedButton1);
    grid->addWidget(des_mar, 3, 2, 1, 3);
    Emedi = ui::namedEdit<TTextEdit>(page, "Emedi", 2);
    SpeedButton5 = ui::lookupButton(page, "SpeedButton5", "Consulta Medidas");
    des_med = ui::valuePanel(page, "des_med", 60);
    ui::addRow(grid, 4, "Medida:", {});
    ui::addLookup(grid, 4, 1, Emedi, SpeedButton5);
    grid->addWidget(des_med, 4, 2, 1, 3);
    Emode = ui::namedEdit<TTextEdit>(page, "Emode", 2);
    SpeedButton6 = ui::lookupButton(page, "SpeedButton6", "Consulta Modelos");
    des_mod = ui::valuePanel(page, "des_mod", 60);
    des_mod2 = ui::valuePanel(page, "des_mod2", 60);
    des_mod3 = ui::valuePanel(page, "des_mod3", 60);
    ui::addRow(grid, 5, "Modelo:", {});
    ui::addLookup(grid, 5, 1, Emode, SpeedButton6);
    grid->addWidget(des_mod, 5, 2);
    grid->addWidget(des_mod2, 5, 3);
    grid->addWidget(des_mod3, 5, 4);
    tipo = ui::namedEdit<TTextEdit>(page, "tipo", 2);
    SpeedButton2 = ui::lookupButton(page, "SpeedButton2", "Consulta Borrachas");
    des_tip = ui::valuePanel(page, "des_tip", 60);
    ui::addRow(grid, 6, "Tipo/Desenho:", {});
    ui::addLookup(grid, 6, 1, tipo, SpeedButton2);
    grid->addWidget(des_tip, 6, 2, 1, 3);
    des_tip2 = ui::valuePanel(page, "des_tip2", 60);
    ui::addRow(grid, 7, "Borracha:", {});
    grid->addWidget(des_tip2, 7, 1, 1, 4);
    // Codes as wide as their length; the description panels share the rest.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{Ecodi, serie, dot, Emarc, Emedi, Emode, tipo})
        ui::fitToLength(field);
    for (int column : {2, 3, 4})
        grid->setColumnStretch(column, 1);

    auto* lower = new QHBoxLayout;
    layout->addLayout(lower);

    auto* kms = new QGroupBox(QStringLiteral(" Km´s "), page);
    auto* kmGrid = new QGridLayout(kms);
    km = amountEdit(kms, QStringLiteral("km"), kmFormat);
    kr = amountEdit(kms, QStringLiteral("kr"), kmFormat);
    kt = amountEdit(kms, QStringLiteral("kt"), kmFormat);
    km1 = amountEdit(kms, QStringLiteral("km1"), kmFormat);
    ui::addRow(kmGrid, 0, "Km Total:", {km});
    ui::addRow(kmGrid, 1, "Rodagem:", {kr});
    ui::addRow(kmGrid, 2, "Km Troca:", {kt});
    ui::addRow(kmGrid, 3, "Km 1ª Vida:", {km1});
    // The kilometre figures come from the stored tyre and are not typed here; dataOnScreen leaves
    // them out.
    for (TCurrencyEdit* e : {km, kr, kt, km1})
        ui::setEditable(e, false);
    lower->addWidget(kms);

    auto* condition = new QGroupBox(QStringLiteral(" Condição "), page);
    auto* condLayout = new QVBoxLayout(condition);
    m_conditions = new QButtonGroup(this);
    const QStringList conditionCaptions = data::conditionCaptions();
    // The button id equals the stored condition digit, "0" to "4", while the object name counts
    // from one: id 0 is named cond1.
    for (int i = 0; i < 5; ++i) {
        cond[i] = ui::namedButton<QRadioButton>(
            condition, QStringLiteral("cond%1").arg(i + 1).toLatin1().constData(), conditionCaptions[i]);
        cond[i]->setEnabled(false); // display only
        m_conditions->addButton(cond[i], i);
        condLayout->addWidget(cond[i]);
    }
    sc = ui::named<QLabel>(condition, "sc");
    sc->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    condLayout->addWidget(sc);
    lower->addWidget(condition);

    auto* subCondition = new QGroupBox(QStringLiteral(" Sub-condição "), page);
    auto* subLayout = new QVBoxLayout(subCondition);
    m_subConditions = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        subcondicao[i] = ui::namedButton<QRadioButton>(
            subCondition, QStringLiteral("sc%1").arg(i + 1).toLatin1().constData(), QString());
        // Ids start at 1 so that checkedId() is the stored sub-condition digit: subcondicao[2] has
        // id 3 and is saved as "3". The captions stay empty until FormActivate reads them from the
        // general parameters.
        m_subConditions->addButton(subcondicao[i], i + 1);
        subLayout->addWidget(subcondicao[i]);
    }
    lower->addWidget(subCondition);

    auto* right = new QVBoxLayout;
    lower->addLayout(right);
    auto* location = new QGroupBox(QStringLiteral(" Localização "), page);
    auto* locGrid = new QGridLayout(location);
    carro = ui::namedEdit<QLineEdit>(location, "carro", 8);
    posic = ui::named<QComboBox>(location, "posic");
    dc = ui::named<TDataEdit>(location, "dc");
    ui::setEditable(carro, false);
    ui::setEditable(dc, false);
    posic->setEnabled(false);
    ui::addRow(locGrid, 0, "Carro:", {carro, posic});
    ui::addRow(locGrid, 1, "Colocação:", {dc});
    right->addWidget(location);

    auto* stock = new QGroupBox(QStringLiteral(" Entrada em Estoque "), page);
    auto* stockGrid = new QGridLayout(stock);
    d_est = ui::named<TDataEdit>(stock, "d_est");
    d_est->setTag(0); // left blank it takes today's date
    ui::addRow(stockGrid, 0, "Data:", {d_est});
    right->addWidget(stock);

    setTabOrder(serie, dot);
    setTabOrder(dot, Emarc);
    setTabOrder(Emarc, Emedi);
    setTabOrder(Emedi, Emode);
    setTabOrder(Emode, tipo);
    return page;
}

QWidget* TT_cad_pneu::buildComplementPage()
{
    auto* page = ui::named<QWidget>(nullptr, "TabSheet2");
    auto* layout = new QVBoxLayout(page);

    auto* purchase = new QGroupBox(QStringLiteral(" Dados de Compra "), page);
    auto* grid = new QGridLayout(purchase);
    forn = ui::named<ui::MaskEdit>(purchase, "forn");
    SpeedButton3 = ui::lookupButton(purchase, "SpeedButton3", "Consulta Fornecedores");
    des_for = ui::valuePanel(purchase, "des_for", 60);
    ui::fitToLength(des_for, data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO")));
    ui::addRow(grid, 0, "Fornecedor:", {});
    ui::addLookup(grid, 0, 1, forn, SpeedButton3, des_for, 3);
    dtcomp = ui::named<TDataEdit>(purchase, "dtcomp");
    dtcomp->setTag(1); // stays blank when left blank
    ui::addRow(grid, 1, "Data:", {dtcomp});
    num_nf = ui::namedEdit<QLineEdit>(purchase, "num_nf", 10);
    ui::addRow(grid, 2, "Nº da NF:", {num_nf});
    valor = amountEdit(purchase, QStringLiteral("valor"), QStringLiteral(",0.00;(,0.00)"));
    ui::addRow(grid, 3, "Valor:", {valor});
    compra1 = ui::namedButton<QRadioButton>(purchase, "compra1", QStringLiteral("Novo"));
    compra2 = ui::namedButton<QRadioButton>(purchase, "compra2", QStringLiteral("Carcaça"));
    // compra1 and compra2 exclude each other because radio buttons with the same parent do so by
    // default. One is checked from the start, so dataOnScreen can test compra1 alone.
    compra1->setChecked(true);
    ui::addRow(grid, 4, "", {compra1, compra2});
    grid->setColumnStretch(3, 1);
    layout->addWidget(purchase);

    auto* movements = new QGroupBox(QStringLiteral(" Movimentações "), page);
    auto* movGrid = new QGridLayout(movements);
    n_ref = ui::valuePanel(movements, "n_ref", 60);
    n_con = ui::valuePanel(movements, "n_con", 60);
    n_tro = ui::valuePanel(movements, "n_tro", 60);
    B1 = ui::named<QPushButton>(movements, "B1");
    B1->setText(QStringLiteral("..."));
    B1->setToolTip(QStringLiteral("Consulta Movimentações"));
    B1->setFocusPolicy(Qt::ClickFocus);
    ui::addRow(movGrid, 0, "Nº Reformas:", {n_ref, B1});
    ui::addRow(movGrid, 1, "Nº Consertos:", {n_con});
    ui::addRow(movGrid, 2, "Nº Trocas:", {n_tro});
    movGrid->setColumnStretch(3, 1);
    layout->addWidget(movements);

    auto* retreader = new QGroupBox(QStringLiteral(" Recapadora (fidelidade)"), page);
    auto* recGrid = new QGridLayout(retreader);
    recap = ui::named<ui::MaskEdit>(retreader, "recap");
    SpeedButton4 = ui::lookupButton(retreader, "SpeedButton4", "Consulta Recapadoras");
    des_recap = ui::valuePanel(retreader, "des_recap", 60);
    ui::fitToLength(des_recap, data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO")));
    ui::addRow(recGrid, 0, "Código:", {recap, SpeedButton4, des_recap});
    recGrid->setColumnStretch(3, 1);
    layout->addWidget(retreader);
    layout->addStretch();

    setTabOrder(forn, dtcomp);
    setTabOrder(dtcomp, num_nf);
    setTabOrder(num_nf, valor);
    setTabOrder(valor, compra1);
    setTabOrder(compra1, compra2);
    setTabOrder(compra2, recap);
    return page;
}

void TT_cad_pneu::lookupButton(QToolButton* button, const char* letter, const char* form)
{
    // The lambda stores the two pointers and reads them at click time, after this call has
    // returned. Pass string literals, as the constructor does, and not the data of a temporary
    // string.
    onClick(button, [this, letter, form] { openLookup(QLatin1String(letter), QLatin1String(form), this); });
}

void TT_cad_pneu::showEvent(QShowEvent* event)
{
    // m_showing is true just while the base class handles a show event raised by the program.
    // Spontaneous ones, which come from the window system, leave it false. FormActivate reads it
    // to decide whether Ecodi takes the focus.
    m_showing = !event->spontaneous();
    ui::Form::showEvent(event);
    m_showing = false;
}

// Each company has its own supplier code mask: the fields follow the current one.
void TT_cad_pneu::applySupplierMask()
{
    for (ui::MaskEdit* e : {forn, recap}) {
        // An unchanged mask is left alone, so repeated calls do not disturb the fields. Call this
        // after the company changes and before supplier codes are shown or checked.
        if (e->editMask() != mascara_fornecedor.str()) {
            e->setEditMask(mascara_fornecedor);
            ui::fitToLength(e);
        }
    }
}

// Refreshes what depends on the company or the parameters. The defaults are set first: no
// sub-conditions, no stock date and numbering "N". They stand if the general parameters cannot be
// read; otherwise the record overrides them.
void TT_cad_pneu::FormActivate()
{
    applySupplierMask();
    todas_as_empresas->fill();

    for (QRadioButton* r : subcondicao)
        r->hide();
    d_est->hide();
    m_automatic = QStringLiteral("N");
    if (const auto p = data::readGeneralParameters(MenuPrinc->db, data::generalParametersCompany)) {
        for (int i = 0; i < 6; ++i) {
            subcondicao[i]->setVisible(p->subConditionInUse[size_t(i)]);
            subcondicao[i]->setText(p->subConditionCaptions[size_t(i)]);
        }
        d_est->setVisible(p->anySubConditionInUse());
        m_automatic = p->automaticNumbering;
    }
    Ecodi->setTag(m_automatic == QLatin1String("N") ? 1 : 0);
    refillPositions();
    for (TCurrencyEdit* e : {km, kr, kt})
        ui::setEditable(e, false);
    // Only when the form is shown: coming back from a lookup or a message box
    // the focus stays where the lookup or the handler put it, so the number's
    // exit does not load the tyre again over what the user has changed.
    if (m_showing)
        Ecodi->setFocus();
}

// Empties the form so that it is blank when shown again. Closing is always allowed, and unsaved
// input is dropped without a question.
bool TT_cad_pneu::FormCloseQuery()
{
    LimparClick();
    return true;
}

void TT_cad_pneu::refillPositions()
{
    // Refilling the list loses the selection, so it is remembered by text rather than by index,
    // which may shift when positions are added or removed. A code that is gone ends up as no
    // selection.
    const QString shown = posic->currentText().trimmed();
    posic->clear();
    posic->addItems(data::positionCodes(MenuPrinc->db));
    selectPosition(shown);
}

// Position codes are stored blank-filled to three characters.
void TT_cad_pneu::selectPosition(const QString& code)
{
    // Both sides are trimmed, so a stored "E1 " matches "E1". The first match ends the loop. A
    // blank or unknown code leaves found at -1, which shows the combo box without a selection.
    int found = -1;
    for (int i = 0; i < posic->count() && found < 0 && !code.trimmed().isEmpty(); ++i) {
        if (posic->itemText(i).trimmed() == code.trimmed())
            found = i;
    }
    posic->setCurrentIndex(found);
}

// Three combinations are in use: none enabled for a blank form, insert alone for a new number,
// delete and change for a loaded tyre. B1 follows excluir because the movements it opens belong to
// a tyre already stored.
void TT_cad_pneu::Habilita_Botoes(bool incluir, bool excluir, bool alterar)
{
    Incluir->setEnabled(incluir);
    Excluir->setEnabled(excluir);
    Alterar->setEnabled(alterar);
    B1->setEnabled(excluir);
}

// The stock date is locked together with the radio buttons, since both are open for entry when the
// tyre is new or in stock.
void TT_cad_pneu::setSubConditionEnabled(bool enabled)
{
    for (QRadioButton* r : subcondicao)
        r->setEnabled(enabled);
    d_est->setEnabled(enabled);
}

void TT_cad_pneu::selectCondition(const QString& condition)
{
    // The position in the string is the button index, so "3" checks cond[3]. The length test is
    // needed as well: indexOf finds an empty string at 0 and "12" at 1, and both would otherwise
    // check a button. Such values leave the group unchecked.
    const int at = QStringLiteral("01234").indexOf(condition.trimmed());
    if (condition.trimmed().size() == 1 && at >= 0)
        cond[at]->setChecked(true);
    else
        uncheckAll(m_conditions);
}

void TT_cad_pneu::selectSubCondition(const QString& subCondition)
{
    // Stored digits count from one and the array from zero, so "4" checks subcondicao[3].
    // isSubCondition has to come first, since toInt() gives 0 for text that is no number and the
    // index would be -1.
    if (registers::isSubCondition(subCondition))
        subcondicao[subCondition.toInt() - 1]->setChecked(true);
    else
        uncheckAll(m_subConditions);
}

QString TT_cad_pneu::condicaoMostrada() const
{
    // Button 0 is not tested: stock is the answer both when it is checked and when selectCondition
    // has left the group empty.
    for (int i = 1; i < 5; ++i) {
        if (cond[i]->isChecked())
            return QString::number(i);
    }
    return registers::condicao::estoque;
}

// Settles what the form does with the number. A blank one is replaced by a new number under
// automatic numbering "S" and otherwise left blank; a stored one loads the tyre. An unknown one is
// rejected under automatic numbering, where numbers come from offerNewNumber, and accepted for a
// new tyre under manual numbering.
void TT_cad_pneu::EcodiExit(QObject*)
{
    // The previous tyre is dropped and the buttons are disabled before the lookup, so that no
    // early return leaves them acting on a tyre that no longer matches the number.
    m_loaded.reset();
    Habilita_Botoes(false, false, false);
    sc->setText(QString());
    const bool automatic = m_automatic == QLatin1String("S");
    if (Ecodi->text().trimmed().isEmpty()) {
        if (automatic)
            offerNewNumber();
        return;
    }
    const std::optional<registers::StoredTyre> tyre = registers::findTyre(MenuPrinc->db, Ecodi->text());
    if (tyre) {
        showTyre(*tyre);
        return;
    }
    if (automatic) {
        ui::message(QStringLiteral("Pneu não encontrado"));
        LimparClick();
        return;
    }
    cond[0]->setChecked(true);
    setSubConditionEnabled(true);
    Habilita_Botoes(true, false, false);
}

void TT_cad_pneu::offerNewNumber()
{
    // The offered number can still be taken by the time IncluirClick runs, which is why the insert
    // has a NumberTaken result. If no number is found the buttons stay disabled.
    const std::optional<QString> next = registers::nextFireNumber(MenuPrinc->db);
    if (!next) {
        ui::message(QStringLiteral("Não foi possível estabelecer novo Número de Fogo"));
        return;
    }
    Ecodi->setText(*next);
    cond[0]->setChecked(true);
    setSubConditionEnabled(true);
    Habilita_Botoes(true, false, false);
}

// Fills the form from a stored tyre in a fixed order: company and mask, raw values, then the exit
// handlers that turn codes into descriptions. The buttons are enabled at the end, once everything
// is in place.
void TT_cad_pneu::showTyre(const registers::StoredTyre& tyre)
{
    m_loaded = tyre;
    // The switch comes first: the supplier codes are shown and checked in the
    // mask of the tyre's company.
    if (tyre.company.trimmed() != codigo_empresa.str().trimmed()) {
        avisaPneuOutraEmpresa(todas_as_empresas, tyre.company);
        applySupplierMask();
    }
    const registers::TyreData& d = tyre.data;
    serie->setText(d.series);
    dot->setText(d.dot);
    Emarc->setText(d.brand);
    Emedi->setText(d.size);
    Emode->setText(d.model);
    tipo->setText(d.rubberType);
    forn->setText(d.supplier);
    dtcomp->setDate(d.purchaseDate);
    num_nf->setText(d.invoice);
    valor->setValue(d.price);
    (d.purchaseType == QLatin1String("0") ? compra1 : compra2)->setChecked(true);

    // Locked first and reopened for stock alone: on a tyre in another condition the sub-condition
    // and stock date are shown but cannot be changed.
    setSubConditionEnabled(false);
    selectCondition(tyre.condition);
    if (tyre.condition == registers::condicao::estoque)
        setSubConditionEnabled(true);
    d_est->setDate(d.stockEntry);
    carro->setText(tyre.vehicle);
    selectPosition(tyre.position);
    sc->setText(registers::serviceMark(tyre.condition, tyre.service));

    km->setValue(tyre.totalKm);
    kr->setValue(tyre.lifeKm);
    kt->setValue(tyre.swapKm);
    n_ref->setText(QString::number(tyre.retreads));
    n_con->setText(QString::number(tyre.repairs));
    n_tro->setText(QString::number(tyre.swaps));
    dc->setDate(tyre.lastSwap);
    selectSubCondition(d.subCondition);
    recap->setText(d.boundRetreader);

    // The handlers are called directly, as setting a text does not move the focus out of a field.
    // A stored code missing from its master table gets the usual warning and is cleared; for the
    // mandatory codes checksPass then blocks a change until another is entered.
    EmarcExit(Emarc);
    EmediExit(Emedi);
    EmodeExit(Emode);
    fornExit(forn);
    tipoExit(tipo);
    recapExit(recap);
    km1->setValue(registers::firstLifeKm(MenuPrinc->db, tyre.number));
    Habilita_Botoes(false, true, true);
}

// Common exit routine for the four master codes. show looks the code up, fills the panels and
// returns whether it exists. The panels are cleared first, so they cannot keep the description of
// an earlier code. A blank code passes without a message, since checksPass decides what is
// mandatory. An unknown one is cleared and gets the focus back.
void TT_cad_pneu::masterExit(TTextEdit* field, const QString& missing,
                             const std::function<bool(const QString&)>& show,
                             const std::vector<QLabel*>& panels)
{
    for (QLabel* p : panels)
        p->clear();
    if (field->text().trimmed().isEmpty())
        return;
    if (show(field->text()))
        return;
    // showTyre can get here while the other tab is in front, and a widget on a hidden page cannot
    // take the focus, so the page is switched first.
    PageControl1->setCurrentWidget(TabSheet1);
    ui::warning(missing);
    field->clear();
    field->setFocus();
}

void TT_cad_pneu::EmarcExit(QObject*)
{
    masterExit(Emarc, QStringLiteral("Atenção !  Marca não encontrada"),
               [this](const QString& code) {
                   const std::optional<QString> maker = data::brandMaker(MenuPrinc->db, code);
                   des_mar->setText(maker.value_or(QString()));
                   return maker.has_value();
               },
               {des_mar});
}

void TT_cad_pneu::EmediExit(QObject*)
{
    masterExit(Emedi, QStringLiteral("Atenção !  Medida não encontrada"),
               [this](const QString& code) {
                   const std::optional<QString> size = data::sizeDescription(MenuPrinc->db, code);
                   des_med->setText(size.value_or(QString()));
                   return size.has_value();
               },
               {des_med});
}

void TT_cad_pneu::EmodeExit(QObject*)
{
    masterExit(Emode, QStringLiteral("Atenção !  Modelo não encontrado"),
               [this](const QString& code) {
                   const std::optional<data::TyreModel> model = data::readTyreModel(MenuPrinc->db, code);
                   // On a miss the three panels need no handling, as masterExit has already
                   // cleared them.
                   if (model) {
                       des_mod->setText(model->description);
                       des_mod2->setText(model->plyRating);
                       des_mod3->setText(data::structureCaption(model->structure));
                   }
                   return model.has_value();
               },
               {des_mod, des_mod2, des_mod3});
}

void TT_cad_pneu::tipoExit(QObject*)
{
    masterExit(tipo, QStringLiteral("Atenção !  Tipo de Borracha não encontrado"),
               [this](const QString& code) {
                   const std::optional<data::RubberType> type = data::readRubberType(MenuPrinc->db, code);
                   if (type) {
                       des_tip->setText(type->description);
                       des_tip2->setText(type->tread);
                   }
                   return type.has_value();
               },
               {des_tip, des_tip2});
}

// Does for the two masked supplier fields what masterExit does for the master codes, with the
// second tab brought forward on a miss. supplierFilled takes the place of the blank test.
void TT_cad_pneu::supplierExit(ui::MaskEdit* field, QLabel* name, const QString& missing)
{
    name->clear();
    if (!registers::supplierFilled(field->text()))
        return;
    // The normalised code is written back before the lookup, so the name is searched with the same
    // text that dataOnScreen later reads for saving.
    field->setText(registers::normalizeSupplier(field->text(), mascara_fornecedor));
    if (const std::optional<QString> found = registers::supplierName(MenuPrinc->db, field->text())) {
        name->setText(*found);
        return;
    }
    PageControl1->setCurrentWidget(TabSheet2);
    ui::warning(missing);
    field->clear();
    field->setFocus();
}

void TT_cad_pneu::fornExit(QObject*)
{
    supplierExit(forn, des_for, QStringLiteral("Atenção !  Fornecedor não encontrado"));
}

void TT_cad_pneu::recapExit(QObject*)
{
    supplierExit(recap, des_recap, QStringLiteral("Atenção !  Recapadora não encontrada"));
}

// Checks the mandatory fields and reports the first one missing, in table order, with its tab in
// front and the focus in it. With both brand and purchase date blank, just the brand is reported.
// Series, DOT, invoice, price and bound retreader may stay empty.
bool TT_cad_pneu::checksPass()
{
    struct Check
    {
        bool missing;
        QWidget* page;
        QWidget* field;
        const char* text;
    };
    const Check checks[] = {
        {Emarc->text().trimmed().isEmpty(), TabSheet1, Emarc,
         "Atenção !  Obrigatório a Identificação da Marca do Pneu"},
        {Emedi->text().trimmed().isEmpty(), TabSheet1, Emedi,
         "Atenção !  Obrigatório a Identificação da Medida do Pneu"},
        {Emode->text().trimmed().isEmpty(), TabSheet1, Emode,
         "Atenção !  Obrigatório a Identificação do Modelo do Pneu"},
        {tipo->text().trimmed().isEmpty(), TabSheet1, tipo,
         "Atenção !  Obrigatório a Identificação do Tipo do Pneu"},
        {!registers::supplierFilled(forn->text()), TabSheet2, forn,
         "Atenção !  Obrigatório a Identificação do Fornecedor do Pneu"},
        {dtcomp->isBlank(), TabSheet2, dtcomp, "Atenção !  Obrigatório a Identificação da Data de Compra"},
    };
    for (const Check& c : checks) {
        if (c.missing) {
            PageControl1->setCurrentWidget(c.page);
            ui::message(QString::fromUtf8(c.text));
            c.field->setFocus();
            return false;
        }
    }
    return true;
}

// Collects the editable fields as typed. Condition, vehicle, position and kilometres are left out
// because the form just displays them.
registers::TyreData TT_cad_pneu::dataOnScreen() const
{
    registers::TyreData d;
    d.brand = Emarc->text();
    d.rubberType = tipo->text();
    d.supplier = forn->text();
    d.purchaseDate = dtcomp->date();
    d.invoice = num_nf->text();
    d.price = valor->value();
    // showTyre maps back the same way: "0" is new and everything else counts as carcass, so
    // another stored value becomes "1" on a change.
    d.purchaseType = compra1->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    d.series = serie->text();
    const int checked = m_subConditions->checkedId();
    d.subCondition = checked > 0 ? QString::number(checked) : QStringLiteral("1");
    d.stockEntry = d_est->date();
    d.boundRetreader = recap->text();
    d.size = Emedi->text();
    d.model = Emode->text();
    d.dot = dot->text();
    return d;
}

void TT_cad_pneu::IncluirClick()
{
    // Confirmation is asked for once the checks have passed, so the user is not asked about data
    // that would be refused. The number is not among the checks: EcodiExit and offerNewNumber
    // enable Incluir once there is one.
    if (!checksPass() || !Confirma_Operacao(op_inclusao))
        return;
    if (registers::TyreRegisterPosting(MenuPrinc->db).insert(codigo_empresa, Ecodi->text(), dataOnScreen()) ==
        registers::InsertResult::NumberTaken) {
        // Another workstation took the number meanwhile; what was typed stays for another number.
        ui::warning(QStringLiteral("Atenção !  Nº de Fogo ") + Ecodi->text() +
                    QStringLiteral(" já cadastrado"));
        PageControl1->setCurrentWidget(TabSheet1);
        Ecodi->setFocus();
        return;
    }
    LimparClick();
}

void TT_cad_pneu::AlterarClick()
{
    // Without a loaded tyre there is nothing to update. Unlike insert and delete, a change is
    // carried out without a confirmation.
    if (!m_loaded || !checksPass())
        return;
    // With no button checked dataOnScreen fills in "1", which suits a new tyre but would overwrite
    // the stored value here.
    registers::TyreData d = dataOnScreen();
    // A stored sub-condition no radio stands for is written back as it was.
    if (m_subConditions->checkedId() < 0)
        d.subCondition = m_loaded->data.subCondition;
    // update() gets the tyre as loaded along with the new data, so it can tell whether the record
    // has changed since. Only a successful update clears the form; the other two results keep the
    // input.
    switch (registers::TyreRegisterPosting(MenuPrinc->db).update(*m_loaded, d)) {
    case registers::UpdateResult::Updated:
        LimparClick();
        return;
    case registers::UpdateResult::Missing:
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        return;
    case registers::UpdateResult::ChangedMeanwhile:
        // What was typed stays in view; leaving the number loads the tyre again.
        ui::warning(QStringLiteral("Atenção !  Este pneu foi alterado em outra estação depois de carregado. "
                                   "Carregue-o novamente antes de alterar."));
        PageControl1->setCurrentWidget(TabSheet1);
        Ecodi->setFocus();
        return;
    }
}

void TT_cad_pneu::ExcluirClick()
{
    if (!Confirma_Operacao(op_exclusao))
        return;
    // A tyre that is already gone gets a warning, but the form is cleared in both cases, as there
    // is nothing left to edit.
    if (!registers::TyreRegisterPosting(MenuPrinc->db).remove(Ecodi->text()))
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
    LimparClick();
}

// Returns the form to its blank state. The first tab comes forward before Ecodi is given the
// focus, which it could not take on a hidden page. m_loaded is reset along with the fields, so a
// later change cannot be applied to a tyre that is no longer on the screen.
void TT_cad_pneu::LimparClick()
{
    PageControl1->setCurrentWidget(TabSheet1);
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{Ecodi, serie, dot, Emarc, Emedi, Emode, tipo, num_nf, carro})
        e->clear();
    for (QLabel* l : {des_mar, des_med, des_mod, des_mod2, des_mod3, des_tip, des_tip2, sc, des_for,
                      des_recap, n_ref, n_con, n_tro})
        l->clear();
    forn->setText(QString());
    recap->setText(QString());
    for (TDataEdit* e : {dtcomp, d_est, dc})
        e->setDate(QDate());
    posic->setCurrentIndex(-1);
    for (TCurrencyEdit* e : {valor, km, kr, kt, km1})
        e->setValue(db::Fixed());
    // The first buttons are the starting point for a new tyre: condition "0" and sub-condition
    // "1", the same value dataOnScreen falls back to.
    cond[0]->setChecked(true);
    subcondicao[0]->setChecked(true);
    m_loaded.reset();
    setSubConditionEnabled(true);
    Habilita_Botoes(false, false, false);
    Ecodi->setFocus();
}

void TT_cad_pneu::SairClick()
{
    close();
}

void TT_cad_pneu::B1Click()
{
    // B1 is enabled together with Excluir, so a stored tyre has been loaded by the time this form
    // opens.
    openOnDemandForm(QStringLiteral("T_cad_pneu2"), this);
}
