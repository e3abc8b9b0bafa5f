#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <optional>

namespace data {

// What the tyre register shows of the master data behind a code; texts trimmed,
// none when the code is not registered.

std::optional<QString> brandMaker(db::Database& db, const QString& code);      // PNEMARCA.M_FA
std::optional<QString> sizeDescription(db::Database& db, const QString& code); // PNEMEDID.ME_DES
std::optional<QString> supplierName(db::Database& db, const QString& code);    // ESTFORNE.F_NO

// A supplier or retreader code holds a code when its trimmed text is neither
// empty nor "-" (an empty code under the letter mask reads " -    ").
bool supplierFilled(const QString& code);
// A filled code in the form of the mask mascara_fornecedor: under
// ">c-9999;1; " the first two characters stay and the rest is zero-filled to
// four digits (A-12 becomes A-0012); under "999999;1; " the whole code is
// zero-filled to six. Other masks, and codes that are not filled, stay.
QString normalizeSupplier(const QString& code, const QString& mask);
// A supplier or retreader code as it is stored and read: empty when it holds
// no code, so that the mask's empty text never stands for a supplier.
QString supplierCode(const QString& code);
// The same reading in SQL over a stored code column, without its padding: for
// the statements that group or show the codes.
QString supplierCodeSql(const QString& column);

struct TyreModel
{
    QString description; // MO_DES
    QString plyRating;   // MO_CLO
    QString structure;   // MO_EST: "D" diagonal, otherwise radial
    bool operator==(const TyreModel&) const = default;
};
std::optional<TyreModel> readTyreModel(db::Database& db, const QString& code);

struct RubberType
{
    QString description; // D_DE
    QString tread;       // D_BO
    bool operator==(const RubberType&) const = default;
};
std::optional<RubberType> readRubberType(db::Database& db, const QString& code);
// Every rubber type by its code, for the reports that name many tyres' types.
QHash<QString, RubberType> readRubberTypes(db::Database& db);

// A chassis model of the fleet module (MANCHASS).
struct ChassisModel
{
    QString make;  // C_MA
    QString model; // C_MO
    QString tyres; // C_NP as text; empty when NULL
    bool operator==(const ChassisModel&) const = default;
};
std::optional<ChassisModel> readChassisModel(db::Database& db, const QString& company, const QString& code);

} // namespace data
