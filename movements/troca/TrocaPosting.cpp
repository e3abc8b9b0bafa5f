/*
 * Stores a tyre swap as PNEMOVTR rows together with the matching changes to the tyres in PNEPNEU,
 * and takes such a document back. post() and undo() each work in one transaction and lock the
 * general parameters row before they read document numbers or rows. write() checks the entries,
 * takes the numbers and inserts a movement row before each tyre update; undo() rebuilds each
 * tyre's path from those rows, puts the tyres back and deletes the rows last. Each tyre update
 * names the state it expects, so an outdated entry ends in a Refusal.
 */
#include "movements/troca/TrocaPosting.h"

#include "app/Generic.h"
#include "data/GeneralParameters.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace movements {

namespace {

const QString documentoNaoEncontrado = QStringLiteral("Atenção !  Documento de Troca não encontrado");

QString documentoExiste(const QString& number)
{
    return QStringLiteral("Atenção !  Documento %1 já existe nesta data").arg(number);
}

// One arg() call with the three texts fills the markers in a single pass, so a percent sign inside
// a value is not taken for a marker.
QString pneuForaDoCarro(const QString& tyre, const QString& vehicle, const QString& position)
{
    return QStringLiteral("Atenção !  Pneu %1 não se encontra mais no CARRO %2 na Posição %3")
        .arg(tyre.trimmed(), vehicle.trimmed(), position.trimmed());
}

QString pneuForaDoEstoque(const QString& tyre)
{
    return QStringLiteral("Atenção !  Pneu %1 não se encontra mais em Estoque").arg(tyre.trimmed());
}

QString posicaoOcupadaPor(const QString& tyre, const QString& vehicle, const QString& position,
                          const QString& occupant)
{
    return QStringLiteral(
               "Atenção !  Pneu %1 não pode voltar ao CARRO %2 na Posição %3: ocupada pelo Pneu %4."
               " Exclusão não permitida")
        .arg(tyre.trimmed(), vehicle.trimmed(), position.trimmed(), occupant.trimmed());
}

// A tyre other than the document's own mounted on the place an undo refills.
const QString occupantSql =
    QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_CO = '1' AND P_CA = :car AND P_PO = :pos"
                   " AND P_NF <> :nf AND P_NF <> :partner");

QString pneuMovimentado(const QString& tyre)
{
    return QStringLiteral("Atenção !  Pneu %1 foi movimentado depois deste documento. Exclusão não permitida")
        .arg(tyre.trimmed());
}

// Accepts only the ASCII digits; QChar::isDigit() would let digits of other scripts through. An
// empty text passes, and write() depends on that, because a blank number asks for the next free
// one.
bool isDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Where one tyre of a document came from (its "R" row) and went to (its "C" row).
struct TyreMove
{
    QString tyre;
    // Points into the row vectors undo() holds, so these must not change while the moves are in
    // use. Null for a tyre fitted from stock.
    const StoredSwapRow* left = nullptr;
    // Null for a tyre that was only removed. When both pointers are set the tyre was rotated.
    const StoredSwapRow* fitted = nullptr;
    // Highest MT_INT of this tyre within the document. A row of the same tyre with a higher one is
    // a later movement and bars the undo.
    qint64 lastCounter = 0;
};

} // namespace

// Reports the first gap only, in the order of the checks, so the operator is sent to one field at
// a time. A removal needs no fitted tyre or position, a fitting no removed tyre, and only a
// rotation a second vehicle. A blank removed position passes because write() looks it up, and the
// cause is optional. record() and write() both call this, so a document that bypasses the form
// meets the same rules.
std::optional<MissingEntry> missingEntry(const SwapDocument& d)
{
    const bool removes = d.type != trocaColocacao;
    const bool fits = d.type != trocaRetirada;
    if (blank(d.vehicle1))
        return MissingEntry{SwapEntry::Vehicle1, QStringLiteral("Informe o Numero de Ordem do Veículo.")};
    if (removes && blank(d.removedTyre))
        return MissingEntry{SwapEntry::RemovedTyre,
                            QStringLiteral("Informe o Pneu que está sendo Retirado.")};
    if (d.type == trocaRodizio && blank(d.vehicle2))
        return MissingEntry{SwapEntry::Vehicle2, QStringLiteral("Informe o Numero de Ordem do Veículo.")};
    if (fits && blank(d.fittedTyre))
        return MissingEntry{SwapEntry::FittedTyre, QStringLiteral("Informe o Pneu que está sendo Colocado.")};
    if (fits && blank(d.fittedPosition))
        return MissingEntry{SwapEntry::FittedPosition,
                            QStringLiteral("Informe a Posição do Pneu que está sendo Colocado.")};
    if (blank(d.reason))
        return MissingEntry{SwapEntry::Reason, QStringLiteral("Informe o Motivo da Movimentação")};
    if (blank(d.executor))
        return MissingEntry{SwapEntry::Executor, QStringLiteral("Informe o Executante")};
    return std::nullopt;
}

