#pragma once

#include "data/RowWriter.h"
#include "data/Schema.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>
#include <memory>
#include <vector>

namespace data {

// The password column as the sibling modules keep it: what the user types at
// the login, blanks removed and zero-filled on the left to 10 characters.
QString storedPassword(const QString& typed);

// A company with the rows the login and the forms need: CTBEMPR2, CTBPARA2,
// PNEPARAM and MANPARAM. The defaults give a usable company "001".
struct CompanyRow
{
    QString code = QStringLiteral("001");
    QString name = QStringLiteral("EMPRESA DE TESTE LTDA");
    QString supplierMask = QStringLiteral("A-9999"); // CTBPARA2.MASK_FOR, as the accounting module keeps it
    QString trailers = QStringLiteral("N");          // MANPARAM.P_COMBOIO
    QDate lastIntegration = {};                      // PNEPARAM.P_KM
    // Captions of the stock sub-conditions 1 to 6; an empty caption is not in use.
    std::array<QString, 6> subConditions = {QStringLiteral("NOVO"),
                                            QStringLiteral("USADO"),
                                            QStringLiteral("RECAPADO"),
                                            QStringLiteral("CONSERTO"),
                                            QString(),
                                            QString()};
    QString askOdometer = QStringLiteral("N");       // P_TRO_HOD
    QString retreaderFidelity = QStringLiteral("S"); // P_FID
    QString automaticNumber = QStringLiteral("N");   // P_AUT
};
void insertCompany(db::Database& db, const CompanyRow& company);

// USUARIOS.
struct UserRow
{
    QString code = QStringLiteral("TESTE");
    QString name = QStringLiteral("USUARIO DE TESTE");
    QString password = QStringLiteral("1234"); // as typed; stored by storedPassword()
    QString rights = QString(160, QLatin1Char('1'));
    QString released = QStringLiteral("S");
    QVariantList values() const;
};

// MANCARRO.
struct VehicleRow
{
    QString company = QStringLiteral("001");
    QString code = QStringLiteral("1001");
    QString plate = QStringLiteral("TST-1001");
    QString chassisNumber = QStringLiteral("9VT00000000001001");
    QString year = QStringLiteral("2020");
    QString modelYear = QStringLiteral("2021");
    QString condition = QStringLiteral("A"); // "A" active, "V" sold, "S" scrap
    QString chassisModel = QStringLiteral("001");
    QString body = QStringLiteral("001");
    int type = 1;         // C_TFO
    db::Fixed km = {};    // C_KM, the odometer
    QString trailer = {}; // C_CARRETA
    QVariantList values() const;
};

// PNEPNEU, one tyre. The defaults are a new tyre in stock of company "001".
struct TyreRow
{
    QString company = QStringLiteral("001");
    QString number = QStringLiteral("0000001");
    QString brand = QStringLiteral("001");
    QString rubberType = QStringLiteral("01");
    QString supplier = QStringLiteral("F-0001");
    QDate purchaseDate = {};
    QString invoice = {};
    db::Fixed price = {};
    QString purchaseType = QStringLiteral("0"); // "0" new, "1" casing
    QString condition = QStringLiteral("0");
    QString vehicle = {};
    QString position = {};
    QString service = QStringLiteral("0"); // P_SC: the purchase type until the first dispatch
    db::Fixed totalKm = {};
    db::Fixed lifeKm = {};
    db::Fixed swapKm = {};
    QString series = {};
    int retreads = 0;
    int repairs = 0;
    int swaps = 0;
    QDate lastSwap = {};
    QDate endDate = {};
    db::Fixed saleValue = {};
    QString endText = {};
    QString dispatchDocument = {};
    QDate dispatchDate = {};
    QString dispatchRetreader = {};
    QString subCondition = QStringLiteral("1");
    QDate stockEntry = {};
    QString boundRetreader = QStringLiteral(" -    ");
    QString size = QStringLiteral("01");
    QString model = QStringLiteral("01");
    QString dot = {};
    QVariantList values() const;
};

// PNEMOVTR, one tyre leaving ("R") or taking ("C") a wheel position.
struct SwapRow
{
    QString company = QStringLiteral("001");
    QDate date = {};
    int document = 1;            // MT_SEQ; MT_DOC is its text
    bool secondDocument = false; // the rotation's second document: the number followed by "r"
    QString movement = QStringLiteral("C");
    QString vehicle = {};
    QString tyre = {};
    QString position = {};
    db::Fixed totalKm = {};
    db::Fixed lifeKm = {};
    db::Fixed swapKm = {};
    db::Fixed vehicleKm = {};
    QString type = QStringLiteral("4");
    QString reason = QStringLiteral("001");
    QString cause = {};
    QString executor = {};
    db::Fixed hodometer = {};
    int counter = 0; // MT_INT
    QVariantList values() const;
};

// Sizes of a generated fleet. Every twentieth vehicle, from the first on,
// also tows a trailer; two more vehicles of company "001", one sold and one
// scrapped, carry nothing. Fuelling runs every day from lastDay minus `years`
// (exclusive) to lastDay; every day but lastDay is already integrated.
struct FleetSize
{
    int vehicles;        // motor vehicles
    int tyresPerVehicle; // 0 to maxTyresPerVehicle
    int stockTyres;      // new tyres in stock, never fitted
    int years;
    QDate lastDay;
};

constexpr int maxTyresPerVehicle = 16;
int trailerCount(int vehicles);

// Fills a database that has the schema and no rows (call createSchema first):
// companies "001" and "002", the demo user, master data, suppliers, employees,
// vehicles with their fuelling, tyres mounted and in stock with the history
// of swaps, dispatches, retreads and repairs that brought them there. One
// transaction, deterministic for the same sizes. Throws std::invalid_argument
// on impossible sizes and db::Error when a statement fails.
void createFleet(db::Database& db, const FleetSize& size);

// The demo: createFleet with a small fleet whose last fuelling day is
// yesterday (platform::today()).
FleetSize demoFleet();
void createDemo(db::Database& db);

// The demo's login.
inline constexpr char demoCompany[] = "001";
inline constexpr char demoUser[] = "ADMIN";
inline constexpr char demoPassword[] = "1234";

} // namespace data
