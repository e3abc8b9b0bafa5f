/*
 * Stores and undoes the return of one tyre from the retreader. A return is a row in PNEMOVRE for a
 * retread, one in PNEMOVCO for a repair, or both under the same key, plus a change to the tyre's
 * row in PNEPNEU. include and undo each do their work in one transaction, and undo relies on the
 * figures include saved to restore the tyre. P_CO carries the tyre's state through this: '2' at
 * the retreader, '0' after a return, '3' when a refused tyre goes to scrap. With
 * opcao_retorno_livre a tyre that is not at the retreader may also be returned, and its register
 * row is then left alone.
 */
#include "movements/reforma/RetornoPosting.h"

#include "app/Generic.h"
#include "app/Pneus.h"

#include <QStringList>

namespace movements {

namespace {

// Inserts, reads and deletes all bind their key here, so the document number has the same form
// each time; a number bound raw could miss its own row.
void bindKey(db::Query& q, const QString& company, const QDate& date, const QString& document,
             const QString& tyre)
{
    q.bind(QStringLiteral("emp"), company)
        .bind(QStringLiteral("dat"), date)
        .bind(QStringLiteral("doc"), returnDocument(document))
        .bind(QStringLiteral("pne"), tyre);
}

// Brings the type to exactly two characters: "A" becomes "A " and an empty type, possible on a
// refused retread, two blanks.
QString rubberTypeColumn(const QString& type)
{
    return (type + QStringLiteral("  ")).left(2);
}

// Used for the movement rows and for P_LA alike, so both hold the same text of at most 40
// characters.
QString refusalReason(const ReturnEntry& entry)
{
    return entry.reason.toUpper().left(40);
}

// What the rows of both tables take alike: key, retreader, figures, refusal,
// destination and warranty.
void bindRow(db::Query& q, const ReturnEntry& entry, const ReturnFigures& figures)
{
    bindKey(q, entry.company, entry.date, entry.document, entry.tyre);
    q.bind(QStringLiteral("rec"), entry.retreader)
        .bind(QStringLiteral("km"), figures.totalKm)
        .bind(QStringLiteral("ro"), figures.lifeKm)
        .bind(QStringLiteral("tr"), figures.swapKm)
        .bind(QStringLiteral("recu"), entry.refused ? QStringLiteral("S") : QStringLiteral("N"))
        .bind(QStringLiteral("moti"), refusalReason(entry))
        .bind(QStringLiteral("dest"),
              entry.refused && entry.toScrap ? QStringLiteral("S") : QStringLiteral("E"))
        .bind(QStringLiteral("gar"), entry.warranty);
}

// The column names must come in the order total, life and swap kilometres; all three are Fixed, so
// a mix-up would compile.
ReturnFigures figuresOf(const db::Query& q, const QString& km, const QString& ro, const QString& tr)
{
    return {q.fixed(km), q.fixed(ro), q.fixed(tr)};
}

} // namespace

// Trims and upper-cases the number before fitting it to ten characters, so " ab1" and "AB1" name
// the same document.
QString returnDocument(const QString& document)
{
    return Ajusta_Texto(document.trimmed().toUpper(), 10);
}

// Plain read without a lock, for information only; include reads the row again inside its
// transaction. P_RECAP is not trimmed here, which boundElsewhere allows for.
std::optional<ReturnTyre> RetornoPosting::tyre(const QString& number)
{
    db::Query q(m_db,
                QStringLiteral("SELECT P_CO, P_SC, P_RECAP, P_ENV, P_DOC, P_KM, P_RO, P_KT FROM PNEPNEU "
                               "WHERE P_NF = :pne"));
    q.bind(QStringLiteral("pne"), number).exec();
    if (!q.next())
        return std::nullopt;
    return ReturnTyre{q.trimmed(QStringLiteral("P_CO")),  q.trimmed(QStringLiteral("P_SC")),
                      q.text(QStringLiteral("P_RECAP")),  q.date(QStringLiteral("P_ENV")),
                      q.trimmed(QStringLiteral("P_DOC")), q.fixed(QStringLiteral("P_KM")),
                      q.fixed(QStringLiteral("P_RO")),    q.fixed(QStringLiteral("P_KT"))};
}

// Looks in both tables separately, so the result may hold a retread, a repair, both or neither.
// Any destination other than "E" is read as scrap.
StoredReturn RetornoPosting::stored(const QString& company, const QDate& date, const QString& document,
                                    const QString& tyre)
{
    StoredReturn s;
    db::Query r(m_db,
                QStringLiteral(
                    "SELECT MR_REC, MR_TIP, MR_VAL, MR_KM, MR_RO, MR_TR, MR_TREF, MR_RECU, MR_MOTI, MR_DEST, "
                    "MR_GAR FROM PNEMOVRE WHERE MR_EMP = :emp AND MR_DAT = :dat "
                    "AND MR_DOC = :doc AND MR_PNE = :pne"));
    bindKey(r, company, date, document, tyre);
    if (r.exec().next())
        s.retread = StoredRetread{
            r.text(QStringLiteral("MR_REC")),
            r.trimmed(QStringLiteral("MR_TIP")),
            r.fixed(QStringLiteral("MR_VAL")),
            figuresOf(r, QStringLiteral("MR_KM"), QStringLiteral("MR_RO"), QStringLiteral("MR_TR")),
            r.integer(QStringLiteral("MR_TREF")),
            r.trimmed(QStringLiteral("MR_RECU")) == QLatin1String("S"),
            r.trimmed(QStringLiteral("MR_MOTI")),
            r.trimmed(QStringLiteral("MR_DEST")) != QLatin1String("E"),
            r.trimmed(QStringLiteral("MR_GAR"))};
    db::Query c(m_db,
                QStringLiteral(
                    "SELECT MC_REC, MC_VAL, MC_KM, MC_RO, MC_TR, MC_DES, MC_RECU, MC_MOTI, MC_DEST, MC_GAR "
                    "FROM PNEMOVCO WHERE MC_EMP = :emp AND MC_DAT = :dat AND MC_DOC = :doc "
                    "AND MC_PNE = :pne"));
    bindKey(c, company, date, document, tyre);
    if (c.exec().next())
        s.repair = StoredRepair{
            c.text(QStringLiteral("MC_REC")),
            c.fixed(QStringLiteral("MC_VAL")),
            figuresOf(c, QStringLiteral("MC_KM"), QStringLiteral("MC_RO"), QStringLiteral("MC_TR")),
            c.trimmed(QStringLiteral("MC_DES")),
            c.trimmed(QStringLiteral("MC_RECU")) == QLatin1String("S"),
            c.trimmed(QStringLiteral("MC_MOTI")),
            c.trimmed(QStringLiteral("MC_DEST")) != QLatin1String("E"),
            c.trimmed(QStringLiteral("MC_GAR"))};
    return s;
}

// The ascending order is part of the contract: defaultRetreader takes the last row as the latest
// dispatch.
QString RetornoPosting::defaultRetreaderSql()
{
    return QStringLiteral("SELECT S_FOR FROM PNESAIDA WHERE S_EMP = :emp AND S_PNE = :pne "
                          "ORDER BY S_EMP, S_PNE, S_DAT, S_DOC");
}

QString RetornoPosting::defaultRetreader(const QString& company, const QString& tyre)
{
    db::Query q(m_db, defaultRetreaderSql());
    q.bind(QStringLiteral("emp"), company).bind(QStringLiteral("pne"), tyre).exec();
    QString retreader;
    // Each row overwrites the one before. Dispatches in March to "10" and in May to "20" give
    // "20"; a tyre never dispatched gives an empty string.
    while (q.next())
        retreader = q.text(QStringLiteral("S_FOR"));
    return retreader;
}

// Throws at the first rule broken, naming the control to mend. It reads nothing from the database:
// the caller supplies whether the retreader exists, the binding parameter and the tyre's bound
// retreader.
void RetornoPosting::check(const ReturnEntry& entry, bool retreaderKnown, const QString& fidelity,
                           const QString& bound)
{
    if (entry.tyre.trimmed().isEmpty())
        throw RetreaderRefusal(QStringLiteral("Atenção !  Obrigatória a identificação do Pneu"),
                               QStringLiteral("r_pne"));
    if (!retreaderKnown)
        throw RetreaderRefusal(QStringLiteral("Atenção !  Obrigatória a identificação do Reformador"),
                               QStringLiteral("r_rec"));
    // A refused retread needs no rubber type, since none was applied.
    if (hasRetread(entry.kind) && entry.rubberType.trimmed().isEmpty() && !entry.refused)
        throw RetreaderRefusal(QStringLiteral("Atenção !  Obrigatória a identificação do Tipo de Reforma"),
                               QStringLiteral("r_tip"));
    if (boundElsewhere(fidelity, bound, entry.retreader))
        throw RetreaderRefusal(
            QStringLiteral(
                "De acordo com o Cadastro, este Pneu não pode sofre reformas/consertos nesta Recapadora"),
            QStringLiteral("r_rec"), ui::DialogKind::Message);
}

// Validates the entry, writes its movement rows and updates the tyre, committing only at the end.
// Each refusal is thrown before the commit, so a return is not stored in part.
void RetornoPosting::include(const ReturnEntry& entry)
{
    startAction();
    if (!entry.date.isValid() || entry.document.trimmed().isEmpty())
        throw RetreaderRefusal(QStringLiteral("Atenção !  Informe a Data e o Documento"),
                               QStringLiteral("r_dat"));
    // An empty code is rejected without a lookup; a filled one must also be found in the register.
    const bool retreaderKnown = supplierFilled(entry.retreader) && supplierName(m_db, entry.retreader);
    const QString fidelity = retreaderFidelity(m_db);

    db::Transaction transaction(m_db);
    // The tyre is read inside the transaction with the dialect's lock suffix, because the state
    // and kilometres found here decide what is written below.
    db::Query read(m_db,
                   QStringLiteral("SELECT P_CO, P_RECAP, P_KM, P_RO, P_KT FROM PNEPNEU WHERE P_NF = :pne") +
                       m_db.dialect().lockSuffix());
    read.bind(QStringLiteral("pne"), entry.tyre).exec();
    if (!read.next())
        throw RetreaderRefusal(QStringLiteral("Atenção !  Pneu não encontrado"), QStringLiteral("r_pne"));
    // A tyre whose state is not '2' is not at the retreader. That is refused unless the option
    // allows free returns.
    const bool free = read.trimmed(QStringLiteral("P_CO")) != QLatin1String("2");
    if (free && !opcao_retorno_livre)
        throw RetreaderRefusal(QStringLiteral("Atenção !  Pneu não encontra-se no Reformador"),
                               QStringLiteral("r_pne"));
    // " -" stands for no binding, so a free return may name any retreader.
    check(entry, retreaderKnown, fidelity,
          free ? QStringLiteral(" -") : read.text(QStringLiteral("P_RECAP")));
    // A free return keeps the default figures, and undo later recognises it by their being zero.
    ReturnFigures figures;
    if (!free)
        figures = figuresOf(read, QStringLiteral("P_KM"), QStringLiteral("P_RO"), QStringLiteral("P_KT"));
    read.close();
    // A row in either table blocks the key. With a retread stored, a repair of the same tyre, date
    // and document cannot be added later; both must be entered at once as "Ambos".
    if (stored(entry.company, entry.date, entry.document, entry.tyre).exists())
        throw RetreaderRefusal(QStringLiteral("Atenção !  Retorno já registrado para este Pneu e Documento"),
                               QStringLiteral("r_doc"));

    const QString reason = refusalReason(entry);
    if (hasRetread(entry.kind)) {
        db::Query q(m_db,
                    QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_TIP, MR_VAL, "
                                   "MR_KM, MR_RO, MR_TR, MR_DOC, MR_TREF, MR_RECU, MR_MOTI, MR_DEST, MR_GAR) "
                                   "VALUES (:emp, :dat, :pne, :rec, :tip, :val, :km, :ro, :tr, :doc, :tref, "
                                   ":recu, :moti, :dest, :gar)"));
        bindRow(q, entry, figures);
        q.bind(QStringLiteral("tip"), rubberTypeColumn(entry.rubberType))
            .bind(QStringLiteral("val"), entry.retreadValue)
            .bind(QStringLiteral("tref"), entry.process);
        write(q);
    }
    if (hasRepair(entry.kind)) {
        db::Query q(m_db,
                    QStringLiteral("INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE, MC_REC, MC_VAL, "
                                   "MC_KM, MC_RO, MC_TR, MC_RECU, MC_MOTI, MC_DEST, MC_GAR, MC_DES) "
                                   "VALUES (:emp, :dat, :doc, :pne, :rec, :val, :km, :ro, :tr, :recu, :moti, "
                                   ":dest, :gar, :des)"));
        bindRow(q, entry, figures);
        q.bind(QStringLiteral("val"), entry.repairValue)
            .bind(QStringLiteral("des"), entry.note.toUpper().left(15));
        write(q);
    }
    if (!free) {
        // One update for both halves of an "Ambos"; the statement's parts come
        // from the kind, never from the user.
        QStringList set{QStringLiteral("P_CO = :co")};
        // A refused tyre gets the date and the reason, while its counters, life kilometres and
        // rubber type stay, as no work was done.
        if (entry.refused) {
            set << QStringLiteral("P_DF = :dat") << QStringLiteral("P_LA = :la");
        } else {
            // A new tread starts a new life, so P_RO goes to zero. The old value is already in
            // MR_RO, from where undo takes it back.
            if (hasRetread(entry.kind))
                set << QStringLiteral("P_NR = P_NR + 1") << QStringLiteral("P_RO = 0")
                    << QStringLiteral("P_TI = :ti");
            if (hasRepair(entry.kind))
                set << QStringLiteral("P_NC = P_NC + 1");
        }
        // An accepted "Ambos" sets P_CO = :co, P_NR = P_NR + 1, P_RO = 0, P_TI = :ti, P_NC = P_NC
        // + 1. The condition on P_CO repeats the check above at the moment of writing.
        db::Query q(m_db, QStringLiteral("UPDATE PNEPNEU SET %1 WHERE P_NF = :pne AND P_CO = '2'")
                              .arg(set.join(QStringLiteral(", "))));
        // Scrap needs both flags: toScrap on an accepted return is ignored and the tyre gets '0'.
        q.bind(QStringLiteral("co"),
               entry.refused && entry.toScrap ? QStringLiteral("3") : QStringLiteral("0"))
            .bind(QStringLiteral("pne"), entry.tyre);
        // These branches must mirror those that built the set list, so that each placeholder in
        // the statement, and no other, gets a value.
        if (entry.refused)
            q.bind(QStringLiteral("dat"), entry.date).bind(QStringLiteral("la"), reason);
        else if (hasRetread(entry.kind))
            q.bind(QStringLiteral("ti"), rubberTypeColumn(entry.rubberType));
        writeExactly(q, 1,
                     RetreaderRefusal(QStringLiteral("Atenção !  Pneu não encontra-se no Reformador"),
                                      QStringLiteral("r_pne")));
    }
    transaction.commit();
}

