#pragma once

// What the tests of the retread and repair movement reports share: the rows
// of the returns and the registers they read, and the run of a form from its
// menu item.

#include "app/MenuPrinc.h"
#include "data/Generator.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "tests/support/Fixtures.h"
#include "tests/ui/UiTesting.h"

#include <QDate>
#include <QString>
#include <QTest>
#include <functional>

namespace movementtest {

// PNEMOVRE, a return from the retreader as a retread.
struct Retread
{
    QString company = QStringLiteral("001");
    QDate date;
    QString document;
    QString tyre;
    QString retreader = QStringLiteral("R-0001");
    QString type = QStringLiteral("01");
    double value = 0;
    double lifeKm = 0;                     // MR_RO
    QString refused = QStringLiteral("N"); // MR_RECU
};

inline void addRetread(db::Database& db, const Retread& r)
{
    const auto fixed = [](double v) { return QVariant::fromValue(db::Fixed::fromDouble(v)); };
    data::insertRow(db, QStringLiteral("PNEMOVRE"),
                    {r.company, r.date, r.tyre, r.retreader, r.type, fixed(r.value), fixed(0),
                     fixed(r.lifeKm), fixed(0), r.document, 0, r.refused, QString(), QStringLiteral("0"),
                     QStringLiteral("N")});
}

// PNEMOVCO, a return from the retreader as a repair.
struct Repair
{
    QString company = QStringLiteral("001");
    QDate date;
    QString document;
    QString tyre;
    QString repairer = QStringLiteral("R-0001");
    double value = 0;
    double totalKm = 0;                    // MC_KM
    double lifeKm = 0;                     // MC_RO
    QString refused = QStringLiteral("N"); // MC_RECU
};

inline void addRepair(db::Database& db, const Repair& r)
{
    const auto fixed = [](double v) { return QVariant::fromValue(db::Fixed::fromDouble(v)); };
    data::insertRow(db, QStringLiteral("PNEMOVCO"),
                    {r.company, r.date, r.document, r.tyre, r.repairer, fixed(r.value), fixed(r.totalKm),
                     fixed(r.lifeKm), fixed(0), r.refused, QString(), QStringLiteral("0"),
                     QStringLiteral("N"), QString()});
}

// ESTFORNE, a retreader.
inline void addSupplier(db::Database& db, const QString& code, const QString& name)
{
    testing::addSupplier(db, {.code = code, .name = name});
}

} // namespace movementtest
