/*
 * Form for correcting the kilometres of one tyre and its single retread and swap movements.
 * Leaving the fire number loads the tyre into m_tyre, its figures into m_figures and its swaps
 * into m_swaps, and the show methods draw the fields from these three. Leaving a kilometre field
 * passes its value to m_figures and redraws every figure, but nothing is stored until Alterar is
 * pressed. The two panels work differently: each writes its own change at once. LimparClick brings
 * fields and state back to empty and also runs after every Alterar, on a company switch and on
 * closing.
 */
#include "movements/critico/Cad_critico.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Schema.h"
#include "movements/common/ReformaUi.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using db::Fixed;
using movements::criticalRows;
using movements::MasterCode;

namespace {

// Grid rows under the title row when the form opens or is cleared.
constexpr int swapRows = 9;

// A maximum length of 0 is passed for the fields nobody types into: the two totals and the
// kilometres of the swap panel.
TCurrencyEdit* kmEdit(QWidget* parent, const QString& name, int maxLength)
{
    return amountEdit(parent, name, QStringLiteral(",0.0;(,0.0)"), maxLength);
}

// A code of the tyre's master rows, shown as wide as its length.
TTextEdit* codeEdit(QWidget* parent, const char* name, int length)
{
    auto* e = ui::namedEdit<TTextEdit>(parent, name, length);
    // The codes are only shown; EcodiExit fills them and no write of this form sends them back.
    e->setEnabled(false);
    ui::fitToLength(e);
    return e;
}

QString numbered(const char* prefix, int row)
{
    // Rows count from 0 in the code and from 1 in the object names: row 0 of "ref_v" is named
    // ref_v1.
    return QLatin1String(prefix) + QString::number(row + 1);
}

// The mark of a figure changed by hand; a disabled field keeps its greyed text.
void showMark(QWidget* field, bool marked)
{
    QPalette p = field->palette();
    // Black is set outright for an unmarked figure, so a field that was red returns to normal when
    // its mark goes.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, marked ? Qt::red : Qt::black);
    field->setPalette(p);
}

// A panel over the tabs: its title and an "X" that hides it.
QFrame* panelFrame(QWidget* parent, const char* name, const QString& title, QGridLayout*& grid)
{
    // The caller receives the grid through the reference and adds its own fields to it. The panel
    // starts hidden and is shown only once a row has been chosen.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(title, frame), 1);
    auto* close = new QToolButton(frame);
    close->setObjectName(QLatin1String(name) + QStringLiteral("_fechar"));
    close->setText(QStringLiteral("X"));
    // Keeps the button out of the tab order and lets a click on it leave the focus alone.
    close->setFocusPolicy(Qt::NoFocus);
    // Closing writes nothing. The typed values stay in the hidden fields until the next opening
    // fills them again.
    QObject::connect(close, &QToolButton::clicked, frame, &QWidget::hide);
    top->addWidget(close);
    layout->addLayout(top);
    grid = new QGridLayout;
    layout->addLayout(grid);
    frame->hide();
    return frame;
}

} // namespace

// The database is taken from the main menu form, which must therefore exist before this form is
// created.
TT_cad_critico::TT_cad_critico(QWidget* owner) : ui::Form(owner), m_change(MenuPrinc->db)
{
    auto* layout =
        buildFrame(QStringLiteral("T_cad_critico"), QStringLiteral("Alteração Crítica em Pneus"), false);

    todas_as_empresas = new CompanyList(this);
    // A tyre loaded under one company is not carried over to another: the switch empties the form,
    // unsaved figures included.
    todas_as_empresas->setOnSwitched([this] { LimparClick(); });
    layout->addWidget(todas_as_empresas);
    layout->addWidget(buildIdentification());

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(buildRetreadsPage(), QStringLiteral("Reformas"));
    tabs->addTab(buildRepairsPage(), QStringLiteral("Consertos"));
    auto* swapsPage = new QWidget;
    auto* swapsBox = new QGroupBox(QStringLiteral(" Trocas "), swapsPage);
    auto* swapsLayout = new QVBoxLayout(swapsBox);
    Lanca = new ui::StringGrid(swapsBox);
    Lanca->setObjectName(QStringLiteral("Lanca"));
    Lanca->setColumns({QStringLiteral("C/R"), QStringLiteral("DATA"), QStringLiteral("VEÍCULO"),
                       QStringLiteral("POS"), QStringLiteral("KM"), QStringLiteral("COD"),
                       QStringLiteral("MOTIVO"), QString()});
    Lanca->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    Lanca->setRowCount(swapRows);
    swapsLayout->addWidget(Lanca);
    (new QVBoxLayout(swapsPage))->addWidget(swapsBox);
    tabs->addTab(swapsPage, QStringLiteral("Trocas"));
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    Alterar = ui::pushButton(this, "Alterar", QStringLiteral("&Alterar"));
    Limpar = ui::pushButton(this, "Limpar", QStringLiteral("&Limpar"));
    Sair = ui::pushButton(this, "Sair", QStringLiteral("&Sair"));
    for (QPushButton* b : {Alterar, Limpar, Sair})
        buttons->addWidget(b);
    // Stays off until EcodiExit has loaded a tyre to the end.
    Alterar->setEnabled(false);

    // Built after the buttons, the panels' fields follow them in the tab order;
    // they show between the tabs and the buttons.
    trocas = buildSwapPanel();
    layout->addWidget(trocas);
    reformas = buildRetreadPanel();
    layout->addWidget(reformas);
    layout->addLayout(buttons);

    connectHandlers();
    // No tyre is loaded yet, so both row counts are 0 and this disables the kilometre field of
    // every row.
    showRows();
    showFigures();
}

