#pragma once

#include "data/Posting.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace movements {

// The kilometres the vehicles ran, from their fuelling records (MANABAST, rows
// of every company), kept as running sums per vehicle so that any range of
// days is one subtraction. It gives the figures of Km_Desde_Colocacao.
class FuelLedger
{
public:
    // Every vehicle's fuelling, in one pass over the table; tick runs now and
    // then while the rows are read.
    void loadAll(db::Database& db, const std::function<void()>& tick = {});
    // The fuelling of the vehicles that are not held yet (codes trimmed).
    void loadVehicles(db::Database& db, const QStringList& vehicles);
    bool holds(const QString& vehicle) const;

    // From the day after start up to end, both inclusive; an invalid end leaves
    // the range open, an invalid start gives zero.
    db::Fixed kmSince(const QString& vehicle, const QDate& start, const QDate& end) const;

private:
    struct Vehicle
    {
        std::vector<qint64> days; // julian days, ascending
        std::vector<qint64> sums; // raw kilometres up to and including each day
    };
    // Sorts each vehicle's days and turns its kilometres into running sums.
    void accumulate(Vehicle& vehicle);
    static qint64 upTo(const Vehicle& vehicle, qint64 day);

    QHash<QString, Vehicle> m_vehicles;
};

// P_KM, P_RO, P_KT and the counters P_NR, P_NC, P_NT of a tyre.
struct LifeFigures
{
    db::Fixed totalKm;
    db::Fixed lifeKm;
    db::Fixed swapKm;
    int retreads = 0;
    int repairs = 0;
    int swaps = 0;
    bool operator==(const LifeFigures&) const = default;
};

// The register row of an audited tyre, with the descriptions its box shows.
struct AuditedTyre
{
    QString number;
    QString company; // P_EM
    QString series;
    QString brand, brandName;
    QString size, sizeName;
    QString model, modelName, modelPlies;
    QString rubberType, rubberTypeName, rubber;
    QString supplier, supplierName;
    QDate purchaseDate;
    db::Fixed price;
    QString condition; // P_CO
    LifeFigures figures;
    bool operator==(const AuditedTyre&) const = default;
};

// One PNEMOVTR row of the tyre, with every column of the key it was read by.
struct SwapMovement
{
    QDate date;
    QString document;
    QString movement; // "C" fitted, "R" removed
    QString vehicle;
    QString position;
    int counter = 0; // MT_INT
    db::Fixed km;    // MT_TR1
    QString reason;  // T_DE; empty when the reason is not registered
    bool operator==(const SwapMovement&) const = default;
};

// One PNEMOVRE or PNEMOVCO row of the tyre.
struct ReturnMovement
{
    QDate date;
    QString document;
    QString retreader;
    QString retreaderName; // empty when the retreader is not registered
    db::Fixed value;
    db::Fixed km;   // MR_RO or MC_RO
    QString detail; // MR_TIP or MC_DES
    bool operator==(const ReturnMovement&) const = default;
};

// What the audit reads of one tyre: its movements in one company.
struct TyreLives
{
    AuditedTyre tyre;
    QString company;
    std::vector<SwapMovement> swaps;      // in the order of MT_INT
    std::vector<ReturnMovement> retreads; // accepted ones, by date
    std::vector<ReturnMovement> repairs;  // refused ones too, by date
    bool operator==(const TyreLives&) const = default;
};

// One line of a listing: a stored figure beside the one the fuelling gives.
// Recomputed values carry one decimal, as the listing shows them.
struct AuditLine
{
    int row = -1;            // the grid row or the retread or repair it stands for
    bool recomputed = false; // a swap line shows a value (removals after another line)
    db::Fixed stored;
    db::Fixed value;
    bool marked = false; // "*": the correction writes value
    bool operator==(const AuditLine&) const = default;
};

// The audit of one tyre: the grid of its swaps, the three listings and the
// figures the correction gives the tyre.
struct LifeAudit
{
    std::vector<SwapMovement> grid; // same-day removals moved above the row before them
    int open = -1;                  // the grid row of the position the tyre holds now
    db::Fixed openKm;               // its kilometres up to the end of open positions
    std::vector<AuditLine> swapLines;
    std::vector<AuditLine> retreadLines;
    std::vector<AuditLine> repairLines;
    AuditLine openLife;                    // P_RO against the kilometres since the last retread
    db::Fixed swapStored, swapTotal;       // troc1, troc2
    db::Fixed retreadStored, retreadTotal; // refo1, refo2
    db::Fixed repairStored, repairTotal;   // cons1, cons2
    LifeFigures corrected;                 // what the tyre row gets

    // Whether the correction would change any row.
    bool divergent(const TyreLives& lives) const;
    bool operator==(const LifeAudit&) const = default;
};

LifeAudit auditLives(const TyreLives& lives, const FuelLedger& fuel, const QDate& openEnd);

// The fixed-width listings of "&Conferência".
struct AuditListings
{
    QStringList swaps;    // ctrocas
    QStringList retreads; // creformas
    QStringList repairs;  // cconsertos
};
AuditListings auditListings(const TyreLives& lives, const LifeAudit& audit);

// What the run over every tyre did.
struct AuditRunSummary
{
    int corrected = 0;    // rows written
    int unchanged = 0;    // nothing diverged
    int skipped = 0;      // not found with its brand, model, size, rubber type and supplier
    int failed = 0;       // rolled back
    QStringList failures; // number and reason of each failed tyre
    QString message() const;
};

// The life audit and correction: loads a tyre's swap, retread and repair rows,
// recomputes their kilometres from the fuelling and writes the differences
// back, for one tyre or for every tyre.
// Each tyre's correction is one action of the posting: the write hook counts
// its writes from 1.
class AuditoriaVidas : public data::Posting
{
public:
    using Progress = std::function<void(int done, int total, const QString& tyre)>;

    explicit AuditoriaVidas(db::Database& db) : Posting(db) {}

    // The end of open positions: the last integrated day, or today when the
    // kilometres were never integrated.
    QDate openPositionsEnd();

    // nullopt when the tyre, or the row of its brand, model, size, rubber type
    // or supplier, is missing.
    std::optional<AuditedTyre> findTyre(const QString& number);
    TyreLives loadLives(const AuditedTyre& tyre, const QString& company);
    // With the fuelling of the tyre's vehicles, read as needed.
    LifeAudit audit(const TyreLives& lives, const QDate& openEnd);

    // Writes the corrections of an audit the user saw, in one transaction. The
    // tyre is read and audited again under a lock first; Refusal, with nothing
    // written, when anything moved meanwhile or a figure does not fit.
    void correct(const TyreLives& shown, const LifeAudit& shownAudit, const QDate& openEnd);

    // Audits and corrects every tyre from the number `from` on (every tyre when
    // empty), each in its own company, in one transaction with a savepoint per
    // tyre: a tyre that fails is rolled back alone and reported. The run holds
    // the general parameters lock, so no integration moves kilometres under
    // it. progress runs while the fuelling is read and once it is read (done
    // and total 0, no tyre), then before each tyre.
    AuditRunSummary correctAll(const QString& from, const Progress& progress = {});

    // The swap rows of the company that repeat the movement of the tyre's row
    // before them, each as the text of a statement that would delete it.
    QStringList alternationBreaks(const QString& company, const Progress& progress = {});

    static QString notFoundText(); // "Pneus não encontrado !"
    static QString changedText();
    static QString repeatedText();
    static QString oversizeText();

private:
    class Writer;
};

} // namespace movements
