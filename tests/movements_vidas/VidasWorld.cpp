/*
 * Builds database fixtures for tests of tyre mileage and reads the results back as text. addWorld
 * lays down companies, catalogue rows and steady daily readings for two vehicles, and the tyre,
 * movement and return builders put tyre histories on top of them. addTowedTrailer adds daily rows
 * in which a trailer changes vehicle, and forgetTowing blanks that link for a range of dates. The
 * functions at the end turn stored rows into strings that a test can compare directly. All of them
 * share state only through the database passed in.
 */
#include "tests/movements_vidas/VidasWorld.h"

#include "tests/support/DataChecks.h"

#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/text/NumberFormat.h"
#include "tests/support/Fixtures.h"

namespace vidastest {

namespace {

// Wraps km() in a QVariant because the positional rows given to RowWriter and insertRow mix
// strings, dates and numbers. Inside this namespace a plain fixed() means this helper; addReturn
// has to qualify testing::fixed to reach the other one.
QVariant fixed(const char* text)
{
    return QVariant::fromValue(km(text));
}

QString oneDecimal(const db::Query& q, const QString& field)
{
    return text::formatNumber(q.fixed(field), 1, false);
}

// Any table name other than PNEMOVRE takes the repair branch, so a mistyped name still writes a
// repair return. The monetary values, 450 and 85, are constants; the caller controls only what
// Return carries.
void addReturn(db::Database& db, const QString& table, const QString& tyre, const Return& r)
{
    const QString refused = r.refused ? QStringLiteral("S") : QStringLiteral("N");
    if (table == QLatin1String("PNEMOVRE"))
        testing::addRetreadReturn(db, {.company = r.company,
                                       .date = r.date,
                                       .document = QLatin1String(r.document),
                                       .tyre = tyre,
                                       .retreader = QLatin1String(r.retreader),
                                       .value = testing::fixed("450"),
                                       .lifeKm = testing::fixed(r.km),
                                       .process = 1,
                                       .refused = refused,
                                       .destination = QStringLiteral("E")});
    else
        testing::addRepairReturn(db, {.company = r.company,
                                      .date = r.date,
                                      .document = QLatin1String(r.document),
                                      .tyre = tyre,
                                      .retreader = QLatin1String(r.retreader),
                                      .value = testing::fixed("85"),
                                      .lifeKm = testing::fixed(r.km),
                                      .refused = refused,
                                      .destination = QStringLiteral("E"),
                                      .note = QStringLiteral("REPARO")});
}

} // namespace

// Everything is written in one transaction, so a failure before the commit does not leave a
// half-built world.
void addWorld(db::Database& db)
{
    db::Transaction transaction(db);
    testing::addCompany(db);
    testing::addCompany(db, {.code = QStringLiteral("002"), .name = QStringLiteral("SEGUNDA EMPRESA LTDA")});
    testing::addBrand(db, {.maker = QStringLiteral("RODAFORTE"), .type = QStringLiteral("R")});
    testing::addSize(db, {.description = QStringLiteral("275/80 R22.5")});
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("01"), QStringLiteral("RODOVIARIO"), QStringLiteral("16"), QStringLiteral("R")});
    testing::addRubberType(db);
    // Class template deduction turns each literal into const char*, so the three pairs share one
    // type despite their different text lengths, as the braced list requires.
    for (const auto& [code, name] :
         {std::pair{"F-0001", "PNEUS PLANALTO LTDA"}, std::pair{"R-0001", "RECAPAGEM BOA VIAGEM LTDA"},
          std::pair{"R-0002", "RECAUCHUTADORA SANTA LUZIA"}})
        testing::addSupplier(db, {.code = QLatin1String(code), .name = QLatin1String(name)});
    testing::addReason(db, {.description = QStringLiteral("DESGASTE"),
                            .zeroSinceFitting = QStringLiteral("1"),
                            .subCondition = QStringLiteral("1")});

    data::RowWriter fuel(db, QStringLiteral("MANABAST"));
    // Both end dates are included. The constant daily figures make distances easy to work out by
    // hand: ten days of vehicle 1001 at 100 give 1000, and twenty days of 1002 at 50 also give
    // 1000.
    for (QDate date = day(1, 1); date <= day(31, 3); date = date.addDays(1)) {
        fuel.add({QStringLiteral("001"), QStringLiteral("1001"), date, fixed("100"), fixed("0")});
        fuel.add({QStringLiteral("002"), QStringLiteral("1002"), date, fixed("50"), fixed("0")});
    }
    fuel.flush();
    // This row carries eight spaces where addTowedTrailer puts a vehicle code, and a zero
    // distance. Its sequence number 1 stays clear of the numbers from 101 upwards used there.
    data::insertRow(
        db, QStringLiteral("PNEINTEG"),
        {QStringLiteral("001"), lastIntegration, QString(8, QLatin1Char(' ')), fixed("0"), 1, QString()});
    transaction.commit();
}

