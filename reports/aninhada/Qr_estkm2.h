#pragma once

#include "platform/bands/Report.h"
#include "reports/aninhada/EstatisticaKm.h"

#include <array>
#include <vector>

// The page layout of the km statistics by nested classifications: no line
// per tyre, one footer line per group of every checked level, the innermost
// first. A4 landscape.
class Tqr_estkm2
{
public:
    Tqr_estkm2(db::Database& db, const reports::EstKm2Parameters& parameters);
    Tqr_estkm2(const Tqr_estkm2&) = delete;
    Tqr_estkm2& operator=(const Tqr_estkm2&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::EstKm2Parameters m_parameters;
    data::LifeLoader::RowsByTyre m_retreads;
    // One set per box position; only the checked ones take part.
    std::array<reports::LifeSums, reports::classificationCount> m_sums;
    std::vector<int> m_levels; // the checked positions, outermost first
    // The places of a footer's cells in its band.
    struct FooterCells
    {
        size_t code = 0;
        size_t description = 0;
        std::array<size_t, 6> lives{};
        size_t count = 0;
        size_t average = 0;
        size_t index = 0;
        size_t costPerKm = 0;
    };
    std::array<FooterCells, reports::classificationCount> m_footerCells{};
};
