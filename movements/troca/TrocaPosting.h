#pragma once

#include "movements/common/Refusal.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace movements {

// Swap types, MT_TIP.
inline const QString trocaSimples = QStringLiteral("1");
inline const QString trocaRodizio = QStringLiteral("2");
inline const QString trocaRetirada = QStringLiteral("3");
inline const QString trocaColocacao = QStringLiteral("4");

// A tyre's kilometres as the entry read them (P_KM, P_RO, P_KT) and the
// odometer C_KM of the vehicle it leaves.
struct TyreFigures
{
    db::Fixed total;
    db::Fixed life;
    db::Fixed sinceFitting;
    db::Fixed vehicle;
};

// One swap document as the entry gathers it.
struct SwapDocument
{
    QString company;
    QDate date;
    QString number; // typed digits; empty takes the next free number
    QString type;   // trocaSimples ... trocaColocacao
    QString vehicle1;
    QString vehicle2; // rotation only
    QString removedTyre;
    QString removedPosition; // empty: the tyre's own P_PO
    // The fitted tyre; in a rotation the partner taken from vehicle 2, and its
    // position there.
    QString fittedTyre;
    QString fittedPosition;
    QString reason;
    QString cause;
    QString executor;
    db::Fixed hodometer;
    TyreFigures removed;
    TyreFigures fitted;
    // What the reason does: the removed tyre's condition ("0", "2", "3", "4"),
    // its stock sub-condition (empty leaves P_C2 alone), and whether the
    // fitted tyre's life and since-fitting kilometres start again from zero.
    QString destination;
    QString subCondition;
    bool zeroLife = false;
    bool zeroSinceFitting = false;
};

// Refusals the entry shows before recording and the posting repeats.
inline const QString motivoComDestinoInvalido =
    QStringLiteral("Atenção ! Motivo de Troca com destino inválido");
inline const QString mesmoCarroPneuPosicao =
    QStringLiteral("Atenção !  Selecionado o mesmo Carro, Pneu e Posição !");
inline const QString posicaoOcupada = QStringLiteral("Já existe pneu alocado nesta posição");

// The entries "&Incluir" asks for, in the order it asks.
enum class SwapEntry
{
    Vehicle1,
    RemovedTyre,
    Vehicle2,
    FittedTyre,
    FittedPosition,
    Reason,
    Executor
};
struct MissingEntry
{
    SwapEntry entry;
    QString message;
};
std::optional<MissingEntry> missingEntry(const SwapDocument& document);

// The condition a reason's destination T_DT gives the removed tyre, or an
// empty text when T_DT is not "0" to "4".
QString conditionOfDestination(const QString& destination);

// MT_DOC: the number blank-padded to 10; a rotation's second document is the
// number followed by "r".
QString documentText(const QString& number, bool second = false);

// One stored row of a swap document.
struct StoredSwapRow
{
    QString movement; // "R" or "C"
    QString vehicle;
    QString tyre;
    QString position;
    TyreFigures figures;
    QString type;
    QString reason;
    QString cause;
    QString executor;
    qint64 counter = 0;
};

// The rows of a document of a company and date, in the order they were written.
std::vector<StoredSwapRow> readSwapDocument(db::Database& db, const QString& company, const QDate& date,
                                            const QString& documentText);

// Document numbers have nine digits: a rotation's second document, the
// number followed by "r", fills the ten characters of MT_DOC.
inline constexpr qint64 maiorNumeroDocumento = 999999999;
inline const QString numeracaoEsgotada =
    QStringLiteral("Atenção !  Numeração dos Documentos de Troca esgotada (999999999). Informe o Número do "
                   "Documento");
// The movement counter MT_INT is a whole-number column on every server.
inline const QString contadorEsgotado =
    QStringLiteral("Atenção !  Contador de Movimentos de Troca esgotado. Nada foi gravado");

// The number a blank document is shown with: the highest MT_SEQ of every
// company plus 1, none past the nine digits. Recording takes it again under
// its lock.
std::optional<qint64> nextDocumentNumber(db::Database& db);

// Records swap documents and undoes them. Each user action is one
// transaction; an object can record many documents, its statements prepared
// once.
class TrocaPosting : public data::Posting
{
public:
    explicit TrocaPosting(db::Database& db) : Posting(db) {}

    // Writes the rows of the document and moves its tyres, in a transaction of
    // its own; returns the document number used. Throws Refusal when a
    // tyre is no longer where the entry saw it, db::Error on a failed statement.
    qint64 post(const SwapDocument& document);
    // The same inside the caller's transaction.
    qint64 write(const SwapDocument& document);

    // Deletes a stored document (with the second document of a rotation) and
    // puts its tyres back where its rows say they were, while each tyre is
    // still where the document left it; otherwise throws Refusal.
    void undo(const QString& company, const QDate& date, const QString& number);

private:
    using Posting::write;
};

} // namespace movements
