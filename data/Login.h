#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// What the login reads: the company, its accounting settings and logo, and
// the user.
namespace data {

// MASK_FOR of the accounting parameters of the company, as stored; none when
// it has no row.
std::optional<QString> accountingSupplierMask(db::Database& db, const QString& company);
// E_NO of the company, trimmed; none when it is not registered or the general
// parameters of company "001" are missing.
std::optional<QString> loginCompanyName(db::Database& db, const QString& company);
// The first letter of P_COMBOIO of the maintenance parameters of company
// "001"; empty when they are missing.
QString trailersFlag(db::Database& db);
// Every company as code and name, trimmed, by code.
std::vector<std::pair<QString, QString>> companies(db::Database& db);
// L_IMA of the company's logo; none when it has none.
std::optional<QByteArray> companyLogo(db::Database& db, const QString& company);

struct User
{
    QString name;     // U_NOM, trimmed
    QString password; // U_SEN
    QString released; // U_LIB, trimmed: "S" may log in
    QString rights;   // U_SI4
};

// The user of the code (fixed-width, as the login pads it); none when there
// is no such user.
std::optional<User> readUser(db::Database& db, const QString& code);

} // namespace data
