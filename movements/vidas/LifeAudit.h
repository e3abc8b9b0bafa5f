#pragma once

#include "data/FuelLedger.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace movements {

using data::FuelLedger;
using data::TowingLog;

// The kilometres of a position as the integration credits them: its
// vehicle's fuelling and, on a trailer, that of the vehicles the log names as
// towing it. None when the log cannot tell who towed the trailer.
struct PositionKm
{
    const FuelLedger& fuel;
    const TowingLog& towing;
    std::optional<db::Fixed> operator()(const QString& vehicle, const QDate& start, const QDate& end) const;
};

// P_KM, P_RO, P_KT and the counters P_NR, P_NC, P_NT of a tyre.
struct LifeFigures
{
    db::Fixed totalKm;
    db::Fixed lifeKm;
    db::Fixed swapKm;
    int retreads = 0;
    int repairs = 0;
    int swaps = 0;
    bool operator==(const LifeFigures&) const = default;
};

// The register row of an audited tyre, with the descriptions its box shows.
struct AuditedTyre
{
    QString number;
    QString company; // P_EM
    QString series;
    QString brand, brandName;
    QString size, sizeName;
    QString model, modelName, modelPlies;
    QString rubberType, rubberTypeName, rubber;
    QString supplier, supplierName;
    QDate purchaseDate;
    db::Fixed price;
    QString condition; // P_CO
    LifeFigures figures;
    bool operator==(const AuditedTyre&) const = default;
};

// One PNEMOVTR row of the tyre, with every column of the key it was read by.
struct SwapMovement
{
    QDate date;
    QString document;
    QString movement; // "C" fitted, "R" removed
    QString vehicle;
    QString position;
    int counter = 0; // MT_INT
    db::Fixed km;    // MT_TR1
    QString reason;  // T_DE; empty when the reason is not registered
    bool operator==(const SwapMovement&) const = default;
};

// One PNEMOVRE or PNEMOVCO row of the tyre.
struct ReturnMovement
{
    QDate date;
    QString document;
    QString retreader;
    QString retreaderName; // empty when the retreader is not registered
    db::Fixed value;
    db::Fixed km;   // MR_RO or MC_RO
    QString detail; // MR_TIP or MC_DES
    bool operator==(const ReturnMovement&) const = default;
};

// What the audit reads of one tyre: its movements in one company.
struct TyreLives
{
    AuditedTyre tyre;
    QString company;
    std::vector<SwapMovement> swaps;      // in the order of MT_INT
    std::vector<ReturnMovement> retreads; // accepted ones, by date
    std::vector<ReturnMovement> repairs;  // refused ones too, by date
    bool operator==(const TyreLives&) const = default;
};

// One line of a listing: a stored figure beside the one the fuelling gives.
// Recomputed values carry one decimal, as the listing shows them.
struct AuditLine
{
    int row = -1;            // the grid row or the retread or repair it stands for
    bool recomputed = false; // a swap line shows a value (removals after another line)
    db::Fixed stored;
    db::Fixed value;
    bool marked = false; // "*": the correction writes value
    // A trailer's position whose towing the log cannot tell: value is the
    // stored figure, kept as it stands.
    bool kept = false;
    bool operator==(const AuditLine&) const = default;
};

// The audit of one tyre: the grid of its swaps, the three listings and the
// figures the correction gives the tyre.
struct LifeAudit
{
    std::vector<SwapMovement> grid; // same-day removals moved above the row before them
    int open = -1;                  // the grid row of the position the tyre holds now
    db::Fixed openKm;               // its kilometres up to the end of open positions
    std::vector<AuditLine> swapLines;
    std::vector<AuditLine> retreadLines;
    std::vector<AuditLine> repairLines;
    AuditLine openLife;                    // P_RO against the kilometres since the last retread
    db::Fixed swapStored, swapTotal;       // troc1, troc2
    db::Fixed retreadStored, retreadTotal; // refo1, refo2
    db::Fixed repairStored, repairTotal;   // cons1, cons2
    LifeFigures corrected;                 // what the tyre row gets

    // Whether the correction would change any row.
    bool divergent(const TyreLives& lives) const;
    // Whether a position's kilometres were kept for want of who towed it.
    bool keptAny() const;
    bool operator==(const LifeAudit&) const = default;
};

LifeAudit auditLives(const TyreLives& lives, const PositionKm& km, const QDate& openEnd);

bool isFitting(const SwapMovement& m);
bool isRemoval(const SwapMovement& m);

// Rounded half away from zero to the one decimal of the listings.
db::Fixed oneDecimal(db::Fixed value);

} // namespace movements
