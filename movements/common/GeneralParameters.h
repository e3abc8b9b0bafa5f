#pragma once

#include "platform/db/Database.h"

namespace movements {

// Locks the general parameters row of company "001" until the transaction
// ends. The runs that carry kilometres onto the tyres, that read them to write
// them back, or that hand out documents take it first, so that two
// workstations never interleave them. False when the row is missing (the login
// needs it, so a running program always finds it).
bool lockGeneralParameters(db::Database& db);

} // namespace movements
