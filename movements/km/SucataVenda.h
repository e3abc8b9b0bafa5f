#pragma once

#include "data/Posting.h"
#include "movements/common/Refusal.h"

#include <QDate>
#include <QString>

namespace movements {

// The end of a tyre's career as its register row holds it.
struct TyreEnd
{
    QString condition; // P_CO
    QDate endDate;     // P_DF; invalid while the tyre has not ended
    db::Fixed value;   // P_VF, the sale value
    QString report;    // P_LA, the technical report
};

// Scrap and sale of a tyre, and their undo. Each change states in its WHERE
// the state the form showed, so a tyre changed meanwhile (fitted, ended or
// undone at another workstation) is refused instead of overwritten.
class SucataVenda : public data::Posting
{
public:
    explicit SucataVenda(db::Database& db) : Posting(db) {}

    // The tyre's state; Refusal when it is not registered or is on a vehicle.
    TyreEnd find(const QString& number);
    // Scraps (condition "3") or sells ("4") a tyre shown without an end date.
    void end(const QString& number, const TyreEnd& shown, bool sell, const QDate& date, db::Fixed value,
             const QString& report);
    // Puts a tyre shown with an end date back into stock.
    void undo(const QString& number, const TyreEnd& shown);

    static QString notFoundText(); // "Atenção !  Pneu não encontrado"
    static QString mountedText();  // "Atenção !  Pneu encontra-se Rodando"
    static QString changedText();

private:
    // Runs the update of one tyre; none changed means its state moved since
    // it was shown, and the transaction rolls back.
    void updateShown(db::Transaction& transaction, db::Query& update);
};

} // namespace movements
