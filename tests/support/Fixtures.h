#pragma once

// Small builders for the rows a test starts from. Each takes a struct whose
// defaults make a valid row; a test overrides what it is about, e.g.
//   testing::addTyre(db, {.number = "0000042", .condition = "1", .vehicle = "1001", .position = "DE"});

#include "data/Generator.h"
#include "platform/db/Database.h"

namespace testing {

// CTBEMPR2, CTBPARA2, PNEPARAM and MANPARAM rows of one company. The login
// and most forms read the parameters of "001", so add that company first.
using Company = data::CompanyRow;
void addCompany(db::Database& db, const Company& company = {});

// USUARIOS; the password is given as the user types it at the login.
using User = data::UserRow;
void addUser(db::Database& db, const User& user = {});

// MANCARRO; its chassis model (of company "001", carrying `chassisTyres`
// tyres) and its body are added too when they are missing, so that the
// vehicle lookup lists it.
using Vehicle = data::VehicleRow;
void addVehicle(db::Database& db, const Vehicle& vehicle = {}, int chassisTyres = 6);

// PNEPNEU; by default a new tyre in stock of company "001".
using Tyre = data::TyreRow;
void addTyre(db::Database& db, const Tyre& tyre = {});

// PNEMOVTR, one row of a swap document.
using Swap = data::SwapRow;
void addSwap(db::Database& db, const Swap& swap = {});

// MANABAST, one fuelling of a vehicle: the kilometres it ran up to that day.
void addFuelling(db::Database& db, const QString& company, const QString& vehicle, const QDate& day,
                 const db::Fixed& km);

// Companies "001" and "002" (fidelity as given for "001"), the retreaders
// R-0001 and R-0002, the size "01" and the rubber types "01" and "05".
void addRetreaderBasics(db::Database& db, const QString& fidelity = QStringLiteral("S"));

} // namespace testing
