#pragma once

#include "data/Posting.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>

// The tyre register PNEPNEU: one row per tyre of every company, found by its
// fire number alone. What a new row holds, what the register may change and
// how the movements move kilometres and counters are kept here, so every
// writer applies the same rules.
namespace registers {

// condicao_pneu: the state of a tyre, P_CO.
namespace condicao {
inline const QString estoque = QStringLiteral("0");
inline const QString carro = QStringLiteral("1");
inline const QString reformador = QStringLiteral("2");
inline const QString sucata = QStringLiteral("3");
inline const QString vendido = QStringLiteral("4");
} // namespace condicao

// A stock sub-condition P_C2 is one of "1" to "6".
bool isSubCondition(const QString& value);
// The service mark a tyre at the retreader shows: "(R)", "(C)", "(A)", "(G)"
// or "(S)" for P_SC; a blank for any other tyre or letter.
QString serviceMark(const QString& condition, const QString& service);

// What the register enters and may change on a stored tyre. Every other
// column belongs to the movements.
struct TyreData
{
    QString brand;                              // P_MA
    QString rubberType;                         // P_TI
    QString supplier;                           // P_FO, in the form of mascara_fornecedor
    QDate purchaseDate;                         // P_DA
    QString invoice;                            // P_NO
    db::Fixed price;                            // P_VA
    QString purchaseType = QStringLiteral("0"); // P_CP: "0" new, "1" casing
    QString series;                             // P_SE
    QString subCondition = QStringLiteral("1"); // P_C2
    QDate stockEntry;                           // P_DE; invalid stores NULL
    QString boundRetreader;                     // P_RECAP
    QString size;                               // P_MED
    QString model;                              // P_MOD
    QString dot;                                // P_DOT
};

// A stored row as the register shows it.
struct StoredTyre
{
    QString company; // P_EM
    QString number;  // P_NF
    TyreData data;
    QString condition; // P_CO
    QString vehicle;   // P_CA
    QString position;  // P_PO
    QString service;   // P_SC
    db::Fixed totalKm; // P_KM
    db::Fixed lifeKm;  // P_RO
    db::Fixed swapKm;  // P_KT
    int retreads = 0;  // P_NR
    int repairs = 0;   // P_NC
    int swaps = 0;     // P_NT
    QDate lastSwap;    // P_DC
};

std::optional<StoredTyre> findTyre(db::Database& db, const QString& number);

enum class InsertResult
{
    Inserted,
    NumberTaken
};
enum class UpdateResult
{
    Updated,
    Missing,         // the tyre is no longer there
    ChangedMeanwhile // another workstation changed what the register would write
};

// The register's writes of one tyre, each in one transaction. The form needs
// to tell a taken number, a vanished tyre and a tyre changed meanwhile apart,
// so these answer with a result instead of a refusal.
class TyreRegisterPosting : public data::Posting
{
public:
    explicit TyreRegisterPosting(db::Database& db) : Posting(db) {}

    // Creates a tyre in stock of `company` with the new-row values: the
    // purchase type also in P_SC, no vehicle or position, zero kilometres,
    // counters and sale value, no swap, end or dispatch dates, empty end and
    // dispatch texts. NumberTaken when the fire number exists already (also
    // when another workstation stored it at the same moment): nothing is
    // written.
    InsertResult insert(const QString& company, const QString& number, const TyreData& data);
    // Writes the register's edit of a stored tyre: `loaded` is the row as the
    // screen read it, `edited` what the screen holds now. The register owns
    // the identification and purchase columns and the bound retreader; the
    // stock sub-condition P_C2 and stock-entry date P_DE are its own only
    // while the tyre is in stock. Every other column belongs to the movements
    // and is never written. The row is read again under a lock: when a column
    // the register would write no longer holds what the screen loaded (or a
    // tyre loaded in stock has left it), nothing is written.
    UpdateResult update(const StoredTyre& loaded, const TyreData& edited);
    // Deletes the row alone, leaving the movement tables as they are; false
    // when the tyre is no longer there.
    bool remove(const QString& number);

private:
    bool exists(const QString& number);
};

// The automatic fire number: the greatest P_NF over all companies plus one,
// seven characters zero-filled. Nothing when the register is empty or the
// greatest number is not a whole number (or the next would not fit).
std::optional<QString> nextFireNumber(db::Database& db);

// Kilometres of the first life: MR_RO of the tyre's first return from the
// retreader (any company, accepted or refused); zero when it never returned.
db::Fixed firstLifeKm(db::Database& db, const QString& number);

// Only mounted tyres run kilometres.
inline const QString mountedOnly = QStringLiteral("P_CO = '1'");
// The SET list that moves the three accumulators P_KM, P_RO and P_KT together
// by the same figure (an SQL expression such as ":km"); sign -1 takes it off.
// Each result keeps four decimals on every server.
QString kilometreAssignments(const db::Dialect& dialect, const QString& figure, int sign = 1);
// The SET item that moves one of the counters P_NR, P_NC or P_NT by one, up
// (sign 1) with the retread, repair or swap it counts, down on its undo.
QString counterStep(const QString& counter, int sign);

} // namespace registers