QWidget* TT_cad_critico::buildIdentification()
{
    auto* box = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto* grid = new QGridLayout(box);
    Ecodi = movements::tyreEdit(box, "Ecodi");
    ui::fitToLength(Ecodi);
    BitBtn2 = ui::lookupButton(box, "BitBtn2", QStringLiteral("Consulta Pneus"));
    cond = ui::valuePanel(box, "cond");
    grid->addWidget(new QLabel(QStringLiteral("Nº de Fogo:"), box), 0, 0);
    // The lookup stands beside the fire number, whatever the width of the fields below.
    auto* tyre = new QHBoxLayout;
    tyre->addWidget(Ecodi);
    tyre->addWidget(BitBtn2);
    tyre->addStretch();
    grid->addLayout(tyre, 0, 1, 1, 2);
    grid->addWidget(cond, 0, 3, 1, 2);
    serie = ui::valuePanel(box, "serie");
    grid->addWidget(new QLabel(QStringLiteral("Série:"), box), 1, 0);
    grid->addWidget(serie, 1, 1, 1, 2);

    // A code and the texts of its master row, on one line.
    const auto master = [&](const QString& label, TTextEdit* code, const std::vector<QLabel*>& texts) {
        // Read once, before the first widget is added: the grid grows with it, and a second call
        // would place the rest of the line one row lower.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, box), row, 0);
        grid->addWidget(code, row, 1);
        int column = 3;
        for (QLabel* t : texts)
            grid->addWidget(t, row, column++);
    };
    Emarc = codeEdit(box, "Emarc", 3);
    des_mar = ui::valuePanel(box, "des_mar");
    master(QStringLiteral("Marca:"), Emarc, {des_mar});
    Emedi = codeEdit(box, "Emedi", 2);
    des_med = ui::valuePanel(box, "des_med");
    master(QStringLiteral("Medida:"), Emedi, {des_med});
    Emode = codeEdit(box, "Emode", 2);
    des_mod = ui::valuePanel(box, "des_mod");
    des_mod2 = ui::valuePanel(box, "des_mod2");
    des_mod3 = ui::valuePanel(box, "des_mod3");
    master(QStringLiteral("Modelo:"), Emode, {des_mod, des_mod2, des_mod3});
    tipo = codeEdit(box, "tipo", 2);
    des_tip = ui::valuePanel(box, "des_tip");
    des_tip2 = ui::valuePanel(box, "des_tip2");
    master(QStringLiteral("Tipo/Des:"), tipo, {des_tip});
    // The line of the rubber type is the last one added, so rowCount() - 1 finds it again. Its
    // first text took column 3, which leaves columns 4 and 5 for this label and the second text.
    grid->addWidget(new QLabel(QStringLiteral("Borracha:"), box), grid->rowCount() - 1, 4);
    grid->addWidget(des_tip2, grid->rowCount() - 1, 5);

    kr = kmEdit(box, QStringLiteral("kr"), 10);
    km = kmEdit(box, QStringLiteral("km"), 10);
    QFont bold = km->font();
    bold.setBold(true);
    km->setFont(bold);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Rodagem em Aberto:"), box), row, 0);
    grid->addWidget(kr, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Km Total:"), box), row, 3);
    grid->addWidget(km, row, 4);
    return box;
}

QWidget* TT_cad_critico::buildRetreadsPage()
{
    auto* page = new QWidget;
    auto* box = new QGroupBox(QStringLiteral(" Reformas"), page);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < criticalRows; ++i) {
        // The first row is the life of the new tyre, so the retread numbers run one behind the
        // rows: row 1 reads "1º Recape:" and row 6 "6º Recape:", while their fields are named
        // ref_v2 and ref_v7.
        const QString label =
            i == 0 ? QStringLiteral("1ª Vida:") : QString::number(i) + QStringLiteral("º Recape:");
        grid->addWidget(new QLabel(label, box), i, 0);
        ref_d[size_t(i)] = movements::dateEdit(box, qPrintable(numbered("ref_d", i)), true);
        ref_r[size_t(i)] = new ui::MaskEdit(box);
        ref_r[size_t(i)]->setObjectName(numbered("ref_r", i));
        ref_doc[size_t(i)] = ui::upperCaseEdit<ui::MaskEdit>(box, qPrintable(numbered("ref_doc", i)), 10);
        // Date, retreader and document cannot be typed here. Date and retreader change through the
        // panel behind the "A" button, and the document, part of the row's key, does not change at
        // all.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ref_d[size_t(i)], ref_r[size_t(i)], ref_doc[size_t(i)]})
            w->setEnabled(false);
        ref_v[size_t(i)] = kmEdit(box, numbered("ref_v", i), 10);
        a[size_t(i)] = ui::pushButton(box, qPrintable(numbered("a", i)), QStringLiteral("A"));
        a[size_t(i)]->setToolTip(QStringLiteral("Alterar Reforma"));
        int column = 1;
        for (QWidget* w : std::initializer_list<QWidget*>{ref_d[size_t(i)], ref_r[size_t(i)],
                                                          ref_doc[size_t(i)], ref_v[size_t(i)], a[size_t(i)]})
            grid->addWidget(w, i, column++);
    }
    // Calculated by CriticalFigures, rows beyond the seventh included, so it can exceed the sum of
    // the rows on the page.
    ref_tot = kmEdit(box, QStringLiteral("ref_tot"), 0);
    ref_tot->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Total de Reformas:"), box), criticalRows, 3);
    grid->addWidget(ref_tot, criticalRows, 4);
    (new QVBoxLayout(page))->addWidget(box);
    return page;
}

