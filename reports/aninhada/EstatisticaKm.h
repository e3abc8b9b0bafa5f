#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/Classificacao.h"
#include "reports/common/CountedLife.h"
#include "reports/common/TyreFilters.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace db {
class Row;
}
namespace bands {
using Row = db::Row;
}

namespace reports {

constexpr int classificationCount = 4;

// What a classification is: its caption on the form, its heading on the
// page, the tyre column it groups on. Statements take the column from here,
// never from a caption.
struct EstatisticaKmColumn
{
    const char* caption;
    const char* heading;
    const char* column; // in PNEPNEU
    const char* name;   // the description, as the statement names it
    const char* detail; // its second part after " - ", or none
};
const EstatisticaKmColumn& classificationOf(Classificacao classification);

// The parameters at the click. Box k of the staircase is level k: it holds
// order[k] and makes it a level of the report when checked[k].
struct EstKm2Parameters
{
    QString company; // codigo_empresa
    std::array<Classificacao, classificationCount> order{Classificacao::Marca, Classificacao::Medida,
                                                         Classificacao::Modelo, Classificacao::Tipo};
    std::array<bool, classificationCount> checked{};
    bool openLives = true; // vida, "Considera Vida em Aberto"
    // The fire-number range goes into the statement; conditions,
    // sub-conditions and periods are tested on each tyre.
    TyreFilterValues filters;

    // The positions (0 to 3) of the checked boxes, outermost first.
    std::vector<int> levels() const;
};

// A tyre of the statement: what the filters test and what its lives need.
struct EstKm2Tyre
{
    TyreFilterRow tyre;
    db::Fixed lifeKm; // P_RO
    static EstKm2Tyre from(const bands::Row& row);
};

// The code of the row in a classification's column, without its padding.
// The rows are estKm2Query's.
QString classCode(const bands::Row& row, Classificacao classification);
// The same appended to a key being built.
void appendClassCode(QString& key, const bands::Row& row, Classificacao classification);
// Its description in the master table: the brand's or size's name, the
// model's name and ply rating, the rubber type's design and rubber. A code
// the table lacks gives "" for brands and sizes and " - " for the others.
QString classDescription(const bands::Row& row, Classificacao classification);

// A footer line's texts, blank where a guard fails.
struct EstatisticaKmFooter
{
    std::array<QString, data::lifeSlotCount> lives; // average km of each life, "#,##0.0"
    QString count;                                  // lives counted
    QString average;                                // average over all lives, "#,##0.0"
    QString index;                                  // later lives over first lives, not x100
    QString costPerKm; // retread value over km, "#,##0.0000": fractions of a real
};
EstatisticaKmFooter footerFigures(const LifeSums& sums);

// The company's tyres in the fire-number range with the names of their
// classes, by company, by the classifications of the checked boxes in box
// order, then by fire number.
std::unique_ptr<db::Query> estKm2Query(db::Database& db, const EstKm2Parameters& parameters);

// The accepted retreads of the company's tyres in the range, read once for
// the whole report.
data::LifeLoader::RowsByTyre estKm2Retreads(db::Database& db, const EstKm2Parameters& parameters);

// The lives of a tyre as the lives table holds them: every accepted retread.
data::LifeTable estKm2Lives(const data::LifeLoader::RowsByTyre& retreads, const EstKm2Tyre& tyre);

} // namespace reports
