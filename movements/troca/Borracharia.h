#pragma once

#include "movements/troca/TrocaPosting.h"

#include <QDate>
#include <QString>
#include <vector>

namespace movements {

// A swap request of the tyre shop (PNEMOVBORRACHARIA).
struct ShopRequest
{
    QString company;
    QString status; // "0" pending, "1" done
    QDate date;
    QString time;
    QString type; // swap type, "1" to "4"
    QString vehicle1;
    QString removedTyre;
    QString removedPosition; // shown only
    QString vehicle2;
    QString fittedTyre;
    QString fittedPosition; // shown only
    QString reason;
    QString executor;

    bool pending() const { return status.trimmed() == QLatin1String("0"); }
};

// The requests of a company and date, in the order of their time.
std::vector<ShopRequest> readShopRequests(db::Database& db, const QString& company, const QDate& date);

// Scope of a run, as the list "bor_tipo" offers it.
enum class ShopScope
{
    All,
    FromSelected,
    OnlySelected
};

// The rows of the list a run executes, in order: the pending ones from the
// first row (All) or from the selected one on; only the selected row when it
// is pending (OnlySelected).
std::vector<int> requestsToRun(const std::vector<ShopRequest>& requests, ShopScope scope, int selected);

// Records the swap of a request and marks the request done, in one
// transaction: a request is never left done without its swap, nor its swap
// recorded with the request still pending.
class ShopRequestPosting : public data::Posting
{
public:
    explicit ShopRequestPosting(db::Database& db) : Posting(db), m_posting(db) {}

    // Returns the document number. Throws Refusal when a tyre moved or the
    // request is no longer pending (another workstation ran it).
    qint64 execute(const SwapDocument& document, const ShopRequest& request);

private:
    TrocaPosting m_posting;
};

} // namespace movements
