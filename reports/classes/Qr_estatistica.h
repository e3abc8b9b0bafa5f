#pragma once

#include "platform/bands/Report.h"
#include "reports/classes/MarcaMedida.h"

// The page layout of the retread statistics by brand and size: one line per
// return of the period with its tyre's lives, and the averages of each run of
// rows of one size in its footer.
class Tqr_estatistica
{
public:
    Tqr_estatistica(db::Database& db, const reports::MarcaMedidaParameters& parameters);
    Tqr_estatistica(const Tqr_estatistica&) = delete;
    Tqr_estatistica& operator=(const Tqr_estatistica&) = delete;

    bands::Report Relat;

private:
    db::Database& m_db;
    reports::MarcaMedidaParameters m_parameters;
    std::vector<reports::MarcaMedidaRow> m_rows;
    QString m_size; // P_MED of the group
    bool m_sizeShown = false;
    int m_rowColumn = -1; // ROW among the rows' columns, found on the first row
    reports::MarcaMedidaGroup m_group;
};