QWidget* TT_cad_critico::buildRepairsPage()
{
    auto* page = new QWidget;
    auto* box = new QGroupBox(QStringLiteral(" Consertos "), page);
    auto* grid = new QGridLayout(box);
    // A repair has no button and no panel: its kilometres are the only part of it this form can
    // change.
    for (int i = 0; i < criticalRows; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1) + QStringLiteral("º Conserto:"), box), i, 0);
        con_d[size_t(i)] = movements::dateEdit(box, qPrintable(numbered("con_d", i)), true);
        con_r[size_t(i)] = new ui::MaskEdit(box);
        con_r[size_t(i)]->setObjectName(numbered("con_r", i));
        con_r[size_t(i)]->setEditMask(QStringLiteral(">c-9999;1; "));
        con_d[size_t(i)]->setEnabled(false);
        con_r[size_t(i)]->setEnabled(false);
        con_v[size_t(i)] = kmEdit(box, numbered("con_v", i), 10);
        grid->addWidget(con_d[size_t(i)], i, 1);
        grid->addWidget(con_r[size_t(i)], i, 2);
        grid->addWidget(con_v[size_t(i)], i, 3);
    }
    con_tot = kmEdit(box, QStringLiteral("con_tot"), 0);
    con_tot->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Total de Consertos:"), box), criticalRows, 2);
    grid->addWidget(con_tot, criticalRows, 3);
    (new QVBoxLayout(page))->addWidget(box);
    return page;
}

