#include "app/Cad_param.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "app/u_check_tables.h"
#include "app/visual.h"
#include "movements/Con_loc.h"
#include "movements/Con_movc.h"
#include "movements/Con_movr.h"
#include "movements/Con_said.h"
#include "movements/Dig_refo.h"
#include "movements/Dig_said.h"
#include "registers/Cad_pneu2.h"
#include "movements/Con_movt.h"
#include "movements/Dig_km.h"
#include "movements/Dig_suca.h"
#include "movements/Dig_troc.h"
#include "movements/I_kmp.h"
#include "platform/ui/Form.h"
#include "platform/ui/Skin.h"

#include <QApplication>

// The forms that live for the whole run, in the order the start-up creates them.
static QList<ResidentForm> residentForms()
{
    return {
        {QStringLiteral("T_dig_refo"), [] { return T_dig_refo = new TT_dig_refo(MenuPrinc); }},
        {QStringLiteral("T_dig_said"), [] { return T_dig_said = new TT_dig_said(MenuPrinc); }},
        {QStringLiteral("T_dig_km"), [] { return T_dig_km = new TT_dig_km(MenuPrinc); }},
        {QStringLiteral("T_Visualizar"), criaVisualizar},
        {QStringLiteral("T_dig_suca"), [] { return T_dig_suca = new TT_dig_suca(MenuPrinc); }},
    };
}

// The forms created on demand, by the form variable the menu names.
static void registerOnDemandForms()
{
    registerOnDemandForm(QStringLiteral("Cad_param"), [](QWidget* owner) { ui::showOnDemandAs(Cad_param, owner); });
    registerOnDemandForm(QStringLiteral("check_tables"), abrirCheckTables);
    registerOnDemandForm(QStringLiteral("T_dig_troc"), [](QWidget* owner) { ui::showOnDemandAs(T_dig_troc, owner); });
    registerOnDemandForm(QStringLiteral("T_con_movt"), [](QWidget* owner) { ui::showOnDemandAs(T_con_movt, owner); });
    registerOnDemandForm(QStringLiteral("T_con_loc"), [](QWidget* owner) { ui::showOnDemandAs(T_con_loc, owner); });
    registerOnDemandForm(QStringLiteral("T_i_kmp"), [](QWidget* owner) { ui::showOnDemandAs(T_i_kmp, owner); });
    registerOnDemandForm(QStringLiteral("T_con_said"), [](QWidget* owner) { ui::showOnDemandAs(T_con_said, owner); });
    registerOnDemandForm(QStringLiteral("T_con_movr"), [](QWidget* owner) { ui::showOnDemandAs(T_con_movr, owner); });
    registerOnDemandForm(QStringLiteral("T_con_movc"), [](QWidget* owner) { ui::showOnDemandAs(T_con_movc, owner); });
    registerOnDemandForm(QStringLiteral("T_cad_pneu2"), openTyreHistory);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applySkin(app);
    registerOnDemandForms();
    if (!startProgram(QCoreApplication::applicationFilePath(), residentForms())) {
        endProgram();
        return 1;
    }
    MenuPrinc->show();
    MenuPrinc->activateWindow();
    const int rc = app.exec();
    endProgram();
    return rc;
}