void addTyre(db::Database& db, const TyreSpec& t)
{
    testing::addTyre(db, {.company = t.company,
                          .number = t.number,
                          .purchaseDate = QDate(2023, 12, 15),
                          .price = km("1890.5"),
                          .condition = t.condition,
                          .totalKm = km(t.totalKm),
                          .lifeKm = km(t.lifeKm),
                          .swapKm = km(t.swapKm),
                          .series = QStringLiteral("S-") + t.number,
                          .retreads = t.retreads,
                          .repairs = t.repairs,
                          .swaps = t.swaps});
}

void addMoves(db::Database& db, const QString& tyre, const std::vector<Move>& moves)
{
    int counter = 0;
    for (const Move& m : moves) {
        // An explicit positive counter wins and later moves continue from it: counters 0, 10, 0
        // become 1, 10, 11. The same number serves as document and counter, and numbering restarts
        // at 1 on every call, so a second call for the same tyre needs explicit counters to avoid
        // repeats.
        counter = m.counter > 0 ? m.counter : counter + 1;
        testing::addSwap(db, {.company = m.company,
                              .date = m.date,
                              .document = counter,
                              .movement = QLatin1String(m.movement),
                              .vehicle = QLatin1String(m.vehicle),
                              .tyre = tyre,
                              .position = QLatin1String(m.position),
                              .swapKm = km(m.km),
                              .reason = QLatin1String(m.reason),
                              .counter = counter});
    }
}

// The second removal stores 900, while twenty days at 50 from 21 January to 10 February would give
// 1000, so a stored distance can be told apart from one worked out from the daily rows. The tyre
// leaves 1002 and goes onto 1001 on the same day, which leaves the order of those two moves to
// their counters, 4 and 5.
void addRetreadedTyre(db::Database& db)
{
    const QString tyre = QStringLiteral("0000001");
    addTyre(db, {.number = tyre, .totalKm = "3900", .lifeKm = "2900", .swapKm = "1500", .swaps = 2});
    addMoves(db, tyre,
             {{"C", day(1, 1), "1001", "DE"},
              {"R", day(11, 1), "1001", "DE", "1000"},
              {"C", day(21, 1), "1002", "TDE"},
              {"R", day(10, 2), "1002", "TDE", "900"},
              {"C", day(10, 2), "1001", "DD"}});
    // The return falls between the removal on 11 January and the refitting on 21 January. Its 1000
    // km is the first life: total 3900 less 1000 leaves the 2900 set as the current life.
    addRetread(db, tyre, {day(20, 1), "RT1", "1000"});
}

void addRetread(db::Database& db, const QString& tyre, const Return& r)
{
    addReturn(db, QStringLiteral("PNEMOVRE"), tyre, r);
}

void addRepair(db::Database& db, const QString& tyre, const Return& r)
{
    addReturn(db, QStringLiteral("PNEMOVCO"), tyre, r);
}

