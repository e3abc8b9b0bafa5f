/*
 * Builds the SELECT texts for tyres, swaps and returns and turns their result rows into the
 * audit's structures. Callers pass the joins and conditions as SQL text and run the statement
 * themselves; each reader then takes columns by number, so a SELECT list and its reader must
 * change together. Returns can be ordered by the server through returnSql, or fetched unordered
 * for one tyre and passed to sortReturns.
 */
#include "movements/vidas/AuditRows.h"

#include <algorithm>

namespace movements {

using db::Fixed;

namespace {

// A missing description row leaves its code column NULL.
enum TyreColumn
{
    // The values are places in the SELECT of tyreSql, counted from 0: P_NF is 0, P_KM is 18 and
    // F_CO, the last, is 28. A column added or moved in one list alone makes readTyre take its
    // neighbours' values.
    TNumber,
    TCompany,
    TSeries,
    TBrand,
    TBrandName,
    TSize,
    TSizeName,
    TModel,
    TModelName,
    TModelPlies,
    TRubberType,
    TRubberTypeName,
    TRubber,
    TSupplier,
    TSupplierName,
    TPurchaseDate,
    TPrice,
    TCondition,
    TTotalKm,
    TLifeKm,
    TSwapKm,
    TRetreads,
    TRepairs,
    TSwaps,
    TBrandFound,
    TSizeFound,
    TModelFound,
    TRubberFound,
    TSupplierFound
};

} // namespace

QString tyreSql(const QString& condition)
{
    // The LEFT JOINs keep a tyre whose description is missing in the result, so that readTyre can
    // report it; inner joins would drop it unnoticed.
    return QStringLiteral(
               "SELECT P_NF, P_EM, P_SE, P_MA, M_FA, P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, P_TI, D_DE, D_BO, "
               "P_FO, F_NO, P_DA, P_VA, P_CO, P_KM, P_RO, P_KT, P_NR, P_NC, P_NT, "
               "M_CO, ME_COD, MO_COD, D_CO, F_CO FROM PNEPNEU "
               "LEFT JOIN PNEMARCA ON M_CO = P_MA LEFT JOIN PNEMEDID ON ME_COD = P_MED "
               "LEFT JOIN PNEMODEL ON MO_COD = P_MOD LEFT JOIN PNETIPO ON D_CO = P_TI "
               "LEFT JOIN ESTFORNE ON F_CO = P_FO WHERE %1 ORDER BY P_NF")
        .arg(condition);
}

std::optional<AuditedTyre> readTyre(const db::Row& q)
{
    // The joined tables' own code columns are tested, as they equal the tyre's code whenever a row
    // matched. A NULL name would not prove that the row is missing.
    for (int c : {TBrandFound, TSizeFound, TModelFound, TRubberFound, TSupplierFound}) {
        if (q.isNull(c))
            return std::nullopt;
    }
    AuditedTyre t;
    t.number = q.text(TNumber);
    t.company = q.text(TCompany);
    t.series = q.text(TSeries);
    t.brand = q.text(TBrand);
    t.brandName = q.text(TBrandName);
    t.size = q.text(TSize);
    t.sizeName = q.text(TSizeName);
    t.model = q.text(TModel);
    t.modelName = q.text(TModelName);
    t.modelPlies = q.text(TModelPlies);
    t.rubberType = q.text(TRubberType);
    t.rubberTypeName = q.text(TRubberTypeName);
    t.rubber = q.text(TRubber);
    t.supplier = q.text(TSupplier);
    t.supplierName = q.text(TSupplierName);
    t.purchaseDate = q.date(TPurchaseDate);
    t.price = q.fixed(TPrice);
    t.condition = q.text(TCondition).trimmed();
    t.figures = {q.fixed(TTotalKm),    q.fixed(TLifeKm),    q.fixed(TSwapKm),
                 q.integer(TRetreads), q.integer(TRepairs), q.integer(TSwaps)};
    return t;
}

QString swapSql(const QString& join, const QString& condition)
{
    // A swap whose reason is not in PNETROCA still comes back, with T_DE NULL. The three texts are
    // put in by one arg call, so a percent sign in the join or condition is not taken for a
    // placeholder.
    return QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, T_DE "
                          "FROM PNEMOVTR %1 LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE %2 ORDER BY MT_PNE, %3")
        .arg(join, condition, swapOrder);
}

SwapMovement readSwap(const db::Row& q)
{
    SwapMovement m;
    m.date = q.date(1);
    m.document = q.text(2);
    m.movement = q.text(3).trimmed();
    m.vehicle = q.text(4);
    m.position = q.text(5);
    m.counter = q.integer(6);
    m.km = q.fixed(7);
    m.reason = q.text(8);
    return m;
}

namespace {

QString unorderedReturnSql(const ReturnTable& t, const QString& join, const QString& condition)
{
    // The accepted text of a table may end in AND, so the condition must not be empty, and one
    // with OR at its top level needs its own parentheses. The condition must already carry the
    // column prefix, since %1 inside it is not replaced.
    return QStringLiteral("SELECT %1_PNE, %1_DAT, %1_DOC, %1_REC, F_NO, %1_VAL, %1_RO, %2 FROM %3 %4 "
                          "LEFT JOIN ESTFORNE ON F_CO = %1_REC WHERE %5%6")
        .arg(QLatin1String(t.prefix), QLatin1String(t.detail), QLatin1String(t.table), join,
             QLatin1String(t.accepted), condition);
}

} // namespace

QString returnSql(const ReturnTable& t, const QString& join, const QString& condition)
{
    return unorderedReturnSql(t, join, condition) +
           QStringLiteral(" ORDER BY %1_PNE, %1_DAT, %1_DOC").arg(QLatin1String(t.prefix));
}

QString tyreReturnsSql(const ReturnTable& t)
{
    return unorderedReturnSql(t, QString(),
                              QStringLiteral("%1_EMP = :emp AND %1_PNE = :pne").arg(QLatin1String(t.prefix)));
}

void sortReturns(std::vector<ReturnMovement>& rows)
{
    // Documents compare as the servers compare them: trailing blanks count
    // for nothing, the rest character by character.
    auto document = [](const QString& text) {
        // The view points into the movement's own string and copies nothing; it is used only
        // within one comparison.
        QStringView v(text);
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        return v;
    };
    // The tyre is not compared, so the rows must belong to a single one. Documents sort as text:
    // "12  " equals "12", and "10" comes before "9". Rows equal in date and document may end up in
    // either order.
    std::sort(rows.begin(), rows.end(), [&](const ReturnMovement& a, const ReturnMovement& b) {
        if (a.date != b.date)
            return a.date < b.date;
        return document(a.document).compare(document(b.document)) < 0;
    });
}

ReturnMovement readReturn(const db::Row& q)
{
    // Column 0, the tyre, is skipped; column 7 is the table's detail, MR_TIP for retreads and
    // MC_DES for repairs.
    return {q.date(1),  q.text(2),  q.text(3), q.text(4),
            q.fixed(5), q.fixed(6), q.text(7)};
}

} // namespace movements
