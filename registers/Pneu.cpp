/*
 * Reads, writes and numbers the rows of PNEPNEU, and builds the SQL pieces that move their
 * kilometres and counters. readTyre serves both findTyre and the fresh read inside update, so the
 * screen's copy and the row as it stands now are compared in the same form. The insert and the
 * update share bindData and so its placeholder names. Each write opens a transaction and commits
 * just before reporting success; an earlier return leaves without a commit.
 */
#include "registers/Pneu.h"

#include "app/Generic.h"
#include "data/MasterData.h"

#include <QStringList>

namespace registers {

namespace {

constexpr int fireNumberWidth = 7;

// The register's columns with their parameters, shared by the insert and the
// update; the stock columns P_C2 and P_DE apart, as the update may leave them.
void bindData(db::Query& q, const TyreData& d)
{
    // Both statements must contain every placeholder named here. :cp is bound once although the
    // insert uses it twice, for P_CP and P_SC.
    q.bind(QStringLiteral("ma"), d.brand)
        .bind(QStringLiteral("ti"), d.rubberType)
        .bind(QStringLiteral("fo"), data::supplierCode(d.supplier))
        .bind(QStringLiteral("da"), d.purchaseDate)
        .bind(QStringLiteral("no"), d.invoice)
        .bind(QStringLiteral("va"), d.price)
        .bind(QStringLiteral("cp"), d.purchaseType)
        .bind(QStringLiteral("se"), d.series)
        .bind(QStringLiteral("recap"), data::supplierCode(d.boundRetreader))
        .bind(QStringLiteral("med"), d.size)
        .bind(QStringLiteral("mod"), d.model)
        .bind(QStringLiteral("dot"), d.dot);
}

void bindStock(db::Query& q, const TyreData& d)
{
    q.bind(QStringLiteral("c2"), d.subCondition).bind(QStringLiteral("de"), d.stockEntry);
}

// The query must stand on a row. Company, number, supplier and position are read with q.text, not
// trimmed, so a comparison has to allow for padding, as sameRegisterColumns does for the supplier.
StoredTyre readTyre(const db::Query& q)
{
    StoredTyre t;
    t.company = q.text(QStringLiteral("P_EM"));
    t.number = q.text(QStringLiteral("P_NF"));
    TyreData& d = t.data;
    d.brand = q.trimmed(QStringLiteral("P_MA"));
    d.rubberType = q.trimmed(QStringLiteral("P_TI"));
    d.supplier = q.text(QStringLiteral("P_FO"));
    d.purchaseDate = q.date(QStringLiteral("P_DA"));
    d.invoice = q.trimmed(QStringLiteral("P_NO"));
    d.price = q.fixed(QStringLiteral("P_VA"));
    d.purchaseType = q.trimmed(QStringLiteral("P_CP"));
    d.series = q.trimmed(QStringLiteral("P_SE"));
    d.subCondition = q.trimmed(QStringLiteral("P_C2"));
    d.stockEntry = q.date(QStringLiteral("P_DE"));
    d.boundRetreader = data::supplierCode(q.text(QStringLiteral("P_RECAP")));
    d.size = q.trimmed(QStringLiteral("P_MED"));
    d.model = q.trimmed(QStringLiteral("P_MOD"));
    d.dot = q.trimmed(QStringLiteral("P_DOT"));
    t.condition = q.trimmed(QStringLiteral("P_CO"));
    t.vehicle = q.trimmed(QStringLiteral("P_CA"));
    t.position = q.text(QStringLiteral("P_PO"));
    t.service = q.trimmed(QStringLiteral("P_SC"));
    t.totalKm = q.fixed(QStringLiteral("P_KM"));
    t.lifeKm = q.fixed(QStringLiteral("P_RO"));
    t.swapKm = q.fixed(QStringLiteral("P_KT"));
    t.retreads = q.integer(QStringLiteral("P_NR"));
    t.repairs = q.integer(QStringLiteral("P_NC"));
    t.swaps = q.integer(QStringLiteral("P_NT"));
    t.lastSwap = q.date(QStringLiteral("P_DC"));
    return t;
}

// Whether the columns the register writes hold the same values in both;
// codes compare as the CHAR columns do, without their blanks.
bool sameRegisterColumns(const TyreData& a, const TyreData& b, bool withStock)
{
    const auto same = [](const QString& x, const QString& y) { return x.trimmed() == y.trimmed(); };
    const bool owned = same(a.brand, b.brand) && same(a.rubberType, b.rubberType) &&
                       same(a.supplier, b.supplier) && a.purchaseDate == b.purchaseDate &&
                       same(a.invoice, b.invoice) && a.price == b.price &&
                       same(a.purchaseType, b.purchaseType) && same(a.series, b.series) &&
                       same(a.boundRetreader, b.boundRetreader) && same(a.size, b.size) &&
                       same(a.model, b.model) && same(a.dot, b.dot);
    return owned && (!withStock || (same(a.subCondition, b.subCondition) && a.stockEntry == b.stockEntry));
}

} // namespace

bool isSubCondition(const QString& value)
{
    // The size is tested first, so value[0] is not read from an empty text; "", "7" and "12" all
    // give false.
    return value.size() == 1 && value[0] >= QLatin1Char('1') && value[0] <= QLatin1Char('6');
}

QString serviceMark(const QString& condition, const QString& service)
{
    static const QString services = QStringLiteral("RCAGS");
    const QString s = service.trimmed();
    // The size test is needed because contains looks for a substring: an empty text or "RC" would
    // otherwise match. At the retreader " C " becomes "(C)", while "X" gives a blank.
    if (condition.trimmed() != condicao::reformador || s.size() != 1 || !services.contains(s))
        return QStringLiteral(" ");
    return QLatin1Char('(') + s + QLatin1Char(')');
}

std::optional<StoredTyre> findTyre(db::Database& db, const QString& number)
{
    db::Query q(db, QStringLiteral("SELECT * FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return std::nullopt;
    return readTyre(q);
}

bool TyreRegisterPosting::exists(const QString& number)
{
    db::Query& q = statement(QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    const bool found = q.next();
    q.close();
    return found;
}

InsertResult TyreRegisterPosting::insert(const QString& company, const QString& number, const TyreData& data)
{
    startAction();
    try {
        db::Transaction transaction(m_db);
        if (exists(number))
            return InsertResult::NumberTaken;
        // P_CO is written as '0', which is condicao::estoque, so update treats the new tyre as in
        // stock and may change P_C2 and P_DE.
        db::Query& q = statement(
            QStringLiteral("INSERT INTO PNEPNEU (P_EM, P_NF, P_MA, P_TI, P_FO, P_DA, P_NO, P_VA, P_CP, "
                           "P_CO, P_CA, P_PO, P_SC, P_KM, P_RO, P_KT, P_SE, P_NR, P_NC, P_NT, P_DC, "
                           "P_DF, P_VF, P_LA, P_DOC, P_ENV, P_REF, P_C2, P_DE, P_RECAP, P_MED, P_MOD, "
                           "P_DOT) VALUES (:em, :nf, :ma, :ti, :fo, :da, :no, :va, :cp, '0', '', '', "
                           ":cp, 0, 0, 0, :se, 0, 0, 0, NULL, NULL, 0, '', '', NULL, '', :c2, :de, "
                           ":recap, :med, :mod, :dot)"));
        q.bind(QStringLiteral("em"), company).bind(QStringLiteral("nf"), number);
        bindData(q, data);
        bindStock(q, data);
        write(q);
        transaction.commit();
        return InsertResult::Inserted;
    } catch (const db::Error&) {
        // The unique key refused a number another workstation stored meanwhile.
        if (exists(number))
            return InsertResult::NumberTaken;
        // The transaction was destroyed on leaving the try block, so the check above ran outside
        // it. With the number still free the error has another cause and goes on to the caller.
        throw;
    }
}

UpdateResult TyreRegisterPosting::update(const StoredTyre& loaded, const TyreData& edited)
{
    startAction();
    // Taken from the row as loaded, not as it is now: this one flag decides which columns are
    // compared, which the UPDATE sets and which are bound, and these must agree.
    const bool inStock = loaded.condition == condicao::estoque;
    db::Transaction transaction(m_db);
    // The transaction is opened first because a row lock lasts only as long as its transaction;
    // the comparison and the UPDATE must both fall within it.
    db::Query& read =
        statement(QStringLiteral("SELECT * FROM PNEPNEU WHERE P_NF = :nf") + m_db.dialect().lockSuffix());
    read.bind(QStringLiteral("nf"), loaded.number).exec();
    const std::optional<StoredTyre> now = read.next() ? std::optional(readTyre(read)) : std::nullopt;
    read.close();
    if (!now)
        return UpdateResult::Missing;
    // Only leaving stock refuses the edit by condition: a tyre loaded as mounted and since moved
    // to the retreader passes if its register columns are unchanged.
    if ((inStock && now->condition != loaded.condition) ||
        !sameRegisterColumns(now->data, loaded.data, inStock))
        return UpdateResult::ChangedMeanwhile;

    db::Query& q =
        statement(QStringLiteral("UPDATE PNEPNEU SET P_MA = :ma, P_TI = :ti, P_FO = :fo, P_DA = :da, "
                                 "P_NO = :no, P_VA = :va, P_CP = :cp, P_SE = :se, P_RECAP = :recap, "
                                 "P_MED = :med, P_MOD = :mod, P_DOT = :dot") +
                  (inStock ? QStringLiteral(", P_C2 = :c2, P_DE = :de") : QString()) +
                  QStringLiteral(" WHERE P_NF = :nf"));
    bindData(q, edited);
    if (inStock)
        bindStock(q, edited);
    q.bind(QStringLiteral("nf"), loaded.number);
    if (write(q) != 1)
        return UpdateResult::Missing;
    transaction.commit();
    return UpdateResult::Updated;
}

bool TyreRegisterPosting::remove(const QString& number)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query& q = statement(QStringLiteral("DELETE FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number);
    if (write(q) != 1)
        return false;
    transaction.commit();
    return true;
}

std::optional<QString> nextFireNumber(db::Database& db)
{
    // MAX answers with one row even for an empty table, its value then NULL, hence the isNull
    // test. Zero filling keeps text order and number order alike: "0000099" sorts before
    // "0000100", but "99" would sort after it.
    db::Query q(db, QStringLiteral("SELECT MAX(P_NF) AS NF FROM PNEPNEU"));
    q.exec();
    if (!q.next() || q.isNull(QStringLiteral("NF")))
        return std::nullopt;
    const QString greatest = q.trimmed(QStringLiteral("NF"));
    bool ok = false;
    const qint64 n = greatest.toLongLong(&ok);
    // toLongLong gives 0 for a text that is no number, so this line does no harm before ok is
    // tested. "0001234" gives "0001235"; after "9999999" comes 10000000, eight digits, and nothing
    // is returned.
    const QString next = Zeros_a_Esquerda(QString::number(n + 1), fireNumberWidth);
    if (!ok || n < 0 || next.size() > fireNumberWidth)
        return std::nullopt;
    return next;
}

db::Fixed firstLifeKm(db::Database& db, const QString& number)
{
    // MR_EMP and MR_DOC only settle the order among rows with the same MR_DAT.
    db::Query q(
        db, QStringLiteral("SELECT MR_RO FROM PNEMOVRE WHERE MR_PNE = :pne ORDER BY MR_DAT, MR_EMP, MR_DOC"));
    q.bind(QStringLiteral("pne"), number).exec();
    return q.next() ? q.fixed(QStringLiteral("MR_RO")) : db::Fixed();
}

// The figure goes into the SQL as it is, so the caller binds its placeholder, and a compound
// expression needs its own brackets: "a + b" with sign -1 would read P_KM - a + b.
QString kilometreAssignments(const db::Dialect& dialect, const QString& figure, int sign)
{
    const QString op = sign < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    QStringList set;
    for (const char* column : {"P_KM", "P_RO", "P_KT"}) {
        const QString c = QLatin1String(column);
        set << c + QStringLiteral(" = ") + dialect.decimal(c + op + figure);
    }
    return set.join(QStringLiteral(", "));
}

// "P_NR" with sign -1 gives "P_NR = P_NR - 1". Only a negative sign subtracts; zero adds one like
// a positive value.
QString counterStep(const QString& counter, int sign)
{
    return counter + QStringLiteral(" = ") + counter +
           (sign < 0 ? QStringLiteral(" - 1") : QStringLiteral(" + 1"));
}

} // namespace registers
