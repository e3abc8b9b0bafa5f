#pragma once

#include "platform/bands/Report.h"
#include "reports/estpneu/EstRef.h"

#include <array>

// The page layout of the retread statistics per tyre, landscape: each tyre
// that passes the row tests with the kilometres of its six lives and the
// retreader that started each retreaded life, and the average per life.
class Tqr_estref
{
public:
    Tqr_estref(db::Database& db, const reports::EstRefParameters& parameters);
    Tqr_estref(const Tqr_estref&) = delete;
    Tqr_estref& operator=(const Tqr_estref&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& r);
    bool detalhesBeforePrint(bands::BandEvent& event);
    bool QRBand2BeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    reports::EstRefParameters m_parameters;
    data::LifeLoader::RowsByTyre m_retreads;
    reports::EstRefLifeTotals m_totals;
    // The places in their bands of the cells the handlers fill: life 1 to 6,
    // and at 0 the all-lives column.
    struct LifeCells
    {
        std::array<size_t, data::lifeSlotCount + 1> km{};
        std::array<size_t, data::lifeSlotCount + 1> retreader{}; // lives 2 to 6
    };
    LifeCells m_cells;
    std::array<size_t, data::lifeSlotCount + 1> m_totalCells{};
};
