/*
 * Entry form for tread-depth readings: it looks up the vehicle, tyre and executor typed and leaves
 * the checks and writes to a short-lived Sulcos. Leaving the vehicle or the tyre field loads its
 * data and then ends in t_datExit, which searches for a stored reading and enables either Incluir
 * or Excluir. The grid, the position list and m_loadedVehicle describe one vehicle and have to be
 * emptied and filled together. Both writes go through one helper, which clears the form on success
 * and keeps the typed values on a refusal.
 */
#include "movements/sulcos/Dig_sulcos.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/common/ReformaUi.h"
#include "movements/common/Refusal.h"
#include "movements/sulcos/Sulcos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using movements::Sulcos;

namespace {

const QString depthFormat = QStringLiteral(",0.000;(,0.000)");

TCurrencyEdit* depthEdit(QWidget* parent, const char* name)
{
    return amountEdit(parent, QLatin1String(name), depthFormat, 10);
}

} // namespace

// MenuPrinc has to exist already, since m_db is bound to its database for the life of the form.
// The window is built first because the connections below use the control pointers, which have no
// value until then.
TT_dig_sulcos::TT_dig_sulcos(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    onExit(t_dat, &TT_dig_sulcos::t_datExit);
    onExit(t_car, &TT_dig_sulcos::t_carExit);
    onExit(t_pne, &TT_dig_sulcos::t_pneExit);
    onExit(exe, &TT_dig_sulcos::exeExit);
    onClick(SpeedButton1, [this] { BitBtn5Click(); });
    onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
    todas_as_empresas->setOnSwitched([this] { run([this] { LimparClick(); }); });
}

// The controls are created in the order of the focus.
void TT_dig_sulcos::buildWindow()
{
    auto* layout =
        buildFrame(QStringLiteral("T_dig_sulcos"), QStringLiteral("Digitação de Medidas de Sulcos"), true);

    todas_as_empresas = CompanyList::atHead(this, layout);

    identificacao = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto* id = new QGridLayout(identificacao);
    t_dat = movements::dateEdit(identificacao, "t_dat", true);
    SpeedButton1 = ui::lookupButton(identificacao, "SpeedButton1", "Consulta Medidas de Sulcos");
    t_car = ui::namedEdit<QLineEdit>(identificacao, "t_car", 8);
    SpeedButton3 = ui::lookupButton(identificacao, "SpeedButton3", "Consulta Veículos");
    t_pne = movements::tyreEdit(identificacao, "t_pne");
    BitBtn2 = ui::lookupButton(identificacao, "BitBtn2", "Consulta Pneus");
    t_pos = new QComboBox(identificacao);
    t_pos->setObjectName(QStringLiteral("t_pos"));
    t_pos->setEnabled(false);
    km = ui::namedEdit<TCurrencyEdit>(identificacao, "km", 10);
    km->setDisplayFormat(QStringLiteral(",0.0;(,0.0)"));
    km->setEnabled(false);
    // Fields as wide as their length, each lookup beside its field; what is
    // left over of the row stays empty at the right.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{t_dat, t_car, t_pne})
        ui::fitToLength(field);
    t_pos->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    id->addWidget(new QLabel(QStringLiteral("Data:"), identificacao), 0, 0);
    ui::addLookup(id, 0, 1, t_dat, SpeedButton1);
    id->addWidget(new QLabel(QStringLiteral("Carro:"), identificacao), 1, 0);
    ui::addLookup(id, 1, 1, t_car, SpeedButton3);
    id->addWidget(new QLabel(QStringLiteral("Pneu:"), identificacao), 2, 0);
    ui::addLookup(id, 2, 1, t_pne, BitBtn2);
    id->addWidget(new QLabel(QStringLiteral("Posição:"), identificacao), 3, 0);
    id->addWidget(t_pos, 3, 1, Qt::AlignLeft);
    id->addWidget(new QLabel(QStringLiteral("Km:"), identificacao), 4, 0);
    id->addWidget(km, 4, 1, Qt::AlignLeft);
    id->setColumnStretch(1, 1);
    layout->addWidget(identificacao);

    leitura = new QGroupBox(QStringLiteral(" Leitura "), this);
    auto* reading = new QGridLayout(leitura);
    sul1 = depthEdit(leitura, "sul1");
    sul2 = depthEdit(leitura, "sul2");
    sul3 = depthEdit(leitura, "sul3");
    exe = ui::namedEdit<TTextEdit>(leitura, "exe", 6);
    SpeedButton2 = ui::lookupButton(leitura, "SpeedButton2", "Consulta Executante");
    des_exe = ui::valuePanel(leitura, "des_exe");
    des_exe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    des_exe->setMinimumWidth(240);
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{sul1, sul2, sul3, exe})
        ui::fitToLength(field);
    const std::pair<const char*, QLineEdit*> depths[] = {
        {"Sulco Interno:", sul1}, {"Sulco Central:", sul2}, {"Sulco Externo:", sul3}};
    for (int row = 0; row < 3; ++row) {
        reading->addWidget(new QLabel(QString::fromUtf8(depths[row].first), leitura), row, 0);
        reading->addWidget(depths[row].second, row, 1, Qt::AlignLeft);
    }
    reading->addWidget(new QLabel(QStringLiteral("Executante:"), leitura), 3, 0);
    ui::addLookup(reading, 3, 1, exe, SpeedButton2, des_exe);
    reading->setColumnStretch(1, 1);
    layout->addWidget(leitura);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    const QString kmFormat = QStringLiteral("#,##0.0");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1->addColumn(QStringLiteral("Nº FOGO"), QStringLiteral("P_NF"));
    DBGrid1->addColumn(QStringLiteral("POS"), QStringLiteral("P_PO"));
    DBGrid1->addColumn(QStringLiteral("KM TOTAL"), QStringLiteral("P_KM"), kmFormat, right);
    DBGrid1->addColumn(QStringLiteral("RODAGEM"), QStringLiteral("P_RO"), kmFormat, right);
    DBGrid1->setMinimumSize(420, 160);
    layout->addWidget(DBGrid1);

    Incluir = ui::pushButton(this, "Incluir", "&Incluir");
    Excluir = ui::pushButton(this, "Excluir", "&Excluir", false);
    Limpar = ui::pushButton(this, "Limpar", "&Limpar", false);
    Sair = ui::pushButton(this, "Sair", "&Sair", false);
    // Both writes start disabled; t_datExit alone enables one, once date, vehicle and tyre are
    // known.
    disableActions();
    layout->addLayout(ui::buttonBar({Incluir, Excluir, Limpar, Sair}));
}

