#pragma once

#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/Accumulation.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// The tyres at a retreader, of every company: the listing has no company
// filter.
struct SaidaParameters
{
    CodeRange number;    // p_ini, p_fin on P_NF
    CodeRange retreader; // rec1, rec2 on P_REF; an empty mask sets no bound
    bool accepts(const QString& fireNumber, const QString& retreaderCode) const;
};

// A tyre at a retreader, with its brand's maker and the retreader's name.
struct SaidaRow
{
    QString company;       // P_EM
    QString number;        // P_NF
    QString series;        // P_SE
    QDate dispatched;      // P_ENV
    QString document;      // P_DOC
    QString retreader;     // P_REF
    db::Fixed totalKm;     // P_KM
    db::Fixed lifeKm;      // P_RO
    QString maker;         // M_FA of P_MA
    QString retreaderName; // F_NO of P_REF
    // From a row of saidaQuery, read or laid out.
    static SaidaRow from(const db::Row& row);
};

// The page layout lists by fire number; the text file groups by company.
enum class SaidaOrder
{
    FireNumber,
    Company
};

// Every tyre at a retreader (P_CO "2") with its maker and retreader name, in
// one statement; the ranges are tested on each row.
std::unique_ptr<db::Query> saidaQuery(db::Database& db, SaidaOrder order);

constexpr int saidaWorkFile = 227;
constexpr int saidaWidth = 80;

// How many listed tyres each retreader holds, in the order the retreaders are
// first seen. Tyres without a retreader count on a row of their own (a blank key).
using RetreaderCounts = KeyedTotals<0>;

// The body line of a tyre. The kilometres of its life take nine characters,
// so that the line keeps to the 80 of the page and ends under "RODAGEM".
QString saidaTextLine(const SaidaRow& row);

// Work file 227: the listed tyres, then the count of each retreader and the
// total, after the last body line without a page test.
void writeSaidaText(TextReport& report, db::Database& db, const SaidaParameters& parameters);

} // namespace reports
