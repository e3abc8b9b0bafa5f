/*
 * Writes the rows a test starts from. The single-row builders pass a struct's values to
 * data::insertRow as a list without column names, so the order of the values matters; only the
 * fuelling names its columns. Nothing but a vehicle's chassis model and body is looked up before
 * it is inserted, so adding the same code twice attempts the insert twice. The last two functions
 * call the others to lay down a whole set.
 */
#include "tests/support/Fixtures.h"

namespace testing {

namespace {

// The statement must have a parameter :key. One fetched row settles the answer, whatever its
// columns hold.
bool exists(db::Database& db, const QString& sql, const QString& key)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("key"), key).exec();
    return q.next();
}

} // namespace

void addCompany(db::Database& db, const Company& company)
{
    // A company is spread over several tables, so this does not go through insertRow as the single
    // rows do.
    data::insertCompany(db, company);
}

void addUser(db::Database& db, const User& user)
{
    data::insertRow(db, QStringLiteral("USUARIOS"), user.values());
}

// Vehicles may share a chassis model and a body, so each is inserted only when missing. When the
// model is already there, chassisTyres has no effect: the first vehicle of a model decides its
// number of tyres.
void addVehicle(db::Database& db, const Vehicle& vehicle, int chassisTyres)
{
    // The model is sought and added under company 001 even when the vehicle belongs to another
    // company.
    if (!exists(db, QStringLiteral("SELECT C_CO FROM MANCHASS WHERE C_EM = '001' AND C_CO = :key"),
                vehicle.chassisModel))
        data::insertRow(db, QStringLiteral("MANCHASS"),
                        {QStringLiteral("001"), vehicle.chassisModel, QStringLiteral("VELTRAK"),
                         QStringLiteral("VK 17.250"), chassisTyres});
    if (!exists(db, QStringLiteral("SELECT A_CO FROM MANCARCE WHERE A_CO = :key"), vehicle.body))
        data::insertRow(db, QStringLiteral("MANCARCE"),
                        {vehicle.body, QStringLiteral("CARROCERIAS ITAPOA"), QStringLiteral("BAU FURGAO")});
    data::insertRow(db, QStringLiteral("MANCARRO"), vehicle.values());
}

void addTyre(db::Database& db, const Tyre& tyre)
{
    data::insertRow(db, QStringLiteral("PNEPNEU"), tyre.values());
}

void addSwap(db::Database& db, const Swap& swap)
{
    data::insertRow(db, QStringLiteral("PNEMOVTR"), swap.values());
}

void addFuelling(db::Database& db, const QString& company, const QString& vehicle, const QDate& day,
                 const db::Fixed& km)
{
    // Columns not named here are left to their defaults; A_HFI is set to 0.
    db::Query q(db, QStringLiteral("INSERT INTO MANABAST (A_EMP, A_CAR, A_DAT, A_HKM, A_HFI) "
                                   "VALUES (:emp, :car, :dat, :km, 0)"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("car"), vehicle)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("km"), km)
        .exec();
}

void addBrand(db::Database& db, const Brand& b)
{
    data::insertRow(db, QStringLiteral("PNEMARCA"),
                    {b.code, b.description, b.note, b.group, b.maker, b.type});
}

void addSize(db::Database& db, const Size& size)
{
    data::insertRow(db, QStringLiteral("PNEMEDID"), {size.code, size.description});
}

void addRubberType(db::Database& db, const RubberType& type)
{
    data::insertRow(db, QStringLiteral("PNETIPO"), {type.code, type.design, type.rubber});
}

void addReason(db::Database& db, const Reason& r)
{
    data::insertRow(db, QStringLiteral("PNETROCA"),
                    {r.code, r.description, r.destination, r.zeroLife, r.zeroSinceFitting, r.subCondition});
}

void addSupplier(db::Database& db, const Supplier& s)
{
    data::insertRow(
        db, QStringLiteral("ESTFORNE"),
        {s.code, s.name, s.tradeName, s.situation, s.phone, s.contact, s.note1, s.note2, s.email});
}

void addRetreadReturn(db::Database& db, const RetreadReturn& r)
{
    // QVariant has no constructor for db::Fixed, so the figures are wrapped explicitly. Inside
    // this function the name hides testing::fixed.
    const auto fixed = [](const db::Fixed& v) { return QVariant::fromValue(v); };
    data::insertRow(db, QStringLiteral("PNEMOVRE"),
                    {r.company, r.date, r.tyre, r.retreader, r.type, fixed(r.value), fixed(r.totalKm),
                     fixed(r.lifeKm), fixed(r.sinceFittingKm), r.document, r.process, r.refused, r.refusal,
                     r.destination, r.warranty});
}

void addRepairReturn(db::Database& db, const RepairReturn& r)
{
    const auto fixed = [](const db::Fixed& v) { return QVariant::fromValue(v); };
    // The order differs from the retread row: the document comes right after the date, there is no
    // rubber type or process, and the note closes the list.
    data::insertRow(db, QStringLiteral("PNEMOVCO"),
                    {r.company, r.date, r.document, r.tyre, r.retreader, fixed(r.value), fixed(r.totalKm),
                     fixed(r.lifeKm), fixed(r.sinceFittingKm), r.refused, r.refusal, r.destination,
                     r.warranty, r.note});
}

// Adds no company, vehicle or tyre; the test brings those itself. It shares the retreaders, the
// size and the rubber types with addRetreaderBasics, so calling both on one database would insert
// those codes twice.
void addSheetRegisters(db::Database& db)
{
    addBrand(db);
    addSize(db);
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("01"), QStringLiteral("RODOVIARIO"), QStringLiteral("16"), QStringLiteral("R")});
    data::insertRow(
        db, QStringLiteral("PNEMODEL"),
        {QStringLiteral("02"), QStringLiteral("MISTO"), QStringLiteral("14"), QStringLiteral("D")});
    addRubberType(db);
    addRubberType(db, {.code = QStringLiteral("05"),
                       .design = QStringLiteral("BORRACHUDO"),
                       .rubber = QStringLiteral("PRE-MOLDADA")});
    addSupplier(db, {.code = QStringLiteral("F-0001"), .name = QStringLiteral("PNEUS DO SUL LTDA")});
    addSupplier(db);
    addSupplier(db, {.code = QStringLiteral("R-0002"), .name = QStringLiteral("RECAUCHUTADORA SANTA LUZIA")});
    // Only the description is replaced: the code stays 001, the destination "0" (stock), and no
    // counter is zeroed.
    addReason(db, {.description = QStringLiteral("RODIZIO PREVENTIVO")});
}

void addRetreaderBasics(db::Database& db, const QString& fidelity)
{
    // Company 001 goes in first because its parameters are the ones most forms read; 002 keeps the
    // default fidelity.
    addCompany(db, {.retreaderFidelity = fidelity});
    addCompany(db, {.code = QStringLiteral("002"), .name = QStringLiteral("SEGUNDA EMPRESA")});
    addSupplier(db);
    addSupplier(db, {.code = QStringLiteral("R-0002"), .name = QStringLiteral("RECAUCHUTADORA SANTA LUZIA")});
    addSize(db);
    addRubberType(db);
    addRubberType(db, {.code = QStringLiteral("05"),
                       .design = QStringLiteral("BORRACHUDO"),
                       .rubber = QStringLiteral("PRE-MOLDADA")});
}

} // namespace testing
