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
    // The same captions as typed: only the padding after them is dropped, so
    // the parameters form shows and writes back a leading blank.
    std::array<QString, subConditionCount> subConditionEntries;
    QDate lastIntegration;      // P_KM; invalid when empty
    bool askOdometer = false;   // P_TRO_HOD is "S"
    QString retreaderFidelity;  // P_FID
    QString automaticNumbering; // P_AUT
    bool anySubConditionInUse() const;
};

// The row of `company`; none when the company has no row.
std::optional<GeneralParameters> readGeneralParameters(db::Database& db, const QString& company);

// Writes the parameters the parameters form edits into the row of `company`:
// the sub-condition flags and entries, the swap odometer, the fidelity and the
// automatic numbering, and the last integration date only when it is valid (a
// blank date keeps the stored one). One transaction; false, with nothing
// written, when the company has no row.
bool writeGeneralParameters(db::Database& db, const QString& company, const GeneralParameters& p);

// Most forms read the parameters of company "001", whatever company is chosen.
inline const QString generalParametersCompany = QStringLiteral("001");

// Locks the general parameters row of generalParametersCompany until the
// transaction ends. The runs that carry kilometres onto the tyres, that read
// them to write them back, or that hand out documents take it first, so that
// two workstations never interleave them. A missing row would lock nothing:
// Refusal (missingGeneralParametersText). Returns the last integration date
// the row holds, invalid when empty.
QDate lockGeneralParameters(db::Database& db);
QString missingGeneralParametersText();

} // namespace data