QFrame* TT_cad_critico::buildSwapPanel()
{
    QGridLayout* grid = nullptr;
    QFrame* frame = panelFrame(this, "trocas", QStringLiteral("ALTERAÇÃO DE TROCA"), grid);
    t_dat = movements::dateEdit(frame, "t_dat", true);
    ui::addRow(grid, QStringLiteral("Data:"), t_dat);
    t_doc = new QLineEdit(frame);
    t_doc->setObjectName(QStringLiteral("t_doc"));
    // The document is shown to recognise the movement; the change neither writes it nor searches
    // by it.
    t_doc->setReadOnly(true);
    t_doc->setFocusPolicy(Qt::NoFocus);
    ui::addRow(grid, QStringLiteral("Nº Doc:"), t_doc);
    t_car = new ui::MaskEdit(frame);
    t_car->setObjectName(QStringLiteral("t_car"));
    // The same 8 characters to which t_carExit cuts the text it puts back.
    t_car->setMaxLength(8);
    ui::addRow(grid, QStringLiteral("Veículo:"), t_car);
    t_pos = new QComboBox(frame);
    t_pos->setObjectName(QStringLiteral("t_pos"));
    ui::addRow(grid, QStringLiteral("Posição:"), t_pos);
    t_km = kmEdit(frame, QStringLiteral("t_km"), 0);
    // Shown for information only, as SwapChange carries no kilometres.
    t_km->setReadOnly(true);
    t_km->setFocusPolicy(Qt::NoFocus);
    ui::addRow(grid, QStringLiteral("Km:"), t_km);
    t_mot = new TTextEdit(frame);
    t_mot->setObjectName(QStringLiteral("t_mot"));
    // The same 3 characters to which t_motExit cuts the reason it puts back.
    t_mot->setMaxLength(3);
    t_des = ui::valuePanel(frame, "t_des");
    ui::fitToLength(t_des, data::columnWidth(QStringLiteral("PNETROCA"), QStringLiteral("T_DE")));
    ui::addRow(grid, QStringLiteral("Motivo:"), t_mot);
    // Placed on the line addRow has just made, beside the code. The button below uses rowCount()
    // itself and so starts a new line.
    grid->addWidget(t_des, grid->rowCount() - 1, 2);
    par_incluir = ui::pushButton(frame, "par_incluir", QStringLiteral("&Alterar"));
    grid->addWidget(par_incluir, grid->rowCount(), 1);
    return frame;
}

QFrame* TT_cad_critico::buildRetreadPanel()
{
    QGridLayout* grid = nullptr;
    QFrame* frame = panelFrame(this, "reformas", QStringLiteral("ALTERAÇÃO DE REFORMAS"), grid);
    r_dat = movements::dateEdit(frame, "r_dat", true);
    ui::addRow(grid, QStringLiteral("Data:"), r_dat);
    r_doc = new QLineEdit(frame);
    r_doc->setObjectName(QStringLiteral("r_doc"));
    r_doc->setReadOnly(true);
    r_doc->setFocusPolicy(Qt::NoFocus);
    ui::addRow(grid, QStringLiteral("Nº Doc:"), r_doc);
    r_rec = movements::supplierEdit(frame, "r_rec");
    des_rec = ui::valuePanel(frame, "des_rec");
    ui::fitToLength(des_rec, data::columnWidth(QStringLiteral("ESTFORNE"), QStringLiteral("F_NO")));
    ui::addRow(grid, QStringLiteral("Recapadora:"), r_rec);
    grid->addWidget(des_rec, grid->rowCount() - 1, 2);
    r_km = kmEdit(frame, QStringLiteral("r_km"), 12);
    ui::addRow(grid, QStringLiteral("Rodagem:"), r_km);
    BitBtn1 = ui::pushButton(frame, "BitBtn1", QStringLiteral("&Alterar"));
    grid->addWidget(BitBtn1, grid->rowCount(), 1);
    // Never shown: it carries the number of the row being edited, counted from 1, from aClick to
    // BitBtn1Click.
    quem = new QLabel(frame);
    quem->setObjectName(QStringLiteral("quem"));
    quem->hide();
    // Also hidden. It keeps the date the row had when the panel opened, which the UPDATE needs as
    // part of the key once r_dat has been changed.
    r_dat_ant = movements::dateEdit(frame, "r_dat_ant", true);
    r_dat_ant->hide();
    return frame;
}

