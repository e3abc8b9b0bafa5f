#pragma once

#include "app/Menu.h"
#include "app/Startup.h"

#include <QList>
#include <functional>
#include <vector>

class QWidget;

// The forms of the program: those that live for the whole run, in the order
// the start-up creates them, and those the menu and the lookups create on
// demand, registered by their form variable.
QList<ResidentForm> residentForms();
void registerOnDemandForms();

// Every report of the program, by the menu item that opens it. The menu tree
// (app/Menu.cpp) says where an item stands; its row here says the rest. From a
// caption to the code: the form variable is also the form's objectName and
// names its header (pne_movt: Pne_movt.h), and the folder holds the form, the
// rows it reads and its layout.
struct ReportEntry
{
    const char* item;               // objectName of the menu item
    const char* caption;            // the item's caption
    int right;                      // position in the rights string; 0 = never gated
    const char* variable;           // the form variable
    const char* folder;             // the form, its rows and its layout
    std::function<QWidget*()> form; // what the form variable points at now
    FormOpener open;                // creates the form into its variable, modal
};

// In the order of the menu.
const std::vector<ReportEntry>& reportEntries();

// Hands every report's item to the menu and its opener to the forms created on
// demand; done before the main window is built.
void registerReports();
