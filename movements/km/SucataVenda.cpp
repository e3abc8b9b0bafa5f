/*
 * Ends a tyre's career as scrap or sale, or reverses that, by updating its register row. The
 * caller first gets the state from find, then passes it back to end or undo, which match it in
 * their WHERE clause. Both finish in updateShown, which commits when exactly one row changed.
 */
#include "movements/km/SucataVenda.h"

#include "movements/common/Refusal.h"

namespace movements {

void SucataVenda::updateShown(db::Transaction& transaction, db::Query& update)
{
    // The count is checked before the commit, so a mismatch leaves the transaction uncommitted and
    // it rolls back.
    writeExactly(update, 1, changedText());
    transaction.commit();
}

QString SucataVenda::notFoundText()
{
    return QStringLiteral("Atenção !  Pneu não encontrado");
}

QString SucataVenda::mountedText()
{
    return QStringLiteral("Atenção !  Pneu encontra-se Rodando");
}

QString SucataVenda::changedText()
{
    return QStringLiteral("Atenção !  Pneu alterado por outra operação. Informe-o novamente");
}

TyreEnd SucataVenda::find(const QString& number)
{
    db::Query q(m_db, QStringLiteral("SELECT P_CO, P_DF, P_VF, P_LA FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        throw Refusal(notFoundText());
    TyreEnd tyre{q.trimmed(QStringLiteral("P_CO")), q.date(QStringLiteral("P_DF")),
                 q.fixed(QStringLiteral("P_VF")), q.trimmed(QStringLiteral("P_LA"))};
    if (tyre.condition == QLatin1String("1"))
        throw Refusal(mountedText());
    return tyre;
}

// If the tyre was shown with condition "0" and has been fitted since, its row holds "1", the WHERE
// matches nothing and the change is refused. P_DF IS NULL likewise keeps an ended tyre from being
// ended twice.
void SucataVenda::end(const QString& number, const TyreEnd& shown, bool sell, const QDate& date,
                      db::Fixed value, const QString& report)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query q(m_db, QStringLiteral("UPDATE PNEPNEU SET P_CO = :co, P_DF = :df, P_VF = :vf, P_LA = :la "
                                     "WHERE P_NF = :nf AND P_CO = :shown AND P_DF IS NULL"));
    q.bind(QStringLiteral("co"), sell ? QStringLiteral("4") : QStringLiteral("3"))
        .bind(QStringLiteral("df"), date)
        .bind(QStringLiteral("vf"), value)
        .bind(QStringLiteral("la"), report.left(40))
        .bind(QStringLiteral("nf"), number)
        .bind(QStringLiteral("shown"), shown.condition);
    updateShown(transaction, q);
}

// Matching the end date as well as the condition refuses a tyre that was undone and ended again on
// another date. The tyre returns to condition "0" whatever it held before, and its sale value and
// report are erased.
void SucataVenda::undo(const QString& number, const TyreEnd& shown)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query q(m_db, QStringLiteral("UPDATE PNEPNEU SET P_CO = '0', P_DF = NULL, P_VF = 0, P_LA = '' "
                                     "WHERE P_NF = :nf AND P_CO = :shown AND P_DF = :df"));
    q.bind(QStringLiteral("nf"), number)
        .bind(QStringLiteral("shown"), shown.condition)
        .bind(QStringLiteral("df"), shown.endDate);
    updateShown(transaction, q);
}

} // namespace movements
