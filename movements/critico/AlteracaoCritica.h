#pragma once

// The critical change of a tyre's kilometres: what the supervisor sees of the
// tyre (its figures, accepted retreads, repairs and swaps), the marks of the
// figures changed by hand, and the writes of the form and its two panels.

#include "movements/reforma/Reformador.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace movements {

// Retread and repair rows shown and editable on the form.
inline constexpr int criticalRows = 7;

// One accepted retread or one repair of the tyre, with the key it was read by:
// the rows of every company are shown, and each is written back by its own key.
struct CriticalRow
{
    QString company; // MR_EMP / MC_EMP
    QDate date;
    QString document;
    QString retreader;
    db::Fixed km; // MR_RO / MC_RO
};

// The tyre as the critical change loads it.
struct CriticalTyre
{
    QString company; // P_EM
    QString number;  // P_NF
    QString series;
    QString brand;
    QString size;
    QString model;
    QString rubberType;
    QString condition;
    QString vehicle;
    QString position;
    db::Fixed lifeKm;                  // P_RO
    db::Fixed totalKm;                 // P_KM
    std::vector<CriticalRow> retreads; // accepted (MR_RECU "N"), in date order
    std::vector<CriticalRow> repairs;  // all, in date order

    // The condition as the form shows it: "Estoque", "Carro 1001 (DE)", ...
    QString conditionText() const;
};

// One swap movement of the tyre, as the grid lists it.
struct CriticalSwap
{
    QString movement; // "C" fitted, "R" removed
    QDate date;
    QString vehicle;
    QString position;
    db::Fixed km; // MT_TR1, the kilometres run in the position
    QString reason;
    QString description;
    QString document;
    bool fitting() const { return movement == QLatin1String("C"); }
};

// A kilometre figure of the form and whether the user changed it.
struct Figure
{
    db::Fixed value;
    bool marked = false;
};

// The kilometre figures of the form: P_RO ("kr"), P_KM ("km"), the first seven
// retreads and repairs, their totals, and the marks that decide what
// "&Alterar" writes. Figures are compared in whole kilometres (the fraction
// dropped). Rows beyond the seventh are not shown but always count in the
// totals, so a change of a shown row never drops their kilometres from P_KM.
class CriticalFigures
{
public:
    // The tyre's figures as stored, every mark cleared; the total is replaced
    // by the retreads plus the open life, and marked, when it disagrees with them.
    void load(const CriticalTyre& tyre);
    void clear();

    // The value a field holds when it receives the focus; its exit compares
    // the new value with it.
    void enter(db::Fixed value) { m_entry = value; }
    void leaveLife(db::Fixed value);
    void leaveRetread(int row, db::Fixed value);
    void leaveRepair(int row, db::Fixed value);
    // The total typed over: no mark of its own.
    void setTotal(db::Fixed value) { m_total.value = value; }
    // A retread row rewritten by its panel: the field takes the kilometres and
    // the retread total counts them, so a later change of the open life puts
    // the lives as written into the total. The total itself stays.
    void setRetread(int row, db::Fixed value);

    const Figure& life() const { return m_life; }
    const Figure& total() const { return m_total; }
    const Figure& retread(int row) const { return m_retreads[size_t(row)]; }
    const Figure& repair(int row) const { return m_repairs[size_t(row)]; }
    db::Fixed retreadTotal() const { return m_retreadTotal; }
    db::Fixed repairTotal() const { return m_repairTotal; }
    // Rows 0 .. count-1 hold a movement; the others stay empty and cannot change.
    int retreadRows() const { return m_retreadRows; }
    int repairRows() const { return m_repairRows; }
    // "&Alterar" writes only when the open life or the total is marked.
    bool pending() const { return m_life.marked || m_total.marked; }

private:
    void leaveRow(std::array<Figure, criticalRows>& rows, const std::array<db::Fixed, criticalRows>& stored,
                  int count, int row, db::Fixed value);
    void totalFromLives();

    Figure m_life;
    Figure m_total;
    std::array<Figure, criticalRows> m_retreads{};
    std::array<Figure, criticalRows> m_repairs{};
    // The rows' figures as the database holds them.
    std::array<db::Fixed, criticalRows> m_storedRetreads{};
    std::array<db::Fixed, criticalRows> m_storedRepairs{};
    int m_retreadRows = 0;
    int m_repairRows = 0;
    db::Fixed m_retreadsBeyond; // rows after the seventh
    db::Fixed m_repairsBeyond;
    db::Fixed m_retreadTotal;
    db::Fixed m_repairTotal;
    db::Fixed m_entry;
};

// The master data a tyre names, with the warning for a code that has no row.
enum class MasterCode
{
    Brand,      // M_FA
    Size,       // ME_DES
    Model,      // MO_DES, MO_CLO, "Diagonal" or "Radial"
    RubberType, // D_DE, D_BO
};
QString masterMissing(MasterCode code);

// The swap panel's change: the selection keys as the row was read, and the
// new date, vehicle, position and reason (a blank reason leaves MT_MOT).
struct SwapChange
{
    QString company;
    QString tyre;
    QDate oldDate;
    QString oldVehicle;
    QString oldPosition;
    QDate date;
    QString vehicle;
    QString position;
    QString reason;
};

// The retread panel's change of one retread row.
struct RetreadChange
{
    QDate date;
    QString retreader;
    db::Fixed km;
};

class AlteracaoCritica : public data::Posting
{
public:
    using Posting::Posting;

    // The tyre by its fire number, of any company, with its accepted retreads
    // and its repairs; nullopt when there is none.
    std::optional<CriticalTyre> tyre(const QString& number);
    // The texts of a master-data code; nullopt when the code has no row.
    std::optional<QStringList> describe(MasterCode code, const QString& value);
    // The tyre's swap movements in the company, in the order they were
    // written; a movement whose reason is not registered is left out.
    std::vector<CriticalSwap> swaps(const QString& company, const QString& tyre);
    QStringList positions();
    // T_DE of a swap reason.
    std::optional<QString> reasonName(const QString& code);
    bool vehicleExists(const QString& code);

    // "&Alterar": in one transaction P_RO and P_KM of the tyre, and MR_RO /
    // MC_RO of each marked row by the key it was read by. Refused, with nothing
    // written, when the tyre's figures or one of those rows changed since the
    // load. False when neither the open life nor the total is marked.
    bool write(const CriticalTyre& tyre, const CriticalFigures& figures);
    // The swap panel: every movement of the tyre with the old date, vehicle
    // and position in the company. Returns the rows changed; refused when none.
    int changeSwap(const SwapChange& change);
    // The retread panel: the one retread row read as `row`.
    void changeRetread(const QString& tyre, const CriticalRow& row, const RetreadChange& change);

private:
    using Posting::write;
};

} // namespace movements
