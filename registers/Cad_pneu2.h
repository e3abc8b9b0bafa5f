#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QStringList>
#include <array>

// The movements of one tyre as its history shows them, read-only: the lives
// with the retreads that started them, the repairs, and the stints on
// vehicles from fitting to removal.
struct TyreHistory
{
    std::array<QStringList, 5> retreads; // the lines of rec1 ... rec5
    std::array<QStringList, 5> repairs;  // con1 ... con5
    QStringList swaps;                   // tro1

    // Everything of the tyre in the current company. condicao is the
    // condition code the register shows ("0" to "4"), km its life kilometres.
    static TyreHistory load(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km);
};
