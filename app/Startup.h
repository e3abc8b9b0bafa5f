#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// A form that lives for the whole run, created at start-up in a fixed order.
struct ResidentForm
{
    QString name; // the form variable, e.g. "T_cad_pneu"
    std::function<QWidget*()> create;
};

// Start-up: splash, application title, the main form (which reads the
// configuration and connects), then the resident forms in the order given.
// Returns false when the program must end without entering the message loop.
bool startProgram(const QString& programPath, const QList<ResidentForm>& forms);

// Closes and destroys the resident forms and the main form.
void endProgram();

// A resident form by its variable name; nullptr when it does not exist.
QWidget* residentForm(const QString& name);
QStringList residentFormNames();
