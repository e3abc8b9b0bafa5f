#pragma once

#include "reports/estatistica/EstatisticaLayout.h"

// The page layout of the repairs statistics.
class Tqr_estc : public reports::EstatisticaLayout
{
public:
    Tqr_estc(db::Database& db, const reports::EstatisticaParameters& parameters)
        : EstatisticaLayout(db, reports::ReturnKind::Repair, parameters)
    {
    }
};
