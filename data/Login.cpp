/*
 * One-row and list reads, each building its own query on the caller's connection and keeping
 * nothing between calls. Lookups by code go through findByCode, which leaves the query standing on
 * the row found, so the column reads after it need no further next(). A missing row becomes
 * nullopt there, which stays distinct from a row whose text is empty.
 */
#include "data/Login.h"

namespace data {

namespace {

// Runs a read of one row by the code bound as :cod; false when there is none.
bool findByCode(db::Query& q, const QString& code)
{
    q.bind(QStringLiteral("cod"), code).exec();
    return q.next();
}

} // namespace

std::optional<QString> accountingSupplierMask(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT MASK_FOR FROM CTBPARA2 WHERE C_COD = :cod"));
    if (!findByCode(q, company))
        return std::nullopt;
    return q.text(QStringLiteral("MASK_FOR"));
}

std::optional<QString> loginCompanyName(db::Database& db, const QString& company)
{
    // The two tables share no join column: the PNEPARAM row only acts as a gate, and without it
    // the product is empty even for a registered company.
    db::Query q(db,
                QStringLiteral("SELECT E_NO FROM CTBEMPR2, PNEPARAM WHERE E_CO = :cod AND P_EMP = '001'"));
    if (!findByCode(q, company))
        return std::nullopt;
    return q.trimmed(QStringLiteral("E_NO"));
}

QString trailersFlag(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT P_COMBOIO FROM MANPARAM WHERE P_EMP = '001'"));
    q.exec();
    // A missing row and an empty column both give an empty string, so callers cannot tell them
    // apart.
    return q.next() ? q.text(QStringLiteral("P_COMBOIO")).left(1) : QString();
}

std::vector<std::pair<QString, QString>> companies(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT E_CO, E_NO FROM CTBEMPR2 ORDER BY E_CO"));
    q.exec();
    std::vector<std::pair<QString, QString>> rows;
    while (q.next())
        rows.emplace_back(q.trimmed(QStringLiteral("E_CO")), q.trimmed(QStringLiteral("E_NO")));
    return rows;
}

std::optional<QByteArray> companyLogo(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT L_IMA FROM LOGOMAR WHERE L_COD = :cod"));
    if (!findByCode(q, company))
        return std::nullopt;
    // Once the row exists the optional is engaged, whatever L_IMA holds.
    return q.blob(QStringLiteral("L_IMA"));
}

std::optional<User> readUser(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT U_NOM, U_SEN, U_LIB, U_SI4 FROM USUARIOS WHERE U_COD = :cod"));
    if (!findByCode(q, code))
        return std::nullopt;
    return User{q.trimmed(QStringLiteral("U_NOM")), q.text(QStringLiteral("U_SEN")),
                q.trimmed(QStringLiteral("U_LIB")), q.text(QStringLiteral("U_SI4"))};
}

} // namespace data
