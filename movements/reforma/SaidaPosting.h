#pragma once

#include "movements/reforma/Reformador.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace movements {

// A tyre as the dispatch reads it from the register.
struct DispatchTyre
{
    QString company; // P_EM
    QString number;
    QString series; // P_SE
    QString size;   // ME_DES
    QString bound;  // P_RECAP, the retreader it is bound to; empty for none
    db::Fixed totalKm;
    db::Fixed lifeKm;
};

// One tyre of a dispatch document, as the grid holds it.
struct DispatchRow
{
    QString tyre;
    QString series;
    db::Fixed totalKm; // the tyre's P_KM when it was added
    db::Fixed lifeKm;  // its P_RO then
    db::Fixed value;
    QString service; // "R", "C", "A", "G" or "S"
};

// The key of a dispatch document and its retreader.
struct DispatchHeader
{
    QString company;
    QDate date;
    QString document; // as typed; stored upper case and trimmed
    QString retreader;
};

struct SavedDispatch
{
    QString retreader; // S_FOR of its first row
    std::vector<DispatchRow> rows;
};

// The dispatch of stock tyres to a retreader (PNESAIDA and the tyres' rows),
// and its undo, whole or one tyre at a time.
class SaidaPosting : public data::Posting
{
public:
    using Posting::Posting;

    // Reads a tyre for the document and refuses it when it is missing (or its
    // size is), belongs to another company, is not in stock or is bound to
    // another retreader.
    DispatchTyre acceptTyre(const QString& company, const QString& number, const QString& retreader,
                            const QString& fidelity);

    // The saved document: its rows whose tyre belongs to the company, in the
    // order read; no rows when there is no such document.
    SavedDispatch savedDocument(const DispatchHeader& header);

    enum class CloseResult
    {
        Written,
        AlreadySaved
    };
    // Writes the document in one transaction: every tyre must still be in
    // stock, of the company and free for this retreader; otherwise nothing is
    // written and the refusal names the tyre. A document saved meanwhile, also
    // by another workstation's close running at the same moment, is left as it
    // is (AlreadySaved).
    CloseResult close(const DispatchHeader& header, const std::vector<DispatchRow>& rows);

    // Puts one tyre of the saved document back into stock and deletes its row;
    // refused when the tyre is no longer at the retreader from this document.
    void undoRow(const DispatchHeader& header, const QString& tyre);
    // The same for every tyre of the saved document still at the retreader
    // from it; returns the tyres left in the document because they have moved.
    QStringList undoDocument(const DispatchHeader& header);

private:
    void backToStock(db::Query& back, db::Query& remove, const DispatchHeader& header, const QString& tyre,
                     const QString& service);
};

// The refusal texts, naming the tyre when a number is given.
QString tyreNotFound(const QString& number = QString());
QString tyreNotInStock(const QString& number = QString());
QString tyreBoundElsewhere(const QString& number = QString());
QString tyreOfCompany(const QString& company, const QString& number = QString());
QString tyreAlreadyInDocument(const QString& number = QString());

} // namespace movements
