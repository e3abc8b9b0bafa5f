#pragma once

#include "movements/reforma/Reformador.h"

#include <QDate>
#include <optional>

namespace movements {

// What came back: "Reforma", "Conserto" or "Ambos".
enum class ReturnKind
{
    Retread,
    Repair,
    Both
};

inline bool hasRetread(ReturnKind kind)
{
    return kind != ReturnKind::Repair;
}
inline bool hasRepair(ReturnKind kind)
{
    return kind != ReturnKind::Retread;
}

// One return from the retreader as the form takes it.
struct ReturnEntry
{
    QString company;
    QDate date;
    QString document;
    QString tyre;
    QString retreader;
    ReturnKind kind = ReturnKind::Retread;
    QString rubberType; // of the retread
    int process = 1;    // 1 cold, 2 hot
    db::Fixed retreadValue;
    db::Fixed repairValue;
    QString note; // of the repair
    bool refused = false;
    QString reason;
    bool toScrap = false;                   // where a refused tyre goes
    QString warranty = QStringLiteral("N"); // "N", "G" or "S"
};

// A tyre as the return form loads it.
struct ReturnTyre
{
    QString condition;
    QString service; // P_SC, the service asked at the dispatch
    QString bound;   // P_RECAP
    QDate dispatchDate;
    QString dispatchDocument;
    db::Fixed totalKm;
    db::Fixed lifeKm;
    db::Fixed swapKm;
};

// The tyre's P_KM, P_RO and P_KT as a return row keeps them.
struct ReturnFigures
{
    db::Fixed totalKm;
    db::Fixed lifeKm;
    db::Fixed swapKm;
    bool isZero() const { return totalKm.isZero() && lifeKm.isZero() && swapKm.isZero(); }
};

// The stored rows of one return (its key: company, date, document, tyre).
struct StoredRetread
{
    QString retreader;
    QString rubberType;
    db::Fixed value;
    ReturnFigures figures;
    int process = 1;
    bool refused = false;
    QString reason;
    bool toScrap = false;
    QString warranty;
};

struct StoredRepair
{
    QString retreader;
    db::Fixed value;
    ReturnFigures figures;
    QString note;
    bool refused = false;
    QString reason;
    bool toScrap = false;
    QString warranty;
};

struct StoredReturn
{
    std::optional<StoredRetread> retread;
    std::optional<StoredRepair> repair;
    bool exists() const { return retread || repair; }
};

// The return from the retreader (PNEMOVRE, PNEMOVCO and the tyre's row) and
// its undo.
class RetornoPosting : public data::Posting
{
public:
    using Posting::Posting;

    std::optional<ReturnTyre> tyre(const QString& number);
    StoredReturn stored(const QString& company, const QDate& date, const QString& document,
                        const QString& tyre);
    // The retreader of the tyre's latest dispatch in the company; empty when
    // there is none.
    QString defaultRetreader(const QString& company, const QString& tyre);
    // Its statement (:emp, :pne): the tyre's dispatches in date and document
    // order, read through the index that holds them in that order.
    static QString defaultRetreaderSql();

    // The checks of "&Incluir" before it asks for confirmation, in their order.
    static void check(const ReturnEntry& entry, bool retreaderKnown, const QString& fidelity,
                      const QString& bound);

    // Records the return in one transaction. The tyre must still be at the
    // retreader; under opcao_retorno_livre a tyre that is not is taken as a
    // free return: its rows carry no kilometres and its register row stays.
    void include(const ReturnEntry& entry);

    // Undoes the stored return from its rows, while the tyre is as the return
    // left it; otherwise refused.
    void undo(const QString& company, const QDate& date, const QString& document, const QString& tyre);
};

// The document as the return rows hold it: upper case, trimmed, blank-padded
// to 10.
QString returnDocument(const QString& document);

} // namespace movements