// Deletes the movement rows of a return and puts the tyre back at the retreader. It is refused
// once the tyre has moved on, because its counters and kilometres would no longer be those the
// return left.
void RetornoPosting::undo(const QString& company, const QDate& date, const QString& document,
                          const QString& tyre)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query read(m_db, QStringLiteral("SELECT P_CO FROM PNEPNEU WHERE P_NF = :pne") +
                             m_db.dialect().lockSuffix());
    read.bind(QStringLiteral("pne"), tyre).exec();
    // A tyre missing from the register gives an empty state, which matches neither '0' nor '3', so
    // only a free return can then be undone.
    const QString condition = read.next() ? read.trimmed(QStringLiteral("P_CO")) : QString();
    read.close();

    const StoredReturn s = stored(company, date, document, tyre);
    if (!s.exists())
        throw RetreaderRefusal(QStringLiteral("Atenção !  Retorno não encontrado"), QStringLiteral("r_pne"));

    // A free return left the register row as it was: only its rows go. It
    // carries no mark of its own, so under the option a return without
    // kilometres is taken for one.
    const bool free = opcao_retorno_livre && (!s.retread || s.retread->figures.isZero()) &&
                      (!s.repair || s.repair->figures.isZero());

    // One of the two is present, as exists() was checked above. Both halves of an "Ambos" were
    // written with the same destination, so either will do.
    const bool toScrap = s.retread ? s.retread->toScrap : s.repair->toScrap;
    const QString expected = toScrap ? QStringLiteral("3") : QStringLiteral("0");
    if (!free) {
        // Looks for anything after the return. On the same day, a PNEMOVTR row counts only with
        // MT_MOV 'C', a dispatch does not count, since it may be the one that preceded the return,
        // and other retreads or repairs count unless they have this return's company and document.
        db::Query later(
            m_db,
            QStringLiteral("SELECT MT_PNE FROM PNEMOVTR WHERE MT_PNE = :pne AND (MT_DAT > :dat OR "
                           "(MT_DAT = :dat AND MT_MOV = 'C')) "
                           "UNION ALL SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :pne AND S_DAT > :dat "
                           "UNION ALL SELECT MR_PNE FROM PNEMOVRE WHERE MR_PNE = :pne AND (MR_DAT > :dat OR "
                           "(MR_DAT = :dat AND NOT (MR_EMP = :emp AND MR_DOC = :doc))) "
                           "UNION ALL SELECT MC_PNE FROM PNEMOVCO WHERE MC_PNE = :pne AND (MC_DAT > :dat OR "
                           "(MC_DAT = :dat AND NOT (MC_EMP = :emp AND MC_DOC = :doc)))"));
        bindKey(later, company, date, document, tyre);
        // The state is compared first; the query runs only when the tyre is still as the return
        // left it.
        if (condition != expected || later.exec().next())
            throw RetreaderRefusal(
                QStringLiteral("Atenção !  Pneu movimentado após este Retorno, Exclusão não permitida"),
                QStringLiteral("r_pne"));
    }

    // Only rows that were found are deleted, so a return with a retread alone leaves PNEMOVCO
    // untouched.
    if (s.retread) {
        db::Query q(m_db, QStringLiteral("DELETE FROM PNEMOVRE WHERE MR_EMP = :emp AND MR_DAT = :dat "
                                         "AND MR_DOC = :doc AND MR_PNE = :pne"));
        bindKey(q, company, date, document, tyre);
        write(q);
    }
    if (s.repair) {
        db::Query q(m_db, QStringLiteral("DELETE FROM PNEMOVCO WHERE MC_EMP = :emp AND MC_DAT = :dat "
                                         "AND MC_DOC = :doc AND MC_PNE = :pne"));
        bindKey(q, company, date, document, tyre);
        write(q);
    }
    // Reverses the update made by include, half by half, and skips refused halves, which had not
    // raised a counter.
    if (!free) {
        QStringList set{QStringLiteral("P_CO = '2'")};
        const bool retreadAccepted = s.retread && !s.retread->refused;
        // The saved life kilometres are added, not assigned: with 42000 in MR_RO and P_RO at 0
        // since the return, the tyre is back at 42000. The sum goes through the dialect's
        // decimal().
        if (retreadAccepted)
            set << QStringLiteral("P_NR = P_NR - 1")
                << QStringLiteral("P_RO = ") + m_db.dialect().decimal(QStringLiteral("P_RO + :ro"));
        if (s.repair && !s.repair->refused)
            set << QStringLiteral("P_NC = P_NC - 1");
        // Requires the state the return left, so a tyre changed since the read is not updated.
        db::Query q(m_db, QStringLiteral("UPDATE PNEPNEU SET %1 WHERE P_NF = :pne AND P_CO = :co")
                              .arg(set.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pne"), tyre).bind(QStringLiteral("co"), expected);
        // Bound only when the set list contains :ro, under the same condition as above.
        if (retreadAccepted)
            q.bind(QStringLiteral("ro"), s.retread->figures.lifeKm);
        writeExactly(
            q, 1,
            RetreaderRefusal(
                QStringLiteral("Atenção !  Pneu movimentado após este Retorno, Exclusão não permitida"),
                QStringLiteral("r_pne")));
    }
    transaction.commit();
}

} // namespace movements
