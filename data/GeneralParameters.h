#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace data {

constexpr int subConditionCount = 6;

// The general parameters row of a company (PNEPARAM), as the forms use it.
// Texts are trimmed of the blanks a fixed-width column pads them with.
struct GeneralParameters
{
    std::array<bool, subConditionCount> subConditionInUse{};     // P_CON1 to P_CON6 are "S"
    std::array<QString, subConditionCount> subConditionCaptions; // P_SCO1 to P_SCO6
    QDate lastIntegration;                                       // P_KM; invalid when empty
    bool askOdometer = false;                                    // P_TRO_HOD is "S"
    QString retreaderFidelity;                                   // P_FID
    QString automaticNumbering;                                  // P_AUT
    bool anySubConditionInUse() const;
};

// The row of `company`; none when the company has no row.
std::optional<GeneralParameters> readGeneralParameters(db::Database& db, const QString& company);

// Most forms read the parameters of company "001", whatever company is chosen.
inline const QString generalParametersCompany = QStringLiteral("001");

} // namespace data
