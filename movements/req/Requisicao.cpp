/*
 * Reads and writes the rows of PNEREQUI for the requisition form and builds the statement of its
 * browse. The writes share one path: each opens a transaction, binds its query and ends in
 * commitOne, which commits only if exactly one row changed. A Refusal thrown on the way leaves the
 * transaction uncommitted and carries the text shown to the user. The vehicle and requester
 * lookups and typeOf serve the form's descriptions and do not write.
 */
#include "movements/req/Requisicao.h"

#include "app/Generic.h"
#include "data/Employees.h"
#include "data/Vehicles.h"
#include "movements/common/Consultas.h"
#include "movements/common/Refusal.h"

#include <QVariant>

namespace movements {

namespace {

// Appended to the select, update and delete texts, hence the leading blank. Its three parameter
// names must match those in bindKey.
const QString keyCondition = QStringLiteral(" WHERE R_EMP = :emp AND R_DAT = :dat AND R_NUM = :num");

db::Query& bindKey(db::Query& query, const RequisitionKey& key)
{
    return query.bind(QStringLiteral("emp"), key.company)
        .bind(QStringLiteral("dat"), key.date)
        .bind(QStringLiteral("num"), key.number);
}

// The vehicle is the only value brought to a fixed width, because R_CAR is stored padded to 8;
// find trims it again for the form. Binding goes by name, so the different column orders of the
// insert and the update do not matter.
db::Query& bindValues(db::Query& query, const Requisition& r)
{
    return query.bind(QStringLiteral("pne"), r.tyre)
        .bind(QStringLiteral("tip"), r.type)
        .bind(QStringLiteral("car"), Ajusta_Texto(r.vehicle, 8))
        .bind(QStringLiteral("sol"), r.requester);
}

} // namespace

QString Requisicao::storedText()
{
    return QStringLiteral("Atenção !  Requisição já cadastrada nesta Data com este Número");
}

QString Requisicao::goneText()
{
    return QStringLiteral("Atenção !  Requisição excluída por outra operação. Nada foi gravado");
}

std::optional<Requisition> Requisicao::find(const RequisitionKey& key)
{
    db::Query q(m_db, QStringLiteral("SELECT R_PNE, R_TIP, R_CAR, R_SOL FROM PNEREQUI") + keyCondition);
    bindKey(q, key).exec();
    // No row is a normal answer here: the form takes it as a free key and offers Incluir.
    if (!q.next())
        return std::nullopt;
    return Requisition{key, q.trimmed(QStringLiteral("R_PNE")), q.trimmed(QStringLiteral("R_TIP")),
                       q.trimmed(QStringLiteral("R_CAR")), q.trimmed(QStringLiteral("R_SOL"))};
}

// A write that changed no row found its key gone; nothing is committed.
void Requisicao::commitOne(db::Transaction& transaction, db::Query& write)
{
    startAction();
    // Throws unless the count is 1, so the commit below is not reached and the transaction ends
    // with nothing kept.
    writeExactly(write, 1, goneText());
    transaction.commit();
}

void Requisicao::insert(const Requisition& requisition)
{
    db::Transaction transaction(m_db);
    // The form offered the key when it found no row; another workstation, or a
    // company switch, may have made it taken since.
    db::Query stored(m_db, QStringLiteral("SELECT R_NUM FROM PNEREQUI") + keyCondition +
                               m_db.dialect().lockSuffix());
    bindKey(stored, requisition.key).exec();
    // The check runs inside the insert's own transaction, with the dialect's lock suffix, and so
    // judges the table as it is now and not as it was when the form looked.
    if (stored.next())
        throw Refusal(storedText());
    stored.close();
    db::Query q(m_db, QStringLiteral("INSERT INTO PNEREQUI (R_EMP, R_DAT, R_PNE, R_TIP, R_CAR, R_SOL, R_NUM) "
                                     "VALUES (:emp, :dat, :pne, :tip, :car, :sol, :num)"));
    bindValues(bindKey(q, requisition.key), requisition);
    commitOne(transaction, q);
}

void Requisicao::update(const Requisition& requisition)
{
    db::Transaction transaction(m_db);
    // The key columns are not in the SET list. A requisition therefore cannot be moved to another
    // date or number by an update; that takes a delete and a new insert.
    db::Query q(m_db,
                QStringLiteral("UPDATE PNEREQUI SET R_CAR = :car, R_PNE = :pne, R_TIP = :tip, R_SOL = :sol") +
                    keyCondition);
    bindValues(bindKey(q, requisition.key), requisition);
    commitOne(transaction, q);
}

// Deleting a row that has already gone is refused with goneText instead of passing as done,
// because the delete then changes 0 rows.
void Requisicao::remove(const RequisitionKey& key)
{
    db::Transaction transaction(m_db);
    db::Query q(m_db, QStringLiteral("DELETE FROM PNEREQUI") + keyCondition);
    bindKey(q, key);
    commitOne(transaction, q);
}

std::optional<RequisitionVehicle> Requisicao::vehicle(const QString& code)
{
    const std::optional<data::Vehicle> v = data::readVehicle(m_db, code);
    if (!v)
        return std::nullopt;
    // Filled by position, so the order must follow the members of RequisitionVehicle; all are
    // strings, and a swap would compile unnoticed.
    return RequisitionVehicle{v->company, v->condition, v->plate, v->chassis};
}

std::optional<Requester> Requisicao::requester(const QString& code, const QString& company)
{
    const std::optional<data::Employee> e = data::findEmployee(m_db, code, company);
    if (!e)
        return std::nullopt;
    return Requester{e->company, e->name, e->jobGroup};
}

QString Requisicao::typeOf(db::Fixed totalKm, db::Fixed lifeKm)
{
    // Dividing by the scale drops the decimals. Totals of 12345.6 and 12345.2 both become 12345
    // and give "N"; 12346.0 against 12345.9 gives "R", although they differ by only 0.1.
    const auto integral = [](db::Fixed km) { return km.scaled() / db::Fixed::Scale; };
    return integral(totalKm) == integral(lifeKm) ? QStringLiteral("N") : QStringLiteral("R");
}

ui::RowStatement Requisicao::select(const QString& company, const RequisitionFilter& filter,
                                    const QStringList& sort)
{
    // Each entry starts with the test that decides whether its bound is used. With only firstDate
    // set, the rows are limited to R_DAT >= dat1 and have no upper limit. Both ends are inclusive,
    // and the two bounds of a column need separate parameter names.
    return filtered(
        QStringLiteral("SELECT R_NUM, R_DAT, R_PNE, R_TIP, R_CAR, R_SOL FROM PNEREQUI WHERE R_EMP = :emp"),
        company,
        {{filter.firstDate.isValid(), "R_DAT", ">=", "dat1", filter.firstDate},
         {filter.lastDate.isValid(), "R_DAT", "<=", "dat2", filter.lastDate},
         {!filter.firstTyre.trimmed().isEmpty(), "R_PNE", ">=", "pne1", filter.firstTyre},
         {!filter.lastTyre.trimmed().isEmpty(), "R_PNE", "<=", "pne2", filter.lastTyre},
         {!filter.firstVehicle.trimmed().isEmpty(), "R_CAR", ">=", "car1", filter.firstVehicle},
         {!filter.lastVehicle.trimmed().isEmpty(), "R_CAR", "<=", "car2", filter.lastVehicle}},
        orderBy(sort, {QStringLiteral("R_EMP"), QStringLiteral("R_DAT"), QStringLiteral("R_NUM")}));
}

} // namespace movements
