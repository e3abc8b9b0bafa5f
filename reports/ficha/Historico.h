#pragma once

#include "data/LifeLoader.h"
#include "platform/db/BlockReads.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace reports {

// The tyres of one company in a fire-number range, one history sheet each.
struct HistoricoParameters
{
    QString company;  // codigo_empresa at the click
    CodeRange number; // p_ini, p_fin on P_NF, both ends included
};

// A tyre as the sheet heads it, with the names of its codes.
struct HistoricoTyre
{
    QString number;    // P_NF
    QString series;    // P_SE
    QString dot;       // P_DOT
    QString supplier;  // F_NO of P_FO; empty when the supplier is unknown
    QString maker;     // M_FA
    QString type;      // D_DE of P_TI
    QString size;      // ME_DES
    QDate purchased;   // P_DA
    QString invoice;   // P_NO
    db::Fixed price;   // P_VA
    QString condition; // P_CO
    db::Fixed totalKm; // P_KM
};

// The lines of the sheet's boxes, as printed.
struct HistoricoRetreadLine // "DADOS DE REFORMAS": d1, d2, d5 to d9; d3 and d4 stay blank
{
    QString number;
    QString retreader;
    QString date;
    QString document;
    QString rubber;
    QString price;
    QString note;
    bool operator==(const HistoricoRetreadLine&) const = default;
};

struct HistoricoLifeLine // "REFORMAS": r1 to r4 and r6; nothing under "SAÍDA DE USO"
{
    QString life;
    QString cost;
    QString km;
    QString costPerKm;
    QString note;
    bool operator==(const HistoricoLifeLine&) const = default;
};

struct HistoricoSwapLine // "TROCAS": t1 to t4 and t7 to t10; "INICIAL" and "FINAL" stay blank
{
    QString vehicle;
    QString position;
    QString fitted;
    QString removed;
    QString km;
    QString reason;
    QString fittedBy;
    QString removedBy;
    bool operator==(const HistoricoSwapLine&) const = default;
};

// One tyre's whole history, ready to lay out.
struct HistoricoSheet
{
    HistoricoTyre tyre;
    std::vector<HistoricoRetreadLine> retreads;
    std::vector<HistoricoLifeLine> lives; // the lives, a blank line and the total line
    std::vector<HistoricoSwapLine> swaps;
    QString swapKm; // kmt, the total under "KM"
};

// What the sheet prints of the codes its rows carry.
struct HistoricoNames
{
    QHash<QString, QString> retreaders; // F_CO -> F_NO
    QHash<QString, QString> rubbers;    // D_CO -> trimmed D_BO, a blank and D_DE
};

// The sheet of a tyre from its accepted retreads (by date) and its swaps (in
// their order). A retread or swap whose retreader or reason is not registered
// is kept with a blank name, so the lives after it stay where they are.
// openKm is what the vehicle of the tyre's open fitting ran since, from its
// fuelling (data::openFittingKm).
HistoricoSheet historicoSheet(const HistoricoTyre& tyre, const std::vector<data::ReturnRow>& retreads,
                              const std::vector<data::TyreSwap>& swaps, const HistoricoNames& names,
                              db::Fixed openKm);

// The tyres of the sheets: inner joins on brand, size, model and rubber type,
// so a tyre whose code is not registered has no sheet.
std::vector<HistoricoTyre> historicoTyres(db::Database& db, const HistoricoParameters& parameters);
// Its statement, prepared and bound.
std::unique_ptr<db::Query> historicoTyresQuery(db::Database& db, const HistoricoParameters& parameters);
// The accepted retreads' retreaders of the parameters' range, with their names.
std::unique_ptr<db::Query> historicoRetreadersQuery(db::Database& db, const HistoricoParameters& parameters);

// The sheets of the parameters' tyres in fire-number order, a block of tyres
// at a time (db::BlockReads), as the life analysis reads its own: the first
// block's sheets read the retreads and swaps of their own tyres, the later
// ones those of every tyre of the company in the range, read once, a
// statement for each table. The fuelling of a block's open fittings takes a
// few statements.
class HistoricoReader
{
public:
    HistoricoReader(db::Database& db, const HistoricoParameters& parameters);
    ~HistoricoReader();

    // The next tyre's sheet; none after the last.
    std::shared_ptr<const HistoricoSheet> next();

private:
    using Sheet = std::shared_ptr<const HistoricoSheet>;
    // By fire number; a tyre's rows are taken out as its sheet is made.
    struct Movements
    {
        data::LifeLoader::RowsByTyre retreads;
        data::LifeLoader::SwapsByTyre swaps;
    };
    static Movements readMovements(db::Database& db, const data::LifeScope& scope);
    // The tyres, and the names their sheets print.
    std::vector<HistoricoTyre> readTyres(db::Database& db);
    // The company's tyres in the parameters' range.
    data::LifeScope companyScope() const;
    std::vector<Sheet> makeSheets(db::Database& db, const std::vector<HistoricoTyre>& tyres,
                                  Movements& movements) const;

    HistoricoParameters m_parameters;
    HistoricoNames m_names; // read with the tyres, before any sheet is made
    // Declared after what its reads use, so that it stops before those go.
    db::BlockReads<HistoricoTyre, Sheet, Movements> m_blocks;
};

} // namespace reports
