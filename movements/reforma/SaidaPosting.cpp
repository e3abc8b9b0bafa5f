/*
 * Sends stock tyres to a retreader under one document and takes them back, keeping two records in
 * step: the tyre's register row in PNEPNEU and the document's rows in PNESAIDA. acceptTyre and
 * savedDocument only read, without locks, so close checks the tyres again inside its transaction
 * before it writes. close moves P_CO from '0' to '2' and then inserts the document rows. undoRow
 * and undoDocument both go through backToStock, which reverses the register row first and deletes
 * the document row after it. A refusal is thrown before commit, so the work of that call is not
 * kept.
 */
#include "movements/reforma/SaidaPosting.h"

#include "app/Generic.h"
#include "data/GeneralParameters.h"
#include "data/MasterData.h"

#include <QSet>

namespace movements {

namespace {

// Without a number the texts read "Pneu não Encontrado"; with 123 they read "Pneu 123 não
// Encontrado".
QString subject(const QString& number)
{
    return number.isEmpty() ? QStringLiteral("Pneu") : QStringLiteral("Pneu ") + number;
}

// The key is compared in this form on saving, reading and undoing, so " ab12 " and "AB12" are one
// document.
QString storedDocument(const QString& document)
{
    return document.trimmed().toUpper();
}

// The saved document as the form shows it: only the company's own tyres.
const QString savedRowsSql = QStringLiteral(
    "SELECT S_FOR, S_PNE, P_SE, S_KM, S_RO, S_VAL, S_TIP FROM PNESAIDA JOIN PNEPNEU ON P_NF = S_PNE "
    "WHERE S_EMP = :emp AND S_DAT = :dat AND S_DOC = :doc AND P_EM = :emp ORDER BY S_EMP, S_DAT, S_DOC, "
    "S_PNE");

// Binds the three key parts that the document statements share; the retreader is not part of the
// key, and the tyre is bound separately where a statement names :pne.
void bindHeader(db::Query& q, const DispatchHeader& h)
{
    q.bind(QStringLiteral("emp"), h.company)
        .bind(QStringLiteral("dat"), h.date)
        .bind(QStringLiteral("doc"), storedDocument(h.document));
}

// No return of the tyre on or after the dispatch date: a tyre that came back,
// was fitted and then sent off by a swap is in condition "2" again with this
// document's marks, yet no longer at the retreader from it.
QString notReturnedSince(const QString& tyre, const QString& date)
{
    // Both arguments are pasted in as SQL text, so they must be placeholders or column names and
    // not values. The date limit is inclusive: for a dispatch on the 10th, a return on the 10th or
    // 12th makes the condition false, one on the 9th does not. Either return table is enough to
    // fail it.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM PNEMOVRE WHERE MR_PNE = %1 AND MR_DAT >= %2) "
                          "AND NOT EXISTS (SELECT 1 FROM PNEMOVCO WHERE MC_PNE = %1 AND MC_DAT >= %2)")
        .arg(tyre, date);
}

// Back to stock, only while the tyre is still at the retreader from this
// document.
const QString backToStockSql =
    QStringLiteral("UPDATE PNEPNEU SET P_CO = '0', P_SC = :sc WHERE P_NF = :pne AND P_CO = '2' "
                   "AND P_DOC = :doc AND P_ENV = :dat AND ") +
    notReturnedSince(QStringLiteral(":pne"), QStringLiteral(":dat"));
const QString deleteRowSql = QStringLiteral(
    "DELETE FROM PNESAIDA WHERE S_EMP = :emp AND S_DAT = :dat AND S_DOC = :doc AND S_PNE = :pne");

} // namespace

// Works inside the caller's transaction, with statements the caller prepares once and may reuse
// for several tyres. Only P_CO and P_SC change in the register; P_DOC, P_ENV, P_REF and P_RECAP
// keep what the dispatch wrote.
void SaidaPosting::backToStock(db::Query& back, db::Query& remove, const DispatchHeader& header,
                               const QString& tyre, const QString& service)
{
    back.bind(QStringLiteral("sc"), service)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("doc"), storedDocument(header.document))
        .bind(QStringLiteral("dat"), header.date);
    // The state test sits in the WHERE of the update, so a tyre that has moved matches no row and
    // is refused here, before its document row is deleted.
    writeExactly(
        back, 1,
        RetreaderRefusal(
            QStringLiteral("Atenção ! Pneu %1 não encontra-se no Reformador por este Documento").arg(tyre)));
    bindHeader(remove, header);
    remove.bind(QStringLiteral("pne"), tyre);
    write(remove);
}

