#include "movements/vidas/AuditRows.h"

#include <algorithm>

namespace movements {

using db::Fixed;

namespace {

// A missing description row leaves its code column NULL.
enum TyreColumn
{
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
    return QStringLiteral(
               "SELECT P_NF, P_EM, P_SE, P_MA, M_FA, P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, P_TI, D_DE, D_BO, "
               "P_FO, F_NO, P_DA, P_VA, P_CO, P_KM, P_RO, P_KT, P_NR, P_NC, P_NT, "
               "M_CO, ME_COD, MO_COD, D_CO, F_CO FROM PNEPNEU "
               "LEFT JOIN PNEMARCA ON M_CO = P_MA LEFT JOIN PNEMEDID ON ME_COD = P_MED "
               "LEFT JOIN PNEMODEL ON MO_COD = P_MOD LEFT JOIN PNETIPO ON D_CO = P_TI "
               "LEFT JOIN ESTFORNE ON F_CO = P_FO WHERE %1 ORDER BY P_NF")
        .arg(condition);
}

std::optional<AuditedTyre> readTyre(const QSqlQuery& q)
{
    for (int c : {TBrandFound, TSizeFound, TModelFound, TRubberFound, TSupplierFound}) {
        if (q.value(c).isNull())
            return std::nullopt;
    }
    AuditedTyre t;
    t.number = textAt(q, TNumber);
    t.company = textAt(q, TCompany);
    t.series = textAt(q, TSeries);
    t.brand = textAt(q, TBrand);
    t.brandName = textAt(q, TBrandName);
    t.size = textAt(q, TSize);
    t.sizeName = textAt(q, TSizeName);
    t.model = textAt(q, TModel);
    t.modelName = textAt(q, TModelName);
    t.modelPlies = textAt(q, TModelPlies);
    t.rubberType = textAt(q, TRubberType);
    t.rubberTypeName = textAt(q, TRubberTypeName);
    t.rubber = textAt(q, TRubber);
    t.supplier = textAt(q, TSupplier);
    t.supplierName = textAt(q, TSupplierName);
    t.purchaseDate = dateAt(q, TPurchaseDate);
    t.price = fixedAt(q, TPrice);
    t.condition = textAt(q, TCondition).trimmed();
    t.figures = {fixedAt(q, TTotalKm),    fixedAt(q, TLifeKm),    fixedAt(q, TSwapKm),
                 integerAt(q, TRetreads), integerAt(q, TRepairs), integerAt(q, TSwaps)};
    return t;
}

QString swapSql(const QString& join, const QString& condition)
{
    return QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, T_DE "
                          "FROM PNEMOVTR %1 LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE %2 ORDER BY MT_PNE, %3")
        .arg(join, condition, swapOrder);
}

SwapMovement readSwap(const QSqlQuery& q)
{
    SwapMovement m;
    m.date = dateAt(q, 1);
    m.document = textAt(q, 2);
    m.movement = textAt(q, 3).trimmed();
    m.vehicle = textAt(q, 4);
    m.position = textAt(q, 5);
    m.counter = integerAt(q, 6);
    m.km = fixedAt(q, 7);
    m.reason = textAt(q, 8);
    return m;
}

namespace {

QString unorderedReturnSql(const ReturnTable& t, const QString& join, const QString& condition)
{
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
        QStringView v(text);
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        return v;
    };
    std::sort(rows.begin(), rows.end(), [&](const ReturnMovement& a, const ReturnMovement& b) {
        if (a.date != b.date)
            return a.date < b.date;
        return document(a.document).compare(document(b.document)) < 0;
    });
}

ReturnMovement readReturn(const QSqlQuery& q)
{
    return {dateAt(q, 1),  textAt(q, 2),  textAt(q, 3), textAt(q, 4),
            fixedAt(q, 5), fixedAt(q, 6), textAt(q, 7)};
}

} // namespace movements
