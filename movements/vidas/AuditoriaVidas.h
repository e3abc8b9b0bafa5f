#pragma once

#include "data/Posting.h"
#include "movements/vidas/AuditListings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace movements {

// What the run over every tyre did.
struct AuditRunSummary
{
    int corrected = 0;    // rows written
    int unchanged = 0;    // nothing diverged
    int skipped = 0;      // not found with its brand, model, size, rubber type and supplier
    int failed = 0;       // rolled back
    int kept = 0;         // with a trailer's position kept for want of who towed it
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