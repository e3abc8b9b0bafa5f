/*
 * Builds the swap entry window in code and ties its widgets to the handlers of TT_dig_troc.
 * buildWindow() sets up the entry column on the left and the shop request panel on the right,
 * hidden at first. connectHandlers() uses the widgets created there, so it has to run afterwards.
 * Some orders chosen here carry meaning elsewhere: the button ids are the swap type codes, the
 * scope entries are cast to an enum by their index, and the request grid is filled by column
 * number.
 */
#include "movements/troca/Dig_troc.h"

#include "app/Empresas.h"
#include "app/Menu.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Schema.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A named entry field; the code fields also take their Tag. Text fields are
// as wide as their length; a value field keeps the width of its figures.
template <class Edit> Edit* edit(QWidget* parent, const char* name, int maxLength, int tag = 0)
{
    auto* e = ui::namedEdit<Edit>(parent, name, maxLength);
    // Decided at compile time, because a plain QLineEdit has no setTag() and the call would not
    // compile for it. A tag passed for such a field is ignored.
    if constexpr (std::is_base_of_v<controls::EntryEdit, Edit>)
        e->setTag(tag);
    if constexpr (!std::is_same_v<Edit, TCurrencyEdit>)
        ui::fitToLength(e);
    return e;
}

// Both tyre grids, DBGrid1 for the first vehicle and carro2 for the second one of a rotation,
// share these columns. The field names are looked up as text elsewhere: findTyre() searches P_NF
// and record() compares P_PO, so renaming one here would break those searches without a compile
// error.
ui::QueryGrid* tyreGrid(QWidget* parent, const char* name)
{
    auto* grid = new ui::QueryGrid(parent);
    grid->setObjectName(QLatin1String(name));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grid->addColumn(QStringLiteral("Nº FOGO"), QStringLiteral("P_NF"));
    grid->addColumn(QStringLiteral("POS"), QStringLiteral("P_PO"));
    grid->addColumn(QStringLiteral("KM TOTAL"), QStringLiteral("P_KM"), QStringLiteral("#,##0.0"), right);
    grid->addColumn(QStringLiteral("RODAGEM"), QStringLiteral("P_RO"), QStringLiteral("#,##0.0"), right);
    grid->addColumn(QStringLiteral("KM TROCA"), QStringLiteral("P_KT"), QStringLiteral("#,##0.0"), right);
    grid->setMinimumHeight(120);
    return grid;
}

// Draws the tick for requests with status "1". The y axis points down, so the line falls from (2,
// 7.5) to (5.5, 11) and then rises to (12, 3). The fill comes first because a new pixmap has
// undefined content.
QPixmap tickPicture()
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5));
    painter.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
    return picture;
}

} // namespace

