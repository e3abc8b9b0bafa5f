#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace data {

// An employee (FREFUNCI) with the group of his job (FOLFUNCA).
struct Employee
{
    QString company;  // F_EMP, trimmed
    QString name;     // F_NOM, trimmed
    int jobGroup = 0; // F_GR; 4 is maintenance
    bool maintenance() const { return jobGroup == 4; }
    bool operator==(const Employee&) const = default;
};

// The employee of the code. A code may exist in several companies: the one of
// `company` comes first, then the others by company code.
std::optional<Employee> findEmployee(db::Database& db, const QString& code, const QString& company);

} // namespace data
