#pragma once

#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <memory>

class TextReport;

namespace reports {

// The two statistics of the returns from the retreader: the retreads
// (PNEMOVRE) and the repairs (PNEMOVCO) of a company in a period, one line
// per return beside the tyre's register data.
enum class ReturnKind
{
    Retread,
    Repair
};

// The parameters of either statistic as they stood at the click.
struct EstatisticaParameters
{
    QString company; // codigo_empresa
    TyreFilterValues filters;
    QDate from;              // datai; invalid: no lower bound
    QDate to;                // dataf; invalid: no upper bound
    bool openLives = true;   // vida "Considera Vida em Aberto"
    bool byRetreader = true; // res1, retreads only
    bool byBrand = true;     // res2, retreads only
};

// One return with its tyre. The statement numbers each tyre's returns by
// date and document and tells whether another follows, and the kilometres
// of that next one, so that no statement runs per tyre.
struct EstatisticaRow
{
    TyreFilterRow tyre;
    QString brandName; // M_DE
    QString position;  // P_PO
    db::Fixed totalKm; // P_KM
    db::Fixed lifeKm;  // P_RO
    QDate date;
    QString retreader;
    QString retreaderName; // F_NO, text mode of the retreads only
    QString type;          // MR_TIP, text mode of the retreads only
    db::Fixed km;          // the return's own MR_RO / MC_RO
    db::Fixed value;       // MR_VAL / MC_VAL
    bool hasNext = false;  // another return of the tyre follows in the statement's sense
    db::Fixed nextKm;      // that return's kilometres

    // The places of the columns in the rows of one statement (-1 where it
    // has none), found once for all its rows.
    struct Columns
    {
        int number, condition, subCondition, endDate, brand, size, model, type, vehicle;
        int brandName, position, totalKm, lifeKm;
        int date, retreader, retreaderName, returnType, km, value, hasNext, nextKm;
        static Columns of(const db::Row& row);
    };
    // From a row of estatisticaQuery, read or laid out.
    static EstatisticaRow from(const db::Row& row);
    static EstatisticaRow from(const db::Row& row, const Columns& columns);
};

enum class EstatisticaMode
{
    PageLayout,
    Text
};

// The page layout reads every return of the company in the period (refused
// retreads too), of tyres of any owner, by fire number and date; the next
// return is the next one in the period. The text mode reads the tyres the
// company owns, by the conditions, sub-conditions and fire numbers, in the
// tyre order of the text (by vehicle and position when "Carro" is checked),
// each with its returns in the period: the accepted retreads, whose next one
// is of any date, or every repair, whose next one is in the period. The other
// filters are tested on each row; two returns of one day go by document.
std::unique_ptr<db::Query> estatisticaQuery(db::Database& db, ReturnKind kind,
                                            const EstatisticaParameters& parameters, EstatisticaMode mode);

constexpr int estrWorkFile = 233;
constexpr int estrWidth = 117;
constexpr int estcWorkFile = 231;
constexpr int estcWidth = 114;

// The period as the page layout's title follows it: " a partir de " and " até ".
QString periodTitle(const QString& title, const EstatisticaParameters& parameters);

// Work file 233: the retreads, then the summaries by retreader and by brand.
void writeEstrText(TextReport& report, db::Database& db, const EstatisticaParameters& parameters);
// Work file 231: the repairs.
void writeEstcText(TextReport& report, db::Database& db, const EstatisticaParameters& parameters);

} // namespace reports