void TT_cad_critico::connectHandlers()
{
    // The load hangs on leaving the field, so each exit with a number reads the tyre again and
    // replaces figures typed but not yet written.
    onExit(Ecodi, &TT_cad_critico::EcodiExit);
    onClick(BitBtn2, [this] { openLookup(QStringLiteral("I"), QStringLiteral("T_con_pneu"), this); });

    // One entry value serves every kilometre field: one has the focus at a time.
    const auto entered = [this](TCurrencyEdit* field) {
        onEnter(field, [this, field] { m_figures.enter(field->value()); });
    };
    // The entry value has to be taken on focus, because leaveLife compares with it and decides
    // there whether the figure was changed.
    entered(kr);
    onExit(kr, [this](QObject*) { leaveFigure([this](Fixed v) { m_figures.leaveLife(v); }, kr); });
    // The total takes no entry value because it is not compared with anything. It is accepted as
    // typed and gets no mark, so on its own it does not make the form pending.
    onExit(km, [this](QObject*) {
        m_figures.setTotal(km->value());
        showFigures();
    });
    for (int i = 0; i < criticalRows; ++i) {
        entered(ref_v[size_t(i)]);
        // The row number is captured by value; the loop variable is gone by the time the handler
        // runs.
        onExit(ref_v[size_t(i)], [this, i](QObject*) {
            leaveFigure([this, i](Fixed v) { m_figures.leaveRetread(i, v); }, ref_v[size_t(i)]);
        });
        entered(con_v[size_t(i)]);
        onExit(con_v[size_t(i)], [this, i](QObject*) {
            leaveFigure([this, i](Fixed v) { m_figures.leaveRepair(i, v); }, con_v[size_t(i)]);
        });
        onClick(a[size_t(i)], [this, i] { aClick(i); });
    }

    on(Lanca, &ui::StringGrid::rowDoubleClicked, [this](int row) { LancaDblClick(row); });
    // Kept so that t_carExit can put the former vehicle back when the typed one is not found. The
    // reason below works the same way.
    onEnter(t_car, [this] { m_vehicleOnEntry = t_car->text(); });
    onExit(t_car, [this](QObject*) { t_carExit(); });
    onEnter(t_mot, [this] { m_reasonOnEntry = t_mot->text(); });
    onExit(t_mot, [this](QObject*) { t_motExit(); });
    onClick(par_incluir, [this] { par_incluirClick(); });
    onExit(r_rec, [this](QObject*) {
        movements::showSupplier(r_rec, des_rec, QStringLiteral("Atenção !  Reformador não encontrado"));
    });
    onClick(BitBtn1, [this] { BitBtn1Click(); });

    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
}

void TT_cad_critico::FormActivate()
{
    // Runs at each activation, so master data changed in another window, such as positions or
    // companies, is read again when the user comes back.
    movements::applySupplierMask(r_rec);
    todas_as_empresas->fill();
    refillPositions();
    // Only an empty form starts again at the number: a box or another window
    // in the middle of an edit leaves the focus, and what was typed, in place.
    if (!m_loaded)
        Ecodi->setFocus();
}

bool TT_cad_critico::FormCloseQuery()
{
    // Closing is never refused and does not ask about unsaved figures; they are dropped here, and
    // the form is empty if it is shown again.
    LimparClick();
    return true;
}

void TT_cad_critico::refillPositions()
{
    // The swap panel keeps the position it shows.
    const QString shown = trocas->isVisible() ? t_pos->currentText() : QString();
    // Clearing the list loses the selection, which is why the text was saved first. If that
    // position no longer exists, findText gives -1 and nothing is selected.
    t_pos->clear();
    t_pos->addItems(m_change.positions());
    t_pos->setCurrentIndex(shown.isEmpty() ? -1 : t_pos->findText(shown));
}

void TT_cad_critico::EcodiExit(QObject*)
{
    // Everything that could act on the tyre before is switched off first. An empty number, an
    // unknown one or a failing read then leaves Alterar disabled.
    trocas->hide();
    reformas->hide();
    Alterar->setEnabled(false);
    m_loaded = false;
    if (Ecodi->text().trimmed().isEmpty())
        return;
    // The number is searched in every company, so the tyre found may belong to another one than
    // the company chosen; that case is handled below.
    const std::optional<movements::CriticalTyre> tyre = m_change.tyre(Ecodi->text());
    if (!tyre) {
        ui::message(QStringLiteral("Pneu não encontrado !"));
        Ecodi->clear();
        Ecodi->setFocus();
        return;
    }
    // From here on the warnings of the load leave the focus where it goes.
    m_loaded = true;
    // The swaps below are read for the tyre's own company.
    if (tyre->company.trimmed() != codigo_empresa.str().trimmed())
        avisaPneuOutraEmpresa(todas_as_empresas, tyre->company);
    m_tyre = *tyre;
    serie->setText(m_tyre.series);
    Emarc->setText(m_tyre.brand);
    Emedi->setText(m_tyre.size);
    Emode->setText(m_tyre.model);
    tipo->setText(m_tyre.rubberType);
    cond->setText(m_tyre.conditionText());
    // These read the code from the fields, so the four texts above must be set first.
    showMaster(MasterCode::Brand, Emarc, {des_mar});
    showMaster(MasterCode::Size, Emedi, {des_med});
    showMaster(MasterCode::Model, Emode, {des_mod, des_mod2, des_mod3});
    showMaster(MasterCode::RubberType, tipo, {des_tip, des_tip2});
    // Must come before showRows, which asks m_figures how many rows hold a movement and enables
    // the kilometre fields accordingly.
    m_figures.load(m_tyre);
    showRows();
    showFigures();
    m_swaps = m_change.swaps(codigo_empresa, m_tyre.number);
    showSwaps();
    // The last step on purpose: an exception in any of the reads above leaves the button off.
    Alterar->setEnabled(true);
}

