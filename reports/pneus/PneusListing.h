#pragma once

#include "platform/bands/Report.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// The tyre register listing as it stood at the click.
struct PneusParameters
{
    TyreFilterValues filters;
    bool laudo = false; // c4 and laudo both checked: a second line per tyre
    std::array<QString, subConditionCount> subConditionCaptions; // sc1 to sc6
    QString company;                                             // the current company
    bool vehicleMustBeActive = false;                            // opcao_retorno_livre
};

constexpr int pneusWorkFile = 4;
constexpr int pneusWidth = 128;

// "NO" never ran, "MN" in its first life, "MR" retreaded and running, "RE"
// retreaded and not yet run in this life.
QString situationCode(db::Fixed totalKm, db::Fixed lifeKm);

// Text mode: the tyres with a rubber type in PNETIPO, the conditions,
// sub-conditions, fire-number and vehicle ranges in the statement (the
// vehicle range on every tyre's stored vehicle, whatever its condition).
// Bound, not yet run.
std::unique_ptr<db::Query> pneusTextRows(db::Database& db, const PneusParameters& parameters);
// The pages of work file 004 from the rows of that statement, read as they
// are written, with the subtotal lines at the changes of condition and the
// summary.
void writePneusText(TextReport& report, db::Query& statement, const PneusParameters& parameters);

// Page layout qr_pneus: the row tests decline what the statement keeps, and
// the summary band shows the totals per condition and per sub-condition.
class PneusLayout
{
public:
    PneusLayout(db::Database& db, const PneusParameters& parameters);
    PneusLayout(const PneusLayout&) = delete;
    PneusLayout& operator=(const PneusLayout&) = delete;

    bands::Report report;

    struct Totals
    {
        qint64 count = 0;
        db::Fixed km;
        db::Fixed lifeKm;
        void add(db::Fixed totalKm, db::Fixed life);
    };
    const std::array<Totals, conditionCount>& conditionTotals() const { return m_conditions; }
    const std::array<Totals, subConditionCount>& subConditionTotals() const { return m_subConditions; }

private:
    bool detail(bands::BandEvent& event);
    bool summary(bands::BandEvent& event);

    db::Database& m_db;
    PneusParameters m_parameters;
    std::array<Totals, conditionCount> m_conditions;
    std::array<Totals, subConditionCount> m_subConditions;
    // The places of the columns the detail reads, found again each run.
    std::vector<int> m_places;
    // The letter of each condition code, "0" to "4".
    std::array<QString, conditionCount> m_conditionLetters;
};

} // namespace reports
