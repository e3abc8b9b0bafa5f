/*
 * Reads and writes the links between a chassis and the entries of one of two registers; the kind
 * set at construction picks the tables in every statement. The two list reads run on the caller's
 * query, while the yes-or-no test uses one of its own. The writes differ only in their SQL and all
 * pass through post, which binds the values and commits.
 */
#include "registers/Associations.h"

namespace registers {

void Associations::selectAssociated(db::Query& query, const QString& chassis) const
{
    // The inner join leaves out a link whose entry is missing from the register. The link's own
    // code is selected beside the register's equal one because TT_cad_ass reads A_POS from the
    // grid row to delete it.
    query.prepare(m_kind == Kind::Positions
                      ? QStringLiteral("SELECT A_CHA, A_POS, P_POS, P_DES FROM PNEASSOC "
                                       "JOIN PNEPOSIC ON P_POS = A_POS WHERE A_CHA = :cha ORDER BY A_POS")
                      : QStringLiteral("SELECT A_CHA, A_MAR, ME_COD, ME_DES FROM PNEASSMA JOIN PNEMEDID "
                                       "ON ME_COD = A_MAR WHERE A_CHA = :cha ORDER BY A_CHA, A_MAR"));
    query.bind(QStringLiteral("cha"), chassis).exec();
}

void Associations::selectAvailable(db::Query& query, const QString& chassis) const
{
    // A chassis without links makes the subquery empty, so the whole register comes back.
    query.prepare(m_kind == Kind::Positions
                      ? QStringLiteral("SELECT P_POS, P_DES FROM PNEPOSIC WHERE P_POS NOT IN "
                                       "(SELECT A_POS FROM PNEASSOC WHERE A_CHA = :cha) ORDER BY P_POS")
                      : QStringLiteral("SELECT ME_COD, ME_DES FROM PNEMEDID WHERE ME_COD NOT IN "
                                       "(SELECT A_MAR FROM PNEASSMA WHERE A_CHA = :cha) ORDER BY ME_COD"));
    query.bind(QStringLiteral("cha"), chassis).exec();
}

bool Associations::isAssociated(const QString& chassis, const QString& entry) const
{
    db::Query q(m_db, m_kind == Kind::Positions
                          ? QStringLiteral("SELECT A_POS FROM PNEASSOC WHERE A_CHA = :cha AND A_POS = :val")
                          : QStringLiteral("SELECT A_MAR FROM PNEASSMA WHERE A_CHA = :cha AND A_MAR = :val"));
    q.bind(QStringLiteral("cha"), chassis).bind(QStringLiteral("val"), entry).exec();
    return q.next();
}

void Associations::associate(const QString& chassis, const QString& entry)
{
    post(m_kind == Kind::Positions
             ? QStringLiteral("INSERT INTO PNEASSOC (A_CHA, A_POS) VALUES (:cha, :val)")
             : QStringLiteral("INSERT INTO PNEASSMA (A_CHA, A_MAR) VALUES (:cha, :val)"),
         chassis, entry);
}

void Associations::dissociate(const QString& chassis, const QString& entry)
{
    post(m_kind == Kind::Positions
             ? QStringLiteral("DELETE FROM PNEASSOC WHERE A_CHA = :cha AND A_POS = :val")
             : QStringLiteral("DELETE FROM PNEASSMA WHERE A_CHA = :cha AND A_MAR = :val"),
         chassis, entry);
}

void Associations::dissociateAll(const QString& chassis)
{
    post(m_kind == Kind::Positions ? QStringLiteral("DELETE FROM PNEASSOC WHERE A_CHA = :cha")
                                   : QStringLiteral("DELETE FROM PNEASSMA WHERE A_CHA = :cha"),
         chassis);
}

void Associations::post(const QString& sql, const QString& chassis, const QString& entry)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query& q = statement(sql);
    q.bind(QStringLiteral("cha"), chassis);
    // Null, not empty, marks a statement without :val: dissociateAll leaves the default QString(),
    // while an empty code is still bound.
    if (!entry.isNull())
        q.bind(QStringLiteral("val"), entry);
    write(q);
    // An exception from the write skips this line, so the change is not committed.
    transaction.commit();
}

} // namespace registers
