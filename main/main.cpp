#include "app/MenuPrinc.h"
#include "app/Startup.h"

#include <QApplication>

// The resident forms, in the order the start-up creates them.
static QList<ResidentForm> residentForms()
{
    return {};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!startProgram(QCoreApplication::applicationFilePath(), residentForms())) {
        endProgram();
        return 1;
    }
    MenuPrinc->show();
    const int rc = app.exec();
    endProgram();
    return rc;
}
