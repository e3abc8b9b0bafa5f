#pragma once

#include "platform/bands/RowSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// The order of the detail, as the items of cond stand: each opens its own
// range field (the date order opens none).
enum class TrocaOrder
{
    Date = 0,
    Tyre = 1,
    Vehicle = 2,
    Reason = 3
};

// tipo1, tipo2, tipo3: which rows the detail lists.
enum class TrocaMovements
{
    Fitted,
    Removed,
    Both
};

// The swap movements of one company in a period, as the form stood at the
// click.
struct TrocaParameters
{
    QString company; // codigo_empresa
    TrocaOrder order = TrocaOrder::Date;
    QDate from;               // datai; invalid: no lower bound
    QDate to;                 // dataf; invalid: no upper bound
    CodeRange tyre;           // p_ini, p_fin on MT_PNE
    CodeRange vehicle;        // c_ini, c_fin on MT_CAR
    CodeRange reason;         // m_ini, m_fin on MT_MOT
    CodeRange brand;          // ma1, ma2 on P_MA
    CodeRange size;           // me1, me2 on P_MED
    CodeRange model;          // mo1, mo2 on P_MOD
    CodeRange type;           // ti1, ti2 on P_TI
    bool summaryOnly = false; // somente_resumo
    TrocaMovements movements = TrocaMovements::Both;
    bool routes = false; // guias: the route records of the day, text only
};

// The two outputs follow one selection (TrocaSelection): the page layout
// joins the registers in its statements; the text file reads the movements
// alone, tests them against the registers read apart, and outside the date
// order lists only the company's own tyres.
enum class TrocaMode
{
    PageLayout,
    Text
};

// One movement line of the detail, its texts seen where the row read holds
// them (without their padding): valid while that row is the current one.
struct TrocaRow
{
    QDate date;              // MT_DAT
    QStringView document;    // MT_DOC
    QStringView movement;    // MT_MOV: "C" fitted, "R" removed
    QStringView tyre;        // MT_PNE
    QStringView vehicle;     // MT_CAR
    QStringView position;    // MT_POS
    QStringView reason;      // MT_MOT
    QStringView description; // T_DE
    db::Fixed totalKm;       // MT_KM1
    db::Fixed lifeKm;        // MT_RO1
    db::Fixed swapKm;        // MT_TR1
    bool removal() const { return movement == QLatin1String("R"); }
};

// Reads the rows of a trocaDetailQuery, its columns found once: the text
// file reads a million of them. The description is the reason register's,
// which the text file looks up itself.
class TrocaReader
{
public:
    explicit TrocaReader(const QStringList& columns);
    TrocaRow row(const bands::Row& source);

private:
    std::vector<int> m_columns;
    // The texts of a row that does not hold them as text cells.
    QString m_keep[6];
};

// The detail in one statement: the movements of the selection
// (TrocaSelection::detail) in the order chosen.
//
// The page layout's holds every rule of the selection and the brand and
// reason registers' names. The text file reads once what both its parts
// need: its statement keeps neither the registers nor the movement choice
// nor the owner, which its rows are tested on (see writeTrocaText). With the
// route records asked for each movement comes once per route record of its
// vehicle and day, numbered in SEQ, its records in start-time order.
std::unique_ptr<db::Query> trocaDetailQuery(db::Database& db, const TrocaParameters& parameters,
                                            TrocaMode mode);

// The sort keys of the movements in an order, over PNEMOVTR as M. Each
// order ends on what tells two movements apart: date, document, counter,
// tyre and movement. Every order has an index that reads it.
QString trocaOrderBy(TrocaOrder order);

// The page layout's removals per reason, in one statement, never by owner
// nor by the movement choice (TrocaSelection::removals): by reason (MT_MOT,
// T_DE), with QUANT and the sums KM, RODAGEM, TROCA.
std::unique_ptr<db::Query> trocaSummaryQuery(db::Database& db, const TrocaParameters& parameters);

constexpr int trocaWorkFile = 238;
constexpr int trocaWidth = 129;

// The body line of a movement, cut at 131 characters. Its kilometres are
// written on fitted rows too.
QString trocaTextLine(const TrocaRow& row);
// The line under a movement that names its route records ("line driver start
// end - " each), cut at 131 characters.
QString trocaRouteLine(const QStringList& records);

// The text summary's figures of a reason, summed as the file sums them.
struct TrocaSummaryLine
{
    int count = 0;
    double totalKm = 0;
    double lifeKm = 0;
    double swapKm = 0;
};
// A reason's line, or the total's when code and description are empty.
QString trocaSummaryTextLine(const QString& code, const QString& description, const TrocaSummaryLine& sums,
                             bool total = false);

// Work file 238: the movement pages (none in summary-only mode), then the
// summary per reason after a page break: every registered reason in code
// order with its removals or none, whoever owns the tyre and whichever
// movements the pages list. With the pages both parts come from one
// reading of the movements; without them the server sums the removals.
void writeTrocaText(TextReport& report, db::Database& db, const TrocaParameters& parameters);

} // namespace reports
