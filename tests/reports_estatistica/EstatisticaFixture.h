/*
 * Fills a test database with a small tyre register and with the returns that refer to it by tyre
 * number and retreader code. addTyres writes the brands, suppliers and tyres; addRetreads and
 * addRepairs each add one kind of return for those tyres and do not depend on each other. The
 * functions share nothing but the database passed in, and their rows are literals, so repeated
 * runs on an empty database start from the same data. Both test programs compare their output with
 * golden files, so changing a row here can change what those files must hold.
 */
#pragma once

// The tyres both statistics of the returns are tested on, and their returns.

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <QDate>
#include <QVariant>

namespace esttest {

// Takes a double so that a distance can be written as a plain number, fraction included, as in
// km(12000.4). Money in the rows below goes through testing::fixed instead, which keeps the two
// kinds of figure apart to the eye.
inline db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

// Brands 001 and 002 (999 has no row), the retreaders R-0001, R-0002 and
// R-0004 (R-0003 has none), and the tyres:
//   0000001 mounted on 1001 DE, brand 001
//   0000002 in stock, its register row still naming 1002 TE, brand 002
//   0000003 owned by company 002, brand 001
//   0000004 of the unregistered brand 999
//   0000006 scrapped on 30/11/2023, brand 001
//   0000007 mounted on 1000 DD, brand 002
inline void addTyres(db::Database& db)
{
    // Only the description is given, so the code is the helper's default, the 001 of the list
    // above. Tyres below that set no brand count on the same default. The designated initializers
    // here and below must name the members in the order the struct declares them, or the code does
    // not compile.
    testing::addBrand(db, {.description = QStringLiteral("PNEU RODABEM RADIAL")});
    testing::addBrand(db, {.code = QStringLiteral("002"),
                           .description = QStringLiteral("BORRACHAS DO NORTE"),
                           .maker = QStringLiteral("NORTE")});
    // The first element spells out std::pair so that the type of the list can be deduced; the two
    // after it can then be bare braces. R-0002 has a far longer name than the others, 39
    // characters, which puts the width of a name column to the test.
    for (const auto& [code, name] : {std::pair{"R-0001", "RECAPAGEM BOA VIAGEM"},
                                     {"R-0002", "RECAUCHUTADORA SANTA LUZIA DO NORTE S/A"},
                                     {"R-0004", "RECAPADORA SUL"}})
        testing::addSupplier(db, {.code = QLatin1String(code), .name = QLatin1String(name)});
    // Condition 1 goes with a vehicle and a position: this is one of the two mounted tyres, the
    // other being 0000007. The fraction in 12000.4 makes any rounding of the open life visible in
    // a report.
    testing::addTyre(db, {.number = QStringLiteral("0000001"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DE"),
                          .totalKm = km(150000),
                          .lifeKm = km(12000.4)});
    // No condition is set, so the helper's default stands although vehicle and position are
    // filled. A report that took the vehicle field as proof of mounting would get this tyre wrong.
    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .brand = QStringLiteral("002"),
                          .vehicle = QStringLiteral("1002"),
                          .position = QStringLiteral("TE"),
                          .totalKm = km(80000),
                          .lifeKm = km(5000)});
    // The only tyre with a company of its own. Its returns further down leave the company at the
    // default, so tyre and return disagree on the owner.
    testing::addTyre(db, {.company = QStringLiteral("002"),
                          .number = QStringLiteral("0000003"),
                          .totalKm = km(30000),
                          .lifeKm = km(3000)});
    // Brand 999 is deliberately absent from the brands added above, which makes this the case of a
    // brand lookup that finds nothing. The kilometres are left at the helper's defaults too.
    testing::addTyre(db, {.number = QStringLiteral("0000004"), .brand = QStringLiteral("999")});
    // Condition 3 comes with an end date, the only one in the register. Both retreads of this
    // tyre, 01/04/2023 and 01/09/2023, lie before it. Number 0000005 is skipped, so the numbers
    // have a gap.
    testing::addTyre(db, {.number = QStringLiteral("0000006"),
                          .condition = QStringLiteral("3"),
                          .totalKm = km(95000),
                          .lifeKm = km(2000),
                          .endDate = QDate(2023, 11, 30)});
    // The largest total of the register, seven digits before the decimal point and one after,
    // which is the widest figure a kilometre column gets from these tyres.
    testing::addTyre(db, {.number = QStringLiteral("0000007"),
                          .brand = QStringLiteral("002"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1000"),
                          .position = QStringLiteral("DD"),
                          .totalKm = km(1234567.8),
                          .lifeKm = km(7000)});
}

// The retreads of the tyres: 0000001 has a refused return on the date of an
// accepted one, with a lower document, and a later retread in 2024; a
// retread of company 002 that plays no part.
inline void addRetreads(db::Database& db)
{
    // With the two accepted returns that follow, the values of this tyre add up to 300 + 320 + 350
    // = 970, of which 620 falls in 2023. Keep such sums in mind when changing a value.
    testing::addRetreadReturn(db, {.date = {2023, 1, 10},
                                   .document = "10",
                                   .tyre = "0000001",
                                   .retreader = "R-0001",
                                   .value = testing::fixed(300),
                                   .lifeKm = km(40000)});
    // Type 05 is set on some returns and left at the default on others, so one tyre has returns of
    // both types.
    testing::addRetreadReturn(db, {.date = {2023, 6, 15},
                                   .document = "20",
                                   .tyre = "0000001",
                                   .retreader = "R-0002",
                                   .type = "05",
                                   .value = testing::fixed(320),
                                   .lifeKm = km(35000)});
    // Added after document 20 though its number is lower, so insertion order and document order
    // differ on 15/06/2023. Output that followed insertion would put these two rows the other way
    // round from output sorted by document. No value is given for the refused return.
    testing::addRetreadReturn(db, {.date = {2023, 6, 15},
                                   .document = "05",
                                   .tyre = "0000001",
                                   .retreader = "R-0001",
                                   .lifeKm = km(1000),
                                   .refused = "S"});
    // Lies outside a period that ends on 31/12/2023, so it separates the runs limited to 2023 from
    // those without dates.
    testing::addRetreadReturn(db, {.date = {2024, 2, 1},
                                   .document = "30",
                                   .tyre = "0000001",
                                   .retreader = "R-0001",
                                   .value = testing::fixed(350),
                                   .lifeKm = km(50000)});
    // Carries the same tyre number as the rows above but another company. The figures 999 and
    // 99999 are larger than those of the other retreads, so the row would stand out in a line or a
    // total if the company were not compared.
    testing::addRetreadReturn(db, {.company = "002",
                                   .date = {2023, 8, 1},
                                   .document = "99",
                                   .tyre = "0000001",
                                   .retreader = "R-0002",
                                   .value = testing::fixed(999),
                                   .lifeKm = km(99999)});
    // The only retread of 0000002. Its retreader has no supplier row and its value is left unset,
    // so it covers a missing name and a defaulted amount together.
    testing::addRetreadReturn(db, {.date = {2023, 3, 1},
                                   .document = "1",
                                   .tyre = "0000002",
                                   .retreader = "R-0003",
                                   .type = "05",
                                   .lifeKm = km(60000)});
    // The mirror of document 99: here the return has the default company and the tyre belongs to
    // company 002.
    testing::addRetreadReturn(db, {.date = {2023, 5, 5},
                                   .document = "7",
                                   .tyre = "0000003",
                                   .retreader = "R-0001",
                                   .value = testing::fixed(250),
                                   .lifeKm = km(20000)});
    // Same retreader, value and kilometres as the return before it, one day later. The difference
    // lies in the tyre, whose brand has no row.
    testing::addRetreadReturn(db, {.date = {2023, 5, 6},
                                   .document = "8",
                                   .tyre = "0000004",
                                   .retreader = "R-0001",
                                   .value = testing::fixed(250),
                                   .lifeKm = km(20000)});
    testing::addRetreadReturn(db, {.date = {2023, 4, 1},
                                   .document = "40",
                                   .tyre = "0000006",
                                   .retreader = "R-0002",
                                   .type = "05",
                                   .value = testing::fixed(280),
                                   .lifeKm = km(45000)});
    // No kilometres are given for this second life, and it is the only retread by R-0004, so that
    // retreader's figures rest on this single row.
    testing::addRetreadReturn(db, {.date = {2023, 9, 1},
                                   .document = "41",
                                   .tyre = "0000006",
                                   .retreader = "R-0004",
                                   .value = testing::fixed(200)});
    // The cents in 310.72 and the half kilometre in 55000.5 show whether sums keep their
    // fractions: with the next return the tyre comes to 640.72 and 96000.5.
    testing::addRetreadReturn(db, {.date = {2023, 2, 2},
                                   .document = "50",
                                   .tyre = "0000007",
                                   .retreader = "R-0001",
                                   .value = testing::fixed(310.72),
                                   .lifeKm = km(55000.5)});
    testing::addRetreadReturn(db, {.date = {2023, 7, 7},
                                   .document = "51",
                                   .tyre = "0000007",
                                   .retreader = "R-0002",
                                   .type = "05",
                                   .value = testing::fixed(330),
                                   .lifeKm = km(41000)});
}

// The repairs: 0000001 has two on one date, the refused one with the higher
// document, and one in 2024; a repair of company 002 that plays no part.
inline void addRepairs(db::Database& db)
{
    testing::addRepairReturn(db, {.date = {2023, 2, 1},
                                  .document = "1",
                                  .tyre = "0000001",
                                  .retreader = "R-0001",
                                  .value = testing::fixed(50),
                                  .lifeKm = km(10000)});
    // Refused, yet with both a value and kilometres, so a report that counted it by mistake would
    // show 60.5 and 20000 too much. In the retreads the refused return has no value.
    testing::addRepairReturn(db, {.date = {2023, 5, 1},
                                  .document = "2",
                                  .tyre = "0000001",
                                  .retreader = "R-0002",
                                  .value = testing::fixed(60.5),
                                  .lifeKm = km(20000),
                                  .refused = "S"});
    // Document 0 sorts before document 2 of the same day but is inserted after it, so here too the
    // order of insertion is not the order of the documents.
    testing::addRepairReturn(db, {.date = {2023, 5, 1},
                                  .document = "0",
                                  .tyre = "0000001",
                                  .retreader = "R-0001",
                                  .value = testing::fixed(40),
                                  .lifeKm = km(15000)});
    // The only repair outside 2023, and the latest of them all: a period starting after 15/01/2024
    // finds no repair.
    testing::addRepairReturn(db, {.date = {2024, 1, 15},
                                  .document = "3",
                                  .tyre = "0000001",
                                  .retreader = "R-0001",
                                  .value = testing::fixed(70),
                                  .lifeKm = km(25000)});
    // The only repair of 0000002 under the default company, by a retreader without a supplier row.
    // The next row has the same tyre and date under company 002, so date and tyre number alone do
    // not tell the two apart.
    testing::addRepairReturn(db, {.date = {2023, 3, 3},
                                  .document = "4",
                                  .tyre = "0000002",
                                  .retreader = "R-0003",
                                  .value = testing::fixed(30),
                                  .lifeKm = km(3000)});
    testing::addRepairReturn(db, {.company = "002",
                                  .date = {2023, 3, 3},
                                  .document = "5",
                                  .tyre = "0000002",
                                  .retreader = "R-0001",
                                  .value = testing::fixed(99),
                                  .lifeKm = km(9999)});
    // A repair under the default company for a tyre of company 002. Tyres 0000004, 0000006 and
    // 0000007 get no repair at all, which covers tyres that have nothing to list.
    testing::addRepairReturn(db, {.date = {2023, 4, 4},
                                  .document = "6",
                                  .tyre = "0000003",
                                  .retreader = "R-0001",
                                  .value = testing::fixed(20),
                                  .lifeKm = km(4000)});
}

} // namespace esttest
