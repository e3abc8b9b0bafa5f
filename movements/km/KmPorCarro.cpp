#include "movements/km/KmPorCarro.h"

namespace movements {

int addVehicleKm(db::Database& db, const QString& vehicle, db::Fixed km)
{
    const db::Dialect& d = db.dialect();
    db::Transaction transaction(db);
    db::Query q(db, QStringLiteral("UPDATE PNEPNEU SET P_KM = %1, P_RO = %2, P_KT = %3 "
                                   "WHERE P_CO = '1' AND P_CA = :car AND EXISTS (SELECT 1 FROM PNEPOSIC "
                                   "WHERE PNEPOSIC.P_POS = PNEPNEU.P_PO AND PNEPOSIC.P_ATU = 'S')")
                        .arg(d.decimal(QStringLiteral("P_KM + :km")), d.decimal(QStringLiteral("P_RO + :km")),
                             d.decimal(QStringLiteral("P_KT + :km"))));
    q.bind(QStringLiteral("car"), vehicle).bind(QStringLiteral("km"), km).exec();
    const int changed = q.rowsAffected();
    transaction.commit();
    return changed;
}

} // namespace movements