// The activation runs again after every box and lookup; the focus goes to the
// date only when the form is shown, so a lookup's focus is kept.
void TT_dig_sulcos::FormActivate()
{
    todas_as_empresas->fill();
    // Read again at each activation, since the integration may have moved the date while a lookup
    // or another window was in front.
    m_allowedDate = Sulcos(m_db).allowedDate();
    if (m_shown)
        return;
    m_shown = true;
    t_dat->setFocus();
}

// A handler that also moves the focus moves it first: disabling the focused
// button would hand the focus to the next field and start a visit of it.
void TT_dig_sulcos::disableActions()
{
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
}

// A position missing from the list gives findText's -1, which leaves the box empty; IncluirClick
// then refuses. The list has to be filled before this is called.
void TT_dig_sulcos::selectPosition(const QString& position)
{
    t_pos->setCurrentIndex(t_pos->findText(position.trimmed()));
}

// Decides the buttons for the whole key, which is why t_carExit and t_pneExit end here too. With
// the key incomplete both stay disabled; with it complete, exactly one is enabled: Excluir for a
// stored reading, Incluir otherwise.
void TT_dig_sulcos::t_datExit(QObject*)
{
    disableActions();
    if (t_dat->isBlank())
        return;
    // An invalid allowed date lets every date through. This early check only spares the user work;
    // Sulcos repeats it under lock when writing.
    if (m_allowedDate.isValid() && m_allowedDate != t_dat->date()) {
        ui::message(Sulcos::dateText(m_allowedDate));
        t_dat->setDate(QDate());
        t_dat->setFocus();
        return;
    }
    if (t_car->text().trimmed().isEmpty() || t_pne->text().trimmed().isEmpty())
        return;
    const std::optional<movements::TreadReading> stored =
        Sulcos(m_db).find(codigo_empresa, t_dat->date(), t_car->text(), t_pne->text());
    if (!stored) {
        Incluir->setEnabled(true);
        return;
    }
    Excluir->setEnabled(true);
    selectPosition(stored->position);
    km->setValue(stored->km);
    sul1->setValue(stored->inner);
    sul2->setValue(stored->centre);
    sul3->setValue(stored->outer);
    exe->setText(stored->executor);
}

