#pragma once

// Small builders for the rows a test starts from. Each takes a struct whose
// defaults make a valid row; a test overrides what it is about, e.g.
//   testing::addTyre(db, {.number = "0000042", .condition = "1", .vehicle = "1001", .position = "DE"});

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>

namespace testing {

// A number as the database keeps it, four decimals.
inline db::Fixed fixed(double value)
{
    return db::Fixed::fromDouble(value);
}
inline db::Fixed fixed(const char* text)
{
    return db::Fixed::parse(QLatin1String(text));
}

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

// PNEMARCA; the listings print the maker's name (M_FA).
struct Brand
{
    QString code = QStringLiteral("001");
    QString description;                       // M_DE
    QString note;                              // M_OBS
    QString group;                             // M_GRU
    QString maker = QStringLiteral("RODABEM"); // M_FA
    QString type;                              // M_TIP: "R" radial, "N" conventional
};
void addBrand(db::Database& db, const Brand& brand = {});

// PNEMEDID, a tyre size.
struct Size
{
    QString code = QStringLiteral("01");
    QString description = QStringLiteral("295/80 R22.5");
};
void addSize(db::Database& db, const Size& size = {});

// PNETIPO, a tread design and its rubber.
struct RubberType
{
    QString code = QStringLiteral("01");
    QString design = QStringLiteral("LISO");     // D_DE
    QString rubber = QStringLiteral("ORIGINAL"); // D_BO
};
void addRubberType(db::Database& db, const RubberType& type = {});

// PNETROCA, a swap reason: where the removed tyre goes and which counters
// the fitting zeroes.
struct Reason
{
    QString code = QStringLiteral("001");
    QString description = QStringLiteral("DESGASTE NORMAL");
    QString destination = QStringLiteral("0");      // T_DT: "0" stock ... "4" sold
    QString zeroLife = QStringLiteral("0");         // T_ZQ
    QString zeroSinceFitting = QStringLiteral("0"); // T_ZR
    QString subCondition;                           // T_SC
};
void addReason(db::Database& db, const Reason& reason = {});

// ESTFORNE, a supplier or retreader, released ("L") by default.
struct Supplier
{
    QString code = QStringLiteral("R-0001");
    QString name = QStringLiteral("RECAPAGEM BOA VIAGEM"); // F_NO
    QString tradeName;                                     // F_FA
    QString situation = QStringLiteral("L");               // F_SI
    QString phone;                                         // F_TE
    QString contact;                                       // F_CT
    QString note1;                                         // F_OBS1
    QString note2;                                         // F_OBS2
    QString email;                                         // F_EMAIL
};
void addSupplier(db::Database& db, const Supplier& supplier = {});

// PNEMOVRE, a tyre back from the retreader retreaded, accepted by default.
struct RetreadReturn
{
    QString company = QStringLiteral("001");
    QDate date;
    QString document;
    QString tyre;
    QString retreader = QStringLiteral("R-0001");
    QString type = QStringLiteral("01"); // MR_TIP, the rubber type
    db::Fixed value;                     // MR_VAL
    db::Fixed totalKm;                   // MR_KM
    db::Fixed lifeKm;                    // MR_RO: the life the retread closed
    db::Fixed sinceFittingKm;            // MR_TR
    int process = 0;                     // MR_TREF: 1 cold, 2 hot
    QString refused = QStringLiteral("N");
    QString refusal;     // MR_MOTI
    QString destination; // MR_DEST
    QString warranty = QStringLiteral("N");
};
void addRetreadReturn(db::Database& db, const RetreadReturn& retread);

// PNEMOVCO, a tyre back from the retreader repaired, accepted by default.
struct RepairReturn
{
    QString company = QStringLiteral("001");
    QDate date;
    QString document;
    QString tyre;
    QString retreader = QStringLiteral("R-0001");
    db::Fixed value;          // MC_VAL
    db::Fixed totalKm;        // MC_KM
    db::Fixed lifeKm;         // MC_RO
    db::Fixed sinceFittingKm; // MC_TR
    QString refused = QStringLiteral("N");
    QString refusal;     // MC_MOTI
    QString destination; // MC_DEST
    QString warranty = QStringLiteral("N");
    QString note; // MC_DES
};
void addRepairReturn(db::Database& db, const RepairReturn& repair);

// The registers a tyre's sheets name: brand 001, size 01, the models 01
// RODOVIARIO and 02 MISTO, the rubber types 01 and 05, the supplier F-0001,
// the retreaders R-0001 and R-0002 and the swap reason 001.
void addSheetRegisters(db::Database& db);

// Companies "001" and "002" (fidelity as given for "001"), the retreaders
// R-0001 and R-0002, the size "01" and the rubber types "01" and "05".
void addRetreaderBasics(db::Database& db, const QString& fidelity = QStringLiteral("S"));

} // namespace testing
