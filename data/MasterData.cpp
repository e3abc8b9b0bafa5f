/*
 * Looks up descriptions by code and settles how supplier codes are written and compared. The
 * single-row reads share find(), which binds :co, runs the query and leaves it on the row; no row
 * becomes nullopt. The supplier functions rest on supplierFilled, with supplierCodeSql repeating
 * its test inside a statement, so the two have to change together.
 */
#include "data/MasterData.h"

#include "platform/text/Windows1252.h"

namespace data {

namespace {

// The row of the code, or false.
bool find(db::Query& q, const QString& code)
{
    q.bind(QStringLiteral("co"), code).exec();
    return q.next();
}

} // namespace

std::optional<QString> brandMaker(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT M_FA FROM PNEMARCA WHERE M_CO = :co"));
    if (!find(q, code))
        return std::nullopt;
    return q.trimmed(QStringLiteral("M_FA"));
}

std::optional<QString> supplierName(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :co"));
    if (!find(q, code))
        return std::nullopt;
    return q.trimmed(QStringLiteral("F_NO"));
}

bool supplierFilled(const QString& code)
{
    const QString t = code.trimmed();
    return !t.isEmpty() && t != QLatin1String("-");
}

QString normalizeSupplier(const QString& code, const QString& mask)
{
    // Tested before the masks, so an empty code is not handed to zeroFilled, whose digits
    // supplierFilled would then take for a real code.
    if (!supplierFilled(code))
        return code;
    // Characters past the sixth are dropped: of B-12345, left(2) keeps "B-" and mid(2, 4) passes
    // on only 1234.
    if (mask == QLatin1String(">c-9999;1; "))
        return code.left(2) + text::zeroFilled(code.mid(2, 4), 4);
    if (mask == QLatin1String("999999;1; "))
        return text::zeroFilled(code, 6);
    return code;
}

QString supplierCode(const QString& code)
{
    // A filled code comes back with its blanks, whereas the SQL form strips the trailing ones.
    return supplierFilled(code) ? code : QString();
}

QString supplierCodeSql(const QString& column)
{
    // COALESCE makes NULL read as an empty code. The column goes into the text itself, not through
    // a bind, so it must be a column name or expression.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) IN ('', '-') THEN '' ELSE RTRIM(%1) END")
        .arg(column);
}

std::optional<QString> sizeDescription(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT ME_DES FROM PNEMEDID WHERE ME_COD = :co"));
    if (!find(q, code))
        return std::nullopt;
    return q.trimmed(QStringLiteral("ME_DES"));
}

std::optional<TyreModel> readTyreModel(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT MO_DES, MO_CLO, MO_EST FROM PNEMODEL WHERE MO_COD = :co"));
    if (!find(q, code))
        return std::nullopt;
    return TyreModel{q.trimmed(QStringLiteral("MO_DES")), q.trimmed(QStringLiteral("MO_CLO")),
                     q.trimmed(QStringLiteral("MO_EST"))};
}

std::optional<RubberType> readRubberType(db::Database& db, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT D_DE, D_BO FROM PNETIPO WHERE D_CO = :co"));
    if (!find(q, code))
        return std::nullopt;
    return RubberType{q.trimmed(QStringLiteral("D_DE")), q.trimmed(QStringLiteral("D_BO"))};
}

QHash<QString, RubberType> readRubberTypes(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT D_CO, D_DE, D_BO FROM PNETIPO"));
    q.exec();
    QHash<QString, RubberType> types;
    // Keys are trimmed, so look codes up trimmed; if two codes differ only in outer blanks, the
    // later row replaces the earlier.
    while (q.next())
        types.insert(q.trimmed(QStringLiteral("D_CO")),
                     RubberType{q.trimmed(QStringLiteral("D_DE")), q.trimmed(QStringLiteral("D_BO"))});
    return types;
}

std::optional<ChassisModel> readChassisModel(db::Database& db, const QString& company, const QString& code)
{
    db::Query q(db, QStringLiteral("SELECT C_MA, C_MO, C_NP FROM MANCHASS WHERE C_EM = :em AND C_CO = :co"));
    // Bound before find(), because find() executes the statement.
    q.bind(QStringLiteral("em"), company);
    if (!find(q, code))
        return std::nullopt;
    return ChassisModel{q.trimmed(QStringLiteral("C_MA")), q.trimmed(QStringLiteral("C_MO")),
                        q.trimmed(QStringLiteral("C_NP"))};
}

} // namespace data
