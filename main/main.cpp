/*
 * Registers the on-demand forms before the start-up, then shows the main window and runs the event
 * loop; endProgram() runs on both ways out.
 */
#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "main/Forms.h"
#include "platform/ui/Skin.h"

#include <QApplication>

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