void TT_cad_critico::showMaster(MasterCode code, TTextEdit* field, const std::vector<QLabel*>& texts)
{
    for (QLabel* t : texts)
        t->clear();
    // A tyre without this code is no error: its texts stay empty and no warning appears.
    if (field->text().trimmed().isEmpty())
        return;
    if (const std::optional<QStringList> found = m_change.describe(code, field->text())) {
        // The labels must be given in the order of the fields in describe(); for a model these are
        // description, MO_CLO and structure. An index past the list gives an empty text.
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->setText(found->value(qsizetype(i)));
        return;
    }
    ui::warning(movements::masterMissing(code));
    // Only the field on the screen is emptied. The stored code of the tyre stays as it is, since
    // no write of this form includes it.
    field->clear();
}

// The dates, retreaders and documents of the rows; a row without a movement
// stays empty and its kilometres cannot be typed.
void TT_cad_critico::showRows()
{
    // Past the end it gives a default row, whose null date and empty texts blank the fields left
    // over from the tyre before.
    const auto rowOf = [](const std::vector<movements::CriticalRow>& rows, int i) {
        return i < int(rows.size()) ? rows[size_t(i)] : movements::CriticalRow();
    };
    for (int i = 0; i < criticalRows; ++i) {
        const movements::CriticalRow r = rowOf(m_tyre.retreads, i);
        ref_d[size_t(i)]->setDate(r.date);
        ref_r[size_t(i)]->setText(r.retreader);
        ref_doc[size_t(i)]->setText(r.document.trimmed());
        // Uses the count of m_figures, the same limit by which leaveRow turns down a row, so a
        // field that can be typed into always has a movement behind it.
        ref_v[size_t(i)]->setEnabled(i < m_figures.retreadRows());
        const movements::CriticalRow c = rowOf(m_tyre.repairs, i);
        con_d[size_t(i)]->setDate(c.date);
        con_r[size_t(i)]->setText(c.retreader);
        con_v[size_t(i)]->setEnabled(i < m_figures.repairRows());
    }
}

void TT_cad_critico::showFigures()
{
    // All figures are redrawn after each change, because leaving one field can alter the total,
    // the sums and several marks at once.
    const auto show = [](TCurrencyEdit* field, const movements::Figure& f) {
        field->setValue(f.value);
        showMark(field, f.marked);
    };
    show(kr, m_figures.life());
    show(km, m_figures.total());
    for (int i = 0; i < criticalRows; ++i) {
        show(ref_v[size_t(i)], m_figures.retread(i));
        show(con_v[size_t(i)], m_figures.repair(i));
    }
    ref_tot->setValue(m_figures.retreadTotal());
    con_tot->setValue(m_figures.repairTotal());
}

void TT_cad_critico::leaveFigure(const std::function<void(Fixed)>& leave, TCurrencyEdit* field)
{
    // Without a number there is no tyre to change. This also catches the exit raised while
    // LimparClick moves the focus away, as the number is already cleared by then.
    if (Ecodi->text().trimmed().isEmpty())
        return;
    leave(field->value());
    // Reads back what m_figures made of the entry, including the total it may have replaced.
    showFigures();
}

