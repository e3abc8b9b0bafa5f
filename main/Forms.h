#pragma once

#include "app/Startup.h"

#include <QList>

// The forms of the program: those that live for the whole run, in the order
// the start-up creates them, and those the menu and the lookups create on
// demand, registered by their form variable.
QList<ResidentForm> residentForms();
void registerOnDemandForms();
