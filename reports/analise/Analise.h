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

class TextReport;

namespace reports {

// The life analysis sheets as they stood at the click.
struct AnaliseParameters
{
    QString company; // codigo_empresa
    TyreFilterValues filters;
    // c2 "Carro" checked: the tyres by condition, vehicle and position.
    bool byVehicle() const { return filters.conditions[1]; }
};

constexpr int analiseWorkFile = 34;
constexpr int analiseWidth = 115;

// A tyre of the register with the names of its codes.
struct AnaliseTyre
{
    QString number;         // P_NF
    QString series;         // P_SE
    QString supplier;       // P_FO
    QString supplierName;   // F_NO of P_FO; empty when it is not registered
    QDate purchased;        // P_DA
    QString invoice;        // P_NO
    db::Fixed price;        // P_VA
    QString brand;          // P_MA
    QString maker;          // M_FA
    QString sizeCode;       // ME_COD
    QString size;           // ME_DES
    QString modelCode;      // MO_COD
    QString model;          // MO_DES
    QString plies;          // MO_CLO
    QString structure;      // MO_EST: "D" diagonal, else radial
    QString typeCode;       // D_CO
    QString type;           // D_DE
    QString rubber;         // D_BO
    QString condition;      // P_CO
    QString boundRetreader; // P_RECAP, as stored (a blank first character: none)
    QString boundName;      // F_NO of P_RECAP
    QString report;         // P_LA
    db::Fixed totalKm;      // P_KM
};

// One row of the swap history `trocas`: a fitting and the removal paired
// with it, or the fitting still open.
struct AnaliseTroca
{
    QString fitted;     // 0: the fitting's date
    QString removed;    // 1: the removal's date
    QString vehicle;    // 2
    QString position;   // 3
    QString km;         // 4: the kilometres run there, as "#0.0" in 9, or blank
    QString reason;     // 5: the reason's whole description, or "<em aberto>"
    QString reasonCode; // 6
    bool operator==(const AnaliseTroca&) const = default;
};

// A tyre's swaps as the sheet pairs them: its fittings and its removals,
// each in the order of their dates, then MT_INT.
struct AnalisePairing
{
    explicit AnalisePairing(const std::vector<data::TyreSwap>& swaps);
    std::vector<const data::TyreSwap*> fittings;
    std::vector<const data::TyreSwap*> removals;
    // The first fitting past the removals that has a date: the one left open
    // on its vehicle, when the tyre is mounted. None when there is no such.
    const data::TyreSwap* openFitting() const;
};

// Preenche_Mov_trocas: the swap history of a tyre from its swaps in the order
// of their dates. The j-th fitting goes with the j-th removal, by that order
// alone; a fitting of a mounted tyre (condition "1") left without a removal
// is open on the vehicle and position it went to, and the first open one has
// openKm, what its vehicle ran since (Km_Desde_Colocacao). The rows with
// neither date are left out.
std::vector<AnaliseTroca> Preenche_Mov_trocas(const std::vector<data::TyreSwap>& swaps,
                                              const QString& condition, db::Fixed openKm);

// The kilometres of a swap row as the sheet prints them: its column 4 read
// as a number by "#,##0.0" (no padding), or the column as it is when it is no
// number; whether it was one.
QString trocaKm(const AnaliseTroca& troca, bool* isNumber = nullptr);

// A life of the retread history: the new tyre, or the life a retread started.
struct AnaliseLife
{
    int index = 0;           // 0 the new tyre, k the life after the k-th retread
    data::ReturnRow retread; // the retread that started it; empty for the new tyre
    QString retreaderName;   // F_NO of its retreader; empty when not registered
    QString typeName;        // D_DE of its MR_TIP
    db::Fixed km;
    bool open = false; // the last life, whatever the tyre's condition
};

struct AnaliseRepair
{
    data::ReturnRow row;
    QString retreaderName;
};

// One tyre's sheet, both modes' figures.
struct AnaliseSheet
{
    AnaliseTyre tyre;
    std::vector<AnaliseTroca> trocas;
    std::vector<AnaliseLife> lives; // none without an accepted retread
    std::vector<AnaliseRepair> repairs;
    db::Fixed retreadTotal;
    db::Fixed repairTotal;
    db::Fixed total; // purchase, retreads and repairs
    // The total per kilometre of P_KM, when both are above zero.
    bool hasCostPerKm() const;
    double costPerKm() const;
};

// The names the sheets print for the codes their rows carry.
struct AnaliseNames
{
    QHash<QString, QString> suppliers; // F_CO -> F_NO
    QHash<QString, QString> types;     // D_CO -> D_DE
};

// The sheet of a tyre from its accepted retreads and its repairs (by date)
// and its swaps (by date, then MT_INT). A retread or repair whose retreader
// is not registered, or a swap whose reason is not, is kept with a blank
// name, so neither the costs nor the pairing of the swaps shift.
AnaliseSheet analiseSheet(const AnaliseTyre& tyre, const std::vector<data::ReturnRow>& retreads,
                          const std::vector<data::ReturnRow>& repairs,
                          const std::vector<data::TyreSwap>& swaps, const AnaliseNames& names,
                          db::Fixed openKm);

// The sheets of the parameters' tyres in the statement's order, the row
// filters applied, a block of tyres at a time (db::BlockReads): the first
// block's sheets read the retreads, repairs and swaps of their own tyres, the
// later ones those of every tyre of the company in the fire-number range,
// read once, a statement for each table. The fuelling of a block's open
// fittings takes a few statements.
class AnaliseReader
{
public:
    AnaliseReader(db::Database& db, const AnaliseParameters& parameters);
    ~AnaliseReader();

