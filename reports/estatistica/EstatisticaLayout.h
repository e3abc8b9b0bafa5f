#pragma once

#include "platform/bands/Report.h"
#include "reports/estatistica/Estatistica.h"

#include <array>
#include <optional>

namespace reports {

// The page layout both statistics of the returns share: one line per return
// that passes the row tests of the filters, the tyre's columns on its first
// line only under a rule, the kilometres of the life the return started (the
// next return's in the period, the tyre's current life's after its last one,
// which is left out without the open life), and the count and averages of
// the lines printed.
class EstatisticaLayout
{
public:
    EstatisticaLayout(db::Database& db, ReturnKind kind, const EstatisticaParameters& parameters);
    EstatisticaLayout(const EstatisticaLayout&) = delete;
    EstatisticaLayout& operator=(const EstatisticaLayout&) = delete;

    bands::Report Relat;

private:
    bool detalhesBeforePrint(bands::BandEvent& event);
    bool QRBand2BeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    ReturnKind m_kind;
    EstatisticaParameters m_parameters;
    QString m_tyre; // the fire number of the last line printed
    int m_count = 0;
    db::Fixed m_km;
    db::Fixed m_value;
    std::optional<EstatisticaRow::Columns> m_columns; // of the run's rows
    EstatisticaRow::Columns m_lineColumns{};          // those every line reads
    size_t m_firstCell = 0;                           // the detail's cells, one a column
    std::array<size_t, 3> m_totalCells{};             // tot1 to tot3 in the summary
};

} // namespace reports
