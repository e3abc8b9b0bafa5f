/*
 * Carries a day's kilometres from the fuelling rows (MANABAST) onto the tyres and, by the
 * settings, onto trailers' tyres and batteries, and takes them off again. integrate() writes the
 * log PNEINTEG first, and credit() then reads that log in its SQL; undo() calls credit() with the
 * opposite sign before it deletes the log. Both work in one transaction that begins by locking the
 * parameter row, and both refuse by throwing Refusal. Days form a chain: a new one must follow the
 * last, and only the last can be undone.
 */
#include "movements/IntegracaoKm.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "data/Generator.h"
#include "movements/Refusal.h"

#include <QMap>

namespace movements {

namespace {

QString shownDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Tyres mounted at a position that accumulates kilometres: every position but
// those marked "N" (a position missing from PNEPOSIC counts).
const QString countingPosition = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM PNEPOSIC WHERE PNEPOSIC.P_POS = PNEPNEU.P_PO AND PNEPOSIC.P_ATU = 'N' "
    "AND PNEPOSIC.P_POS <> '')");

// The vehicles of the day's log that are still registered, and what the log
// credits one of them (the owner column of the row being updated).
const QString loggedVehicles = QStringLiteral(
    "SELECT L.P_CAR FROM PNEINTEG L JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day");
// Summed because a vehicle can have several log rows on one day: rows of 120 and 80 credit it with
// 200.
const QString loggedKm =
    QStringLiteral("(SELECT SUM(L.P_KM) FROM PNEINTEG L WHERE L.P_DAT = :day AND L.P_CAR = %1)");

} // namespace

IntegrationSettings currentIntegrationSettings()
{
    return {codigo_empresa.str(), comboio == QStringLiteral("S"), opcao_km_baterias};
}

IntegracaoKm::IntegracaoKm(db::Database& db, const IntegrationSettings& settings, ProgressHandler progress)
    : m_db(db), m_settings(settings), m_progress(std::move(progress))
{
}

QString IntegracaoKm::integratedText()
{
    return QStringLiteral("Integração nesta data já efetuada !");
}

QString IntegracaoKm::nextDateText(const QDate& next)
{
    return QStringLiteral("Próxima data deveria ser ") + shownDate(next);
}

QString IntegracaoKm::notIntegratedText()
{
    return QStringLiteral("Atenção !  Integração nesta data não efetuada");
}

QString IntegracaoKm::onlyLastText(const QDate& last)
{
    return QStringLiteral("Atenção !  Só a última data integrada pode ser excluída: ") + shownDate(last);
}

QString IntegracaoKm::missingParametersText()
{
    return QStringLiteral("Atenção !  Parâmetros gerais da empresa 001 não encontrados");
}

QDate IntegracaoKm::lastDate()
{
    // MAX returns a row even when the log is empty, holding NULL, so callers must be ready for an
    // invalid date.
    db::Query q(m_db, QStringLiteral("SELECT MAX(P_DAT) AS D FROM PNEINTEG"));
    q.exec();
    return q.next() ? q.date(QStringLiteral("D")) : QDate();
}

bool IntegracaoKm::isIntegrated(const QDate& day)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 AS X FROM PNEINTEG WHERE P_DAT = :day"));
    q.bind(QStringLiteral("day"), day).exec();
    return q.next();
}

// Every run holds this row until it commits: the checks that follow read what
// the previous run committed.
void IntegracaoKm::lockParameters()
{
    db::Query q(m_db, QStringLiteral("SELECT P_KM FROM PNEPARAM WHERE P_EMP = '001'") +
                          m_db.dialect().lockSuffix());
    q.exec();
    if (!q.next())
        throw Refusal(missingParametersText());
}

// Runs once for each row read; without a handler only progress.line changes.
void IntegracaoKm::report(IntegrationProgress& progress, const QString& vehicle, db::Fixed km)
{
    progress.line =
        Ajusta_Texto(vehicle.trimmed(), 8) + QStringLiteral(" - ") + Alinha_Milhar1(10, km.toDouble());
    if (m_progress)
        m_progress(progress);
}

