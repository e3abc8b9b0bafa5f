#pragma once

#include "platform/db/Database.h"
#include "reports/common/TyreFilters.h"

#include <memory>

class TextReport;

namespace db {
class Row;
}
namespace bands {
using Row = db::Row;
}

namespace reports {

// What the page layout shows beside each fire number (exibir).
enum class PoscarDisplay
{
    TotalKm,        // e1: P_KM
    LifeKm,         // e2: P_RO
    VehiclePosition // e3: P_CA and P_PO
};

struct PoscarParameters
{
    TyreFilterValues filters;
    PoscarDisplay display = PoscarDisplay::TotalKm;
    QString company; // the current company, for the text file
    bool anyCondition() const;
};

// The condition words: the page layout's group footers, the text file's title.
QString positionFooterWord(const QString& condition);
QString positionTitleWord(const QString& condition);

// Page layout: the tyres of every company in the checked conditions, by
// condition and fire number, not yet executed; the other filters are tested
// row by row (positionRowAccepted).
std::unique_ptr<db::Query> positionLayoutStatement(db::Database& db, const PoscarParameters& parameters);
bool positionRowAccepted(const PoscarParameters& parameters, const bands::Row& row);

constexpr int positionWorkFile = 239;
constexpr int positionWidth = 127;
constexpr int positionSlots = 6;

// Text file: the tyres of the current company with the condition,
// sub-condition and fire-number clauses in the statement, six to a line,
// the periods tested row by row; then the number of tyres.
void writePositionText(TextReport& report, db::Database& db, const PoscarParameters& parameters);
// The text file's statement of those tyres, not yet executed.
std::unique_ptr<db::Query> positionTextStatement(db::Database& db, const PoscarParameters& parameters);

} // namespace reports