    std::shared_ptr<const AnaliseSheet> next();

    static constexpr size_t firstBlockSize = db::BlockSizes{}.first;
    static constexpr size_t blockSize = db::BlockSizes{}.rest;

private:
    using Sheet = std::shared_ptr<const AnaliseSheet>;
    // By fire number; a tyre's rows are taken out as its sheet is made.
    struct Movements
    {
        data::LifeLoader::RowsByTyre retreads;
        data::LifeLoader::RowsByTyre repairs;
        data::LifeLoader::SwapsByTyre swaps;
    };
    static Movements readMovements(db::Database& db, const data::LifeScope& scope);
    // The tyres, and the names their sheets print.
    std::vector<AnaliseTyre> readTyres(db::Database& db);
    // The company's tyres in the parameters' fire-number range.
    data::LifeScope companyScope() const;
    std::vector<Sheet> makeSheets(db::Database& db, const std::vector<AnaliseTyre>& tyres,
                                  Movements& movements) const;

    AnaliseParameters m_parameters;
    AnaliseNames m_names; // read with the tyres, before any sheet is made
    // Declared after what its reads use, so that it stops before those go.
    db::BlockReads<AnaliseTyre, Sheet, Movements> m_blocks;
};

// The tyres of the sheets: the conditions, sub-conditions, fire-number and
// vehicle ranges in the statement, the other ranges and the periods tested
// on each row; a tyre whose brand, size, model or rubber type is not
// registered has no sheet.
std::vector<AnaliseTyre> analiseTyres(db::Database& db, const AnaliseParameters& parameters);
// Its statement, prepared and bound.
std::unique_ptr<db::Query> analiseTyresQuery(db::Database& db, const AnaliseParameters& parameters);

// Work file 034: a page per tyre (a tyre's lines go on over the following
// pages), each headed by Cabecalho_Vidas.
void writeAnaliseText(TextReport& report, AnaliseReader& sheets);

// The condition as the page layout words it ("ESTOQUE", "RODANDO", ...).
QString analiseConditionCaption(const QString& condition);

} // namespace reports