// Adds (sign 1) or takes off (sign -1) what the log of the day holds: one
// statement for the vehicles' own tyres and one for their batteries; one per
// trailer, whose kilometres are its tractors'.
void IntegracaoKm::credit(const QDate& day, const std::vector<Credit>& credits, int sign)
{
    const db::Dialect& dialect = m_db.dialect();
    const QString op = sign > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    // Builds the SET list: for column P_KM, sign 1 and amount :km it gives "P_KM = " followed by
    // the dialect's decimal form of "P_KM + :km".
    auto accumulate = [&](const QStringList& columns, const QString& amount) {
        QStringList set;
        for (const QString& c : columns)
            set << c + QStringLiteral(" = ") + dialect.decimal(c + op + amount);
        return set.join(QStringLiteral(", "));
    };
    const QStringList tyreColumns{QStringLiteral("P_KM"), QStringLiteral("P_RO"), QStringLiteral("P_KT")};

    // Needs the day's log in place, since both the vehicles and their kilometres are read from it
    // here.
    db::Query tyres(m_db, QStringLiteral("UPDATE PNEPNEU SET %1 WHERE P_CO = '1' AND P_CA IN (%2) AND %3")
                              .arg(accumulate(tyreColumns, loggedKm.arg(QStringLiteral("PNEPNEU.P_CA"))),
                                   loggedVehicles, countingPosition));
    tyres.bind(QStringLiteral("day"), day).exec();

    if (m_settings.trailers) {
        // Totals per trailer, so one towed by two vehicles for 120 and 80 gets a single update of
        // 200. These totals come from the credits passed in, not from the log.
        QMap<QString, db::Fixed> towed;
        for (const Credit& c : credits) {
            if (!c.trailer.isEmpty())
                towed[c.trailer] += c.km;
        }
        db::Query trailer(m_db,
                          QStringLiteral("UPDATE PNEPNEU SET %1 WHERE P_CO = '1' AND P_CA = :car AND %2")
                              .arg(accumulate(tyreColumns, QStringLiteral(":km")), countingPosition));
        for (auto it = towed.cbegin(); it != towed.cend(); ++it)
            trailer.bind(QStringLiteral("car"), it.key()).bind(QStringLiteral("km"), it.value()).exec();
    }

    // Unlike the tyres, batteries are not filtered by position.
    if (m_settings.batteries) {
        db::Query batteries(m_db, QStringLiteral("UPDATE MANBATER SET %1 WHERE B_CO = 1 AND B_CA IN (%2)")
                                      .arg(accumulate({QStringLiteral("B_KM"), QStringLiteral("B_KT")},
                                                      loggedKm.arg(QStringLiteral("MANBATER.B_CA"))),
                                           loggedVehicles));
        batteries.bind(QStringLiteral("day"), day).exec();
    }
}

