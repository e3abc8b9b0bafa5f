#include "tests/support/Fixtures.h"

namespace testing {

namespace {

bool exists(db::Database& db, const QString& sql, const QString& key)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("key"), key).exec();
    return q.next();
}

} // namespace

void addCompany(db::Database& db, const Company& company)
{
    data::insertCompany(db, company);
}

void addUser(db::Database& db, const User& user)
{
    data::insertRow(db, QStringLiteral("USUARIOS"), user.values());
}

void addVehicle(db::Database& db, const Vehicle& vehicle, int chassisTyres)
{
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
    db::Query q(db, QStringLiteral("INSERT INTO MANABAST (A_EMP, A_CAR, A_DAT, A_HKM, A_HFI) "
                                   "VALUES (:emp, :car, :dat, :km, 0)"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("car"), vehicle)
        .bind(QStringLiteral("dat"), day)
        .bind(QStringLiteral("km"), km)
        .exec();
}

void addRetreaderBasics(db::Database& db, const QString& fidelity)
{
    addCompany(db, {.retreaderFidelity = fidelity});
    addCompany(db, {.code = QStringLiteral("002"), .name = QStringLiteral("SEGUNDA EMPRESA")});
    data::insertRow(db, QStringLiteral("ESTFORNE"),
                    {QStringLiteral("R-0001"), QStringLiteral("RECAPAGEM BOA VIAGEM"), QString(),
                     QStringLiteral("L"), QString(), QString(), QString(), QString(), QString()});
    data::insertRow(db, QStringLiteral("ESTFORNE"),
                    {QStringLiteral("R-0002"), QStringLiteral("RECAUCHUTADORA SANTA LUZIA"), QString(),
                     QStringLiteral("L"), QString(), QString(), QString(), QString(), QString()});
    data::insertRow(db, QStringLiteral("PNEMEDID"), {QStringLiteral("01"), QStringLiteral("295/80 R22.5")});
    data::insertRow(db, QStringLiteral("PNETIPO"),
                    {QStringLiteral("01"), QStringLiteral("LISO"), QStringLiteral("ORIGINAL")});
    data::insertRow(db, QStringLiteral("PNETIPO"),
                    {QStringLiteral("05"), QStringLiteral("BORRACHUDO"), QStringLiteral("PRE-MOLDADA")});
}

} // namespace testing
