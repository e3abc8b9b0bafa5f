/*
 * Adds hand-typed kilometres to the three distance columns of one vehicle's mounted tyres, with a
 * single UPDATE in its own transaction.
 */
#include "movements/km/KmPorCarro.h"

#include "data/Posting.h"

namespace movements {

namespace {

class VehicleKmPosting : public data::Posting
{
public:
    using Posting::Posting;

    int add(const QString& vehicle, db::Fixed km)
    {
        startAction();
        const db::Dialect& d = m_db.dialect();
        db::Transaction transaction(m_db);
        // EXISTS demands a PNEPOSIC row marked 'S', so a tyre at a position missing there is
        // skipped, although the daily integration counts it. With km at -120, a P_KM of 1000
        // becomes 880.
        db::Query& q = statement(
            QStringLiteral("UPDATE PNEPNEU SET P_KM = %1, P_RO = %2, P_KT = %3 "
                           "WHERE P_CO = '1' AND P_CA = :car AND EXISTS (SELECT 1 FROM PNEPOSIC "
                           "WHERE PNEPOSIC.P_POS = PNEPNEU.P_PO AND PNEPOSIC.P_ATU = 'S')")
                .arg(d.decimal(QStringLiteral("P_KM + :km")), d.decimal(QStringLiteral("P_RO + :km")),
                     d.decimal(QStringLiteral("P_KT + :km"))));
        const int changed = write(q.bind(QStringLiteral("car"), vehicle).bind(QStringLiteral("km"), km));
        transaction.commit();
        return changed;
    }
};

} // namespace

int addVehicleKm(db::Database& db, const QString& vehicle, db::Fixed km)
{
    return VehicleKmPosting(db).add(vehicle, km);
}

} // namespace movements