// Gives the P_CO value of a tyre taken off for a reason with this destination. Destinations "1"
// and "2" both give "2"; the others keep their code. None gives "1", the condition of a mounted
// tyre. An unknown or blank destination gives an empty text, which callers have to refuse.
QString conditionOfDestination(const QString& destination)
{
    static const std::map<QString, QString> conditions = {{QStringLiteral("0"), QStringLiteral("0")},
                                                          {QStringLiteral("1"), QStringLiteral("2")},
                                                          {QStringLiteral("2"), QStringLiteral("2")},
                                                          {QStringLiteral("3"), QStringLiteral("3")},
                                                          {QStringLiteral("4"), QStringLiteral("4")}};
    const auto it = conditions.find(destination.trimmed());
    return it == conditions.end() ? QString() : it->second;
}

// A rotation is stored as two documents, the second with an "r" after the number: 1234 and 1234r.
// Ten characters hold nine digits and that letter, which is why write() accepts no longer number.
QString documentText(const QString& number, bool second)
{
    return Ajusta_Texto(number.trimmed() + (second ? QStringLiteral("r") : QString()), 10);
}

namespace {

// Runs a query that yields one figure in a column named N, so the counts go through here as well
// as the maximums. No row gives 0.
qint64 highest(db::Query& query)
{
    query.exec();
    const qint64 n = query.next() ? query.value(QStringLiteral("N")).toLongLong() : 0;
    query.close();
    return n;
}

const QString maxNumberSql = QStringLiteral("SELECT MAX(MT_SEQ) AS N FROM PNEMOVTR");

// The number after the highest in use, while it has nine digits.
std::optional<qint64> following(qint64 highestNumber)
{
    // A highest number of 41 gives 42; zero or a negative one starts the numbering at 1. An empty
    // result makes write() refuse instead of storing a number with ten digits.
    const qint64 next = std::max<qint64>(highestNumber, 0) + 1;
    if (next > maiorNumeroDocumento)
        return std::nullopt;
    return next;
}

} // namespace

// Sorting by MT_INT returns the rows in the order write() inserted them. The front row is
// therefore the "R" row in a document that removes a tyre, except in the second half of a
// rotation, which begins with a "C" row. A document that does not exist gives an empty vector, not
// an error.
std::vector<StoredSwapRow> readSwapDocument(db::Database& db, const QString& company, const QDate& date,
                                            const QString& documentText)
{
    db::Query q(
        db, QStringLiteral("SELECT * FROM PNEMOVTR WHERE MT_EMP = :emp AND MT_DAT = :dat AND MT_DOC = :doc"
                           " ORDER BY MT_INT, MT_MOV, MT_PNE"));
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("dat"), date)
        .bind(QStringLiteral("doc"), documentText)
        .exec();
    std::vector<StoredSwapRow> rows;
    // The values fill the struct by position, so their order must follow its fields. The inner
    // group is total, life, since fitting and vehicle, paired with the same columns as in the
    // insert of write().
    while (q.next())
        rows.push_back({q.trimmed(QStringLiteral("MT_MOV")),
                        q.trimmed(QStringLiteral("MT_CAR")),
                        q.trimmed(QStringLiteral("MT_PNE")),
                        q.trimmed(QStringLiteral("MT_POS")),
                        {q.fixed(QStringLiteral("MT_KM1")), q.fixed(QStringLiteral("MT_RO1")),
                         q.fixed(QStringLiteral("MT_TR1")), q.fixed(QStringLiteral("MT_CH1"))},
                        q.trimmed(QStringLiteral("MT_TIP")),
                        q.trimmed(QStringLiteral("MT_MOT")),
                        q.text(QStringLiteral("MT_CAU")).trimmed(),
                        q.trimmed(QStringLiteral("MT_EXE")),
                        q.value(QStringLiteral("MT_INT")).toLongLong()});
    return rows;
}

