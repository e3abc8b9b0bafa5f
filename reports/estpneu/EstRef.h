#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class TextReport;

namespace reports {

// The order of the tyres: the items of ordem.
enum class EstRefOrder
{
    ByBrand = 0,      // "Por Marca": brand, fire number
    ByFireNumber = 1, // "Por Nº de Fogo": condition, fire number
    ByVehicle = 2     // "Por Veículo": condition, vehicle, wheel position
};

// The retread statistics per tyre as they stood at the click.
struct EstRefParameters
{
    QString company; // codigo_empresa at the click
    TyreFilterValues filters;
    // The warranty choice: "T" every accepted retread (todos), "G" under
    // warranty (gara), "S" without (sem), empty for the normal ones.
    QString mode = QStringLiteral("T");
    bool openLives = true; // vida: "Considera Vida em Aberto"
    EstRefOrder order = EstRefOrder::ByBrand;
};

// A tyre of the statement.
struct EstRefTyre
{
    TyreFilterRow tyre;
    QString series;    // P_SE
    QString brandName; // M_FA
    db::Fixed lifeKm;  // P_RO
    // From a row of estRefTyres, read or laid out.
    static EstRefTyre from(const db::Row& row);
};

// The company's tyres joined to their brand, in the order chosen. The text
// mode's statement holds the condition and sub-condition clauses; every other
// filter is tested on each row. A tyre whose brand is not registered is still
// listed, with a blank brand name.
enum class EstRefMode
{
    PageLayout,
    Text
};
std::unique_ptr<db::Query> estRefTyres(db::Database& db, const EstRefParameters& parameters, EstRefMode mode);

// The accepted retreads of the company's tyres, each tyre's by date.
data::LifeLoader::RowsByTyre estRefRetreads(db::Database& db, const QString& company);

// Page layout: one tyre's six lives. A life is shown when it ran and it is
// finished or open lives count; the last column holds the kilometres of all
// six lives, shown or not.
struct EstRefLives
{
    data::LifeTable lives;
    std::array<bool, data::lifeSlotCount + 1> shown{}; // 1 to 6
    db::Fixed sum;                                     // all six lives
    bool anyShown = false;
    // A tyre whose lives add up to nothing is left out.
    bool listed() const { return !sum.isZero(); }
};
EstRefLives estRefLives(const std::vector<data::ReturnRow>& retreads, const QString& mode,
                        const EstRefTyre& tyre, bool openLives);

// Page layout: the kilometres and the count of the shown lives, per life.
struct EstRefLifeTotals
{
    std::array<db::Fixed, data::lifeSlotCount + 1> km{};
    std::array<int, data::lifeSlotCount + 1> count{};
    void add(const EstRefLives& lives);
    // Life 1 to 6: its average, when it has kilometres and a count.
    std::optional<double> average(int life) const;
    // The kilometres of every life over the count of every life.
    std::optional<double> overall() const;
};

// Text mode: the tyre's first four accepted returns, each the kilometres of
// the life it ended beside its own retreader. A return of another warranty
// leaves its entry empty; without open lives the tyre's last return is
// dropped. Returns after the fourth play no part.
constexpr int estRefTextEntries = 4;
struct EstRefEntry
{
    bool filled = false;
    QString retreader; // MR_REC
    double km = 0;     // MR_RO
};
using EstRefEntries = std::array<EstRefEntry, estRefTextEntries>;
EstRefEntries estRefEntries(const std::vector<data::ReturnRow>& retreads, const QString& mode,
                            bool openLives);

// Text mode: the four column totals and counts.
struct EstRefColumns
{
    std::array<double, estRefTextEntries> km{};
    std::array<int, estRefTextEntries> count{};
};

constexpr int estRefWorkFile = 14;
constexpr int estRefWidth = 131;
constexpr int estRefLineMax = 132;

// The body line: the tyre, then its entries up to the first empty one (there,
// with open lives, the current life's km, counted in no column); adds the
// entries written to the columns.
QString estRefTextLine(const EstRefTyre& tyre, const EstRefEntries& entries, bool openLives,
                       EstRefColumns& columns);
// "  MEDIA" with each column's average and count.
QString estRefSummaryLine(const EstRefColumns& columns);

// Work file 014.
void writeEstRefText(TextReport& report, db::Database& db, const EstRefParameters& parameters);

} // namespace reports