void TT_dig_sulcos::t_carExit(QObject*)
{
    // The positions always belong to the vehicle whose tyres the grid shows.
    DBGrid1->close();
    // Emptied before the lookup, so an unknown or declined vehicle leaves no positions of the
    // previous one.
    t_pos->clear();
    m_loadedVehicle.clear();
    if (!t_car->text().trimmed().isEmpty())
        loadVehicle();
    t_datExit(t_car);
}

void TT_dig_sulcos::loadVehicle()
{
    Sulcos readings(m_db);
    const std::optional<QString> company = readings.vehicleCompany(t_car->text());
    if (!company)
        ui::warning(QStringLiteral("Veículo não encontrado"));
    // The order of the tests matters: an unregistered vehicle has no company to read, and the
    // short circuit keeps *company from being taken from an empty optional.
    if (!company || !confirmaVeiculoOutraEmpresa(todas_as_empresas, *company)) {
        t_car->clear();
        t_car->setFocus();
        return;
    }
    db::Query q(m_db);
    readings.selectMountedTyres(q, t_car->text());
    DBGrid1->load(q);
    QStringList positions;
    for (int row = 0; row < DBGrid1->rowCount(); ++row)
        positions << DBGrid1->text(row, QStringLiteral("P_PO")).trimmed();
    std::sort(positions.begin(), positions.end());
    t_pos->addItems(positions);
    // Qt selects the first item when an empty box is filled. Without this reset a tyre not yet
    // typed would seem to have that position, and the check for a missing one in IncluirClick
    // would pass.
    t_pos->setCurrentIndex(-1);
    // Set only once the vehicle is accepted; loadTyre compares it to decide whether a reload is
    // needed. recheckTyre comes last because it selects from the list just filled.
    m_loadedVehicle = t_car->text().trimmed();
    recheckTyre();
}

void TT_dig_sulcos::recheckTyre()
{
    if (t_pne->text().trimmed().isEmpty())
        return;
    // The refusal is not shown, since the user only changed the vehicle. With a tyre of vehicle
    // 100 typed and the vehicle changed to 200, runningTyre throws, the tyre is blanked and the
    // t_datExit that follows leaves both buttons disabled.
    try {
        const movements::RunningTyre tyre = Sulcos(m_db).runningTyre(t_pne->text(), t_car->text());
        km->setValue(tyre.km);
        selectPosition(tyre.position);
    } catch (const movements::Refusal&) {
        t_pne->clear();
        km->setValue(db::Fixed());
    }
}

void TT_dig_sulcos::t_pneExit(QObject*)
{
    // Reset first, so a blank or refused tyre does not keep the kilometres of the one before.
    km->setValue(db::Fixed());
    if (!t_pne->text().trimmed().isEmpty())
        loadTyre();
    t_datExit(t_pne);
}

void TT_dig_sulcos::loadTyre()
{
    movements::RunningTyre tyre;
    try {
        // A blank vehicle accepts the tyre wherever it runs; a typed one has to be the vehicle it
        // runs on.
        tyre = Sulcos(m_db).runningTyre(t_pne->text(), t_car->text());
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
        t_pne->clear();
        t_pne->setFocus();
        return;
    }
    km->setValue(tyre.km);
    // Typed first, the tyre brings its vehicle; written by the reading browse
    // with another vehicle than the one loaded, the list follows it.
    if (m_loadedVehicle != tyre.vehicle) {
        t_car->setText(tyre.vehicle);
        // This reloads grid and positions and may ask about the company; if that is declined,
        // t_car and the list are empty and selectPosition below selects nothing.
        t_carExit(t_pne);
    }
    selectPosition(tyre.position);
}

