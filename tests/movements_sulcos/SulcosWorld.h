#pragma once

// The rows the tread-depth tests start from, and how they read PNESULCO back.

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <QDate>
#include <QStringList>

namespace sulcostest {

// The last integrated date of company "001".
inline const QDate day(2024, 3, 10);

inline db::Fixed fixed(const char* text)
{
    return db::Fixed::parse(QLatin1String(text));
}

inline void tyre(db::Database& db, const char* number, const char* condition, const char* vehicle = "",
                 const char* position = "", const char* total = "0", const char* life = "0",
                 const char* company = "001")
{
    testing::addTyre(db, {.company = QLatin1String(company),
                          .number = QLatin1String(number),
                          .condition = QLatin1String(condition),
                          .vehicle = QLatin1String(vehicle),
                          .position = QLatin1String(position),
                          .totalKm = fixed(total),
                          .lifeKm = fixed(life)});
}

// A reading as another workstation or an earlier day stored it.
inline void reading(db::Database& db, const char* company, const QDate& date, const char* vehicle,
                    const char* tyre, const char* position, const char* inner, const char* centre,
                    const char* outer, const char* executor, const char* km)
{
    data::insertRow(db, QStringLiteral("PNESULCO"),
                    {company, date, vehicle, tyre, position, QVariant::fromValue(fixed(inner)),
                     QVariant::fromValue(fixed(centre)), QVariant::fromValue(fixed(outer)), executor,
                     QVariant::fromValue(fixed(km))});
}

// Every reading in key order, "S_EMP|S_DAT|S_CAR|S_PNE|S_POS|S_SUL_I|S_SUL_C|S_SUL_E|S_EXE|S_KM".
inline QStringList stored(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT * FROM PNESULCO ORDER BY S_EMP, S_DAT, S_CAR, S_PNE"));
    q.exec();
    QStringList out;
    while (q.next()) {
        out << QStringList{q.trimmed(QStringLiteral("S_EMP")),
                           q.date(QStringLiteral("S_DAT")).toString(Qt::ISODate),
                           q.trimmed(QStringLiteral("S_CAR")),
                           q.trimmed(QStringLiteral("S_PNE")),
                           q.trimmed(QStringLiteral("S_POS")),
                           q.fixed(QStringLiteral("S_SUL_I")).toString(),
                           q.fixed(QStringLiteral("S_SUL_C")).toString(),
                           q.fixed(QStringLiteral("S_SUL_E")).toString(),
                           q.trimmed(QStringLiteral("S_EXE")),
                           q.fixed(QStringLiteral("S_KM")).toString()}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Companies 001 (last integrated date `day`) and 002, with:
//  - vehicles 1001 and 1002 of 001, 2001 of 002;
//  - tyres running: 0000001 on 1001 at DE (12,345.6 km, 2,345.6 in this
//    life), 0000002 on 1001 at DD, 0000003 on 1002 at DD, 0000008 of 002 on
//    2001 at DD; 0000009 on 1001 without a position; 0000004 in stock,
//    0000005 at the retreader, 0000006 scrapped, 0000007 sold;
//  - the brand, size, model and rubber type the tyre lookup joins;
//  - employees: 000001 JOAO, maintenance, of 001; 000002 MOTORISTA of 001,
//    another job group; 000003 PEDRO, maintenance, of 002.
inline void world(db::Database& db)
{
    testing::addCompany(db, {.lastIntegration = day});
    testing::addCompany(db,
                        {.code = QStringLiteral("002"), .name = QStringLiteral("TRANSPORTES SEGUNDA LTDA")});
    testing::addVehicle(db, {.code = QStringLiteral("1001")});
    testing::addVehicle(db, {.code = QStringLiteral("1002"), .plate = QStringLiteral("TST-1002")});
    testing::addVehicle(db, {.company = QStringLiteral("002"),
                             .code = QStringLiteral("2001"),
                             .plate = QStringLiteral("TST-2001")});
    tyre(db, "0000001", "1", "1001", "DE", "12345.6", "2345.6");
    tyre(db, "0000002", "1", "1001", "DD", "800", "800");
    tyre(db, "0000003", "1", "1002", "DD", "500", "500");
    tyre(db, "0000008", "1", "2001", "DD", "900", "900", "002");
    tyre(db, "0000009", "1", "1001", "", "100", "100");
    tyre(db, "0000004", "0");
    tyre(db, "0000005", "2");
    tyre(db, "0000006", "3");
    tyre(db, "0000007", "4");
    testing::addBrand(db, {.description = QStringLiteral("MARCA"),
                           .maker = QStringLiteral("FABRICANTE"),
                           .type = QStringLiteral("N")});
    testing::addSize(db);
    data::insertRow(db, QStringLiteral("PNEMODEL"), {"01", "MODELO", "16", "R"});
    testing::addRubberType(db, {.design = QStringLiteral("DESENHO"), .rubber = QStringLiteral("BORRACHA")});
    data::insertRow(db, QStringLiteral("FOLCONDI"), {"01", 0});
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0001", "BORRACHEIRO", 4});
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0002", "MOTORISTA", 3});
    data::insertRow(db, QStringLiteral("FREFUNCI"), {"001", "000001", "JOAO", "JOAO", "01", "0001"});
    data::insertRow(db, QStringLiteral("FREFUNCI"), {"001", "000002", "MOTORISTA", "ZE", "01", "0002"});
    data::insertRow(db, QStringLiteral("FREFUNCI"), {"002", "000003", "PEDRO", "PEDRO", "01", "0001"});
}

} // namespace sulcostest
