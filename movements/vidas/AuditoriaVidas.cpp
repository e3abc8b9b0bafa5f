/*
 * Loads tyres with their movements, recomputes the kilometres from fuelling and towing, and passes
 * what diverges to the Writer. For one tyre the path is findTyre, loadLives and audit, then
 * correct, which repeats all three under a row lock before it writes. For the whole fleet
 * correctAll reads everything into memory first, then audits tyre by tyre and writes in batches
 * under savepoints of a single transaction. alternationBreaks stands apart: it reads swap rows and
 * returns statement texts without running them.
 */
#include "movements/vidas/AuditoriaVidas.h"

#include "data/GeneralParameters.h"
#include "data/LifeLoader.h"
#include "movements/common/Refusal.h"
#include "movements/vidas/AuditRows.h"
#include "movements/vidas/AuditWriter.h"
#include "platform/Clock.h"
#include "platform/db/Rows.h"

namespace movements {

using db::Fixed;

namespace {

// Doubles each quote inside the value, so a'b becomes 'a''b'. For the statements handed out as
// text; those run here bind their values.
QString sqlText(const QString& value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The message of what work refused or failed with; empty when it went through.
template <typename Work> QString attempt(Work work)
{
    // Other exceptions pass through; in correctAll they leave the run before its commit.
    try {
        work();
    } catch (const Refusal& refusal) {
        return refusal.message();
    } catch (const db::Error& error) {
        return error.message();
    }
    return QString();
}

} // namespace

QString AuditRunSummary::message() const
{
    // The heading depends on failures alone: skipped tyres and kept kilometres still count as
    // success.
    QStringList lines;
    lines << (failed == 0 ? QStringLiteral("Processo de Conferência e Correção realizado com Sucesso !")
                          : QStringLiteral("Processo de Conferência e Correção concluído com falhas !"))
          << QStringLiteral("Pneus corrigidos: %1").arg(corrected)
          << QStringLiteral("Pneus sem divergências: %1").arg(unchanged)
          << QStringLiteral("Pneus não encontrados (ignorados): %1").arg(skipped)
          << QStringLiteral("Pneus com falha (nada gravado): %1").arg(failed);
    if (kept > 0)
        lines << QStringLiteral("Pneus de carreta com km mantido (sem registro do veículo que a rebocou): %1")
                     .arg(kept);
    // With 13 failures ten are listed, followed by a line for the other 3.
    constexpr qsizetype shown = 10;
    lines << failures.mid(0, shown);
    if (failures.size() > shown)
        lines << QStringLiteral("... e mais %1").arg(failures.size() - shown);
    return lines.join(QStringLiteral("\r\n"));
}

QString AuditoriaVidas::notFoundText()
{
    return QStringLiteral("Pneus não encontrado !");
}

QString AuditoriaVidas::changedText()
{
    return QStringLiteral("Atenção !  Movimentos do pneu alterados após a conferência, nada foi corrigido");
}

QString AuditoriaVidas::repeatedText()
{
    return QStringLiteral(
        "Atenção !  Pneu com movimentos de troca repetidos (mesma data, documento, veículo e "
        "posição), nada foi corrigido");
}

QString AuditoriaVidas::oversizeText()
{
    return QStringLiteral(
        "Atenção !  Quilometragem apurada de 10,000,000 km ou mais não cabe na conferência, "
        "nada foi corrigido");
}

QDate AuditoriaVidas::openPositionsEnd()
{
    db::Query q(m_db, QStringLiteral("SELECT MAX(P_DAT) AS D FROM PNEINTEG"));
    q.exec();
    // MAX over an empty table still returns one row, holding NULL, so the validity of the date
    // decides and not the presence of a row.
    const QDate last = q.next() ? q.date(QStringLiteral("D")) : QDate();
    return last.isValid() ? last : platform::today();
}

std::optional<AuditedTyre> AuditoriaVidas::findTyre(const QString& number)
{
    db::HeldQuery q = m_db.held(tyreSql(QStringLiteral("P_NF = :pne")));
    q->bind(QStringLiteral("pne"), number);
    db::Rows r(*q);
    return r.next() ? readTyre(r.row()) : std::nullopt;
}

TyreLives AuditoriaVidas::loadLives(const AuditedTyre& tyre, const QString& company)
{
    TyreLives lives;
    lives.tyre = tyre;
    lives.company = company;
    for (const data::TyreSwap& m : data::LifeLoader(m_db).swapsOf(company, tyre.number))
        lives.swaps.push_back(
            {m.date, m.document, m.movement, m.vehicle, m.position, m.counter, m.km, m.reason});
    // Both return tables go through the same steps, each into its own list. The audit's lines
    // refer to these rows by index, so the sorting has to come before any audit.
    for (const auto& [table, rows] :
         {std::pair{&retreadReturns, &lives.retreads}, std::pair{&repairReturns, &lives.repairs}}) {
        db::HeldQuery q = m_db.held(tyreReturnsSql(*table));
        q->bind(QStringLiteral("emp"), company).bind(QStringLiteral("pne"), tyre.number);
        db::Rows r(*q);
        while (r.next())
            rows->push_back(readReturn(r.row()));
        sortReturns(*rows);
    }
    return lives;
}

LifeAudit AuditoriaVidas::audit(const TyreLives& lives, const QDate& openEnd)
{
    QStringList vehicles;
    for (const SwapMovement& m : lives.swaps)
        vehicles << m.vehicle;
    // The towing comes first because it names further vehicles whose fuelling is needed besides
    // those in the tyre's own swaps.
    TowingLog towing;
    towing.loadTrailers(m_db, vehicles);
    FuelLedger fuel;
    fuel.loadVehicles(m_db, vehicles + towing.towingVehicles());
    return auditLives(lives, {fuel, towing}, openEnd);
}

void AuditoriaVidas::correct(const TyreLives& shown, const LifeAudit& shownAudit, const QDate& openEnd)
{
    db::Transaction transaction(m_db);
    // The tyre's row is locked before anything is read again, so the comparisons below and the
    // writes work on a row that others cannot change in between.
    db::Query lock(m_db, QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_NF = :pne") +
                             m_db.dialect().lockSuffix());
    lock.bind(QStringLiteral("pne"), shown.tyre.number).exec();
    const bool present = lock.next();
    lock.close();
    const std::optional<AuditedTyre> tyre = present ? findTyre(shown.tyre.number) : std::nullopt;
    if (!tyre || !(*tyre == shown.tyre))
        throw Refusal(changedText());
    const TyreLives lives = loadLives(*tyre, shown.company);
    // Comparing the audits as well catches a change in the fuelling or towing, which can alter the
    // result while the tyre's own rows stay as they were.
    if (!(lives == shown) || !(audit(lives, openEnd) == shownAudit))
        throw Refusal(changedText());
    // The shown audit equals the fresh one, so its row indexes hold for the lives just loaded.
    Writer(*this).apply(lives, shownAudit);
    transaction.commit();
}

AuditRunSummary AuditoriaVidas::correctAll(const QString& from, const Progress& progress)
{
    AuditRunSummary summary;
    db::Transaction transaction(m_db);
    // The integration and its undo take this lock too. Without it a day
    // integrated while the fuelling is read reaches the tyre rows read after
    // it but not the end of open positions read before, and the correction
    // writes the day away.
    data::lockGeneralParameters(m_db);
    const QDate openEnd = openPositionsEnd();
    auto report = [&](int done, int total, const QString& tyre) {
        if (progress)
            progress(done, total, tyre);
    };

    FuelLedger fuel;
    fuel.loadAll(m_db, [&] { report(0, 0, QString()); });
    TowingLog towing;
    towing.loadAll(m_db);
    report(0, 0, QString());

    // Every tyre with its movements in its own company, each table in one
    // ordered pass; nothing is written before all is read.
    std::vector<std::optional<TyreLives>> tyres;
    // Runs parallel to tyres, one number per slot. A tyre that cannot be read keeps an empty slot,
    // so it is still reported as progress and counted as skipped.
    std::vector<QString> numbers;
    QHash<QString, size_t> index;
    {
        db::Query q(m_db, tyreSql(QStringLiteral("P_NF >= :from")));
        q.bind(QStringLiteral("from"), from);
        db::Rows r(q);
        while (r.next()) {
            const QString number = r.text(0);
            index.insert(number, tyres.size());
            numbers.push_back(number);
            std::optional<TyreLives> lives;
            if (std::optional<AuditedTyre> tyre = readTyre(r.row())) {
                lives.emplace();
                // The company is copied before the tyre is moved away in the next statement.
                lives->company = tyre->company;
                lives->tyre = std::move(*tyre);
            }
            tyres.push_back(std::move(lives));
        }
    }
    // Runs one ordered statement and hands each row to add with the tyre it belongs to. The
    // pointers into tyres stay valid because the vector no longer grows at this point.
    auto readAll = [&](const QString& sql, auto add) {
        db::Query q(m_db, sql);
        q.bind(QStringLiteral("from"), from);
        // The rows come tyre by tyre: the tyre is looked up when the number changes.
        db::Rows r(q);
        QString number;
        QString keep;
        std::optional<TyreLives>* tyre = nullptr;
        while (r.next()) {
            const QStringView read = r.textView(0, keep);
            // For rows of tyres 1, 1 and 2 the index is asked at the first and third row; the
            // second reuses the pointer and makes no new string.
            if (!tyre || read != number) {
                number = read.toString();
                const auto it = index.constFind(number);
                tyre = it == index.constEnd() ? nullptr : &tyres[*it];
            }
            // Two cases are dropped here: a number that is not in the index, and a tyre whose slot
            // is empty.
            if (tyre && *tyre)
                add(**tyre, r.row());
        }
    };
    // Joining on the company too leaves out movements recorded for the tyre under another company.
    // Both %1 become the table's column prefix.
    const QString ownCompany = QStringLiteral("JOIN PNEPNEU ON P_NF = %1_PNE AND P_EM = %1_EMP");
    const QString fromNumber = QStringLiteral("P_NF >= :from");
    readAll(swapSql(ownCompany.arg(QStringLiteral("MT")), fromNumber),
            [](TyreLives& t, const db::Row& row) { t.swaps.push_back(readSwap(row)); });
    readAll(returnSql(retreadReturns, ownCompany.arg(QStringLiteral("MR")), fromNumber),
            [](TyreLives& t, const db::Row& row) { t.retreads.push_back(readReturn(row)); });
    readAll(returnSql(repairReturns, ownCompany.arg(QStringLiteral("MC")), fromNumber),
            [](TyreLives& t, const db::Row& row) { t.repairs.push_back(readReturn(row)); });

    // Corrections go in batches under one savepoint rather than one per tyre,
    // which costs a round trip to the server each. When a tyre fails, the
    // batch goes back to its start and the tyres before it in the batch are
    // written again, each under a savepoint of its own; the batch ends there.
    Writer writer(*this);
    // Bounds the work that one failing tyre causes: at most 499 earlier tyres are written again.
    constexpr size_t batchSize = 500;
    struct Written
    {
        // Points into tyres, which is not changed any more. The audit is owned here because a
        // rewrite needs it after the loop has moved on.
        const TyreLives* lives;
        LifeAudit audit;
    };
    std::vector<Written> batch;
    bool batchOpen = false;
    auto fail = [&](const TyreLives& lives, const QString& failure) {
        ++summary.failed;
        summary.failures << lives.tyre.number + QStringLiteral(": ") + failure;
    };
    // Tyres count as corrected only here, once their batch stands; those that writeAgain removed
    // are no longer in it. With no batch open it releases nothing, so it can be called at any
    // time.
    auto endBatch = [&] {
        if (batchOpen)
            m_db.exec(QStringLiteral("RELEASE SAVEPOINT lote"));
        batchOpen = false;
        summary.corrected += int(batch.size());
        batch.clear();
    };
    auto writeAgain = [&] {
        // Example: A and B are in the batch and C fails. This takes back A, B and the part of C
        // already written; then A and B are applied again. C was never added to the batch and its
        // failure is already recorded. The savepoint itself survives the rollback, and endBatch
        // releases it.
        m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT lote"));
        for (auto it = batch.begin(); it != batch.end();) {
            m_db.exec(QStringLiteral("SAVEPOINT pneu"));
            const QString failure = attempt([&] { writer.apply(*it->lives, it->audit, true); });
            if (!failure.isEmpty()) {
                m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT pneu"));
                fail(*it->lives, failure);
                it = batch.erase(it);
            } else {
                ++it;
            }
            // Needed on both paths, since rolling back to a savepoint does not remove it.
            m_db.exec(QStringLiteral("RELEASE SAVEPOINT pneu"));
        }
        endBatch();
    };

    const int total = int(tyres.size());
    for (int i = 0; i < total; ++i) {
        report(i, total, numbers[size_t(i)]);
        const std::optional<TyreLives>& lives = tyres[size_t(i)];
        if (!lives) {
            ++summary.skipped;
            continue;
        }
        LifeAudit audit = auditLives(*lives, {fuel, towing}, openEnd);
        // Counted apart from the outcome: the same tyre is also counted as corrected, unchanged or
        // failed.
        if (audit.keptAny())
            ++summary.kept;
        if (!audit.divergent(*lives)) {
            ++summary.unchanged;
            continue;
        }
        // Refused before any write: nothing to take back.
        QString failure = attempt([&] { Writer::check(*lives, audit); });
        if (!failure.isEmpty()) {
            fail(*lives, failure);
            continue;
        }
        // The savepoint is opened by the first tyre that has something to write, so a stretch
        // without divergences costs no statement.
        if (!batchOpen) {
            m_db.exec(QStringLiteral("SAVEPOINT lote"));
            batchOpen = true;
        }
        failure = attempt([&] { writer.apply(*lives, audit); });
        if (!failure.isEmpty()) {
            fail(*lives, failure);
            writeAgain();
            continue;
        }
        batch.push_back({&*lives, std::move(audit)});
        if (batch.size() == batchSize)
            endBatch();
    }
    // Closes the last, partly filled batch: 1,200 corrected tyres with no failure make two batches
    // of 500 and this one of 200.
    endBatch();
    transaction.commit();
    // It has read every movement table of the fleet.
    m_db.keepStatistics();
    report(total, total, QString());
    return summary;
}

QStringList AuditoriaVidas::alternationBreaks(const QString& company, const Progress& progress)
{
    // The join leaves out swap rows whose tyre has no row of its own. swapOrder gives the sequence
    // in which neighbouring rows are compared.
    db::Query q(m_db,
                QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT FROM PNEMOVTR "
                               "JOIN PNEPNEU ON P_NF = MT_PNE WHERE MT_EMP = :emp ORDER BY MT_PNE, ") +
                    swapOrder);
    q.bind(QStringLiteral("emp"), company);
    QStringList out;
    QString tyre;
    QString movement;
    int tyres = 0;
    // The columns in the order the statement names them.
    db::Rows r(q);
    while (r.next()) {
        const QString number = r.text(0);
        const QString mov = r.text(3);
        if (number != tyre) {
            // A tyre's first row has no predecessor and is never listed; it just sets the movement
            // to compare with. The total is unknown while reading, hence the 0 in progress.
            tyre = number;
            movement = mov;
            if (progress)
                progress(++tyres, 0, tyre);
            continue;
        }
        if (mov == movement) {
            // An invalid date is written as IS NULL, because a comparison with = never matches a
            // NULL column.
            const QDate day = r.date(1);
            out << QStringLiteral(
                       "DELETE FROM PNEMOVTR WHERE MT_EMP = %1 AND MT_PNE = %2 AND MT_DAT %3 AND "
                       "MT_DOC = %4 AND MT_MOV = %5 AND MT_CAR = %6 AND MT_POS = %7 AND MT_INT = %8;")
                       .arg(sqlText(company.trimmed()), sqlText(tyre),
                            day.isValid() ? QStringLiteral("= ") + sqlText(day.toString(Qt::ISODate))
                                          : QStringLiteral("IS NULL"),
                            sqlText(r.text(2)), sqlText(mov), sqlText(r.text(4)), sqlText(r.text(5)),
                            QString::number(r.integer(6)));
        }
        // Updated after a repeated row too: of three equal movements in a row, the second and the
        // third are listed.
        movement = mov;
    }
    return out;
}

} // namespace movements
