#pragma once

#include "platform/bands/Report.h"
#include "reports/estatistica/Estatistica.h"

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
};

} // namespace reports