void TT_dig_sulcos::exeExit(QObject*)
{
    des_exe->clear();
    if (exe->text().trimmed().isEmpty())
        return;
    const QString company = todas_as_empresas->chosenCode();
    const std::optional<movements::Executor> employee = Sulcos(m_db).executor(exe->text(), company);
    if (!employee) {
        ui::warning(QStringLiteral("Executante não encontrado"));
        exe->clear();
        exe->setFocus();
        return;
    }
    des_exe->setText(employee->name);
    // Up to two questions: first the missing maintenance job, then the other company. Declining
    // the first skips the second, and declining either blanks both code and name.
    if ((!employee->maintenance &&
         !ui::warningOkCancel(QStringLiteral("Funcionário não pertence a Manutenção. Você Confirma ?"))) ||
        (employee->company != company &&
         !ui::warningOkCancel(QStringLiteral("Executante pertence a empresa ") + employee->company +
                              QStringLiteral(" Confirme !")))) {
        des_exe->clear();
        exe->clear();
        exe->setFocus();
    }
}

void TT_dig_sulcos::DBGrid1DblClick()
{
    const int row = DBGrid1->currentRow();
    if (!DBGrid1->isOpen() || row < 0)
        return;
    // Text written by code is not a visit of the field, so its exit is run explicitly to load
    // kilometres, position and buttons before the focus goes to the first depth.
    t_pne->setText(DBGrid1->text(row, QStringLiteral("P_NF")));
    runExit(t_pne, DBGrid1);
    sul1->setFocus();
}

void TT_dig_sulcos::write(const std::function<void(Sulcos&)>& change)
{
    Sulcos readings(m_db);
    try {
        // Only a Refusal is handled here; a db::Error, such as the one for a reading stored
        // already, goes on to the caller. After a refusal the focus returns to the tyre, whose
        // exit reads it again and decides the buttons.
        change(readings);
    } catch (const movements::Refusal& refusal) {
        ui::warning(refusal.message());
        t_pne->setFocus();
        disableActions();
        return;
    }
    LimparClick();
}

void TT_dig_sulcos::IncluirClick()
{
    if (t_pos->currentText().trimmed().isEmpty()) {
        ui::warning(Sulcos::noPositionText());
        return;
    }
    if (!Confirma_Operacao(op_inclusao))
        return;
    write([this](Sulcos& readings) {
        // Filled by position in the order of TreadReading's fields: company, date, vehicle, tyre,
        // position, then inner, centre and outer depth, executor and kilometres. A field added in
        // the middle of the struct shifts the rest.
        readings.insert({codigo_empresa, t_dat->date(), t_car->text(), t_pne->text(), t_pos->currentText(),
                         sul1->value(), sul2->value(), sul3->value(), exe->text(), km->value()});
    });
}

void TT_dig_sulcos::ExcluirClick()
{
    if (!Confirma_Operacao(op_exclusao))
        return;
    write([this](Sulcos& readings) {
        readings.remove(codigo_empresa, t_dat->date(), t_car->text(), t_pne->text());
    });
}

void TT_dig_sulcos::LimparClick()
{
    t_dat->setFocus();
    disableActions();
    DBGrid1->close();
    t_dat->setDate(QDate());
    t_car->clear();
    t_pne->clear();
    t_pos->clear();
    // Forgotten with the list, so the next tyre typed loads its vehicle again even if it is the
    // same one.
    m_loadedVehicle.clear();
    exe->clear();
    des_exe->clear();
    for (TCurrencyEdit* e : {km, sul1, sul2, sul3})
        e->setValue(db::Fixed());
}

void TT_dig_sulcos::BitBtn5Click()
{
    openLookup(QStringLiteral("A"), QStringLiteral("T_con_sulcos"), this);
}

void TT_dig_sulcos::BitBtn2Click()
{
    openLookup(QStringLiteral("J"), QStringLiteral("T_con_pneu"), this);
}

void TT_dig_sulcos::SpeedButton3Click()
{
    openLookup(QStringLiteral("D"), QStringLiteral("T_con_veic"), this);
}

void TT_dig_sulcos::SpeedButton2Click()
{
    openLookup(QStringLiteral("C"), QStringLiteral("T_con_func"), this);
}
