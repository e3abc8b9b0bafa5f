#pragma once

// The statements the audit reads tyres with, and their rows read by the
// places of their columns, which the statements below give in that order.

#include "movements/vidas/LifeAudit.h"
#include "platform/db/Row.h"

#include <optional>

namespace movements {

// A tyre's swaps in the order the audit goes through them. MT_INT orders them;
// older rows all carry 0 and fall back on the date and the key.
inline const QString swapOrder = QStringLiteral("MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS");

// The tyre rows with their descriptions, by fire number: condition is the
// WHERE. The first column is the fire number.
QString tyreSql(const QString& condition);
// nullopt when a description row is missing.
std::optional<AuditedTyre> readTyre(const db::Row& q);

// Swap rows; the first column is the tyre.
QString swapSql(const QString& join, const QString& condition);
SwapMovement readSwap(const db::Row& q);

// PNEMOVRE and PNEMOVCO have the same columns under their own prefixes.
struct ReturnTable
{
    const char* table;
    const char* prefix;
    const char* detail;
    const char* accepted; // a condition on the rows listed, or ""
};
inline constexpr ReturnTable retreadReturns{"PNEMOVRE", "MR", "MR_TIP", "MR_RECU = 'N' AND "};
inline constexpr ReturnTable repairReturns{"PNEMOVCO", "MC", "MC_DES", ""};

// Return rows by tyre, date and document; the first column is the tyre.
QString returnSql(const ReturnTable& t, const QString& join, const QString& condition);
// The returns of one tyre in one company (:emp, :pne), in no order; sortReturns
// puts them in the order of returnSql. Ordered by the server, SQLite without
// planner statistics walks the whole company's rows in key order instead of
// the tyre's few through their index.
QString tyreReturnsSql(const ReturnTable& t);
void sortReturns(std::vector<ReturnMovement>& rows);
ReturnMovement readReturn(const db::Row& q);

} // namespace movements
