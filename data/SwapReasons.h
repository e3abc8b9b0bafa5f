#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace data {

// A swap reason (PNETROCA); texts trimmed.
struct SwapReason
{
    QString description;           // T_DE
    QString destination;           // T_DT, "0" to "4" when valid
    bool zeroLife = false;         // T_ZQ is "1"
    bool zeroSinceFitting = false; // T_ZR is "1"
    QString subCondition;          // T_SC
    bool operator==(const SwapReason&) const = default;
};

std::optional<SwapReason> readSwapReason(db::Database& db, const QString& code);

} // namespace data