QString tyreNotFound(const QString& number)
{
    return QStringLiteral("Atenção ! %1 não Encontrado").arg(subject(number));
}

QString tyreNotInStock(const QString& number)
{
    return QStringLiteral("Atenção ! %1 não encontra-se em Estoque").arg(subject(number));
}

// The tyre stands in mid-sentence here, so it needs its own article and fallback: "este Pneu" or
// "o Pneu 123" instead of the wording of subject().
QString tyreBoundElsewhere(const QString& number)
{
    return QStringLiteral("De acordo com o Cadastro, %1 não pode ser enviado para esta Recapadora")
        .arg(number.isEmpty() ? QStringLiteral("este Pneu") : QStringLiteral("o Pneu ") + number);
}

QString tyreOfCompany(const QString& company, const QString& number)
{
    return QStringLiteral("Atenção ! %1 pertence a Empresa %2").arg(subject(number), company);
}

QString tyreAlreadyInDocument(const QString& number)
{
    return QStringLiteral("Atenção ! %1 já incluído neste Documento").arg(subject(number));
}

// The checks run in order of existence, company, stock and binding, and the first that fails
// decides the message. The result can be outdated by the time the document is closed, since
// nothing holds the tyre meanwhile.
DispatchTyre SaidaPosting::acceptTyre(const QString& company, const QString& number, const QString& retreader,
                                      const QString& fidelity)
{
    db::Query q(m_db,
                QStringLiteral("SELECT P_EM, P_NF, P_SE, ME_DES, P_RECAP, P_CO, P_KM, P_RO FROM PNEPNEU "
                               "JOIN PNEMEDID ON ME_COD = P_MED WHERE P_NF = :pne"));
    q.bind(QStringLiteral("pne"), number).exec();
    if (!q.next())
        throw RetreaderRefusal(tyreNotFound(), QStringLiteral("c_pne"));
    // Filled by position, so the order must follow the fields of DispatchTyre.
    DispatchTyre t{q.trimmed(QStringLiteral("P_EM")),
                   q.trimmed(QStringLiteral("P_NF")),
                   q.trimmed(QStringLiteral("P_SE")),
                   q.trimmed(QStringLiteral("ME_DES")),
                   data::supplierCode(q.trimmed(QStringLiteral("P_RECAP"))),
                   q.fixed(QStringLiteral("P_KM")),
                   q.fixed(QStringLiteral("P_RO"))};
    if (t.company != company)
        throw RetreaderRefusal(tyreOfCompany(t.company), QStringLiteral("c_pne"));
    if (q.trimmed(QStringLiteral("P_CO")) != QLatin1String("0"))
        throw RetreaderRefusal(tyreNotInStock(), QStringLiteral("c_pne"));
    if (boundElsewhere(fidelity, t.bound, retreader))
        throw RetreaderRefusal(tyreBoundElsewhere(), QStringLiteral("D_FOR"), ui::DialogKind::Message);
    return t;
}

// The retreader in the header is not used to find the document; the one returned comes from the
// rows and stays empty when there are none.
SavedDispatch SaidaPosting::savedDocument(const DispatchHeader& header)
{
    SavedDispatch saved;
    db::Query q(m_db, savedRowsSql);
    bindHeader(q, header);
    q.exec();
    while (q.next()) {
        if (saved.rows.empty())
            saved.retreader = q.text(QStringLiteral("S_FOR"));
        // Filled by position in the field order of DispatchRow; S_KM and S_RO are the figures kept
        // at the dispatch, not the tyre's present ones.
        saved.rows.push_back({q.trimmed(QStringLiteral("S_PNE")), q.trimmed(QStringLiteral("P_SE")),
                              q.fixed(QStringLiteral("S_KM")), q.fixed(QStringLiteral("S_RO")),
                              q.fixed(QStringLiteral("S_VAL")), q.trimmed(QStringLiteral("S_TIP"))});
    }
    return saved;
}

