#pragma once

// What the critical change tests share: the master rows a tyre names, its
// retread and repair rows, and the swap rows as text.

#include "platform/db/Database.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"

#include <QDate>
#include <QStringList>

namespace testing {

// The retreader basics (companies "001" and "002", retreaders R-0001 and
// R-0002, size "01", rubber types "01" and "05"), and brand "001", model "01"
// (diagonal), positions "DD", "DE", "TDE", swap reasons "001" DESGASTE and
// "002" FURO, vehicles "1001" of "001" and "2001" of "002".
void addCriticalBasics(db::Database& db);

// A PNEMOVRE or PNEMOVCO row, of tyre 0000001 by default.
struct ReturnRow
{
    QString company = QStringLiteral("001");
    QDate date;
    QString document = QStringLiteral("D1");
    QString tyre = QStringLiteral("0000001");
    QString retreader = QStringLiteral("R-0001");
    db::Fixed km;
    bool refused = false;
};
void addRetread(db::Database& db, const ReturnRow& row);
void addRepair(db::Database& db, const ReturnRow& row);

// Tyre 0000001 (series SER-77) on vehicle 1001 at DE: accepted retreads D1 of
// 10000 (company 001, 10/01/2023) and D2 of 20000 (002, R-0002, 10/06/2023),
// the refused D9 of 5000 between them, repairs C1 of 800 and the refused C2 of
// 300; P_KM 42000 = the retreads + P_RO 12000.
void addCriticalTyre(db::Database& db);

// A swap row (PNEMOVTR) of tyre 0000001 on vehicle 1001 of company 001 by
// default, its document numbered as its counter MT_INT.
struct TyreSwap
{
    QString movement; // "C" fitted, "R" removed
    QDate date;
    QString position;
    int counter = 0;
    QString reason = QStringLiteral("001");
    db::Fixed km; // MT_TR1
    QString vehicle = QStringLiteral("1001");
    QString company = QStringLiteral("001");
    QString tyre = QStringLiteral("0000001");
};
void addTyreSwap(db::Database& db, const TyreSwap& swap);

// A kilometre figure read by testing::field.
db::Fixed fixedField(db::Database& db, const QString& sql, const QString& key);

// MT_MOV|MT_DAT|MT_CAR|MT_POS|MT_MOT of every swap row of the tyre, in the
// order they were written.
QStringList swapRows(db::Database& db, const QString& tyre = QStringLiteral("0000001"));

} // namespace testing