void addTowedTrailer(db::Database& db)
{
    db::Transaction transaction(db);
    testing::addVehicle(db, {.code = QStringLiteral("1001")});
    testing::addVehicle(
        db, {.company = QStringLiteral("002"), .code = QStringLiteral("1002"), .trailer = trailer});
    testing::addVehicle(db, {.code = trailer});
    // The trailer is logged with 1001 up to 15 February and with 1002 from the 16th, so on any day
    // just one of the two rows names it. The vehicle record of 1002 matches the state after the
    // handover.
    const QDate handover = day(16, 2);
    data::RowWriter log(db, QStringLiteral("PNEINTEG"));
    // Incremented before use, so 1 February gets 101 and 102, and each later day takes the next
    // two numbers.
    int seq = 100;
    for (QDate date = day(1, 2); date <= lastIntegration; date = date.addDays(1)) {
        log.add({QStringLiteral("001"), date, QStringLiteral("1001"), fixed("100"), ++seq,
                 date < handover ? trailer : QString()});
        log.add({QStringLiteral("002"), date, QStringLiteral("1002"), fixed("50"), ++seq,
                 date < handover ? QString() : trailer});
    }
    log.flush();
    transaction.commit();
}

// Both dates are inclusive and there is no filter on company or vehicle, so a range across the
// handover clears the trailer from rows of both. The rows themselves and their distances stay.
void forgetTowing(db::Database& db, const QDate& from, const QDate& to)
{
    db::Query q(db,
                QStringLiteral("UPDATE PNEINTEG SET P_CARRETA = NULL WHERE P_DAT >= :de AND P_DAT <= :ate"));
    q.bind(QStringLiteral("de"), from).bind(QStringLiteral("ate"), to).exec();
}

// Covers tyres, movements and both kinds of return, but not PNEINTEG, so the effect of
// forgetTowing does not show here.
QStringList writtenTables(db::Database& db)
{
    return testing::tableRows(db, {"PNEPNEU", "PNEMOVTR", "PNEMOVRE", "PNEMOVCO"});
}

// Gives three one-decimal figures and then three whole counts, joined by bars in the order listed
// below, which expected strings must follow. The lookup is by tyre number alone and reads just the
// first row, so numbers should be unique across companies.
QString figures(db::Database& db, const QString& tyre)
{
    db::Query q(db,
                QStringLiteral("SELECT P_KM, P_RO, P_KT, P_NR, P_NC, P_NT FROM PNEPNEU WHERE P_NF = :pne"));
    q.bind(QStringLiteral("pne"), tyre).exec();
    // A distinct marker keeps a missing tyre from looking like one whose figures are all zero.
    if (!q.next())
        return QStringLiteral("<no tyre>");
    return QStringList{oneDecimal(q, QStringLiteral("P_KM")),
                       oneDecimal(q, QStringLiteral("P_RO")),
                       oneDecimal(q, QStringLiteral("P_KT")),
                       QString::number(q.integer(QStringLiteral("P_NR"))),
                       QString::number(q.integer(QStringLiteral("P_NC"))),
                       QString::number(q.integer(QStringLiteral("P_NT")))}
        .join(QLatin1Char('|'));
}

// One entry per movement, in MT_INT order; a tyre without movements gives an empty list.
QStringList swapKms(db::Database& db, const QString& tyre)
{
    db::Query q(db, QStringLiteral("SELECT MT_TR1 FROM PNEMOVTR WHERE MT_PNE = :pne ORDER BY MT_INT"));
    q.bind(QStringLiteral("pne"), tyre).exec();
    QStringList out;
    while (q.next())
        out << oneDecimal(q, QStringLiteral("MT_TR1"));
    return out;
}

QStringList returnKms(db::Database& db, const QString& table, const QString& tyre)
{
    // Column names differ between the two tables only by prefix, and identifiers cannot be bound
    // as parameters, so they are put into the text: PNEMOVRE yields MR_RO, MR_PNE and so on. The
    // RO alias lets the loop read one field name for either table, and the document number settles
    // the order of returns on the same date.
    const QString p = table == QLatin1String("PNEMOVRE") ? QStringLiteral("MR") : QStringLiteral("MC");
    db::Query q(db, QStringLiteral("SELECT %1_RO AS RO FROM %2 WHERE %1_PNE = :pne ORDER BY %1_DAT, %1_DOC")
                        .arg(p, table));
    q.bind(QStringLiteral("pne"), tyre).exec();
    QStringList out;
    while (q.next())
        out << oneDecimal(q, QStringLiteral("RO"));
    return out;
}

} // namespace vidastest
