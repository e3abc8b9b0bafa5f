/*
 * Checks and stores tread-depth readings in PNESULCO against the tyre table and the general
 * parameters. The lookups fill the form and check it early. insert and remove open a transaction
 * and repeat the date check with the parameters locked; insert also rereads the tyre under lock,
 * so what the user saw earlier still has to hold at the commit. A broken rule is thrown as a
 * Refusal with the text to show.
 */
#include "movements/sulcos/Sulcos.h"

#include "data/Employees.h"
#include "data/GeneralParameters.h"
#include "data/Vehicles.h"
#include "movements/common/Refusal.h"
#include "platform/text/DisplayFormat.h"

namespace movements {

namespace {

// The tyre as it runs, its row locked until the commit when `lockSuffix` is given.
RunningTyre readTyre(db::Database& db, const QString& number, const QString& vehicle,
                     const QString& lockSuffix = QString())
{
    db::Query q(db,
                QStringLiteral("SELECT P_CO, P_CA, P_PO, P_KM FROM PNEPNEU WHERE P_NF = :nf") + lockSuffix);
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        throw Refusal(Sulcos::tyreNotFoundText());
    // Anything but "1" in P_CO counts as not running. The tests go from unknown to not running to
    // other vehicle, so the user gets the first reason that applies.
    if (q.trimmed(QStringLiteral("P_CO")) != QLatin1String("1"))
        throw Refusal(Sulcos::notRunningText());
    RunningTyre tyre{q.trimmed(QStringLiteral("P_CA")), q.trimmed(QStringLiteral("P_PO")),
                     q.fixed(QStringLiteral("P_KM"))};
    // A blank vehicle skips the test, so the caller learns where the tyre runs; otherwise both
    // sides are compared trimmed, and " 12 " matches "12".
    if (!vehicle.trimmed().isEmpty() && tyre.vehicle != vehicle.trimmed())
        throw Refusal(Sulcos::otherVehicleText());
    return tyre;
}

} // namespace

QString Sulcos::dateText(const QDate& allowed)
{
    return QStringLiteral("Última atualização de Km foi em ") + text::formatDate(allowed) +
           QStringLiteral(",\r\nportanto somente é permitido movimentação nesta data");
}

QString Sulcos::tyreNotFoundText()
{
    return QStringLiteral("Atenção !  Pneu não encontrado");
}

QString Sulcos::notRunningText()
{
    return QStringLiteral("Atenção !  Pneu não está rodando !");
}

QString Sulcos::otherVehicleText()
{
    return QStringLiteral("Atenção !  Pneu não encontra-se rodando neste carro !");
}

QString Sulcos::noPositionText()
{
    return QStringLiteral("Atenção !  Posição do pneu não informada");
}

QString Sulcos::positionChangedText()
{
    return QStringLiteral("Atenção !  Pneu mudou de posição neste carro. Informe-o novamente");
}

QString Sulcos::goneText()
{
    return QStringLiteral("Atenção !  Medida de sulco não encontrada: excluída por outra operação");
}

QDate Sulcos::allowedDate()
{
    const auto p = data::readGeneralParameters(m_db, data::generalParametersCompany);
    // Without a parameter row the date is invalid, which the callers take as no restriction.
    return p ? p->lastIntegration : QDate();
}

void Sulcos::checkDateLocked(const QDate& date)
{
    // Has to run inside the caller's transaction: the lock lasts only until that ends.
    const QDate allowed = data::lockGeneralParameters(m_db);
    if (allowed.isValid() && allowed != date)
        throw Refusal(dateText(allowed));
}

std::optional<QString> Sulcos::vehicleCompany(const QString& vehicle)
{
    const std::optional<data::Vehicle> v = data::readVehicle(m_db, vehicle);
    if (!v)
        return std::nullopt;
    return v->company;
}

void Sulcos::selectMountedTyres(db::Query& query, const QString& vehicle)
{
    // The filter fixes P_CO and P_CA, so the rows come by position and then by number. The query
    // is left executed for the caller to read.
    query.prepare(
        QStringLiteral("SELECT P_NF, P_PO, P_KM, P_RO FROM PNEPNEU WHERE P_CO = '1' AND P_CA = :car "
                       "ORDER BY P_CO, P_CA, P_PO, P_NF"));
    query.bind(QStringLiteral("car"), vehicle).exec();
}

RunningTyre Sulcos::runningTyre(const QString& number, const QString& vehicle)
{
    return readTyre(m_db, number, vehicle);
}

std::optional<Executor> Sulcos::executor(const QString& code, const QString& company)
{
    const std::optional<data::Employee> e = data::findEmployee(m_db, code, company);
    if (!e)
        return std::nullopt;
    return Executor{e->company, e->name, e->maintenance()};
}

std::optional<TreadReading> Sulcos::find(const QString& company, const QDate& date, const QString& vehicle,
                                         const QString& tyre)
{
    db::Query q(m_db,
                QStringLiteral("SELECT S_POS, S_SUL_I, S_SUL_C, S_SUL_E, S_EXE, S_KM FROM PNESULCO WHERE "
                               "S_EMP = :emp AND S_DAT = :dat AND S_CAR = :car AND S_PNE = :pne"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("dat"), date)
        .bind(QStringLiteral("car"), vehicle)
        .bind(QStringLiteral("pne"), tyre)
        .exec();
    if (!q.next())
        return std::nullopt;
    // The key is returned as passed, not read back; only the position, depths, executor and
    // kilometres come from the row.
    return TreadReading{company,
                        date,
                        vehicle,
                        tyre,
                        q.trimmed(QStringLiteral("S_POS")),
                        q.fixed(QStringLiteral("S_SUL_I")),
                        q.fixed(QStringLiteral("S_SUL_C")),
                        q.fixed(QStringLiteral("S_SUL_E")),
                        q.trimmed(QStringLiteral("S_EXE")),
                        q.fixed(QStringLiteral("S_KM"))};
}

void Sulcos::insert(const TreadReading& r)
{
    // Tested before the transaction, as it needs no database; further down a blank position could
    // be refused as a changed one.
    if (r.position.trimmed().isEmpty())
        throw Refusal(noPositionText());
    startAction();
    db::Transaction transaction(m_db);
    // Both writes lock the parameters first; insert then locks the tyre, an order to keep so that
    // two writers do not wait for each other.
    checkDateLocked(r.date);
    // Locked, so a swap at another workstation waits until the reading is in.
    const RunningTyre tyre = readTyre(m_db, r.tyre, r.vehicle, m_db.dialect().lockSuffix());
    // Catches a swap between typing and saving: the form shows position 2, the tyre now runs at 4
    // on the same vehicle, and the reading is refused.
    if (tyre.position != r.position.trimmed())
        throw Refusal(positionChangedText());
    db::Query q(m_db,
                QStringLiteral("INSERT INTO PNESULCO (S_EMP, S_DAT, S_CAR, S_PNE, S_POS, S_SUL_I, S_SUL_C, "
                               "S_SUL_E, S_EXE, S_KM) VALUES (:emp, :dat, :car, :pne, :pos, :sul1, :sul2, "
                               ":sul3, :exe, :km)"));
    q.bind(QStringLiteral("emp"), r.company)
        .bind(QStringLiteral("dat"), r.date)
        .bind(QStringLiteral("car"), r.vehicle.trimmed())
        .bind(QStringLiteral("pne"), r.tyre)
        .bind(QStringLiteral("pos"), r.position.trimmed())
        .bind(QStringLiteral("sul1"), r.inner)
        .bind(QStringLiteral("sul2"), r.centre)
        .bind(QStringLiteral("sul3"), r.outer)
        .bind(QStringLiteral("exe"), r.executor)
        .bind(QStringLiteral("km"), r.km)
        .exec();
    transaction.commit();
}

void Sulcos::remove(const QString& company, const QDate& date, const QString& vehicle, const QString& tyre)
{
    startAction();
    db::Transaction transaction(m_db);
    checkDateLocked(date);
    db::Query q(m_db,
                QStringLiteral("DELETE FROM PNESULCO WHERE S_EMP = :emp AND S_DAT = :dat AND S_CAR = :car "
                               "AND S_PNE = :pne"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("dat"), date)
        .bind(QStringLiteral("car"), vehicle)
        .bind(QStringLiteral("pne"), tyre);
    // The date check has passed, so a count other than one means that the reading has gone. The
    // tyre itself is not checked, so a reading can be deleted after its tyre was moved.
    writeExactly(q, 1, goneText());
    transaction.commit();
}

} // namespace movements