SaidaPosting::CloseResult SaidaPosting::close(const DispatchHeader& header,
                                              const std::vector<DispatchRow>& rows)
{
    startAction();
    if (!header.date.isValid())
        throw RetreaderRefusal(QStringLiteral("Atenção ! Informe a Data de Saída"), QStringLiteral("D_DD"));
    const QString document = storedDocument(header.document);
    if (document.isEmpty())
        throw RetreaderRefusal(QStringLiteral("Atenção ! Informe o Número do Documento"),
                               QStringLiteral("D_DOC"));
    // A blank code is refused without looking up the supplier.
    if (!supplierFilled(header.retreader) || !supplierName(m_db, header.retreader))
        throw RetreaderRefusal(QStringLiteral("Atenção ! Fornecedor não Encontrado"),
                               QStringLiteral("D_FOR"));

    // Points into the caller's rows, which must stay unchanged until close returns. Blank grid
    // rows are left out; for rows 101, blank, 101 the third is refused as a duplicate.
    std::vector<const DispatchRow*> tyres;
    QSet<QString> seen;
    for (const DispatchRow& row : rows) {
        if (row.tyre.trimmed().isEmpty())
            continue;
        if (seen.contains(row.tyre))
            throw RetreaderRefusal(tyreAlreadyInDocument(row.tyre), QStringLiteral("c_pne"));
        seen.insert(row.tyre);
        tyres.push_back(&row);
    }
    const QString fidelity = retreaderFidelity(m_db);

    db::Transaction transaction(m_db);
    // A document not saved yet has no row to lock: the closes of every
    // workstation take the general parameters lock instead, so the second
    // close of one document finds the first one's rows.
    try {
        // Must come before the search for saved rows: a second close waits here and then finds
        // what the first one committed. The refusal is rethrown as a RetreaderRefusal, the type
        // the other refusals here have.
        data::lockGeneralParameters(m_db);
    } catch (const Refusal& refusal) {
        throw RetreaderRefusal(refusal.message());
    }
    db::Query saved(m_db, savedRowsSql);
    bindHeader(saved, header);
    // Leaves without a commit; nothing has been written at this point.
    if (saved.exec().next())
        return CloseResult::AlreadySaved;

    // The lock suffix holds the register row until the transaction ends, so the owner and binding
    // checked below are still true when the update runs.
    db::Query read(m_db, QStringLiteral("SELECT P_EM, P_CO, P_RECAP FROM PNEPNEU WHERE P_NF = :pne") +
                             m_db.dialect().lockSuffix());
    // P_CO = '0' in the WHERE is the stock check itself: a tyre no longer in stock updates no row.
    // The dispatch also binds the tyre to this retreader through P_RECAP.
    db::Query dispatch(m_db, QStringLiteral("UPDATE PNEPNEU SET P_CO = '2', P_SC = :sc, P_DOC = :doc, "
                                            "P_ENV = :dat, P_REF = :rec, P_RECAP = :rec "
                                            "WHERE P_NF = :pne AND P_CO = '0'"));
    // If the third of three tyres is refused, the updates of the first two are dropped with the
    // transaction.
    for (const DispatchRow* row : tyres) {
        read.bind(QStringLiteral("pne"), row->tyre).exec();
        if (!read.next())
            throw RetreaderRefusal(tyreNotFound(row->tyre), QStringLiteral("c_pne"));
        const QString owner = read.trimmed(QStringLiteral("P_EM"));
        if (owner != header.company)
            throw RetreaderRefusal(tyreOfCompany(owner, row->tyre), QStringLiteral("c_pne"));
        if (boundElsewhere(fidelity, read.text(QStringLiteral("P_RECAP")), header.retreader))
            throw RetreaderRefusal(tyreBoundElsewhere(row->tyre), QStringLiteral("D_FOR"),
                                   ui::DialogKind::Message);
        dispatch.bind(QStringLiteral("sc"), row->service)
            .bind(QStringLiteral("doc"), Ajusta_Texto(document, 10))
            .bind(QStringLiteral("dat"), header.date)
            .bind(QStringLiteral("rec"), header.retreader)
            .bind(QStringLiteral("pne"), row->tyre);
        writeExactly(dispatch, 1, RetreaderRefusal(tyreNotInStock(row->tyre), QStringLiteral("c_pne")));
    }

    // S_VAL starts at 0 whatever the grid row's value holds. The kilometres come from the grid
    // row, as they were when the tyre was added. S_TIP keeps the service, which an undo writes to
    // P_SC again.
    db::Query insert(
        m_db, QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, "
                             "S_VAL, S_TIP) VALUES (:emp, :dat, :doc, :rec, :pne, :km, :ro, 0, :tip)"));
    for (const DispatchRow* row : tyres) {
        insert.bind(QStringLiteral("emp"), header.company)
            .bind(QStringLiteral("dat"), header.date)
            .bind(QStringLiteral("doc"), document)
            .bind(QStringLiteral("rec"), header.retreader)
            .bind(QStringLiteral("pne"), row->tyre)
            .bind(QStringLiteral("km"), row->totalKm)
            .bind(QStringLiteral("ro"), row->lifeKm)
            .bind(QStringLiteral("tip"), row->service);
        write(insert);
    }
    transaction.commit();
    return CloseResult::Written;
}

