#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace data {

// One accepted PNEMOVRE row, or one PNEMOVCO row, as a lives table takes it.
struct ReturnRow
{
    QDate date;
    QString document;  // trimmed, cut to 10
    QString retreader; // trimmed, cut to 6
    db::Fixed km;      // MR_RO or MC_RO
    db::Fixed value;
    QString type;        // MR_TIP cut to 2; empty for a repair
    QString warranty;    // MR_GAR; empty for a repair
    QString note;        // MR_MOTI, trimmed; empty for a repair
    QString description; // MC_DES, trimmed; empty for a retread
    bool operator==(const ReturnRow&) const = default;
};

// One life (or repair period) of a tyre.
struct LifeSlot
{
    QString date; // "dd/MM/yyyy" of the return that started it; empty for slot 1
    QString document;
    QString retreader;
    db::Fixed value;
    QString type; // empty for slot 1 and for repairs
    db::Fixed km;
    QString finished = QStringLiteral("N"); // "S" or "N"
    bool operator==(const LifeSlot&) const = default;
};

constexpr int lifeSlotCount = 6;

// Slots 1 to 6; index 0 is unused, as in the program-wide tables. Most tyres
// run one or two lives: only the slots up to the last one written are kept,
// and the others read as an empty slot (no date, 0 km, not finished).
class LifeTable
{
public:
    static constexpr size_t size() { return lifeSlotCount + 1; }

    const LifeSlot& operator[](size_t k) const
    {
        if (k == 1)
            return m_first;
        if (k >= 2 && k - 2 < m_later.size())
            return m_later[k - 2];
        return noSlot;
    }
    // Slot k (1 to 6) to be written, made where it was not kept yet.
    LifeSlot& slot(size_t k);
    // Room for the slots up to k, made at once.
    void reserve(size_t k);

    bool operator==(const LifeTable& other) const;

private:
    static const LifeSlot noSlot;
    LifeSlot m_first;
    std::vector<LifeSlot> m_later; // slots 2 and on
};

// The rows of one tyre (in date order) laid out into the six slots. mode: "T"
// every row, "G" those under warranty, "S" those without, any other letter
// the normal ones (MR_GAR "N"). condition is the tyre's P_CO (its last life is
// finished when it is "3" or "4"), km the current life's P_RO.
LifeTable layOutLives(const std::vector<ReturnRow>& retreads, const QString& mode, const QString& condition,
                      db::Fixed km);
// The same for repairs: every row counts.
LifeTable layOutRepairs(const std::vector<ReturnRow>& repairs, const QString& condition, db::Fixed km);

// The tyres whose lives are read: one company and a range of fire numbers
// (both ends inclusive; an absent end leaves the range open).
struct LifeScope
{
    QString company;
    std::optional<QString> from;
    std::optional<QString> to;
    static LifeScope tyre(const QString& company, const QString& number) { return {company, number, number}; }
    // When not empty, only these fire numbers (trimmed) within the range: the
    // tyres of a report that are not in fire-number order.
    std::vector<QString> numbers = {};
};

// One PNEMOVTR row: the tyre taking ("C") or leaving a wheel position. Texts
// are right-trimmed.
struct TyreSwap
{
    QDate date;
    QString document;
    QString movement; // trimmed
    QString vehicle;
    QString position;
    int counter = 0; // MT_INT
    db::Fixed km;    // MT_TR1
    QString reasonCode;
    QString reason;           // T_DE
    bool reasonFound = false; // a PNETROCA row exists for the reason
    QString employee;         // MT_EXE
    bool operator==(const TyreSwap&) const = default;
};

// One tyre of the register with its lives and repair periods.
struct TyreLife
{
    QString number;    // P_NF, trimmed
    QString condition; // P_CO, trimmed
    db::Fixed lifeKm;  // P_RO
    LifeTable lives;
    LifeTable repairs;
    bool operator==(const TyreLife&) const = default;
};

// Reads the lives and stints of many tyres with one ordered statement per table. Only the
// rows of the scope's company count, as for a single tyre: returns the tyre
// received while it belonged to another company are not its lives here.
class LifeLoader
{
public:
    explicit LifeLoader(db::Database& db) : m_db(db) {}

    // The tyres of the company (P_EM) in the range, by fire number, with the
    // lives of `mode` and the repairs, from their own P_CO and P_RO.
    std::vector<TyreLife> load(const LifeScope& scope, const QString& mode);

    // What of each row the reads of a whole scope give: all of it, or what a
    // tyre's sheet shows, leaving the rest empty (the document; a retread's
    // warranty and note; a swap's employee, and its reason reads as not
    // registered).
    enum class Detail
    {
        Whole,
        Shown
    };

    // The accepted retreads (MR_RECU "N") and the repairs of every fire number
    // in the scope, each tyre's rows by date, keyed by the trimmed number.
    using RowsByTyre = QHash<QString, std::vector<ReturnRow>>;
    RowsByTyre retreads(const LifeScope& scope, Detail detail = Detail::Whole);
    RowsByTyre repairs(const LifeScope& scope, Detail detail = Detail::Whole);

    // The swaps of every fire number in the scope, each tyre's in the order of
    // MT_INT; older rows all carry 0 and fall back on the date and the key.
    using SwapsByTyre = QHash<QString, std::vector<TyreSwap>>;
    SwapsByTyre swaps(const LifeScope& scope, Detail detail = Detail::Whole);

    // The rows of one fire number.
    std::vector<ReturnRow> retreadsOf(const QString& company, const QString& number);
    std::vector<ReturnRow> repairsOf(const QString& company, const QString& number);
    std::vector<TyreSwap> swapsOf(const QString& company, const QString& number);

    // The first `count` returns from the retreader of every tyre of the
    // scope's company (P_EM) in its range, read from every company's rows and
    // with the refused ones, by date; with how many returns the tyre has in
    // all. Keyed by the trimmed fire number.
    struct FirstReturns
    {
        std::vector<ReturnRow> rows;
        int total = 0;
    };
    using FirstReturnsByTyre = QHash<QString, FirstReturns>;
    FirstReturnsByTyre firstReturnsOfEveryCompany(const LifeScope& scope, int count);

private:
    db::Database& m_db;
};

// Whether an accepted retread is one of those `mode` selects: "T" every row,
// "G" those under warranty, "S" those without, any other letter the normal
// ones (MR_GAR "N").
bool retreadOfMode(const ReturnRow& row, const QString& mode);

// The scope's fire numbers on `column` as conditions of a statement (" AND
// ..."), and its values with the company as :emp, for the statements that
// read the same tyres as the loader.
QString scopeCondition(const LifeScope& scope, const QString& column);
void bindScopeValues(db::Query& q, const LifeScope& scope);

} // namespace data
