/*
 * Takes one vehicle code and one kilometre figure and hands both to movements::addVehicleKm.
 * Leaving the vehicle field reads and checks the vehicle, and a refusal empties the field again.
 * Both field exits end in offerIncluir, which decides whether Incluir can be pressed. An
 * inclusion, a company switch and a close request all return to the empty state through
 * LimparClick.
 */
#include "movements/km/Dig_km.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CurrencyEdit.h"
#include "data/Vehicles.h"
#include "movements/km/KmPorCarro.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TT_dig_km::TT_dig_km(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    buildWindow();
    onExit(k_ca, &TT_dig_km::k_caExit);
    onExit(k_km, &TT_dig_km::k_kmExit);
    onClick(BitBtn2, [this] { BitBtn1Click(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { close(); });
    // The vehicle on screen was checked against the company list as it stood before the switch, so
    // the entry is dropped and must be typed again.
    todas_as_empresas->setOnSwitched([this] { run([this] { LimparClick(); }); });
}

void TT_dig_km::buildWindow()
{
    auto* layout = buildFrame(QStringLiteral("T_dig_km"), QStringLiteral("Digitação de Km por Carro"), true);

    todas_as_empresas = CompanyList::atHead(this, layout);

    identificacao = new QGroupBox(QStringLiteral(" Identificação "), this);
    auto* fields = new QGridLayout(identificacao);
    k_ca = ui::namedEdit<QLineEdit>(identificacao, "k_ca", 8);
    BitBtn2 = ui::lookupButton(identificacao, "BitBtn2", "Consulta Veículos");
    car_des1 = ui::valuePanel(identificacao, "car_des1");
    car_des2 = ui::valuePanel(identificacao, "car_des2");
    car_des2->setMinimumWidth(180);
    k_km = ui::namedEdit<TCurrencyEdit>(identificacao, "k_km", 10);
    k_km->setDisplayFormat(QStringLiteral(",0.0;(,0.0)"));
    fields->addWidget(new QLabel(QStringLiteral("Carro:"), identificacao), 0, 0);
    fields->addWidget(k_ca, 0, 1);
    fields->addWidget(BitBtn2, 0, 2);
    fields->addWidget(car_des1, 0, 3);
    fields->addWidget(car_des2, 0, 4);
    fields->addWidget(new QLabel(QStringLiteral("Km:"), identificacao), 1, 0);
    fields->addWidget(k_km, 1, 1);
    layout->addWidget(identificacao);

    Incluir = ui::pushButton(this, "Incluir", "&Incluir");
    Incluir->setEnabled(false);
    Limpar = ui::pushButton(this, "Limpar", "&Limpar", false);
    Sair = ui::pushButton(this, "Sair", "&Sair", false);
    layout->addLayout(ui::buttonBar({Incluir, Limpar, Sair}));
}

void TT_dig_km::FormActivate()
{
    todas_as_empresas->fill();
    k_ca->setFocus();
}

bool TT_dig_km::FormCloseQuery()
{
    LimparClick();
    return true;
}

void TT_dig_km::BitBtn1Click()
{
    openLookup(QStringLiteral("B"), QStringLiteral("T_con_veic"), this);
}

void TT_dig_km::offerIncluir()
{
    // Blanks count as no code. The figure is tested for zero and not for sign: 0,0 keeps the
    // button off, 120,5 turns it on.
    Incluir->setEnabled(!k_ca->text().trimmed().isEmpty() && !k_km->value().isZero());
}

void TT_dig_km::refuseVehicle()
{
    // Emptying the code is what keeps Incluir off, because k_caExit calls offerIncluir afterwards.
    // The kilometres already typed stay.
    k_ca->clear();
    k_ca->setFocus();
}

void TT_dig_km::loadVehicle()
{
    const std::optional<data::Vehicle> vehicle = data::readVehicle(m_db, k_ca->text());
    if (!vehicle) {
        ui::warning(QStringLiteral("Veículo não encontrado"));
        refuseVehicle();
        return;
    }
    const QString company = vehicle->company;
    const QString condition = vehicle->condition;
    const QString plate = vehicle->plate;
    const QString chassis = vehicle->chassisNumber;
    // Condition "A" alone goes on; "V" and "S" are refused with a message, other values without
    // one.
    if (condition != QLatin1String("A")) {
        if (condition == QLatin1String("V"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Vendido"));
        else if (condition == QLatin1String("S"))
            ui::message(QStringLiteral("Veículo encontra-se em condição de Sucata"));
        refuseVehicle();
        return;
    }
    if (!confirmaVeiculoOutraEmpresa(todas_as_empresas, company)) {
        refuseVehicle();
        return;
    }
    car_des1->setText(plate);
    car_des2->setText(chassis);
}

void TT_dig_km::k_caExit(QObject*)
{
    // Cleared first, so an emptied or refused code doesn't leave the previous vehicle's plate and
    // chassis on screen.
    car_des1->clear();
    car_des2->clear();
    if (!k_ca->text().trimmed().isEmpty()) {
        // The field itself is rewritten, so loadVehicle and later IncluirClick use the same code.
        if (opcao_codigo_carro_sete)
            k_ca->setText(Zeros_a_Esquerda(k_ca->text(), 7));
        loadVehicle();
    }
    // Must follow loadVehicle, which may have just emptied the code.
    offerIncluir();
}

void TT_dig_km::k_kmExit(QObject*)
{
    offerIncluir();
    if (Incluir->isEnabled())
        Incluir->setFocus();
}

void TT_dig_km::IncluirClick()
{
    // Nothing is checked here; the enabled state of the button stands for the checks. The clear
    // that follows disables it, so a second click can't add the same kilometres again.
    movements::addVehicleKm(m_db, k_ca->text(), k_km->value());
    LimparClick();
}

void TT_dig_km::LimparClick()
{
    k_ca->clear();
    k_km->setValue(db::Fixed());
    Incluir->setEnabled(false);
    car_des1->clear();
    car_des2->clear();
    k_ca->setFocus();
}
