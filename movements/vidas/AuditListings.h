#pragma once

#include "movements/vidas/LifeAudit.h"

#include <QStringList>

namespace movements {

// The fixed-width listings of "&Conferência".
struct AuditListings
{
    QStringList swaps;    // ctrocas
    QStringList retreads; // creformas
    QStringList repairs;  // cconsertos
};
AuditListings auditListings(const TyreLives& lives, const LifeAudit& audit);

// The line under a trailer's position whose kilometres stay as stored: the
// integration's log does not say which vehicle towed it then.
QString keptText();

// Whether a one-decimal figure fits the nine characters of the listings'
// recomputed fields ("9999999.9", "-999999.9").
bool fitsListing(db::Fixed value);

} // namespace movements