void TT_cad_critico::showSwaps()
{
    Lanca->clearCells();
    // Three swaps still give nine rows, twelve give twelve.
    Lanca->setRowCount(std::max(swapRows, int(m_swaps.size())));
    for (size_t i = 0; i < m_swaps.size(); ++i) {
        const movements::CriticalSwap& s = m_swaps[i];
        // Grid row and index in m_swaps are the same number; LancaDblClick relies on it to find
        // the movement of a row.
        const int row = int(i);
        Lanca->setCell(0, row, s.movement);
        Lanca->setCell(1, row, text::formatDate(s.date));
        Lanca->setCell(2, row, s.vehicle.trimmed());
        Lanca->setCell(3, row, s.position.trimmed());
        // For a fitting the cells for kilometres, reason and description stay empty, as they
        // describe a removal.
        if (!s.fitting()) {
            Lanca->setCell(4, row, Alinha_Decimal1(0, s.km.toDouble()));
            Lanca->setCell(5, row, s.reason.trimmed());
            Lanca->setCell(6, row, s.description);
        }
        Lanca->setCell(7, row, s.document.trimmed());
    }
}

void TT_cad_critico::LancaDblClick(int row)
{
    // The filler rows below the last swap have no movement type and open nothing.
    if (Lanca->cell(0, row).isEmpty() || row >= int(m_swaps.size()))
        return;
    // Remembered for par_incluirClick, which takes the old key from this entry and not from the
    // fields, since those may have been changed.
    m_swapRow = row;
    const movements::CriticalSwap& s = m_swaps[size_t(row)];
    t_dat->setDate(s.date);
    t_doc->setText(s.document.trimmed());
    t_car->setText(s.vehicle.trimmed());
    const int position = t_pos->findText(s.position.trimmed());
    if (position >= 0)
        t_pos->setCurrentIndex(position);
    // A fitting shows zero kilometres and no reason, matching its empty cells in the grid.
    t_km->setValue(s.fitting() ? Fixed() : s.km);
    t_mot->setText(s.fitting() ? QString() : s.reason.trimmed());
    t_des->setText(s.fitting() ? QString() : s.description);
    // A fitting has no reason of its own to change.
    const bool reason = !t_mot->text().isEmpty();
    // With a read-only reason t_motExit makes no lookup and the text stays blank, so changeSwap
    // leaves MT_MOT out of its update. The Tab key passes over the field as well.
    t_mot->setReadOnly(!reason);
    t_mot->setFocusPolicy(reason ? Qt::StrongFocus : Qt::ClickFocus);
    trocas->show();
    t_dat->setFocus();
}

void TT_cad_critico::t_carExit()
{
    // A blank vehicle is not looked up; a code found in MANCARRO is accepted as typed.
    if (t_car->text().trimmed().isEmpty() || m_change.vehicleExists(t_car->text()))
        return;
    ui::warning(QStringLiteral("Veículo não encontrado"));
    // Puts back the text the field had on entry, so an unknown vehicle does not remain in the
    // panel.
    t_car->setText(m_vehicleOnEntry.left(8));
    t_car->setFocus();
}

void TT_cad_critico::t_motExit()
{
    if (t_mot->isReadOnly())
        return;
    // An emptied reason is looked up like any other code. When it is not found, the former one
    // returns, so the text cannot simply be deleted to drop the reason.
    if (const std::optional<QString> name = m_change.reasonName(t_mot->text())) {
        t_des->setText(*name);
        return;
    }
    ui::message(QStringLiteral("Motivo de Troca não encontrado !"));
    t_mot->setText(m_reasonOnEntry.left(3));
    t_mot->setFocus();
}

void TT_cad_critico::par_incluirClick()
{
    // The row is -1 until a swap has been opened and again after a clear.
    if (m_swapRow < 0 || m_swapRow >= int(m_swaps.size()))
        return;
    const movements::CriticalSwap& s = m_swaps[size_t(m_swapRow)];
    // Filled by position in the order of SwapChange: first company, tyre and the old date, vehicle
    // and position as read, then the new values from the fields. The company must be the one the
    // list was read for.
    const movements::SwapChange change{
        codigo_empresa.str(), m_tyre.number,        s.date,       s.vehicle, s.position, t_dat->date(),
        t_car->text(),        t_pos->currentText(), t_mot->text()};
    try {
        m_change.changeSwap(change);
    } catch (const movements::Refusal& r) {
        // The panel stays open with what was typed, so the user can correct it and press the
        // button again.
        ui::warning(r.message());
        return;
    } catch (const db::Error&) {
        ui::error(QStringLiteral("Falha alterando Movimento de Troca de Pneus"));
        return;
    }
    trocas->hide();
    // Every movement of that date, vehicle and position changed, not only this row.
    m_swaps = m_change.swaps(codigo_empresa, m_tyre.number);
    showSwaps();
}

