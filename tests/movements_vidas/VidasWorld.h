#pragma once

// What the life audit tests share: the registers a tyre is audited with, the
// fuelling of two vehicles, tyres with their swap, retread and repair rows,
// and a snapshot of the tables the correction writes.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vidastest {

inline db::Fixed km(const char* text)
{
    return db::Fixed::parse(QLatin1String(text));
}

// Companies 001 and 002; brand 001, size 01, model 01, rubber type 01, the
// supplier F-0001 and the retreaders R-0001 and R-0002; swap reason 001.
// Vehicle 1001 runs 100 km and vehicle 1002 50 km a day from 01/01/2024 to
// 31/03/2024 (1002 fuels at company 002); the kilometres were integrated up
// to 01/03/2024.
void addWorld(db::Database& db);

inline const QDate lastIntegration(2024, 3, 1);

// A day of 2024.
inline QDate day(int d, int month)
{
    return QDate(2024, month, d);
}

// A tyre of the company with its figures (P_KM, P_RO, P_KT as text).
struct TyreSpec
{
    QString number;
    QString condition = QStringLiteral("1");
    QString company = QStringLiteral("001");
    const char* totalKm = "0";
    const char* lifeKm = "0";
    const char* swapKm = "0";
    int retreads = 0;
    int repairs = 0;
    int swaps = 0;
};
void addTyre(db::Database& db, const TyreSpec& tyre);

// One swap row; the document is the counter's number.
struct Move
{
    const char* movement;
    QDate date;
    const char* vehicle;
    const char* position;
    const char* km = "0"; // MT_TR1
    const char* reason = "001";
    QString company = QStringLiteral("001");
    int counter = 0;
};
// The rows in the order given, counted on from 1 unless a counter is given.
void addMoves(db::Database& db, const QString& tyre, const std::vector<Move>& moves);

// A retread (PNEMOVRE) or a repair (PNEMOVCO) of the tyre.
struct Return
{
    QDate date;
    const char* document;
    const char* km; // MR_RO or MC_RO
    const char* retreader = "R-0001";
    bool refused = false;
    QString company = QStringLiteral("001");
};
void addRetread(db::Database& db, const QString& tyre, const Return& r);
void addRepair(db::Database& db, const QString& tyre, const Return& r);

// Tyre 0000001, mounted, retreaded on 20/01 (R-0001, 1000 km): fitted to
// 1001 on 01/01, removed on 11/01 with 1000 km, fitted to 1002 on 21/01,
// removed on 10/02 with 900 km (1000 by the fuelling) and fitted to 1001 DD
// the same day; P_KM 3900, P_RO 2900, P_KT 1500, two swaps counted.
void addRetreadedTyre(db::Database& db);

// Trailer 3001, towed by 1001 from 01/02 to 15/02 and by 1002 from 16/02 on,
// as the integration logged those days up to 01/03 (the fleet register says
// 1002 tows it now). Vehicles 1001, 1002 and 3001 are registered.
void addTowedTrailer(db::Database& db);
inline const QString trailer = QStringLiteral("3001");

// The log rows from `from` to `to` as the integration wrote them before it
// named trailers: it cannot tell who towed them then.
void forgetTowing(db::Database& db, const QDate& from, const QDate& to);

// Every row the correction may write (PNEPNEU, PNEMOVTR, PNEMOVRE,
// PNEMOVCO), as comparable text.
QStringList writtenTables(db::Database& db);

// "P_KM|P_RO|P_KT|P_NR|P_NC|P_NT" of a tyre, one decimal.
QString figures(db::Database& db, const QString& tyre);
// MT_TR1 of the tyre's rows in the order of MT_INT, one decimal each.
QStringList swapKms(db::Database& db, const QString& tyre);
// MR_RO (table "PNEMOVRE") or MC_RO ("PNEMOVCO") by date, one decimal.
QStringList returnKms(db::Database& db, const QString& table, const QString& tyre);

} // namespace vidastest