// Throws Refusal when the day is already in the log or does not follow the last one; log, credits
// and parameter date are committed together.
IntegrationProgress IntegracaoKm::integrate(const QDate& day)
{
    db::Transaction transaction(m_db);
    lockParameters();
    if (isIntegrated(day))
        throw Refusal(integratedText());
    const QDate last = lastDate();
    // An empty log accepts any day as the first; after 10 March only 11 March passes.
    if (last.isValid() && last.addDays(1) != day)
        throw Refusal(nextDateText(last.addDays(1)));

    // Numbering goes on from the highest I_SEQ: with 40 in the log, the first row written gets 41.
    db::Query seq(m_db, QStringLiteral("SELECT MAX(I_SEQ) AS N FROM PNEINTEG"));
    seq.exec();
    const int base = seq.next() ? seq.integer(QStringLiteral("N")) : 0;

    // The log is written from the rows read, and the tyres are credited from
    // the log, so that what the undo takes off is what was added.
    IntegrationProgress progress;
    std::vector<Credit> credits;
    data::RowWriter log(m_db, QStringLiteral("PNEINTEG"));
    // The join leaves out fuellings of unregistered vehicles, so they are neither counted nor
    // logged.
    db::Query fuel(m_db, QStringLiteral("SELECT A_EMP, A_CAR, A_HKM, C_CARRETA FROM MANABAST "
                                        "JOIN MANCARRO ON MANCARRO.C_COD = MANABAST.A_CAR "
                                        "WHERE A_DAT = :day ORDER BY A_CAR, A_EMP, A_HKM"));
    fuel.bind(QStringLiteral("day"), day).exec();
    while (fuel.next()) {
        ++progress.read;
        const QString vehicle = fuel.trimmed(QStringLiteral("A_CAR"));
        const db::Fixed km = fuel.fixed(QStringLiteral("A_HKM"));
        // A row with zero or negative kilometres is counted as read and reported, but neither
        // logged nor credited.
        if (km > db::Fixed()) {
            ++progress.written;
            log.add({fuel.text(QStringLiteral("A_EMP")), day, vehicle, QVariant::fromValue(km),
                     base + progress.written});
            credits.push_back({vehicle, km, fuel.trimmed(QStringLiteral("C_CARRETA"))});
        }
        report(progress, vehicle, km);
    }
    // A day without kilometres still gets one row, with a blank vehicle and zero, so that it
    // counts as integrated and the next day can follow.
    if (progress.written == 0)
        log.add({m_settings.company, day, QString(8, QLatin1Char(' ')), QVariant::fromValue(db::Fixed()),
                 base + 1});
    // Flushed before credit(), whose statements select from PNEINTEG and would miss rows not yet
    // written.
    log.flush();

    credit(day, credits, 1);

    db::Query parameters(m_db, QStringLiteral("UPDATE PNEPARAM SET P_KM = :day WHERE P_EMP = '001'"));
    parameters.bind(QStringLiteral("day"), day).exec();
    transaction.commit();
    return progress;
}

IntegrationProgress IntegracaoKm::undo(const QDate& day)
{
    db::Transaction transaction(m_db);
    lockParameters();
    if (!isIntegrated(day))
        throw Refusal(notIntegratedText());
    const QDate last = lastDate();
    // The day is known to be in the log here, so a mismatch means a later one exists: with 11
    // March integrated, 10 March is refused.
    if (last != day)
        throw Refusal(onlyLastText(last));

    IntegrationProgress progress;
    std::vector<Credit> credits;
    // Vehicles no longer registered drop out through the join, as they do in the statements of
    // credit().
    db::Query logged(m_db, QStringLiteral("SELECT L.P_CAR, L.P_KM, C_CARRETA FROM PNEINTEG L "
                                          "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR "
                                          "WHERE L.P_DAT = :day ORDER BY L.I_SEQ"));
    logged.bind(QStringLiteral("day"), day).exec();
    while (logged.next()) {
        const QString vehicle = logged.trimmed(QStringLiteral("P_CAR"));
        const db::Fixed km = logged.fixed(QStringLiteral("P_KM"));
        credits.push_back({vehicle, km, logged.trimmed(QStringLiteral("C_CARRETA"))});
        ++progress.read;
        ++progress.written;
        report(progress, vehicle, km);
    }

    // Must come before the DELETE, because credit() reads the day's log to know what to take off.
    credit(day, credits, -1);

    db::Query remove(m_db, QStringLiteral("DELETE FROM PNEINTEG WHERE P_DAT = :day"));
    remove.bind(QStringLiteral("day"), day).exec();
    // The date steps back only if it still is the day being undone: undoing 11 March leaves 10
    // March.
    db::Query parameters(
        m_db, QStringLiteral("UPDATE PNEPARAM SET P_KM = :before WHERE P_EMP = '001' AND P_KM = :day"));
    parameters.bind(QStringLiteral("before"), day.addDays(-1)).bind(QStringLiteral("day"), day).exec();
    transaction.commit();
    return progress;
}

} // namespace movements