void TT_cad_critico::aClick(int row)
{
    // Copied from the fields of the page, not from m_tyre: kilometres typed into the row but not
    // yet written come along and are stored by the panel's own button.
    r_dat->setDate(ref_d[size_t(row)]->date());
    r_doc->setText(ref_doc[size_t(row)]->text());
    r_rec->setText(ref_r[size_t(row)]->text());
    r_km->setValue(ref_v[size_t(row)]->value());
    quem->setText(QString::number(row + 1));
    // A row without a date has no movement behind it, so the panel is not opened for it.
    if (ref_d[size_t(row)]->isBlank())
        return;
    r_dat_ant->setDate(r_dat->date());
    // An unknown retreader leaves the name empty without a warning; the warning comes only when
    // r_rec is left.
    des_rec->setText(movements::supplierName(MenuPrinc->db, r_rec->text()).value_or(QString()));
    reformas->show();
    r_dat->setFocus();
}

void TT_cad_critico::BitBtn1Click()
{
    // The label counts from 1, so "3" means row 2. While it is empty toInt gives 0, the row
    // becomes -1 and the check below ends the call.
    const int row = quem->text().toInt() - 1;
    if (row < 0 || row >= int(m_tyre.retreads.size()))
        return;
    // A copy, so that the loaded row keeps its key if the change is refused. Company and document
    // come from the load, the date from the hidden field.
    movements::CriticalRow key = m_tyre.retreads[size_t(row)];
    key.date = r_dat_ant->date();
    const movements::RetreadChange change{r_dat->date(), r_rec->text(), r_km->value()};
    try {
        m_change.changeRetread(m_tyre.number, key, change);
    } catch (const movements::RetreaderRefusal& r) {
        r.show();
        // The refusal carries the object name of the field at fault, such as r_rec or r_dat, and
        // the panel stays open on it.
        if (QWidget* w = findChild<QWidget*>(r.focus()))
            w->setFocus();
        return;
    } catch (const db::Error&) {
        ui::error(QStringLiteral("Falha Alterando Movimento de Reforma de Pneus"));
        return;
    }
    // The row is written under its new key from now on.
    movements::CriticalRow& stored = m_tyre.retreads[size_t(row)];
    stored.date = change.date;
    stored.retreader = change.retreader;
    stored.km = change.km;
    // Renews the row and the retread sum but leaves the total alone, so only the fields of this
    // row and ref_tot need to be redrawn below.
    m_figures.setRetread(row, change.km);
    ref_d[size_t(row)]->setDate(change.date);
    ref_r[size_t(row)]->setText(change.retreader);
    ref_v[size_t(row)]->setValue(change.km);
    ref_tot->setValue(m_figures.retreadTotal());
    reformas->hide();
}

void TT_cad_critico::AlterarClick()
{
    ui::guarded([this] {
        try {
            // The result is not used: with no mark set write() returns false without touching the
            // database, and the form is cleared just the same.
            m_change.write(m_tyre, m_figures);
        } catch (const movements::Refusal& r) {
            ui::warning(r.message());
        }
    });
    // Also follows a refusal. The figures loaded here no longer match the database then, so
    // another try with them would be refused again; the tyre has to be loaded anew.
    LimparClick();
}

void TT_cad_critico::LimparClick()
{
    trocas->hide();
    reformas->hide();
    m_loaded = false;
    // The state is emptied before any field is drawn, because showSwaps, showRows and showFigures
    // take what they show from it.
    m_tyre = movements::CriticalTyre();
    m_swaps.clear();
    m_swapRow = -1;
    m_figures.clear();
    showSwaps();
    // Must come before the setFocus at the end: the focus change raises the exit of the field
    // being left, and leaveFigure ignores it only when the number is already empty.
    Ecodi->clear();
    for (QLabel* l : {cond, serie, des_mar, des_med, des_mod, des_mod2, des_mod3, des_tip, des_tip2})
        l->clear();
    for (TTextEdit* e : {Emarc, Emedi, Emode, tipo})
        e->clear();
    // With empty figures this also disables the kilometre fields of all rows.
    showRows();
    showFigures();
    Alterar->setEnabled(false);
    // The form is ready for the next number. Leaving it empty again is harmless, as EcodiExit then
    // returns before any search.
    Ecodi->setFocus();
}
