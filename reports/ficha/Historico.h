#pragma once

#include "data/LifeLoader.h"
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

// The sheets of the parameters' tyres in fire-number order. The tyres are
// read at once; their retreads, swaps and fuelling a block of tyres at a time,
// a few statements a block, so the first sheet is soon ready and a long
// range never holds all its history.
class HistoricoReader
{
public:
    HistoricoReader(db::Database& db, const HistoricoParameters& parameters);

    // The next tyre's sheet; none after the last.
    std::shared_ptr<const HistoricoSheet> next();

    static constexpr size_t blockSize = 500;

private:
    void readBlock();

    db::Database& m_db;
    HistoricoParameters m_parameters;
    bool m_started = false;
    std::vector<HistoricoTyre> m_tyres;
    size_t m_next = 0;
    size_t m_blockEnd = 0;
    HistoricoNames m_names;
    data::LifeLoader::RowsByTyre m_retreads;
    data::LifeLoader::SwapsByTyre m_swaps;
    QHash<QString, db::Fixed> m_openKm;
};

} // namespace reports
