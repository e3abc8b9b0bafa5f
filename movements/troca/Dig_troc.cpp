#include "movements/troca/Dig_troc.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "data/Codes.h"
#include "data/Employees.h"
#include "data/GeneralParameters.h"
#include "data/Positions.h"
#include "data/Schema.h"
#include "data/SwapReasons.h"
#include "data/Tyres.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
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

using db::Fixed;
using movements::SwapEntry;

namespace {

const QString crlf = QStringLiteral("\r\n");

QString avisoIntegracao(const QString& ultima)
{
    return QStringLiteral("Última atualização de Km foi em ") + ultima + QLatin1Char(',') + crlf +
           QStringLiteral("portanto somente é permitido movimentação nesta data");
}

QString typeCaption(const QString& type)
{
    static const QStringList captions = {QStringLiteral("Simples Troca"), QStringLiteral("Rodízio"),
                                         QStringLiteral("Simples Retirada"),
                                         QStringLiteral("Simples Colocação")};
    const int i = type.toInt() - 1;
    return i >= 0 && i < captions.size() ? captions[i] : QString();
}

// A named entry field; the code fields also take their Tag. Text fields are
// as wide as their length; a value field keeps the width of its figures.
template <class Edit> Edit* edit(QWidget* parent, const char* name, int maxLength, int tag = 0)
{
    auto* e = ui::namedEdit<Edit>(parent, name, maxLength);
    if constexpr (std::is_base_of_v<controls::EntryEdit, Edit>)
        e->setTag(tag);
    if constexpr (!std::is_same_v<Edit, TCurrencyEdit>)
        ui::fitToLength(e);
    return e;
}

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

// Selects the first entry whose first three characters match the position.
void selectPosition(QComboBox* list, const QString& position)
{
    const QString wanted = position.left(3).trimmed();
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(3).trimmed() == wanted) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

QString selectedText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

// Makes the row of the tyre current; false when the grid does not hold it.
bool findTyre(ui::QueryGrid* grid, const QString& number)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->text(row, QStringLiteral("P_NF")).trimmed() == number.trimmed()) {
            grid->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void setTyreFigures(movements::TyreFigures& figures, const ui::QueryGrid* grid, int row)
{
    figures.total = grid->fixed(row, QStringLiteral("P_KM"));
    figures.life = grid->fixed(row, QStringLiteral("P_RO"));
    figures.sinceFitting = grid->fixed(row, QStringLiteral("P_KT"));
}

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

TT_dig_troc::TT_dig_troc(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    connectHandlers();
    m_posting = std::make_unique<movements::TrocaPosting>(m_db);
}

TT_dig_troc::~TT_dig_troc() = default;

void TT_dig_troc::buildWindow()
{
    setObjectName(QStringLiteral("T_dig_troc"));
    setWindowTitle(QStringLiteral("Digitação de Trocas"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* outer = new QHBoxLayout(this);
    auto* entry = new QVBoxLayout;
    outer->addLayout(entry);

    auto* top = new QHBoxLayout;
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setMinimumWidth(260);
    bt_borracharia = new QPushButton(QStringLiteral("Borracharia"), this);
    bt_borracharia->setObjectName(QStringLiteral("bt_borracharia"));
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
    t_doc->setEditMask(QStringLiteral("999999999;0; "));
    SpeedButton1 = ui::lookupButton(gr1, "SpeedButton1", "Consulta Movimento de Trocas");
    t_car = edit<QLineEdit>(gr1, "t_car", 8);
    t_car->setFocusPolicy(Qt::ClickFocus); // Tab and Enter pass it by; the form puts the focus there
    chassi = ui::valuePanel(gr1, "chassi");
    p = new QLabel(QStringLiteral("Pneu Retirado"), gr1);
    p->setObjectName(QStringLiteral("p"));
    t_ret = edit<TTextEdit>(gr1, "t_ret", 7, 1);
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
    g1->addWidget(t_doc, 0, 3);
    g1->addWidget(SpeedButton1, 0, 4);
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
    QPushButton** buttons[] = {&t1, &t2, &t3, &t4};
    const char* captions[] = {"Simples Troca", "Rodízio ", "Simples Retirada", "Simples Colocação"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), gr2);
        b->setObjectName(QStringLiteral("t%1").arg(i + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus); // choosing a type leaves the focus where it is
        m_types->addButton(b, i + 1);
        g2->addWidget(b);
        *buttons[i] = b;
    }
    t1->setChecked(true);
    entry->addWidget(gr2);

    gr3 = new QGroupBox(QStringLiteral(" Colocação "), this);
    gr3->setObjectName(QStringLiteral("gr3"));
    auto* g3 = new QGridLayout(gr3);
    c2 = new QLabel(QStringLiteral("Carro:"), gr3);
    c2->setObjectName(QStringLiteral("c2"));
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
    g3->addWidget(t_col, 1, 1);
    g3->addWidget(BitBtn2, 1, 2);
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
    ui::fitToLength(des_mot, data::columnWidth(QStringLiteral("PNETROCA"), QStringLiteral("T_DE")));
    des_mot2 = ui::valuePanel(gr4, "des_mot2");
    des_mot3 = ui::valuePanel(gr4, "des_mot3");
    cau = edit<QLineEdit>(gr4, "cau", 20);
    exe = edit<TTextEdit>(gr4, "exe", 6, 0);
    SpeedButton2 = ui::lookupButton(gr4, "SpeedButton2", "Consulta Executante");
    des_exe = ui::valuePanel(gr4, "des_exe");
    g4->addWidget(new QLabel(QStringLiteral("Código:"), gr4), 0, 0);
    g4->addWidget(t_mot, 0, 1);
    g4->addWidget(SpeedButton3, 0, 2);
    g4->addWidget(des_mot, 0, 3);
    g4->addWidget(des_mot2, 0, 4);
    g4->addWidget(des_mot3, 0, 5);
    g4->addWidget(new QLabel(QStringLiteral("Causa:"), gr4), 1, 0);
    g4->addWidget(cau, 1, 1, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Executante:"), gr4), 2, 0);
    g4->addWidget(exe, 2, 1);
    g4->addWidget(SpeedButton2, 2, 2);
    g4->addWidget(des_exe, 2, 3, 1, 3);
    entry->addWidget(gr4);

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
    bor_tipo->addItems({QStringLiteral("Todas as Trocas"), QStringLiteral("A partir da Troca selecionada"),
                        QStringLiteral("Somente Troca selecionada")});
    bor_dat = edit<TDataEdit>(tela_borracharia, "bor_dat", 10, 1);
    bor_dbgrid = new ui::StringGrid(tela_borracharia);
    bor_dbgrid->setObjectName(QStringLiteral("bor_dbgrid"));
    bor_dbgrid->setColumns({QString(), QStringLiteral("DATA"), QStringLiteral("HORA"),
                            QStringLiteral("MOVIMENTAÇÃO"), QStringLiteral("CARRO"),
                            QStringLiteral("PNEU-RET"), QStringLiteral("CARRO"), QStringLiteral("PNEU-COL"),
                            QStringLiteral("MOT")});
    bor_dbgrid->setColumnWidth(0, 22);
    bor_dbgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    bor_dbgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    bor_dbgrid->setMinimumWidth(620);
    bor_executar = new QPushButton(QStringLiteral("&Executar"), tela_borracharia);
    bor_executar->setObjectName(QStringLiteral("bor_executar"));
    bor_executar->setEnabled(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(bor_tipo);
    dateRow->addWidget(new QLabel(QStringLiteral("Data dos Lançamentos:"), tela_borracharia));
    dateRow->addWidget(bor_dat);
    dateRow->addWidget(bor_executar);
    t->addWidget(Label10);
    t->addLayout(dateRow);
    t->addWidget(bor_dbgrid);
    tela_borracharia->hide();
    outer->addWidget(tela_borracharia);
    tick = tickPicture();

    setTabOrder(t_dat, t_doc);
    setTabOrder(t_doc, car_hod);
}

void TT_dig_troc::connectHandlers()
{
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
    setEnterAction(DBGrid1, [this] {
        DBGrid1DblClick();
        focusNext();
    });
    setEnterAction(carro2, [this] {
        carro2DblClick();
        focusNext();
    });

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
    todas_as_empresas->setOnSwitched([this] { LimparClick(); });
}

void TT_dig_troc::focusOn(QWidget* control)
{
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

void TT_dig_troc::refuse(const QString& message, QWidget* field)
{
    falha_lote = true;
    ui::warning(message);
    if (field && gr1->isEnabled())
        focusOn(field);
}

void TT_dig_troc::clearField(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->clear();
    focusOn(field);
}

QString TT_dig_troc::tipo_troca() const
{
    return QString::number(std::max(m_types->checkedId(), 1));
}

void TT_dig_troc::FormActivate()
{
    todas_as_empresas->fill();
    legendas_subcondicao = {};
    bool askOdometer = false;
    if (const auto p = data::readGeneralParameters(m_db, data::generalParametersCompany)) {
        legendas_subcondicao = p->subConditionCaptions;
        ultima_integracao = text::formatDate(p->lastIntegration);
        askOdometer = p->askOdometer;
    }
    car_lab->setVisible(askOdometer);
    car_hod->setVisible(askOdometer);
    if (m_shown)
        return;
    // Refilling the positions or applying the swap type again clears what a
    // lookup or a question just gave the form, so these run when it is shown.
    m_shown = true;
    pos1->clear();
    pos1->addItems(data::positionCodes(m_db));
    pos1->setCurrentIndex(-1);
    t1Click(m_types->checkedButton());
    focusOn(t_dat);
}

void TT_dig_troc::applyType(const QString& type)
{
    const bool swap = type == movements::trocaSimples;
    const bool rotation = type == movements::trocaRodizio;
    const bool removal = type == movements::trocaRetirada;
    const bool fitting = type == movements::trocaColocacao;
    gr3->setVisible(!removal);
    for (QWidget* w : std::initializer_list<QWidget*>{p, t_ret, pos1})
        w->setVisible(!fitting);
    for (QWidget* w : std::initializer_list<QWidget*>{c2, t_car2, carro2})
        w->setVisible(rotation);
    t_col->setVisible(!removal);
    ui::setEditable(t_col, swap || fitting);
    BitBtn2->setVisible(swap || fitting);
    p2->setVisible(!removal);
    posic->setVisible(!removal);
    ui::setEditable(posic, fitting);
}

void TT_dig_troc::t1Click(QAbstractButton* button)
{
    if (!button)
        return;
    carro2->close();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{t_car2, t_col, t_mot, exe, cau})
        e->clear();
    des_mot->clear();
    des_exe->clear();
    posic->setCurrentIndex(-1);
    valores_colocado = {};
    p->setText(QStringLiteral("Pneu Retirado"));
    const QString type = QString::number(m_types->id(button));
    applyType(type);
    if (type == movements::trocaRodizio)
        focusOn(t_car2);
    else if (type == movements::trocaRetirada)
        focusOn(t_mot);
    else if (type == movements::trocaColocacao)
        focusOn(t_col);
}

void TT_dig_troc::t_docExit(QObject* sender)
{
    const QString typed = t_doc->text().trimmed();
    if (!typed.isEmpty())
        t_doc->setText(typed);
    t_datExit(sender, true);
}

void TT_dig_troc::t_datExit(QObject*, bool forDocument)
{
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    if (t_dat->isBlank())
        return;
    if (t_dat->text() != ultima_integracao && gr1->isEnabled())
        ui::message(avisoIntegracao(ultima_integracao));
    const QString number = t_doc->text().trimmed();
    if (!number.isEmpty()) {
        if (!movements::readSwapDocument(m_db, codigo_empresa, t_dat->date(), movements::documentText(number))
                 .empty()) {
            loadDocument(number);
            return;
        }
        Incluir->setEnabled(true);
        focusOn(t_car);
        return;
    }
    if (!forDocument)
        return;
    const std::optional<qint64> next = movements::nextDocumentNumber(m_db);
    if (!next) {
        // No number is handed out past nine digits; the user types one.
        ui::warning(movements::numeracaoEsgotada);
        falha_lote = true;
        focusOn(t_doc);
        return;
    }
    m_newNumber = QString::number(*next);
    t_doc->setText(m_newNumber);
    Incluir->setEnabled(true);
    focusOn(t_car);
}

namespace {

void openMountedTyres(db::Database& db, ui::QueryGrid* grid, const QString& vehicle)
{
    db::Query q(db);
    data::selectMountedTyres(q, Ajusta_Texto(vehicle, 8));
    grid->load(q);
}

} // namespace

std::optional<TT_dig_troc::Vehicle> TT_dig_troc::typedVehicle(QLineEdit* field)
{
    const QString code = field->text().trimmed();
    if (code.isEmpty())
        return std::nullopt;
    std::optional<data::Vehicle> vehicle = data::readVehicle(m_db, code);
    if (!vehicle) {
        falha_lote = true;
        ui::warning(QStringLiteral("Veículo não encontrado"));
        clearField(field);
    }
    return vehicle;
}

bool TT_dig_troc::confirmCompany(const Vehicle& vehicle, QLineEdit* field)
{
    if (vehicle.company == todas_as_empresas->chosenCode() ||
        ui::warningOkCancel(QStringLiteral("Veículo pertence a empresa ") + vehicle.company +
                            QStringLiteral(" Confirme !")))
        return true;
    clearField(field);
    return false;
}

void TT_dig_troc::t_carExit(QObject*)
{
    car_hod->setValue(Fixed());
    chassi->clear();
    valores_retirado = {};
    DBGrid1->close();
    // A tyre picked on another vehicle no longer belongs to this one.
    t_ret->clear();
    pos1->setCurrentIndex(-1);
    const QString code = t_car->text().trimmed();
    const auto vehicle = typedVehicle(t_car);
    if (!vehicle || !confirmCompany(*vehicle, t_car))
        return;
    if (vehicle->company != todas_as_empresas->chosenCode())
        todas_as_empresas->switchTo(vehicle->company);
    valores_retirado.vehicle = vehicle->km;
    chassi->setText(vehicle->chassis);
    openMountedTyres(m_db, DBGrid1, code);
    posic->clear();
    posic->addItems(data::chassisPositions(m_db, vehicle->chassis));
    posic->setCurrentIndex(-1);
    pos1->setCurrentIndex(-1);
    if (!t_dat->isBlank()) {
        car_hod->setValue(data::odometerOn(m_db, code, t_dat->date()).value_or(Fixed()));
    }
}

void TT_dig_troc::t_car2Exit(QObject*)
{
    valores_colocado = {};
    chassi->clear();
    carro2->close();
    // The partner picked on another vehicle no longer belongs to this one.
    t_col->clear();
    posic->setCurrentIndex(-1);
    const QString code = t_car2->text().trimmed();
    const auto vehicle = typedVehicle(t_car2);
    if (!vehicle)
        return;
    if (vehicle->condition != QLatin1String("A")) {
        falha_lote = true;
        if (vehicle->condition == QLatin1String("V"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Vendido"));
        else if (vehicle->condition == QLatin1String("S"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Sucata"));
        clearField(t_car2);
        return;
    }
    if (!confirmCompany(*vehicle, t_car2))
        return;
    valores_colocado.vehicle = vehicle->km;
    chassi->setText(vehicle->chassis);
    openMountedTyres(m_db, carro2, code);
}

void TT_dig_troc::DBGrid1DblClick()
{
    const int row = DBGrid1->currentRow();
    if (!DBGrid1->isOpen() || row < 0 || DBGrid1->text(row, QStringLiteral("P_NF")).trimmed().isEmpty())
        return;
    t_ret->setText(DBGrid1->text(row, QStringLiteral("P_NF")).trimmed());
    const QString position = DBGrid1->text(row, QStringLiteral("P_PO")).trimmed();
    for (int i = 0; i < pos1->count(); ++i) {
        if (pos1->itemText(i).trimmed() == position) {
            pos1->setCurrentIndex(i);
            break;
        }
    }
    setTyreFigures(valores_retirado, DBGrid1, row);
}

void TT_dig_troc::carro2DblClick()
{
    const int row = carro2->currentRow();
    if (!carro2->isOpen() || row < 0 || carro2->text(row, QStringLiteral("P_NF")).trimmed().isEmpty())
        return;
    t_col->setText(carro2->text(row, QStringLiteral("P_NF")).trimmed());
    setTyreFigures(valores_colocado, carro2, row);
    selectPosition(posic, carro2->text(row, QStringLiteral("P_PO")));
    const QString removed = t_car->text().trimmed() + t_ret->text().trimmed() + selectedText(pos1).trimmed();
    const QString partner =
        t_car2->text().trimmed() + t_col->text().trimmed() + selectedText(posic).trimmed();
    if (removed == partner) {
        ui::warning(movements::mesmoCarroPneuPosicao);
        t_col->clear();
        posic->setCurrentIndex(-1);
        const Fixed vehicle = valores_colocado.vehicle;
        valores_colocado = {};
        valores_colocado.vehicle = vehicle;
    }
}

void TT_dig_troc::t_colExit(QObject*)
{
    des_col->clear();
    const QString number = t_col->text().trimmed();
    if (number.isEmpty())
        return;
    const std::optional<data::TyreStatus> tyre = data::readTyreStatus(m_db, number);
    if (!tyre) {
        falha_lote = true;
        ui::warning(QStringLiteral("Atenção !  Pneu não encontrado"));
        clearField(t_col);
        return;
    }
    const QString& condition = tyre->condition;
    if (condition != QLatin1String("0")) {
        falha_lote = true;
        QString text = QStringLiteral("A T E N Ç A O") + crlf;
        if (condition == QLatin1String("1"))
            text += crlf + QStringLiteral("Pneu encontra-se no CARRO ") + tyre->vehicle + crlf +
                    QStringLiteral("na Posição ") + tyre->position;
        else if (condition == QLatin1String("2"))
            text += crlf + QStringLiteral("Pneu encontra-se no REFORMADOR");
        else if (condition == QLatin1String("3"))
            text += crlf + QStringLiteral("Pneu encontra-se em SUCATA");
        else if (condition == QLatin1String("4"))
            text += crlf + QStringLiteral("Pneu encontra-se VENDIDO");
        ui::warning(text);
        clearField(t_col);
        return;
    }
    const Fixed total = tyre->totalKm;
    const Fixed life = tyre->lifeKm;
    const QString lifeText = Alinha_Milhar1(0, life.toDouble());
    des_col->setText(life == total ? QStringLiteral("Novo com ") + lifeText
                                   : QStringLiteral("Vida Atual: %1ª  com ").arg(tyre->life) + lifeText);
    valores_colocado.total = total;
    valores_colocado.life = life;
    valores_colocado.sinceFitting = tyre->sinceFittingKm;
    selectPosition(posic, selectedText(pos1));
}

void TT_dig_troc::t_motExit(QObject*)
{
    des_mot->clear();
    des_mot2->clear();
    des_mot3->clear();
    const QString code = t_mot->text().trimmed();
    if (code.isEmpty())
        return;
    const std::optional<data::SwapReason> reason = data::readSwapReason(m_db, code);
    if (!reason) {
        ui::warning(QStringLiteral("Atenção ! Motivo de Troca não encontrado"));
        falha_lote = true;
        clearField(t_mot);
        return;
    }
    const QString& destination = reason->destination;
    const QString condition = movements::conditionOfDestination(destination);
    if (condition.isEmpty()) {
        // Without a destination the removed tyre would take no condition.
        ui::warning(movements::motivoComDestinoInvalido);
        falha_lote = true;
        clearField(t_mot);
        return;
    }
    des_mot->setText(reason->description);
    des_mot2->setText(data::destinationCaption(destination));
    destino_motivo = condition;
    // A reason with no stock sub-condition leaves the tyre's own, rather than
    // the one of the reason typed before.
    const QString& sub = reason->subCondition;
    const int slot = sub.size() == 1 ? sub.toInt() : 0;
    subcondicao_motivo = slot >= 1 && slot <= 6 ? sub : QString();
    if (!subcondicao_motivo.isEmpty())
        des_mot3->setText(legendas_subcondicao[size_t(slot - 1)]);
    zeragem_motivo = QString(reason->zeroLife ? 'S' : 'N') + QString(reason->zeroSinceFitting ? 'S' : 'N');
}

void TT_dig_troc::exeExit(QObject*)
{
    des_exe->clear();
    const QString code = exe->text().trimmed();
    if (code.isEmpty())
        return;
    // Where the code exists in several companies the chosen company's employee serves.
    const QString company = todas_as_empresas->chosenCode();
    const std::optional<data::Employee> employee = data::findEmployee(m_db, code, company);
    if (!employee) {
        ui::warning(QStringLiteral("Executante não encontrado"));
        falha_lote = true;
        clearField(exe);
        return;
    }
    des_exe->setText(employee->name);
    const QString employer = employee->company;
    const bool maintenance = employee->maintenance();
    if (!gr4->isEnabled())
        return;
    if ((!maintenance &&
         !ui::warningOkCancel(QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?"))) ||
        (employer != company && !ui::warningOkCancel(QStringLiteral("Executante pertence a empresa ") +
                                                     employer + QStringLiteral(" Confirme !")))) {
        des_exe->clear();
        clearField(exe);
    }
}

movements::SwapDocument TT_dig_troc::document() const
{
    movements::SwapDocument d;
    d.company = codigo_empresa;
    d.date = t_dat->date();
    const QString number = t_doc->text().trimmed();
    d.number = number == m_newNumber ? QString() : number;
    d.type = tipo_troca();
    d.vehicle1 = t_car->text().trimmed();
    d.vehicle2 = t_car2->text().trimmed();
    d.removedTyre = t_ret->text().trimmed();
    d.removedPosition = selectedText(pos1);
    d.fittedTyre = t_col->text().trimmed();
    d.fittedPosition = selectedText(posic);
    d.reason = t_mot->text();
    d.cause = cau->text();
    d.executor = exe->text();
    d.hodometer = car_hod->value();
    d.removed = valores_retirado;
    d.fitted = valores_colocado;
    d.destination = destino_motivo;
    d.subCondition = subcondicao_motivo;
    d.zeroLife = zeragem_motivo.left(1) == QLatin1String("S");
    d.zeroSinceFitting = zeragem_motivo.mid(1, 1) == QLatin1String("S");
    return d;
}

void TT_dig_troc::IncluirClick()
{
    record(nullptr);
}

bool TT_dig_troc::record(const movements::ShopRequest* request)
{
    const movements::SwapDocument d = document();
    if (const auto missing = movements::missingEntry(d)) {
        QWidget* const fields[] = {t_car, t_ret, t_car2, t_col, posic, t_mot, exe};
        refuse(missing->message, fields[int(missing->entry)]);
        return false;
    }
    if (d.type == movements::trocaColocacao && DBGrid1->isOpen()) {
        for (int row = 0; row < DBGrid1->rowCount(); ++row) {
            if (DBGrid1->text(row, QStringLiteral("P_PO")).trimmed() == d.fittedPosition.trimmed()) {
                refuse(movements::posicaoOcupada);
                return false;
            }
        }
    }
    if (gr1->isEnabled() && !Confirma_Operacao(op_inclusao))
        return false;
    qint64 number = 0;
    try {
        number = request ? movements::ShopRequestPosting(m_db).execute(d, *request) : m_posting->post(d);
    } catch (const movements::Refusal& e) {
        refuse(e.message());
        return false;
    } catch (const db::Error& e) {
        falha_lote = true;
        ui::error(e.message());
        return false;
    }
    // Another workstation took the number shown meanwhile.
    if (d.number.isEmpty() && QString::number(number) != t_doc->text().trimmed())
        ui::message(QStringLiteral("Documento gravado com o número %1").arg(number));
    LimparClick();
    return true;
}

void TT_dig_troc::ExcluirClick()
{
    if (!m_loaded || !Confirma_Operacao(op_exclusao))
        return;
    try {
        m_posting->undo(m_loaded->company, m_loaded->date, m_loaded->number);
    } catch (const movements::Refusal& e) {
        ui::warning(e.message());
        return;
    }
    LimparClick();
}

void TT_dig_troc::LimparClick()
{
    chassi->clear();
    valores_retirado = {};
    valores_colocado = {};
    DBGrid1->close();
    carro2->close();
    m_loaded.reset();
    m_newNumber.clear();
    destino_motivo.clear();
    subcondicao_motivo.clear();
    zeragem_motivo.clear();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{t_ret, t_car, t_mot, exe, t_col, t_car2, cau})
        e->clear();
    for (QLabel* l : {des_exe, des_col, des_mot, des_mot2, des_mot3})
        l->clear();
    pos1->setCurrentIndex(-1);
    posic->setCurrentIndex(-1);
    if (!t_doc->text().trimmed().isEmpty()) {
        t_doc->clear();
        focusOn(t_doc);
    } else {
        t_dat->setDate(QDate());
        focusOn(t_dat);
    }
}

void TT_dig_troc::loadDocument(const QString& number)
{
    const Loaded key{codigo_empresa, t_dat->date(), number};
    const auto rows =
        movements::readSwapDocument(m_db, key.company, key.date, movements::documentText(number));
    const QString type = rows.front().type;
    if (QAbstractButton* button = m_types->button(type.toInt())) {
        button->setChecked(true);
        applyType(type);
    }
    const movements::StoredSwapRow* removed = nullptr;
    const movements::StoredSwapRow* fitted = nullptr;
    for (const auto& row : rows) {
        if (row.movement == QLatin1String("R") && !removed)
            removed = &row;
        else if (row.movement == QLatin1String("C") && !fitted)
            fitted = &row;
    }
    // A fitting has no "R" row: its vehicle is the one of its "C" row.
    if (removed || fitted) {
        t_car->setText((removed ? removed : fitted)->vehicle);
        t_carExit(this);
    }
    if (removed) {
        t_ret->setText(removed->tyre);
        selectPosition(pos1, removed->position);
        valores_retirado = removed->figures;
    }
    if (type == movements::trocaRodizio) {
        const auto second =
            movements::readSwapDocument(m_db, key.company, key.date, movements::documentText(number, true));
        if (!second.empty()) {
            t_car2->setText(second.front().vehicle);
            t_car2Exit(this);
            selectPosition(posic, second.front().position);
        }
    } else if (fitted) {
        selectPosition(posic, fitted->position);
    }
    if (fitted) {
        t_col->setText(fitted->tyre);
        des_col->clear();
        valores_colocado = fitted->figures;
    }
    t_mot->setText(rows.front().reason);
    cau->setText(rows.front().cause);
    exe->setText(rows.front().executor);
    t_motExit(this);
    exeExit(this);
    m_loaded = key;
    Incluir->setEnabled(false);
    Excluir->setEnabled(true);
    if (botoes->isEnabled())
        focusOn(Excluir);
}

void TT_dig_troc::bt_borrachariaClick()
{
    const bool shown = bt_borracharia->isChecked();
    tela_borracharia->setVisible(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{gr1, gr2, gr3, gr4, botoes})
        w->setEnabled(!shown);
    if (shown) {
        focusOn(bor_dat);
    } else {
        m_requests.clear();
        bor_dbgrid->setRowCount(0);
    }
}

void TT_dig_troc::bor_datExit(QObject*)
{
    bor_executar->setEnabled(false);
    m_requests.clear();
    bor_dbgrid->setRowCount(0);
    if (bor_dat->isBlank())
        return;
    readRequests();
    bor_executar->setEnabled(!m_requests.empty());
}

void TT_dig_troc::readRequests()
{
    m_requests = movements::readShopRequests(m_db, codigo_empresa, bor_dat->date());
    bor_dbgrid->setRowCount(int(m_requests.size()));
    for (int row = 0; row < int(m_requests.size()); ++row) {
        const movements::ShopRequest& r = m_requests[size_t(row)];
        bor_dbgrid->setCell(0, row, QString());
        if (r.status.trimmed() == QLatin1String("1") && bor_dbgrid->item(row, 0))
            bor_dbgrid->item(row, 0)->setIcon(QIcon(tick));
        bor_dbgrid->setCell(1, row, text::formatDate(r.date));
        bor_dbgrid->setCell(2, row, r.time.trimmed());
        bor_dbgrid->setCell(3, row, typeCaption(r.type));
        bor_dbgrid->setCell(4, row, r.vehicle1);
        bor_dbgrid->setCell(5, row,
                            r.removedTyre.isEmpty() ? QString()
                                                    : r.removedTyre + QLatin1Char(' ') + r.removedPosition);
        bor_dbgrid->setCell(6, row, r.vehicle2);
        bor_dbgrid->setCell(7, row, r.fittedTyre + QLatin1Char(' ') + r.fittedPosition);
        bor_dbgrid->setCell(8, row, r.reason);
    }
    if (!m_requests.empty())
        bor_dbgrid->selectRow(0);
}

void TT_dig_troc::bor_executarClick()
{
    if (bor_dat->text() != ultima_integracao) {
        ui::message(avisoIntegracao(ultima_integracao));
        return;
    }
    falha_lote = false;
    // The run works on the list as it was read before it started.
    const std::vector<movements::ShopRequest> requests = m_requests;
    const auto rows = movements::requestsToRun(requests, movements::ShopScope(bor_tipo->currentIndex()),
                                               bor_dbgrid->currentRow());
    bool failed = false;
    for (int row : rows) {
        if (!runRequest(requests[size_t(row)])) {
            failed = true;
            break;
        }
    }
    ui::message(failed ? QStringLiteral("Não posso continuar o processamento. Resolva esta troca !")
                       : QStringLiteral("Trocas realizadas com sucesso !"));
    readRequests();
    LimparClick();
}

bool TT_dig_troc::runRequest(const movements::ShopRequest& r)
{
    try {
        LimparClick();
        bor_dbgrid->setFocus();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QAbstractButton* button = m_types->button(r.type.toInt());
        if (!button) {
            falha_lote = true;
            return false;
        }
        button->setChecked(true);
        t1Click(button);
        t_dat->setDate(r.date);
        t_doc->clear();
        t_datExit(bor_executar);
        t_docExit(bor_executar);

        t_car->setText(r.vehicle1);
        t_carExit(bor_executar);
        if (falha_lote || t_car->text().trimmed().isEmpty())
            return false;
        if (!r.removedTyre.isEmpty()) {
            if (findTyre(DBGrid1, r.removedTyre))
                DBGrid1DblClick();
            if (t_ret->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Pneu Retirado não encontra-se neste Carro."));
                falha_lote = true;
                return false;
            }
        }
        if (r.type == movements::trocaRodizio) {
            t_car2->setText(r.vehicle2);
            t_car2Exit(bor_executar);
            if (falha_lote || t_car2->text().trimmed().isEmpty())
                return false;
            if (findTyre(carro2, r.fittedTyre))
                carro2DblClick();
            if (t_col->text().trimmed().isEmpty()) {
                ui::message(QStringLiteral("Pneu Colocado não encontra-se neste Carro."));
                falha_lote = true;
                return false;
            }
        } else if (r.type == movements::trocaSimples || r.type == movements::trocaColocacao) {
            t_col->setText(r.fittedTyre);
            t_colExit(bor_executar);
            if (falha_lote)
                return false;
            // A fitting has no removed tyre to take the position from: the
            // request names it.
            if (r.type == movements::trocaColocacao)
                selectPosition(posic, r.fittedPosition);
        }
        t_mot->setText(r.reason);
        t_motExit(bor_executar);
        if (falha_lote)
            return false;
        exe->setText(r.executor);
        exeExit(bor_executar);
        if (falha_lote)
            return false;
        return record(&r);
    } catch (const db::Error& e) {
        falha_lote = true;
        ui::error(e.message());
        return false;
    }
}
