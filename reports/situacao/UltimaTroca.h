#pragma once

#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <memory>

class TextReport;

namespace reports {

// The last swap of each tyre of a company, by the tyre filters.
struct UltimaTrocaParameters
{
    QString company; // codigo_empresa at the click
    TyreFilterValues filters;
};

// A tyre with its last swap in the company, when it has one.
struct UltimaTrocaRow
{
    TyreFilterRow tyre;
    bool swapped = false;
    QDate date;          // MT_DAT
    QString movement;    // MT_MOV: "C" fitted, "R" removed
    QString document;    // MT_DOC
    QString vehicle;     // MT_CAR
    QString position;    // MT_POS
    QString reason;      // MT_MOT
    QString description; // T_DE
    db::Fixed totalKm;   // MT_KM1
    db::Fixed lifeKm;    // MT_RO1
    db::Fixed swapKm;    // MT_TR1
    // From a row of ultimaTrocaQuery, read or laid out.
    static UltimaTrocaRow from(const db::Row& row);
};

// The text file orders by condition; the page layout by fire number.
enum class UltimaTrocaMode
{
    PageLayout,
    Text
};

// The company's tyres, each with its last swap: among its movements in the
// company whose reason is registered (a movement of an unknown reason is not
// a swap here), the latest by counter, then date, then document. The text
// mode's statement holds the condition and sub-condition clauses; both hold
// the fire-number range. The other filters are tested on each row.
std::unique_ptr<db::Query> ultimaTrocaQuery(db::Database& db, const UltimaTrocaParameters& parameters,
                                            UltimaTrocaMode mode);

constexpr int ultimaTrocaWorkFile = 24;
constexpr int ultimaTrocaWidth = 112;

// The body line: fire number and condition letter, then the last swap. The
// line carries the whole fire number, one more character than its title, so
// a full line is 113 characters, written whole.
QString ultimaTrocaTextLine(const UltimaTrocaRow& row);

// Work file 024.
void writeUltimaTrocaText(TextReport& report, db::Database& db, const UltimaTrocaParameters& parameters);

} // namespace reports
