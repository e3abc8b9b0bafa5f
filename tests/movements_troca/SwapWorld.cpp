/*
 * Fills an empty test database with a fixed fleet and turns the rows that a swap changes into text
 * for comparison. A test first calls create on a cleared database, adds requests on top where it
 * needs them, runs a swap and then reads the outcome through snapshot, tyreState or swapRows.
 * Nothing is remembered between the calls; the database holds all the state. The expected numbers
 * in the tests depend on the values inserted here, so a change to the fleet reaches them too.
 */
#include "tests/movements_troca/SwapWorld.h"

#include "data/Generator.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

using db::Fixed;

namespace swapworld {

namespace {

Fixed km(int value)
{
    return Fixed::fromInt(value);
}

// Condition "1" is what makes the tyre a mounted one. The four numbers are plain integers in the
// order total, life, since fitting and swaps, so the compiler won't notice exchanged arguments:
// tyre::front is 50000, 20000, 5000, 3.
void addMounted(db::Database& db, const QString& number, const QString& vehicle, const QString& position,
                int total, int life, int sinceFitting, int swaps,
                const QString& company = QStringLiteral("001"))
{
    testing::Tyre t;
    t.company = company;
    t.number = number;
    t.condition = QStringLiteral("1");
    t.vehicle = vehicle;
    t.position = position;
    t.totalKm = km(total);
    t.lifeKm = km(life);
    t.swapKm = km(sinceFitting);
    t.swaps = swaps;
    t.lastSwap = QDate(2023, 11, 2);
    testing::addTyre(db, t);
}

} // namespace

void create(db::Database& db)
{
    testing::Company first;
    // Only the first company is given an integration date here; the second keeps the default of
    // testing::Company.
    first.lastIntegration = integrationDay;
    testing::addCompany(db, first);
    testing::Company second;
    second.code = QStringLiteral("002");
    second.name = QStringLiteral("TRANSPORTES SEGUNDA LTDA");
    testing::addCompany(db, second);

    // Three vehicles carry "A"; the sold 1003 has "V" and the scrapped 1004 has "S", so tests have
    // vehicles in other conditions to try.
    const struct
    {
        const char* company;
        const char* code;
        const char* condition;
        int km;
    } vehicles[] = {{"001", "1001", "A", 150000},
                    {"001", "1002", "A", 80000},
                    {"001", "1003", "V", 90000},
                    {"001", "1004", "S", 95000},
                    {"002", "2001", "A", 120000}};
    for (const auto& v : vehicles) {
        testing::Vehicle row;
        row.company = QLatin1String(v.company);
        row.code = QLatin1String(v.code);
        row.plate = QStringLiteral("TST-%1").arg(QLatin1String(v.code));
        row.condition = QLatin1String(v.condition);
        row.km = km(v.km);
        testing::addVehicle(db, row);
    }
    // Each position is registered in PNEPOSIC and then tied to chassis model "001" in PNEASSOC.
    // The value lists name no columns, so their order matters.
    for (const char* position : {"DE", "DD", "TDE", "TDI", "TEE", "TEI"}) {
        data::insertRow(db, QStringLiteral("PNEPOSIC"),
                        {QLatin1String(position), QStringLiteral("POSICAO %1").arg(QLatin1String(position)),
                         QStringLiteral("S")});
        data::insertRow(db, QStringLiteral("PNEASSOC"), {QStringLiteral("001"), QLatin1String(position)});
    }
    // Designated initializers have to follow the declaration order of the struct; fields not named
    // keep their defaults, as nearly all do for this first reason.
    testing::addReason(db, {.subCondition = QStringLiteral("2")});
    testing::addReason(db, {.code = QStringLiteral("002"),
                            .description = QStringLiteral("ENVIO PARA RECAPAGEM"),
                            .destination = QStringLiteral("1"),
                            .zeroLife = QStringLiteral("1"),
                            .zeroSinceFitting = QStringLiteral("1"),
                            .subCondition = QStringLiteral("3")});
    testing::addReason(db, {.code = QStringLiteral("003"),
                            .description = QStringLiteral("PNEU ESTOURADO"),
                            .destination = QStringLiteral("3"),
                            .subCondition = QStringLiteral(" ")});
    // A destination unlike those of the other reasons, for testing how a swap treats an unexpected
    // value.
    testing::addReason(db, {.code = QStringLiteral("009"),
                            .description = QStringLiteral("DESTINO INVALIDO"),
                            .destination = QStringLiteral("9"),
                            .subCondition = QStringLiteral("1")});
    // The last value is a job code, looked up in FOLFUNCA below. Codes 0101 and 0102 carry a 4
    // there and 0201 a 2, which separates the maintenance staff 000123 and 000789 from 000456.
    const QVariantList employees[] = {
        {"001", "000123", "JOAO BORRACHEIRO", "JOAO", "01", "0102"},
        {"001", "000456", "PEDRO MOTORISTA", "PEDRO", "01", "0201"},
        {"002", "000789", "CARLOS MECANICO", "CARLOS", "01", "0101"},
    };
    for (const QVariantList& e : employees)
        data::insertRow(db, QStringLiteral("FREFUNCI"), e);
    data::insertRow(db, QStringLiteral("FOLCONDI"), {"01", 0});
    for (const QVariantList& j : {QVariantList{"0101", "MECANICO", 4}, QVariantList{"0102", "BORRACHEIRO", 4},
                                  QVariantList{"0201", "MOTORISTA", 2}})
        data::insertRow(db, QStringLiteral("FOLFUNCA"), j);

    addMounted(db, tyre::front, QStringLiteral("1001"), QStringLiteral("DE"), 50000, 20000, 5000, 3);
    addMounted(db, tyre::frontRight, QStringLiteral("1001"), QStringLiteral("DD"), 42000, 42000, 7000, 1);
    addMounted(db, tyre::other, QStringLiteral("1002"), QStringLiteral("TDE"), 61000, 11000, 2500, 2);
    addMounted(db, tyre::otherCompany, QStringLiteral("2001"), QStringLiteral("DE"), 10000, 10000, 900, 0,
               QStringLiteral("002"));
    testing::Tyre stock;
    stock.number = tyre::stock;
    stock.totalKm = km(30000);
    stock.lifeKm = km(12000);
    stock.swapKm = km(1200);
    stock.retreads = 1;
    stock.swaps = 1;
    // This stock tyre still names a vehicle and a position. Code that looked at these two fields
    // without the condition would take it for a mounted tyre.
    stock.vehicle = QStringLiteral("1002");
    stock.position = QStringLiteral("TDI");
    testing::addTyre(db, stock);
    testing::Tyre fresh;
    fresh.number = tyre::newStock;
    testing::addTyre(db, fresh);
    testing::Tyre away;
    away.number = tyre::retreader;
    away.condition = QStringLiteral("2");
    testing::addTyre(db, away);

    // An existing document gives the numbering something to continue from: with number 6 here, the
    // next swap becomes document 7, even for company "001". Its counter 40 is also the default
    // limit of swapRows, which leaves this row out.
    testing::Swap older;
    older.company = QStringLiteral("002");
    older.date = QDate(2024, 2, 1);
    older.document = 6;
    older.vehicle = QStringLiteral("2001");
    older.tyre = tyre::otherCompany;
    older.position = QStringLiteral("DE");
    older.counter = 40;
    testing::addSwap(db, older);
}

// Writes the request as given, without checking that the tyres or vehicles fit, so a test can also
// set up requests that don't match the fleet. The values follow the order of the table, which
// differs from the field order of Request.
void addRequest(db::Database& db, const Request& r)
{
    data::insertRow(db, QStringLiteral("PNEMOVBORRACHARIA"),
                    {r.company, r.status, r.date, r.time, r.type, r.vehicle1, r.removed, r.removedPosition,
                     r.vehicle2, r.fitted, r.fittedPosition, r.reason, r.executor});
}

namespace {

// Dividing the scaled value by the scale drops the fraction, so 2345.6 would read as 2345.
QString kmText(const db::Query& q, const char* field)
{
    return QString::number(q.fixed(QLatin1String(field)).scaled() / Fixed::Scale);
}

} // namespace

// These are the same tables as in writtenTables. A table added to one list belongs in the other
// too, or a half-finished write to it would go unnoticed by the failure tests.
QStringList snapshot(db::Database& db)
{
    return testing::tableRows(db, {"PNEMOVTR", "PNEPNEU", "PNEMOVBORRACHARIA"});
}

// A missing tyre gives "(none)", which can't be confused with a tyre whose fields are blank. For
// tyre::front the text ends in "50000|20000|5000|3|2023-11-02" right after create.
QString tyreState(db::Database& db, const QString& number)
{
    db::Query q(db, QStringLiteral("SELECT * FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return QStringLiteral("(none)");
    return QStringList{q.trimmed(QStringLiteral("P_CO")),
                       q.trimmed(QStringLiteral("P_CA")),
                       q.trimmed(QStringLiteral("P_PO")),
                       q.trimmed(QStringLiteral("P_C2")),
                       kmText(q, "P_KM"),
                       kmText(q, "P_RO"),
                       kmText(q, "P_KT"),
                       QString::number(q.integer(QStringLiteral("P_NT"))),
                       q.date(QStringLiteral("P_DC")).toString(Qt::ISODate)}
        .join(QLatin1Char('|'));
}

QStringList swapRows(db::Database& db, int after)
{
    // The comparison is strict, so a row whose counter equals the limit is left out. Sorting by
    // counter keeps the order of the result fixed, and tests can compare it as a list.
    db::Query q(db, QStringLiteral("SELECT * FROM PNEMOVTR WHERE MT_INT > :after ORDER BY MT_INT"));
    q.bind(QStringLiteral("after"), after).exec();
    QStringList out;
    while (q.next()) {
        out << QStringList{q.trimmed(QStringLiteral("MT_DOC")),
                           q.trimmed(QStringLiteral("MT_MOV")),
                           q.trimmed(QStringLiteral("MT_CAR")),
                           q.trimmed(QStringLiteral("MT_PNE")),
                           q.trimmed(QStringLiteral("MT_POS")),
                           kmText(q, "MT_KM1"),
                           kmText(q, "MT_RO1"),
                           kmText(q, "MT_TR1"),
                           kmText(q, "MT_CH1"),
                           q.trimmed(QStringLiteral("MT_TIP")),
                           q.trimmed(QStringLiteral("MT_MOT")),
                           QString::number(q.integer(QStringLiteral("MT_SEQ"))),
                           QString::number(q.integer(QStringLiteral("MT_INT")))}
                   .join(QLatin1Char('|'));
    }
    return out;
}

} // namespace swapworld