// Reads without the lock, so the number is only a proposal. write() works it out again once it
// holds the lock.
std::optional<qint64> nextDocumentNumber(db::Database& db)
{
    db::Query q(db, maxNumberSql);
    return following(highest(q));
}

// The commit is reached only when write() returns. An exception leaves before it, so the rows and
// the tyre updates are committed together or not at all.
qint64 TrocaPosting::post(const SwapDocument& document)
{
    startAction();
    db::Transaction transaction(m_db);
    const qint64 number = write(document);
    transaction.commit();
    return number;
}

// Needs the transaction post() opens, because the rows and tyre updates only make sense together.
// Malformed data from the caller throws invalid_argument; what the operator can put right throws a
// Refusal with its message. Returns the number that also goes into MT_SEQ.
qint64 TrocaPosting::write(const SwapDocument& d)
{
    if (!d.date.isValid())
        throw std::invalid_argument("swap document without a date");
    if (d.type != trocaSimples && d.type != trocaRodizio && d.type != trocaRetirada &&
        d.type != trocaColocacao)
        throw std::invalid_argument("unknown swap type");
    const QString typed = d.number.trimmed();
    if (typed.size() > 9 || !isDigits(typed))
        throw std::invalid_argument("document number of more than nine digits");
    if (const auto missing = missingEntry(d))
        throw Refusal(missing->message);
    const bool rotation = d.type == trocaRodizio;
    const bool removes = d.type != trocaColocacao;
    const bool fits = d.type != trocaRetirada;
    // A rotation exchanges two tyres. With one tyre on both sides, the second half would move
    // again what the first half had just moved.
    if (rotation && d.removedTyre.trimmed() == d.fittedTyre.trimmed())
        throw Refusal(mesmoCarroPneuPosicao);

    // The removed tyre takes the condition its reason's destination gives,
    // the one the undo reads back from the reason: never an empty one.
    if (removes) {
        // The reason is read again because it may have changed since the form looked it up.
        // d.destination must hold the mapped condition, not the raw destination: a reason with
        // T_DT "1" requires "2" here.
        db::Query& q = statement(QStringLiteral("SELECT T_DT FROM PNETROCA WHERE T_CO = :mot"));
        q.bind(QStringLiteral("mot"), d.reason).exec();
        const QString condition =
            q.next() ? conditionOfDestination(q.text(QStringLiteral("T_DT"))) : QString();
        q.close();
        if (condition.isEmpty() || condition != d.destination)
            throw Refusal(motivoComDestinoInvalido);
    }
    // Swap postings and undos of every workstation take their numbers one at
    // a time: they all lock the general parameters row first.
    data::lockGeneralParameters(m_db);

    // The maximum is read after the lock, so two workstations cannot both take 42. A typed number
    // also ends up in MT_SEQ: typing 500 when the highest is 41 makes the next proposal 501.
    const std::optional<qint64> next = typed.isEmpty() ? following(highest(statement(maxNumberSql)))
                                                       : std::optional<qint64>(typed.toLongLong());
    if (!next)
        throw Refusal(numeracaoEsgotada);
    const qint64 number = *next;
    // A typed number keeps its leading zeros in the document text: "0042" stays "0042" there,
    // while MT_SEQ gets 42.
    const QString numberText = typed.isEmpty() ? QString::number(number) : typed;
    const QString first = documentText(numberText);
    const QString second = documentText(numberText, true);
    {
        // A number only has to be free within one company and date. A rotation also needs its "r"
        // text free; the other types bind the first text twice, since the statement has both
        // parameters either way.
        db::Query& q = statement(
            QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR WHERE MT_EMP = :emp AND MT_DAT = :dat"
                           " AND (MT_DOC = :doc OR MT_DOC = :second)"));
        q.bind(QStringLiteral("emp"), d.company)
            .bind(QStringLiteral("dat"), d.date)
            .bind(QStringLiteral("doc"), first)
            .bind(QStringLiteral("second"), rotation ? second : first);
        if (highest(q) > 0)
            throw Refusal(documentoExiste(numberText));
    }

    qint64 counter =
        std::max<qint64>(highest(statement(QStringLiteral("SELECT MAX(MT_INT) AS N FROM PNEMOVTR"))), 0) + 1;
    // MT_INT counts rows across the whole table, and undo() uses it to recognise later movements.
    // The check looks at the last row this document will write: with a highest of 100 a rotation
    // starts at 101 and ends at 101 + 4 - 1 = 104.
    const int rows = rotation ? 4 : (removes && fits ? 2 : 1);
    if (counter + rows - 1 > std::numeric_limits<qint32>::max())
        throw Refusal(contadorEsgotado);

    // Without an entered position the tyre's present place is used. It has to be known before the
    // inserts, because the movement rows record it. An unknown tyre stays without one and is
    // refused when leave finds no row for it.
    QString removedPosition = d.removedPosition;
    if (removes && blank(removedPosition)) {
        db::Query& q = statement(QStringLiteral("SELECT P_PO FROM PNEPNEU WHERE P_NF = :nf"));
        q.bind(QStringLiteral("nf"), d.removedTyre).exec();
        if (q.next())
            removedPosition = q.text(QStringLiteral("P_PO"));
        q.close();
    }

    // What the rows have in common comes from the document, what differs is passed in. Each call
    // takes the next counter, so the order of the calls becomes the order in which the document is
    // read back.
    auto insert = [&](const QString& document, const char* movement, const QString& vehicle,
                      const QString& tyre, const QString& position, const TyreFigures& figures) {
        db::Query& q = statement(QStringLiteral(
            "INSERT INTO PNEMOVTR (MT_EMP, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_PNE, MT_POS, MT_KM1, MT_RO1, "
            "MT_TR1,"
            " MT_CH1, MT_TIP, MT_MOT, MT_CAU, MT_EXE, MT_SEQ, MT_HOD, MT_INT) VALUES (:emp, :dat, :doc, :mov,"
            " :car, :pne, :pos, :km1, :ro1, :tr1, :ch1, :tip, :mot, :cau, :exe, :seq, :hod, :int)"));
        q.bind(QStringLiteral("emp"), d.company)
            .bind(QStringLiteral("dat"), d.date)
            .bind(QStringLiteral("doc"), document)
            .bind(QStringLiteral("mov"), movement)
            .bind(QStringLiteral("car"), Ajusta_Texto(vehicle, 8))
            .bind(QStringLiteral("pne"), tyre)
            .bind(QStringLiteral("pos"), position)
            .bind(QStringLiteral("km1"), figures.total)
            .bind(QStringLiteral("ro1"), figures.life)
            .bind(QStringLiteral("tr1"), figures.sinceFitting)
            .bind(QStringLiteral("ch1"), figures.vehicle)
            .bind(QStringLiteral("tip"), d.type)
            .bind(QStringLiteral("mot"), d.reason)
            .bind(QStringLiteral("cau"), d.cause)
            .bind(QStringLiteral("exe"), d.executor)
            .bind(QStringLiteral("seq"), number)
            .bind(QStringLiteral("hod"), d.hodometer)
            .bind(QStringLiteral("int"), counter++);
        write(q);
    };

    // The tyre leaves a position it must still hold. The first leaving of a
    // document counts one swap and dates it; a rotation's partner counts its
    // swap when it is mounted again.
    auto leave = [&](const QString& tyre, const QString& vehicle, const QString& position, bool countSwap) {
        // The optional clauses change the statement's parameters, so the binds further down repeat
        // the same two tests. Text and binds must be changed together.
        const QString sub = blank(d.subCondition) ? QString() : QStringLiteral(", P_C2 = :sub");
        const QString swap = countSwap ? QStringLiteral(", P_NT = P_NT + 1, P_DC = :dat") : QString();
        db::Query& q =
            statement(QStringLiteral("UPDATE PNEPNEU SET P_CO = :co") + sub + swap +
                      QStringLiteral(" WHERE P_NF = :nf AND P_CO = '1' AND P_CA = :car AND P_PO = :pos"));
        q.bind(QStringLiteral("co"), d.destination)
            .bind(QStringLiteral("nf"), tyre)
            .bind(QStringLiteral("car"), vehicle)
            .bind(QStringLiteral("pos"), position);
        if (!sub.isEmpty())
            q.bind(QStringLiteral("sub"), d.subCondition);
        if (countSwap)
            q.bind(QStringLiteral("dat"), d.date);
        writeExactly(q, 1, pneuForaDoCarro(tyre, vehicle, position));
    };

    // A rotated tyre goes onto its new place straight from the condition
    // that leaving gave it.
    auto remount = [&](const QString& tyre, const QString& vehicle, const QString& position, bool countSwap) {
        const QString kt = d.zeroSinceFitting ? QStringLiteral(", P_KT = 0") : QString();
        const QString swap = countSwap ? QStringLiteral(", P_NT = P_NT + 1") : QString();
        db::Query& q =
            statement(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = :car, P_PO = :pos, P_DC = :dat") +
                      kt + swap + QStringLiteral(" WHERE P_NF = :nf AND P_CO = :co"));
        q.bind(QStringLiteral("car"), vehicle)
            .bind(QStringLiteral("pos"), position)
            .bind(QStringLiteral("dat"), d.date)
            .bind(QStringLiteral("nf"), tyre)
            .bind(QStringLiteral("co"), d.destination);
        writeExactly(q, 1, pneuForaDoCarro(tyre, d.vehicle1, removedPosition));
    };

    // A stock tyre is fitted; its own swap count stays.
    auto fit = [&]() {
        // The two distances are reset only when the reason asks for it; otherwise the tyre goes on
        // with those it had in stock. The movement row keeps the document's own figures, from
        // which undo() restores both.
        const QString ro = d.zeroLife ? QStringLiteral(", P_RO = 0") : QString();
        const QString kt = d.zeroSinceFitting ? QStringLiteral(", P_KT = 0") : QString();
        db::Query& q =
            statement(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = :car, P_PO = :pos, P_DC = :dat") +
                      ro + kt + QStringLiteral(" WHERE P_NF = :nf AND P_CO = '0'"));
        q.bind(QStringLiteral("car"), d.vehicle1)
            .bind(QStringLiteral("pos"), d.fittedPosition)
            .bind(QStringLiteral("dat"), d.date)
            .bind(QStringLiteral("nf"), d.fittedTyre);
        writeExactly(q, 1, pneuForaDoEstoque(d.fittedTyre));
    };

    if (removes) {
        // Inserted first, so the "R" row has the lowest counter and stands at the front when the
        // document is read back.
        insert(first, "R", d.vehicle1, d.removedTyre, removedPosition, d.removed);
        leave(d.removedTyre, d.vehicle1, removedPosition, true);
    }
    if (rotation) {
        // The tyres cross over: the removed one goes to vehicle2, its partner to the place left
        // free on vehicle1. The first document holds the rows of vehicle1, the second those of
        // vehicle2. Both tyres stand on the same place of vehicle2 for a moment, but leave also
        // selects by P_NF and so finds the partner. Each tyre ends with its swap count raised by
        // one.
        insert(second, "C", d.vehicle2, d.removedTyre, d.fittedPosition, d.removed);
        remount(d.removedTyre, d.vehicle2, d.fittedPosition, false);
        insert(second, "R", d.vehicle2, d.fittedTyre, d.fittedPosition, d.fitted);
        leave(d.fittedTyre, d.vehicle2, d.fittedPosition, false);
        insert(first, "C", d.vehicle1, d.fittedTyre, removedPosition, d.fitted);
        remount(d.fittedTyre, d.vehicle1, removedPosition, true);
    } else if (fits) {
        if (!removes) {
            // record() tests this too, but only against the grid on the screen, and a shop request
            // or another workstation may have changed the vehicle since it was read.
            db::Query& q = statement(
                QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_CO = '1' AND P_CA = :car AND P_PO = :pos"));
            q.bind(QStringLiteral("car"), d.vehicle1).bind(QStringLiteral("pos"), d.fittedPosition).exec();
            const bool taken = q.next();
            q.close();
            if (taken)
                throw Refusal(posicaoOcupada);
        }
        insert(first, "C", d.vehicle1, d.fittedTyre, d.fittedPosition, d.fitted);
        fit();
    }
    return number;
}