// The widgets belong to their Qt parents, which delete them; the members only point to them.
// Object names repeat the member names.
void TT_dig_troc::buildWindow()
{
    setObjectName(QStringLiteral("T_dig_troc"));
    setWindowTitle(QStringLiteral("Digitação de Trocas"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* outer = new QHBoxLayout(this);
    auto* entry = new QVBoxLayout;
    // The shop panel joins the same horizontal layout further down, so showing it widens the
    // window instead of covering the entry fields.
    outer->addLayout(entry);

    auto* top = new QHBoxLayout;
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setMinimumWidth(260);
    bt_borracharia = new QPushButton(QStringLiteral("Borracharia"), this);
    bt_borracharia->setObjectName(QStringLiteral("bt_borracharia"));
    // Must be checkable, since bt_borrachariaClick() reads the checked state to tell opening from
    // closing.
    bt_borracharia->setCheckable(true);
    top->addWidget(todas_as_empresas);
    top->addStretch();
    top->addWidget(bt_borracharia);
    entry->addLayout(top);

    gr1 = new QGroupBox(QStringLiteral(" Identificação "), this);
    gr1->setObjectName(QStringLiteral("gr1"));
    auto* g1 = new QGridLayout(gr1);
    t_dat = edit<TDataEdit>(gr1, "t_dat", 10, 1);
    t_doc = edit<ui::MaskEdit>(gr1, "t_doc", 9);
    // Nine digit places, the longest number TrocaPosting::write() accepts. The text is trimmed
    // wherever it is read.
    t_doc->setEditMask(QStringLiteral("999999999;0; "));
    SpeedButton1 = ui::lookupButton(gr1, "SpeedButton1", "Consulta Movimento de Trocas");
    t_car = edit<QLineEdit>(gr1, "t_car", 8);
    t_car->setFocusPolicy(Qt::ClickFocus); // Tab and Enter pass it by; the form puts the focus there
    chassi = ui::valuePanel(gr1, "chassi");
    p = new QLabel(QStringLiteral("Pneu Retirado"), gr1);
    p->setObjectName(QStringLiteral("p"));
    t_ret = edit<TTextEdit>(gr1, "t_ret", 7, 1);
    // Neither the removed tyre nor its position is typed. The tyre is picked from DBGrid1, which
    // is also how runRequest() enters it.
    ui::setEditable(t_ret, false);
    pos1 = new QComboBox(gr1);
    pos1->setObjectName(QStringLiteral("pos1"));
    pos1->setEnabled(false);
    car_lab = new QLabel(QStringLiteral("Hodômetro Carro:"), gr1);
    car_lab->setObjectName(QStringLiteral("car_lab"));
    car_hod = edit<TCurrencyEdit>(gr1, "car_hod", 10);
    car_hod->setDisplayFormat(QStringLiteral(",0.0;(,0.0)"));
    DBGrid1 = tyreGrid(gr1, "DBGrid1");
    g1->addWidget(new QLabel(QStringLiteral("Data:"), gr1), 0, 0);
    g1->addWidget(t_dat, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Documento:"), gr1), 0, 2);
    // Each lookup in one cell with its field, so it stands beside it
    // whatever the width of the fields below.
    ui::addLookup(g1, 0, 3, t_doc, SpeedButton1, nullptr, 2);
    g1->addWidget(new QLabel(QStringLiteral("Carro:"), gr1), 1, 0);
    g1->addWidget(t_car, 1, 1);
    g1->addWidget(chassi, 1, 2);
    g1->addWidget(car_lab, 1, 3);
    g1->addWidget(car_hod, 1, 4);
    g1->addWidget(p, 2, 0);
    g1->addWidget(t_ret, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("Posição:"), gr1), 2, 2);
    g1->addWidget(pos1, 2, 3);
    g1->addWidget(DBGrid1, 3, 0, 1, 6);
    // The room the grid leaves over goes to an empty column at the right, so
    // the fields keep to their labels.
    g1->setColumnStretch(5, 1);
    entry->addWidget(gr1);

    gr2 = new QGroupBox(this);
    gr2->setObjectName(QStringLiteral("gr2"));
    auto* g2 = new QHBoxLayout(gr2);
    m_types = new QButtonGroup(this);
    m_types->setExclusive(true);
    // Holds the addresses of the members, so that the loop can store each new button in its own
    // member.
    QPushButton** buttons[] = {&t1, &t2, &t3, &t4};
    const char* captions[] = {"Simples Troca", "Rodízio ", "Simples Retirada", "Simples Colocação"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), gr2);
        b->setObjectName(QStringLiteral("t%1").arg(i + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus); // choosing a type leaves the focus where it is
        // The id is the type code, 1 to 4. loadDocument() and runRequest() find the button through
        // type.toInt(), and typeCaption() lists its captions in the same order, so a button moved
        // here would be paired with the wrong stored code.
        m_types->addButton(b, i + 1);
        g2->addWidget(b);
        *buttons[i] = b;
    }
    // An exclusive group does not check a button by itself; this gives the form a type from the
    // start.
    t1->setChecked(true);
    entry->addWidget(gr2);

    gr3 = new QGroupBox(QStringLiteral(" Colocação "), this);
    gr3->setObjectName(QStringLiteral("gr3"));
    auto* g3 = new QGridLayout(gr3);
    c2 = new QLabel(QStringLiteral("Carro:"), gr3);
    c2->setObjectName(QStringLiteral("c2"));
    // Second vehicle, required by the entry check only for a rotation.
    t_car2 = edit<QLineEdit>(gr3, "t_car2", 8);
    p2 = new QLabel(QStringLiteral("Pneu Colocado:"), gr3);
    p2->setObjectName(QStringLiteral("p2"));
    t_col = edit<TTextEdit>(gr3, "t_col", 7, 1);
    BitBtn2 = ui::lookupButton(gr3, "BitBtn2", "Consulta Pneus");
    posic = new QComboBox(gr3);
    posic->setObjectName(QStringLiteral("posic"));
    des_col = ui::valuePanel(gr3, "des_col");
    carro2 = tyreGrid(gr3, "carro2");
    g3->addWidget(c2, 0, 0);
    g3->addWidget(t_car2, 0, 1);
    g3->addWidget(p2, 1, 0);
    ui::addLookup(g3, 1, 1, t_col, BitBtn2, nullptr, 2);
    g3->addWidget(new QLabel(QStringLiteral("Posição:"), gr3), 1, 3);
    g3->addWidget(posic, 1, 4);
    g3->addWidget(new QLabel(QStringLiteral("Vida:"), gr3), 2, 0);
    g3->addWidget(des_col, 2, 1, 1, 5);
    g3->addWidget(carro2, 3, 0, 1, 6);
    g3->setColumnStretch(5, 1);
    entry->addWidget(gr3);

    gr4 = new QGroupBox(QStringLiteral(" Motivo da Troca "), this);
    gr4->setObjectName(QStringLiteral("gr4"));
    auto* g4 = new QGridLayout(gr4);
    t_mot = edit<TTextEdit>(gr4, "t_mot", 3, 0);
    SpeedButton3 = ui::lookupButton(gr4, "SpeedButton3", "Consulta Motivo de Troca");
    des_mot = ui::valuePanel(gr4, "des_mot");
    // The width comes from the schema's T_DE column, so the panel follows the length of the
    // description there.
    ui::fitToLength(des_mot, data::columnWidth(QStringLiteral("PNETROCA"), QStringLiteral("T_DE")));
    des_mot2 = ui::valuePanel(gr4, "des_mot2");
    des_mot3 = ui::valuePanel(gr4, "des_mot3");
    cau = edit<QLineEdit>(gr4, "cau", 20);
    exe = edit<TTextEdit>(gr4, "exe", 6, 0);
    SpeedButton2 = ui::lookupButton(gr4, "SpeedButton2", "Consulta Executante");
    des_exe = ui::valuePanel(gr4, "des_exe");
    g4->addWidget(new QLabel(QStringLiteral("Código:"), gr4), 0, 0);
    ui::addLookup(g4, 0, 1, t_mot, SpeedButton3, nullptr, 2);
    g4->addWidget(des_mot, 0, 3);
    g4->addWidget(des_mot2, 0, 4);
    g4->addWidget(des_mot3, 0, 5);
    g4->addWidget(new QLabel(QStringLiteral("Causa:"), gr4), 1, 0);
    g4->addWidget(cau, 1, 1, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Executante:"), gr4), 2, 0);
    ui::addLookup(g4, 2, 1, exe, SpeedButton2, nullptr, 2);
    g4->addWidget(des_exe, 2, 3, 1, 3);
    entry->addWidget(gr4);

    // One frame for the four command buttons lets bt_borrachariaClick() disable them together
    // while the shop panel is open.
    botoes = new QFrame(this);
    botoes->setObjectName(QStringLiteral("botoes"));
    auto* b = new QHBoxLayout(botoes);
    QPushButton** bar[] = {&Incluir, &Excluir, &Limpar, &Sair};
    const char* names[] = {"Incluir", "Excluir", "Limpar", "Sair"};
    const char* texts[] = {"&Incluir", "&Excluir", "&Limpar", "&Sair"};
    for (int i = 0; i < 4; ++i) {
        *bar[i] = new QPushButton(QString::fromUtf8(texts[i]), botoes);
        (*bar[i])->setObjectName(QLatin1String(names[i]));
        b->addWidget(*bar[i]);
    }
    // Nothing is loaded yet, so there is nothing to delete. loadDocument() enables Excluir, and
    // LimparClick() brings both buttons back to this state.
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    entry->addWidget(botoes);

    tela_borracharia = new QFrame(this);
    tela_borracharia->setObjectName(QStringLiteral("tela_borracharia"));
    tela_borracharia->setFrameShape(QFrame::StyledPanel);
    auto* t = new QVBoxLayout(tela_borracharia);
    Label10 = new QLabel(QStringLiteral("LANÇAMENTOS DA BORRACHARIA"), tela_borracharia);
    Label10->setObjectName(QStringLiteral("Label10"));
    bor_tipo = new QComboBox(tela_borracharia);
    bor_tipo->setObjectName(QStringLiteral("bor_tipo"));
    // bor_executarClick() casts the chosen index to ShopScope, so the entries must stay in the
    // order of that enum.
    bor_tipo->addItems({QStringLiteral("Todas as Trocas"), QStringLiteral("A partir da Troca selecionada"),
                        QStringLiteral("Somente Troca selecionada")});
    bor_dat = edit<TDataEdit>(tela_borracharia, "bor_dat", 10, 1);
    bor_dbgrid = new ui::StringGrid(tela_borracharia);
    bor_dbgrid->setObjectName(QStringLiteral("bor_dbgrid"));
    // readRequests() fills these nine columns by index, 0 to 8, so a column added or moved here
    // has to be followed there. The first has no title and holds the tick, 14 pixels wide in a
    // column of 22.
    bor_dbgrid->setColumns({QString(), QStringLiteral("DATA"), QStringLiteral("HORA"),
                            QStringLiteral("MOVIMENTAÇÃO"), QStringLiteral("CARRO"),
                            QStringLiteral("PNEU-RET"), QStringLiteral("CARRO"), QStringLiteral("PNEU-COL"),
                            QStringLiteral("MOT")});
    bor_dbgrid->setColumnWidth(0, 22);
    bor_dbgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single selected row, because the scope is worked out from the grid's one current row.
    bor_dbgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    bor_dbgrid->setMinimumWidth(620);
    bor_executar = new QPushButton(QStringLiteral("&Executar"), tela_borracharia);
    bor_executar->setObjectName(QStringLiteral("bor_executar"));
    // bor_datExit() enables it once a date has brought at least one request.
    bor_executar->setEnabled(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(bor_tipo);
    dateRow->addWidget(new QLabel(QStringLiteral("Data dos Lançamentos:"), tela_borracharia));
    dateRow->addWidget(bor_dat);
    dateRow->addWidget(bor_executar);
    t->addWidget(Label10);
    t->addLayout(dateRow);
    t->addWidget(bor_dbgrid);
    // Matches the unchecked bt_borracharia. A hidden widget takes no room in the layout, so the
    // window opens at its narrow width.
    tela_borracharia->hide();
    outer->addWidget(tela_borracharia);
    // Drawn once and shared by the ticked rows of the request grid.
    tick = tickPicture();

    setTabOrder(t_dat, t_doc);
    // The order goes from the number straight to the hodometer, past t_car, which takes the focus
    // only by click or from the code.
    setTabOrder(t_doc, car_hod);
}

void TT_dig_troc::connectHandlers()
{
    // loadDocument() and runRequest() call several of these handlers directly, passing the form or
    // bor_executar as the sender. A value typed, loaded or taken from a request therefore goes
    // through the same code.
    onExit(t_dat, [this](QObject* sender) { t_datExit(sender); });
    onExit(t_doc, &TT_dig_troc::t_docExit);
    onExit(t_car, &TT_dig_troc::t_carExit);
    onExit(t_car2, &TT_dig_troc::t_car2Exit);
    onExit(t_col, &TT_dig_troc::t_colExit);
    onExit(t_mot, &TT_dig_troc::t_motExit);
    onExit(exe, &TT_dig_troc::exeExit);
    onExit(bor_dat, &TT_dig_troc::bor_datExit);

    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(carro2, &ui::QueryGrid::rowDoubleClicked, [this] { carro2DblClick(); });
    // Enter takes the current row just as a double click does and then moves on, so a tyre can be
    // picked without the mouse.
    setEnterAction(DBGrid1, [this] {
        DBGrid1DblClick();
        focusNext();
    });
    setEnterAction(carro2, [this] {
        carro2DblClick();
        focusNext();
    });

    // One handler serves the four types and needs to know which button was clicked. The pointer is
    // captured by value because b changes with each turn of the loop.
    for (QAbstractButton* b : m_types->buttons())
        onClick(b, [this, b] { t1Click(b); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
    onClick(bt_borracharia, [this] { bt_borrachariaClick(); });
    onClick(bor_executar, [this] { bor_executarClick(); });
    onClick(SpeedButton1, [this] { openLookup(QStringLiteral("A"), QStringLiteral("T_con_movt"), this); });
    onClick(BitBtn2, [this] { openLookup(QStringLiteral("E"), QStringLiteral("T_con_pneu"), this); });
    onClick(SpeedButton3, [this] { openLookup(QStringLiteral("B"), QStringLiteral("T_con_troc"), this); });
    onClick(SpeedButton2, [this] { openLookup(QStringLiteral("A"), QStringLiteral("T_con_func"), this); });
    // document() takes the company from codigo_empresa when it is called, so entries made for the
    // company just left must not remain on the form.
    todas_as_empresas->setOnSwitched([this] { LimparClick(); });
}
