#pragma once

#include "platform/bands/Report.h"
#include "reports/custo/Custo.h"

#include <vector>

// The page layout of the tyre cost statement: one line per tyre, a summary of
// the averages per life and the totals per tyre. A4 landscape.
class Tqr_estatistica2
{
public:
    Tqr_estatistica2(db::Database& db, const reports::CustoParameters& parameters);
    Tqr_estatistica2(const Tqr_estatistica2&) = delete;
    Tqr_estatistica2& operator=(const Tqr_estatistica2&) = delete;

    bands::Report Relat;

private:
    bool QRBand2BeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    reports::CustoParameters m_parameters;
    reports::CustoRowSource* m_rows = nullptr; // owned by Relat while it runs
    std::vector<int> m_rubberColumns;          // the rubber types' columns among the rows'
};
