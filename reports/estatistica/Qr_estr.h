#pragma once

#include "reports/estatistica/EstatisticaLayout.h"

// The page layout of the retreads statistics.
class Tqr_estr : public reports::EstatisticaLayout
{
public:
    Tqr_estr(db::Database& db, const reports::EstatisticaParameters& parameters)
        : EstatisticaLayout(db, reports::ReturnKind::Retread, parameters)
    {
    }
};
