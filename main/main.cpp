#include "app/Cad_param.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "app/u_check_tables.h"
#include "app/visual.h"
#include "platform/ui/Form.h"
#include "platform/ui/Skin.h"

#include <QApplication>

// The forms that live for the whole run, in the order the start-up creates them.
static QList<ResidentForm> residentForms()
{
    return {
        {QStringLiteral("T_Visualizar"), criaVisualizar},
    };
}

// The forms created on demand, by the form variable the menu names.
static void registerOnDemandForms()
{
    registerOnDemandForm(QStringLiteral("Cad_param"), [](QWidget* owner) { ui::showOnDemandAs(Cad_param, owner); });
    registerOnDemandForm(QStringLiteral("check_tables"), abrirCheckTables);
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
