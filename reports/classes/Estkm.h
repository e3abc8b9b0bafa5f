#pragma once

#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/Classificacao.h"
#include "reports/common/CountedLife.h"
#include "reports/common/TyreFilters.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// The class table of a classification and the tyre column that names it;
// statements take tables and columns from here only.
struct EstkmClassTable
{
    const char* table;
    const char* code;
    const char* description;
    const char* tyreColumn; // of PNEPNEU
    TyreRange range;        // the filter range that also bounds the class rows
    const char* layoutTitle;
    const char* heading;   // over the class column of the layout
    const char* textTitle; // line 4 of the work file's header
    int codeBlanks;        // after the code on a block's first line
};
const EstkmClassTable& classTable(Classificacao classificacao);

struct EstkmParameters
{
    QString company; // codigo_empresa at the click
    Classificacao classificacao = Classificacao::Marca;
    TyreFilterValues filters;
    bool openLives = true; // vida: "Considera Vida em Aberto"
};

// One class row with its tyres' lives.
struct EstkmClass
{
    QString code;
    QString description;
    LifeSums sums;
    bool printed() const { return sums.totalKm().scaled() > 0; }
};

// The page layout's figures: every class row of the classification's range
// by code, and the sums over every selected tyre of every class, printed or
// not. Two statements (the class rows, the tyres) and one ordered read of
// the company's accepted retreads.
struct EstkmPage
{
    std::vector<EstkmClass> classes;
    LifeSums total;
};
EstkmPage estkmPage(db::Database& db, const EstkmParameters& parameters);

// The statements of both modes, bound and not executed: the class rows of
// the classification's range by code, and the company's tyres in the code
// and fire-number ranges with the code of their class, by fire number (the
// text mode's holds the condition and sub-condition choices too).
enum class EstkmMode
{
    PageLayout,
    Text
};
std::unique_ptr<db::Query> estkmClassQuery(db::Database& db, const EstkmParameters& parameters);
std::unique_ptr<db::Query> estkmTyresQuery(db::Database& db, const EstkmParameters& parameters,
                                           EstkmMode mode);

// The texts of the detail and summary labels: r1 to r9 and q1 to q7, blank
// where a figure's guard does not hold.
struct EstkmLabels
{
    std::array<QString, 9> r; // r1 to r9
    std::array<QString, 7> q; // q1 to q7
};
EstkmLabels estkmLabels(const LifeSums& sums);

// The work file's sums of a class or of the report: columns 1 to 7 are the
// first to seventh return of a tyre, column 8 the whole tyre; the money in
// double precision.
struct EstkmReturnColumns
{
    std::array<db::Fixed, 8> km{};
    std::array<int, 8> count{};
    double money = 0;
    void add(const EstkmReturnColumns& other);
};

constexpr int estkmWorkFile = 232;
constexpr int estkmWidth = 131;
constexpr int estkmFirstReturns = 7;

// The three lines of a class block (or, with `closing`, of the closing
// block under the code and description columns).
std::array<QString, 3> estkmBlock(const QString& code, const QString& description,
                                  Classificacao classificacao, const EstkmReturnColumns& sums,
                                  bool closing = false);

// Work file 232: one block per class with a counted return, then the block of
// the report's sums.
void writeEstkmText(TextReport& report, db::Database& db, const EstkmParameters& parameters);

} // namespace reports
