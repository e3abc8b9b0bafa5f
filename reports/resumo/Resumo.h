#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// What the summary of the register counts the tyres by.
enum class ResumoClassification
{
    Brand,    // PNEMARCA, P_MA
    Size,     // PNEMEDID, P_MED
    Model,    // PNEMODEL, P_MOD
    Type,     // PNETIPO, P_TI
    Retreader // the bound retreaders P_RECAP found in the register
};

struct ResumoParameters
{
    ResumoClassification classification = ResumoClassification::Brand;
};

// One entry of the classification with its tyres of every company. The two
// modes call different tyres new on purpose: the page layout those with no
// kilometres from an earlier life, the text those never retreaded nor repaired.
struct ResumoEntry
{
    QString code;
    QString description;         // as the page layout shows it
    QString textDescription;     // as the text file shows it
    std::array<int, 5> counts{}; // P_CO "0" to "4"
    int newByKm = 0;             // P_KM = P_RO
    int newByHistory = 0;        // P_NR = 0 and P_NC = 0
    int total() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
};

// The statement of the entries and their counts, in code order, not yet
// executed: every entry of the register (or every bound retreader), also one
// without tyres.
std::unique_ptr<db::Query> summaryStatement(db::Database& db, ResumoClassification classification);
// The entry of a row of summaryStatement, by column name.
ResumoEntry summaryEntry(const std::function<QVariant(const QString&)>& value);
std::vector<ResumoEntry> readSummary(db::Database& db, ResumoClassification classification);

constexpr int summaryWorkFile = 101;
constexpr int summaryWidth = 80;

// The body line of one entry in the text file.
QString summaryTextLine(ResumoClassification classification, const ResumoEntry& entry);
// The text pages: every entry, then the totals.
void writeSummaryText(TextReport& report, ResumoClassification classification,
                      const std::vector<ResumoEntry>& entries);

} // namespace reports
