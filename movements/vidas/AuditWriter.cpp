/*
 * Writes one tyre's audited corrections as UPDATE statements on the swap, retread and repair rows
 * and last on the tyre's own row. check first refuses what cannot be written and gathers the swap
 * statements; apply then runs them all through write, which compares the changed row count with
 * the expected one. Since every WHERE repeats the figure read earlier, a row altered meanwhile
 * falls out of the count and ends in a Refusal. No transaction is opened here: the caller must
 * take back what was written before a Refusal.
 */
#include "movements/vidas/AuditWriter.h"

#include "movements/common/Refusal.h"
#include "movements/vidas/AuditRows.h"

#include <algorithm>

namespace movements {

using db::Fixed;

namespace {

// Rows that no statement can tell apart: the same key and the same figure.
bool sameRow(const SwapMovement& a, const SwapMovement& b)
{
    // The kilometres belong to the comparison because swapUpdate also matches on :old. Two rows
    // with one key but 100.0 and 250.0 stored can be told apart by the statement, so they are not
    // the same row here.
    return a.date == b.date && a.document == b.document && a.movement == b.movement &&
           a.vehicle == b.vehicle && a.position == b.position && a.counter == b.counter && a.km == b.km;
}

// COALESCE lets a row whose kilometres are NULL match an old figure of 0; a plain comparison with
// NULL matches nothing.
const QString swapUpdate =
    QStringLiteral("UPDATE PNEMOVTR SET MT_TR1 = :km WHERE MT_EMP = :emp AND MT_PNE = :pne "
                   "AND MT_DAT = :dat AND MT_DOC = :doc AND MT_MOV = :mov AND MT_CAR = :car "
                   "AND MT_POS = :pos AND MT_INT = :seq AND COALESCE(MT_TR1, 0) = :old");
// All six old figures stand in the WHERE, so a change to one of them since the read makes the
// update hit no row.
const QString tyreUpdate =
    QStringLiteral("UPDATE PNEPNEU SET P_KM = :km, P_RO = :ro, P_KT = :kt, P_NR = :nr, "
                   "P_NC = :nc, P_NT = :nt WHERE P_NF = :pne AND P_EM = :emp "
                   "AND COALESCE(P_KM, 0) = :okm AND COALESCE(P_RO, 0) = :oro "
                   "AND COALESCE(P_KT, 0) = :okt AND COALESCE(P_NR, 0) = :onr "
                   "AND COALESCE(P_NC, 0) = :onc AND COALESCE(P_NT, 0) = :ont");

QString returnUpdate(const ReturnTable& t)
{
    // arg fills every occurrence of a marker: with the prefix MR the columns become MR_RO, MR_EMP,
    // MR_DAT and so on.
    return QStringLiteral("UPDATE %1 SET %2_RO = :km WHERE %2_EMP = :emp AND %2_DAT = :dat AND %2_DOC = :doc "
                          "AND %2_PNE = :pne AND COALESCE(%2_RO, 0) = :old")
        .arg(QLatin1String(t.table), QLatin1String(t.prefix));
}
const QString retreadUpdate = returnUpdate(retreadReturns);
const QString repairUpdate = returnUpdate(repairReturns);

} // namespace

void AuditoriaVidas::Writer::write(db::Query& q, int expected)
{
    // A repeated pass goes past writeExactly, so the row count has to be checked here.
    if (!m_again) {
        m_posting.writeExactly(q, expected, changedText());
    } else if (q.exec().rowsAffected() != expected) {
        throw Refusal(changedText());
    }
}

db::Query& AuditoriaVidas::Writer::statement(const QString& sql)
{
    // The key is the address of the text, not its content: pass one of the constants above, never
    // a temporary. A new key starts as a null pointer, which marks a statement not fetched yet.
    db::Query*& q = m_statements[&sql];
    if (!q)
        q = &m_posting.statement(sql);
    return *q;
}

// What the listing cannot show is not written.
void AuditoriaVidas::Writer::refuseOversize(const LifeAudit& a, const LifeFigures& stored)
{
    // Holds just the values that would reach a row. An unmarked line, or a figure equal to the
    // stored one, cannot cause a refusal however large it is.
    std::vector<Fixed> written;
    for (const std::vector<AuditLine>* lines : {&a.swapLines, &a.retreadLines, &a.repairLines}) {
        for (const AuditLine& l : *lines) {
            if (l.marked)
                written.push_back(l.value);
        }
    }
    const LifeFigures& c = a.corrected;
    for (const auto& [now, before] :
         {std::pair{c.totalKm, stored.totalKm}, std::pair{c.lifeKm, stored.lifeKm},
          std::pair{c.swapKm, stored.swapKm}}) {
        if (now != before)
            written.push_back(now);
    }
    if (!std::all_of(written.begin(), written.end(), fitsListing))
        throw Refusal(oversizeText());
}

void AuditoriaVidas::Writer::correctReturns(const QString& update, const TyreLives& lives,
                                            const std::vector<ReturnMovement>& rows,
                                            const std::vector<AuditLine>& lines)
{
    db::Query& q = statement(update);
    for (const AuditLine& l : lines) {
        if (!l.marked)
            continue;
        // l.row is an index, so lines must come from the audit of these very rows in this order.
        const ReturnMovement& r = rows[size_t(l.row)];
        q.bind(QStringLiteral("km"), l.value)
            .bind(QStringLiteral("emp"), lives.company)
            .bind(QStringLiteral("dat"), r.date)
            .bind(QStringLiteral("doc"), r.document)
            .bind(QStringLiteral("pne"), lives.tyre.number)
            .bind(QStringLiteral("old"), r.km);
        // Unlike swaps, returns are not grouped: two with the same date, document and old figure
        // would both be hit, and the count of 2 ends in a refusal.
        write(q, 1);
    }
}

std::vector<AuditoriaVidas::Writer::SwapWrite> AuditoriaVidas::Writer::check(const TyreLives& lives,
                                                                             const LifeAudit& a)
{
    refuseOversize(a, lives.tyre.figures);
    std::vector<SwapWrite> writes;
    for (size_t i = 0; i < a.swapLines.size(); ++i) {
        const AuditLine& l = a.swapLines[i];
        const SwapMovement& m = a.grid[size_t(l.row)];
        // The open position's mark is for P_KT.
        if (!l.marked || !isRemoval(m))
            continue;
        // Identical rows get one statement, which must then change them all
        // to the same figure.
        int expected = 0;
        bool first = true;
        // With identical rows at 0 and 2, i = 0 meets both and yields one write expecting 2 rows;
        // i = 2 meets j = 0 first, which clears first, so no second write is added.
        for (size_t j = 0; j < a.swapLines.size(); ++j) {
            const AuditLine& other = a.swapLines[j];
            if (!sameRow(a.grid[size_t(other.row)], m))
                continue;
            if (!other.marked || other.value != l.value)
                throw Refusal(repeatedText());
            first = first && j >= i;
            ++expected;
        }
        // The entry points into the audit, which must outlive the returned vector.
        if (first)
            writes.push_back({&l, &m, expected});
    }
    return writes;
}

void AuditoriaVidas::Writer::apply(const TyreLives& lives, const LifeAudit& a, bool again)
{
    // Checked before the action starts, so a refusal here comes with nothing written, also for
    // callers that did not run check themselves.
    const std::vector<SwapWrite> swaps = check(lives, a);
    const QString& tyre = lives.tyre.number;
    m_again = again;
    m_posting.startAction();

    for (const SwapWrite& w : swaps) {
        const SwapMovement& m = *w.row;
        db::Query& swap = statement(swapUpdate);
        swap.bind(QStringLiteral("km"), w.line->value)
            .bind(QStringLiteral("emp"), lives.company)
            .bind(QStringLiteral("pne"), tyre)
            .bind(QStringLiteral("dat"), m.date)
            .bind(QStringLiteral("doc"), m.document)
            .bind(QStringLiteral("mov"), m.movement)
            .bind(QStringLiteral("car"), m.vehicle)
            .bind(QStringLiteral("pos"), m.position)
            .bind(QStringLiteral("seq"), m.counter)
            .bind(QStringLiteral("old"), m.km);
        write(swap, w.expected);
    }
    correctReturns(retreadUpdate, lives, lives.retreads, a.retreadLines);
    correctReturns(repairUpdate, lives, lives.repairs, a.repairLines);

    const LifeFigures& before = lives.tyre.figures;
    const LifeFigures& after = a.corrected;
    // Movement rows can diverge while the tyre's six figures already agree; its row is then left
    // alone.
    if (after == before)
        return;
    db::Query& row = statement(tyreUpdate);
    // The tyre row is keyed by the tyre's own company, the movement rows above by the company they
    // were loaded for.
    row.bind(QStringLiteral("km"), after.totalKm)
        .bind(QStringLiteral("ro"), after.lifeKm)
        .bind(QStringLiteral("kt"), after.swapKm)
        .bind(QStringLiteral("nr"), after.retreads)
        .bind(QStringLiteral("nc"), after.repairs)
        .bind(QStringLiteral("nt"), after.swaps)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("emp"), lives.tyre.company)
        .bind(QStringLiteral("okm"), before.totalKm)
        .bind(QStringLiteral("oro"), before.lifeKm)
        .bind(QStringLiteral("okt"), before.swapKm)
        .bind(QStringLiteral("onr"), before.retreads)
        .bind(QStringLiteral("onc"), before.repairs)
        .bind(QStringLiteral("ont"), before.swaps);
    write(row, 1);
}

} // namespace movements
