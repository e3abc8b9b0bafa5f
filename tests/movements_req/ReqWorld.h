#pragma once

// The rows the requisition tests start from, and how they read PNEREQUI back.

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "tests/movements_km/KmFixture.h"
#include "tests/support/Fixtures.h"

#include <QDate>
#include <QStringList>

namespace reqtest {

inline const QDate day(2024, 3, 10);

// A PNEREQUI row as another workstation or an earlier run stored it.
inline void requisition(db::Database& db, const QString& company, const QDate& date, int number,
                        const QString& tyre, const QString& type, const QString& vehicle,
                        const QString& requester)
{
    data::insertRow(db, QStringLiteral("PNEREQUI"),
                    {company, date, tyre, type, vehicle.leftJustified(8), requester, number});
}

// Every requisition in key order, "R_EMP|R_DAT|R_NUM|R_PNE|R_TIP|[R_CAR]|R_SOL";
// the vehicle untrimmed, so its padding to 8 shows.
inline QStringList stored(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT * FROM PNEREQUI ORDER BY R_EMP, R_DAT, R_NUM"));
    q.exec();
    QStringList out;
    while (q.next()) {
        out << QStringList{q.trimmed(QStringLiteral("R_EMP")),
                           q.date(QStringLiteral("R_DAT")).toString(Qt::ISODate),
                           QString::number(q.integer(QStringLiteral("R_NUM"))),
                           q.trimmed(QStringLiteral("R_PNE")),
                           q.trimmed(QStringLiteral("R_TIP")),
                           QLatin1Char('[') + q.text(QStringLiteral("R_CAR")) + QLatin1Char(']'),
                           q.trimmed(QStringLiteral("R_SOL"))}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// A tyre in stock with its total and current-life kilometres.
inline void tyre(db::Database& db, const QString& company, const QString& number, db::Fixed total,
                 db::Fixed life)
{
    testing::Tyre t;
    t.company = company;
    t.number = number;
    t.totalKm = total;
    t.lifeKm = life;
    testing::addTyre(db, t);
}

inline void employee(db::Database& db, const char* company, const char* code, const char* name,
                     const char* job, const char* status = "01")
{
    data::insertRow(db, QStringLiteral("FREFUNCI"), {company, code, name, "APELIDO", status, job});
}

// Companies 001 (current in the form tests) and 002, with:
//  - vehicles 1001 (plate PLA-1001, chassis model 001) and 1002 (chassis
//    model 002) of 001, 2001 of 002, 1003 sold, 1004 scrapped, 1005 in a
//    condition of its own;
//  - tyres in stock: 0000001 in its first life (1,000.9 km in all, 1,000.2 in
//    this life), 0000002 retreaded (1,500.0 / 500.0), 0000003 of 002;
//  - employees: 000123 JOAO, maintenance, of 001; 000124 MOTORISTA of 001,
//    another job group; 000900 PEDRO, maintenance, of 002; 000555 in both
//    companies (ANA of 001, BETE of 002); 000777 of 001 whose job is missing.
inline void world(db::Database& db)
{
    testing::addCompany(db);
    testing::Company other;
    other.code = QStringLiteral("002");
    other.name = QStringLiteral("TRANSPORTES SEGUNDA LTDA");
    testing::addCompany(db, other);

    kmtest::vehicle(db, QStringLiteral("1001"));
    testing::Vehicle second;
    second.code = QStringLiteral("1002");
    second.plate = QStringLiteral("PLA-1002");
    second.chassisModel = QStringLiteral("002");
    testing::addVehicle(db, second);
    kmtest::vehicle(db, QStringLiteral("2001"), QStringLiteral("002"));
    kmtest::vehicle(db, QStringLiteral("1003"), QStringLiteral("001"), QString(), QStringLiteral("V"));
    kmtest::vehicle(db, QStringLiteral("1004"), QStringLiteral("001"), QString(), QStringLiteral("S"));
    kmtest::vehicle(db, QStringLiteral("1005"), QStringLiteral("001"), QString(), QStringLiteral("X"));

    // What the tyre lookup joins to list a tyre.
    testing::addBrand(
        db,
        {.group = QStringLiteral("   "), .maker = QStringLiteral("PIRELLI"), .type = QStringLiteral("R")});
    testing::addSize(db, {.description = QStringLiteral("275/80 R22.5")});
    data::insertRow(db, QStringLiteral("PNEMODEL"), {"01", "XZE", "16", "R"});
    testing::addRubberType(db, {.rubber = QStringLiteral("BORRACHA A")});
    tyre(db, QStringLiteral("001"), QStringLiteral("0000001"), kmtest::km("1000.9"), kmtest::km("1000.2"));
    tyre(db, QStringLiteral("001"), QStringLiteral("0000002"), kmtest::km("1500"), kmtest::km("500"));
    tyre(db, QStringLiteral("002"), QStringLiteral("0000003"), db::Fixed(), db::Fixed());

    data::insertRow(db, QStringLiteral("FOLCONDI"), {"01", 0});
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0001", "BORRACHEIRO", 4});
    data::insertRow(db, QStringLiteral("FOLFUNCA"), {"0002", "MOTORISTA", 3});
    employee(db, "001", "000123", "JOAO", "0001");
    employee(db, "001", "000124", "MOTORISTA", "0002");
    employee(db, "002", "000900", "PEDRO", "0001");
    employee(db, "001", "000555", "ANA", "0001");
    employee(db, "002", "000555", "BETE", "0001");
    employee(db, "001", "000777", "SEM FUNCAO", "0099");
}

} // namespace reqtest