void SaidaPosting::undoRow(const DispatchHeader& header, const QString& tyre)
{
    startAction();
    db::Transaction transaction(m_db);
    db::Query row(m_db,
                  QStringLiteral("SELECT S_TIP FROM PNESAIDA JOIN PNEPNEU ON P_NF = S_PNE "
                                 "WHERE S_EMP = :emp AND S_DAT = :dat AND S_DOC = :doc AND S_PNE = :pne "
                                 "AND P_EM = :emp") +
                      m_db.dialect().lockSuffix());
    bindHeader(row, header);
    row.bind(QStringLiteral("pne"), tyre).exec();
    // Also reached when the tyre now belongs to another company, because the join asks for P_EM.
    if (!row.next())
        throw RetreaderRefusal(QStringLiteral("Atenção ! Pneu %1 não pertence a este Documento").arg(tyre));
    // Read before backToStock deletes the row that holds it.
    const QString service = row.trimmed(QStringLiteral("S_TIP"));

    db::Query back(m_db, backToStockSql);
    db::Query remove(m_db, deleteRowSql);
    backToStock(back, remove, header, tyre, service);
    transaction.commit();
}

// Sorts the tyres first and writes afterwards. Of five tyres with two already fitted, three go
// back to stock and the two are returned. An empty list means that none was left behind, and is
// also the answer for a document without rows.
QStringList SaidaPosting::undoDocument(const DispatchHeader& header)
{
    startAction();
    const QString document = storedDocument(header.document);
    db::Transaction transaction(m_db);
    // STAYED applies the return test row by row, with the columns S_PNE and S_DAT in place of the
    // bound values.
    db::Query rows(
        m_db, QStringLiteral("SELECT S_PNE, S_TIP, P_CO, P_DOC, P_ENV, CASE WHEN ") +
                  notReturnedSince(QStringLiteral("S_PNE"), QStringLiteral("S_DAT")) +
                  QStringLiteral(" THEN 1 ELSE 0 END AS STAYED FROM PNESAIDA "
                                 "JOIN PNEPNEU ON P_NF = S_PNE WHERE S_EMP = :emp AND S_DAT = :dat "
                                 "AND S_DOC = :doc AND P_EM = :emp ORDER BY S_EMP, S_DAT, S_DOC, S_PNE") +
                  m_db.dialect().lockSuffix());
    bindHeader(rows, header);
    rows.exec();
    struct Undo
    {
        QString tyre;
        QString service;
    };
    std::vector<Undo> undone;
    QStringList kept;
    while (rows.next()) {
        const QString tyre = rows.trimmed(QStringLiteral("S_PNE"));
        // Mirrors the conditions of backToStockSql and must change together with them: a tyre
        // accepted here but not matched there would refuse the whole undo instead of being kept.
        const bool atRetreader = rows.trimmed(QStringLiteral("P_CO")) == QLatin1String("2") &&
                                 rows.trimmed(QStringLiteral("P_DOC")) == document &&
                                 rows.date(QStringLiteral("P_ENV")) == header.date &&
                                 rows.integer(QStringLiteral("STAYED")) == 1;
        if (atRetreader)
            undone.push_back({tyre, rows.trimmed(QStringLiteral("S_TIP"))});
        else
            kept << tyre;
    }
    // Tyres and services are already copied out, so the result can be closed before the writes
    // begin.
    rows.close();

    db::Query back(m_db, backToStockSql);
    db::Query remove(m_db, deleteRowSql);
    for (const Undo& u : undone)
        backToStock(back, remove, header, u.tyre, u.service);
    transaction.commit();
    return kept;
}

} // namespace movements