// Works from the stored rows, not from what a form shows. It refuses when the document is gone,
// when a tyre was moved afterwards or when its old place is taken, and then nothing is committed,
// even if another tyre had already been put back.
void TrocaPosting::undo(const QString& company, const QDate& date, const QString& number)
{
    startAction();
    db::Transaction transaction(m_db);
    data::lockGeneralParameters(m_db);

    const QString first = documentText(number);
    const QString second = documentText(number, true);
    const std::vector<StoredSwapRow> firstRows = readSwapDocument(m_db, company, date, first);
    if (firstRows.empty())
        throw Refusal(documentoNaoEncontrado);
    const bool rotation = firstRows.front().type == trocaRodizio;
    const std::vector<StoredSwapRow> secondRows =
        rotation ? readSwapDocument(m_db, company, date, second) : std::vector<StoredSwapRow>();

    // Gathers the rows into one entry per tyre. A rotation of A and B reads A "R", B "C", then A
    // "C", B "R", so both get left and fitted. A simple swap gives one entry with left alone and
    // one with fitted alone.
    std::vector<TyreMove> moves;
    for (const auto* rows : {&firstRows, &secondRows}) {
        for (const StoredSwapRow& row : *rows) {
            auto it = std::find_if(moves.begin(), moves.end(),
                                   [&](const TyreMove& m) { return m.tyre == row.tyre; });
            if (it == moves.end())
                it = moves.insert(moves.end(), TyreMove{row.tyre});
            if (row.movement == QLatin1String("R") && !it->left)
                it->left = &row;
            else if (row.movement == QLatin1String("C"))
                it->fitted = &row;
            it->lastCounter = std::max(it->lastCounter, row.counter);
        }
    }

    // A document moves at most two tyres; the other one is bound where a
    // statement excludes the document's own tyres.
    auto partnerOf = [&](const TyreMove& move) {
        for (const TyreMove& other : moves) {
            if (other.tyre != move.tyre)
                return other.tyre;
        }
        // With a single tyre in the document the tyre itself is bound; the statement already
        // excludes it, so the extra condition changes nothing.
        return move.tyre;
    };

    QString removedCondition;
    for (const TyreMove& move : moves) {
        // The counter decides what came later, since several documents can share a date. In a
        // rotation numbered 101 to 104 the limit is 102 for the removed tyre and 104 for its
        // partner.
        db::Query& later = statement(
            QStringLiteral("SELECT COUNT(*) AS N FROM PNEMOVTR WHERE MT_PNE = :pne AND MT_INT > :int"));
        later.bind(QStringLiteral("pne"), move.tyre).bind(QStringLiteral("int"), move.lastCounter);
        if (highest(later) > 0)
            throw Refusal(pneuMovimentado(move.tyre));

        if (move.left) {
            // Back onto the position it left: from where the document put it,
            // or, removed only, from the condition its reason gave it.
            const StoredSwapRow& now = move.fitted ? *move.fitted : *move.left;
            // "1" is a mounted tyre, which is what a rotated one must still be. A tyre that was
            // only removed must instead be in the condition its reason gives.
            QString condition = QStringLiteral("1");
            if (!move.fitted) {
                if (removedCondition.isEmpty()) {
                    // The movement row keeps the reason but not the condition, so it is derived
                    // again from the destination the reason has now. If that no longer matches the
                    // tyre, the undo is refused.
                    db::Query& q = statement(QStringLiteral("SELECT T_DT FROM PNETROCA WHERE T_CO = :mot"));
                    q.bind(QStringLiteral("mot"), move.left->reason).exec();
                    if (q.next())
                        removedCondition = conditionOfDestination(q.text(QStringLiteral("T_DT")));
                    q.close();
                }
                if (removedCondition.isEmpty())
                    throw Refusal(pneuMovimentado(move.tyre));
                condition = removedCondition;
            }
            // The place must be free of every tyre but the document's own, and
            // a removed tyre must not have been dispatched, returned or ended
            // since: those leave no swap row, and some bring it back to the
            // condition the removal gave it. Dates carry no time, so what
            // happened on the document's own day counts as later.
            const QString untouched =
                move.fitted
                    ? QString()
                    : QStringLiteral(
                          " AND (P_DF IS NULL OR P_DF < :dat)"
                          " AND NOT EXISTS (SELECT 1 FROM PNESAIDA WHERE S_PNE = :nf AND S_DAT >= :dat)"
                          " AND NOT EXISTS (SELECT 1 FROM PNEMOVRE WHERE MR_PNE = :nf AND MR_DAT >= :dat)"
                          " AND NOT EXISTS (SELECT 1 FROM PNEMOVCO WHERE MC_PNE = :nf AND MC_DAT >= :dat)");
            // The document raised the swap count of each tyre it took off a vehicle by one, and
            // that one is given back here. The partner is left out of the occupant test because it
            // may still stand on the place until its own turn in the loop.
            db::Query& q = statement(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_CA = :car, P_PO = :pos,"
                                                    " P_NT = P_NT - 1 WHERE P_NF = :nf AND P_CO = :co AND"
                                                    " P_CA = :nowcar AND P_PO = :nowpos AND NOT EXISTS (") +
                                     occupantSql + QStringLiteral(")") + untouched);
            q.bind(QStringLiteral("car"), move.left->vehicle)
                .bind(QStringLiteral("pos"), move.left->position)
                .bind(QStringLiteral("nf"), move.tyre)
                .bind(QStringLiteral("partner"), partnerOf(move))
                .bind(QStringLiteral("co"), condition)
                .bind(QStringLiteral("nowcar"), now.vehicle)
                .bind(QStringLiteral("nowpos"), now.position);
            // The text contains :dat only for a tyre that was not mounted again, so it is bound
            // under the same condition.
            if (!move.fitted)
                q.bind(QStringLiteral("dat"), date);
            if (write(q) != 1) {
                // The undo has failed by now; this query only chooses the message. An occupant is
                // named if there is one, otherwise the tyre itself is no longer where the document
                // left it.
                db::Query& taken = statement(occupantSql);
                taken.bind(QStringLiteral("car"), move.left->vehicle)
                    .bind(QStringLiteral("pos"), move.left->position)
                    .bind(QStringLiteral("nf"), move.tyre)
                    .bind(QStringLiteral("partner"), partnerOf(move))
                    .exec();
                const QString occupant = taken.next() ? taken.trimmed(QStringLiteral("P_NF")) : QString();
                taken.close();
                if (!occupant.isEmpty())
                    throw Refusal(
                        posicaoOcupadaPor(move.tyre, move.left->vehicle, move.left->position, occupant));
                throw Refusal(pneuMovimentado(move.tyre));
            }
        } else {
            // Fitted from stock: back to stock with the figures it was fitted
            // with; its swap count was never raised.
            db::Query& q =
                statement(QStringLiteral("UPDATE PNEPNEU SET P_CO = '0', P_RO = :ro, P_KT = :kt WHERE"
                                         " P_NF = :nf AND P_CO = '1' AND P_CA = :car AND P_PO = :pos"));
            // These figures were recorded with the fitting, so they bring back the distances that
            // fit may have reset to 0.
            q.bind(QStringLiteral("ro"), move.fitted->figures.life)
                .bind(QStringLiteral("kt"), move.fitted->figures.sinceFitting)
                .bind(QStringLiteral("nf"), move.tyre)
                .bind(QStringLiteral("car"), move.fitted->vehicle)
                .bind(QStringLiteral("pos"), move.fitted->position);
            writeExactly(q, 1, pneuMovimentado(move.tyre));
        }
    }

    for (const auto& [document, rows] : {std::pair{first, &firstRows}, std::pair{second, &secondRows}}) {
        // There are second rows only for a rotation. For the others this skips a delete that would
        // find nothing and fail the count below.
        if (rows->empty())
            continue;
        db::Query& q = statement(
            QStringLiteral("DELETE FROM PNEMOVTR WHERE MT_EMP = :emp AND MT_DAT = :dat AND MT_DOC = :doc"));
        q.bind(QStringLiteral("emp"), company)
            .bind(QStringLiteral("dat"), date)
            .bind(QStringLiteral("doc"), document);
        // As many rows must go as were read at the start; any other count refuses the whole undo.
        writeExactly(q, int(rows->size()), documentoNaoEncontrado);
    }
    transaction.commit();
}

} // namespace movements
