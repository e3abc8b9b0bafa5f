#pragma once

// The register rows and returns from the retreader the statistics tests
// start from.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace classestest {

// A return from the retreader (PNEMOVRE).
struct Return
{
    QString company = QStringLiteral("001");
    QString tyre;
    QDate date;
    QString document = QStringLiteral("D1");
    db::Fixed km;    // MR_RO
    db::Fixed value; // MR_VAL
    bool refused = false;
    QString warranty = QStringLiteral("N");
};
void addReturn(db::Database& db, const Return& r);

// A brand (PNEMARCA: M_CO, M_FA), a size (PNEMEDID: ME_COD, ME_DES).
void addBrand(db::Database& db, const QString& code, const QString& name);
void addSize(db::Database& db, const QString& code, const QString& description);

inline db::Fixed km(int value)
{
    return db::Fixed::fromInt(value);
}

} // namespace classestest
