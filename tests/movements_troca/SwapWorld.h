#pragma once

// The small fleet the swap tests start from, a snapshot of the rows a swap
// touches, and the tables a swap writes.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace swapworld {

// The last kilometre integration of the world, the only date swaps are
// entered for without a warning.
inline const QDate integrationDay{2024, 3, 15};

// Vehicles of company "001": 1001 (odometer 150000) and 1002 (80000), both of
// chassis model "001" with the positions DE, DD, TDE, TDI, TEE, TEI; 1003 is
// sold, 1004 scrapped; 2001 belongs to company "002".
// Tyres:
//   0000011 on 1001 at DE, km 50000 / life 20000 / since fitting 5000, 3 swaps
//   0000012 on 1001 at DD, km 42000 / 42000 / 7000, 1 swap
//   0000021 on 1002 at TDE, km 61000 / 11000 / 2500, 2 swaps
//   0000031 in stock, km 30000 / 12000 / 1200, 1 retread, sub-condition 1
//   0000032 in stock, new
//   0000041 at the retreader, 0000051 on 2001 at DE (company "002")
// Reasons: "001" to stock, sub-condition 2; "002" to the retreader, zeroing
// life and since-fitting km, sub-condition 3; "003" to scrap; "009" with the
// destination "9".
// Employees: 000123 of maintenance in "001"; 000456 not of maintenance;
// 000789 of maintenance in "002".
// An older document of company "002": number 6, counter 40.
void create(db::Database& db);

namespace tyre {
inline const QString front = QStringLiteral("0000011");
inline const QString frontRight = QStringLiteral("0000012");
inline const QString other = QStringLiteral("0000021");
inline const QString stock = QStringLiteral("0000031");
inline const QString newStock = QStringLiteral("0000032");
inline const QString retreader = QStringLiteral("0000041");
inline const QString otherCompany = QStringLiteral("0000051");
} // namespace tyre

// A tyre-shop request of company "001" on the integration day, vehicle 1001.
struct Request
{
    QString time = {};
    QString type = QStringLiteral("1");
    QString status = QStringLiteral("0");
    QString vehicle1 = QStringLiteral("1001");
    QString removed = {};
    QString removedPosition = QStringLiteral("XX"); // shown only: never where a tyre is
    QString vehicle2 = {};
    QString fitted = {};
    QString fittedPosition = {};
    QString reason = QStringLiteral("001");
    QString executor = QStringLiteral("000123");
    QString company = QStringLiteral("001");
    QDate date = integrationDay;
};
void addRequest(db::Database& db, const Request& request);

// Every row of PNEMOVTR, PNEPNEU and PNEMOVBORRACHARIA, column by column.
QStringList snapshot(db::Database& db);

// A tyre as "CO|CA|PO|C2|KM|RO|KT|NT|DC" (kilometres as whole numbers).
QString tyreState(db::Database& db, const QString& number);

// The swap rows as "DOC|MOV|CAR|PNE|POS|KM1|RO1|TR1|CH1|TIP|MOT|SEQ|INT", in
// counter order, for rows with a counter above `after`.
QStringList swapRows(db::Database& db, int after = 40);

// The tables a swap writes, where testing::FaultInjection makes a row write
// fail.
inline const QStringList writtenTables{QStringLiteral("PNEMOVTR"), QStringLiteral("PNEPNEU"),
                                       QStringLiteral("PNEMOVBORRACHARIA")};

} // namespace swapworld
