/*
 * Brings the program up and takes it down, keeping the resident forms by name in one list that
 * lookups search and that shutdown empties before it deletes the main form.
 */
#include "app/Startup.h"

#include "app/Apres.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Skin.h"

#include <QApplication>
#include <QPointer>

namespace {

struct Resident
{
    QString name;
    // Turns null by itself when the widget is destroyed elsewhere, so endProgram() then deletes a
    // null pointer, which does nothing.
    QPointer<QWidget> form;
};

QList<Resident> residents;

} // namespace

bool startProgram(const QString& programPath, const QList<ResidentForm>& forms)
{
    TApres splash;
    splash.show();
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Pneus"));
    // The fields' own menus and Qt's dialogs speak Portuguese too.
    ui::installTranslations(*qApp);
    // No display name: the window system would append it to every caption.
    ui::setDialogCaption(titulo_aplicacao);

    MenuPrinc = new TMenuPrinc(programPath);
    for (const ResidentForm& f : forms) {
        QWidget* w = f.create();
        w->setObjectName(f.name);
        residents.append({f.name, w});
    }
    splash.close();
    return !MenuPrinc->terminationRequested();
}

void endProgram()
{
    for (Resident& r : residents)
        delete r.form.data();
    residents.clear();
    // Last, because this form owns the database connection the resident forms use.
    delete MenuPrinc;
    MenuPrinc = nullptr;
}

QWidget* residentForm(const QString& name)
{
    for (const Resident& r : residents) {
        if (r.name == name)
            return r.form;
    }
    return nullptr;
}

QStringList residentFormNames()
{
    QStringList names;
    for (const Resident& r : residents)
        names << r.name;
    return names;
}
