#pragma once

#include "platform/db/Clause.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "reports/common/Accumulation.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

class TextReport;

namespace reports {

// The retread and repair movement reports: their one form, orders, filters
// and the keyed summaries of their text files.

// cond, " Ordem de Emissão ".
enum class MovimentacaoOrder
{
    Date = 0,      // "Data"
    Retreader = 1, // "Reformador"
    Tyre = 2,      // "Pneus"
};

// The sub-condition boxes of these forms: sc1 to sc5, no sixth.
constexpr int movementSubConditions = 5;

struct MovimentacaoParameters
{
    QString company; // codigo_empresa at the click
    MovimentacaoOrder order = MovimentacaoOrder::Date;
    QDate from;          // datai; invalid: no lower bound
    QDate to;            // dataf
    CodeRange number;    // p1, p2 on the fire number
    CodeRange retreader; // r_ini, r_fin; a field holding no code sets no bound
    // c1 to c5, sc1 to sc5, s1/s2, vv1/vv2, ma1 ... ti2.
    TyreFilterValues filters;
    bool openLife = true;     // vida "Considera Vida em Aberto"
    bool summaryOnly = false; // resumo / somente_resumo
    // res1, res2, res3: per retreader, per brand, per rubber type (retreads only).
    std::array<bool, 3> summaries{true, true, true};
};

// The row tests of these reports, all on the tyre: its condition box, its
// sub-condition box (whether c1 is checked or not: each shown and unchecked
// box leaves out its tyres), the brand, size, model and type ranges and both
// end-date periods.
bool movementRowAccepted(const TyreFilterValues& filters, const TyreFilterRow& tyre);

// The bounds of a movement statement as SQL on a column, each present only
// when its fields set it: the period on the date (movementPeriod), the
// fire-number range (p1, p2), the retreader range (r_ini, r_fin). A bound may
// stand more than once in a statement; bindMovementBounds binds every bound
// the parameters set, so each must stand at least once.
db::Clause movementPeriod(const MovimentacaoParameters& parameters, const QString& column);
QString numberSql(const MovimentacaoParameters& parameters, const QString& column);
QString retreaderSql(const MovimentacaoParameters& parameters, const QString& column);
void bindMovementBounds(db::Query& query, const MovimentacaoParameters& parameters);
// The ORDER BY of the order chosen, down to the table's key, over the columns
// of a table whose prefix is given ("MR" for PNEMOVRE, "MC" for PNEMOVCO)
// under the alias given.
QString movementOrderBy(MovimentacaoOrder order, const QString& alias, const QString& prefix);

// The PNEPNEU columns the row tests read, under the alias P.
extern const QString movementTyreColumns;

// value / count, 0 unless both are above 0.
double averageOf(double value, int count);

// The date as the lines show it, "dd/mm/yyyy".
QString movementDate(const QDate& date);

} // namespace reports
