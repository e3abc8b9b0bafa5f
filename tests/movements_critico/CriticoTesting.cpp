/*
 * Writes a fixed set of master data, vehicles and one mounted tyre with its retread and repair
 * history, and reads stored values and swaps back in a form that is easy to compare.
 * addCriticalBasics supplies the registers, among them position DE where addCriticalTyre mounts
 * its tyre, so a full scenario needs both. The smaller add functions turn short row structs into
 * the longer ones of the shared fixtures.
 */
#include "tests/movements_critico/CriticoTesting.h"

#include "data/Generator.h"
#include "tests/support/Fixtures.h"

namespace testing {

void addCriticalBasics(db::Database& db)
{
    addRetreaderBasics(db);
    testing::addBrand(db, {.description = QStringLiteral("RODAFORTE"),
                           .maker = QStringLiteral("RODAFORTE PNEUS"),
                           .type = QStringLiteral("N")});
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("01"), QStringLiteral("TRACAO"), QStringLiteral("16"), QStringLiteral("D")});
    for (const char* position : {"DD", "DE", "TDE"})
        data::insertRow(db, QStringLiteral("PNEPOSIC"),
                        {QLatin1String(position), QStringLiteral("POSICAO ") + QLatin1String(position),
                         QStringLiteral("S")});
    // This reason keeps the fixture's default code; the next one sets "002" and a destination of
    // its own, so that the two can stand side by side.
    testing::addReason(db, {.description = QStringLiteral("DESGASTE"),
                            .zeroSinceFitting = QStringLiteral("1"),
                            .subCondition = QStringLiteral("1")});
    testing::addReason(db, {.code = QStringLiteral("002"),
                            .description = QStringLiteral("FURO"),
                            .destination = QStringLiteral("2"),
                            .zeroSinceFitting = QStringLiteral("1"),
                            .subCondition = QStringLiteral("1")});
    addVehicle(db);
    // A vehicle of another company. It gets its own code, plate and chassis number so that nothing
    // but the model data is shared with the first.
    addVehicle(db, {.company = QStringLiteral("002"),
                    .code = QStringLiteral("2001"),
                    .plate = QStringLiteral("TST-2001"),
                    .chassisNumber = QStringLiteral("9VT00000000002001")});
}

// The distances add up: the accepted retreads of 10000 and 20000 km plus the current life of 12000
// km make the total of 42000. The refused retread and both repairs stay out of that sum, so
// changing one figure means adjusting the others.
void addCriticalTyre(db::Database& db)
{
    const auto km = [](const char* text) { return db::Fixed::parse(QLatin1String(text)); };
    addTyre(db, {.number = QStringLiteral("0000001"),
                 .condition = QStringLiteral("1"),
                 .vehicle = QStringLiteral("1001"),
                 .position = QStringLiteral("DE"),
                 .totalKm = km("42000"),
                 .lifeKm = km("12000"),
                 .series = QStringLiteral("SER-77")});
    addRetread(db, {.date = QDate(2023, 1, 10), .document = "D1", .km = km("10000")});
    addRetread(db, {.company = "002",
                    .date = QDate(2023, 6, 10),
                    .document = "D2",
                    .retreader = "R-0002",
                    .km = km("20000")});
    // Dated between the two accepted retreads but written after them, so insertion order and date
    // order differ.
    addRetread(db, {.date = QDate(2023, 3, 1), .document = "D9", .km = km("5000"), .refused = true});
    addRepair(db, {.date = QDate(2023, 2, 1), .document = "C1", .km = km("800")});
    addRepair(db, {.date = QDate(2023, 4, 1),
                   .document = "C2",
                   .retreader = "R-0002",
                   .km = km("300"),
                   .refused = true});
}

// The document is filled with blanks to ten characters, "D1" gaining eight, and a longer one is
// not cut. The refused flag becomes "S" or "N".
void addRetread(db::Database& db, const ReturnRow& row)
{
    testing::addRetreadReturn(db, {.company = row.company,
                                   .date = row.date,
                                   .document = row.document.leftJustified(10),
                                   .tyre = row.tyre,
                                   .retreader = row.retreader,
                                   .lifeKm = row.km,
                                   .process = 1,
                                   .refused = row.refused ? QStringLiteral("S") : QStringLiteral("N"),
                                   .destination = QStringLiteral("E")});
}

// Takes the same ReturnRow as addRetread but writes a repair, which gets no process value.
void addRepair(db::Database& db, const ReturnRow& row)
{
    testing::addRepairReturn(db, {.company = row.company,
                                  .date = row.date,
                                  .document = row.document.leftJustified(10),
                                  .tyre = row.tyre,
                                  .retreader = row.retreader,
                                  .lifeKm = row.km,
                                  .refused = row.refused ? QStringLiteral("S") : QStringLiteral("N"),
                                  .destination = QStringLiteral("E")});
}

// The counter is used twice, as document number and as counter, so swaps given different counters
// also differ in their document.
void addTyreSwap(db::Database& db, const TyreSwap& s)
{
    addSwap(db, {.company = s.company,
                 .date = s.date,
                 .document = s.counter,
                 .movement = s.movement,
                 .vehicle = s.vehicle,
                 .tyre = s.tyre,
                 .position = s.position,
                 .swapKm = s.km,
                 .reason = s.reason,
                 .counter = s.counter});
}

db::Fixed fixedField(db::Database& db, const QString& sql, const QString& key)
{
    return db::Fixed::parse(field(db, sql, key));
}

// Gives each swap of a tyre as one line: movement, ISO date, vehicle, position and reason, parted
// by bars. Rows follow MT_INT, and MT_MOV settles the order where that is equal. A tyre without
// swaps gives an empty list.
QStringList swapRows(db::Database& db, const QString& tyre)
{
    db::Query q(
        db, QStringLiteral("SELECT MT_MOV, MT_DAT, MT_CAR, MT_POS, MT_MOT FROM PNEMOVTR WHERE MT_PNE = :pne "
                           "ORDER BY MT_INT, MT_MOV"));
    q.bind("pne", tyre).exec();
    QStringList rows;
    // Texts lose their padding here, but an empty field keeps its place between the bars, so a
    // line has five parts whatever is blank.
    while (q.next())
        rows << QStringList{q.trimmed("MT_MOV"), q.date("MT_DAT").toString(Qt::ISODate), q.trimmed("MT_CAR"),
                            q.trimmed("MT_POS"), q.trimmed("MT_MOT")}
                    .join(QLatin1Char('|'));
    return rows;
}

} // namespace testing
