#include "movements/km/IntegracaoKm.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "data/GeneralParameters.h"
#include "data/Generator.h"
#include "movements/common/Refusal.h"
#include "platform/text/DisplayFormat.h"

#include <QList>
#include <limits>

namespace movements {

namespace {

// A position that accumulates kilometres: every position but those marked
// "N" (a position missing from PNEPOSIC counts).
QString counting(const QString& column)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM PNEPOSIC WHERE PNEPOSIC.P_POS = %1 "
                          "AND PNEPOSIC.P_ATU = 'N' AND PNEPOSIC.P_POS <> '')")
        .arg(column);
}

// The day's log rows of vehicles still registered, as (CAR, KM); and the
// same kilometres for the trailer each of them towed as the log names it,
// or tows now on days logged before the log named trailers.
const QString loggedVehicles =
    QStringLiteral("SELECT L.P_CAR AS CAR, L.P_KM AS KM FROM PNEINTEG L "
                   "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day");
const QString loggedTows =
    QStringLiteral("SELECT COALESCE(L.P_CARRETA, MANCARRO.C_CARRETA) AS CAR, L.P_KM AS KM FROM PNEINTEG L "
                   "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day "
                   "AND COALESCE(L.P_CARRETA, MANCARRO.C_CARRETA) > ''");

QString perVehicle(const QString& source)
{
    return QStringLiteral("SELECT CAR, SUM(KM) AS KM FROM (%1) S GROUP BY CAR").arg(source);
}

// A position owns the kilometres of the days after its fitting up to and
// including its removal, as the life audit counts them. So the day goes to
// the positions that were open on the vehicle during it, whatever swaps were
// posted since: the tyres mounted now that were not fitted on that day or
// later, and those removed from the vehicle on that day or later whose
// position was already open before it. Such a removed tyre gets the day in
// the removal row's kilometres at the position (MT_TR1) too, and in its
// kilometres since fitting only while no later fitting has started them
// again. Rows in the order of the tyre's swaps: MT_INT, then the date.
QString mountedPositions()
{
    // The fittings dated on the day or later are few: they are read once.
    return QStringLiteral("PNEPNEU.P_CO = '1' AND PNEPNEU.P_CA = C.CAR AND %1 AND PNEPNEU.P_NF NOT IN ("
                          "SELECT F.MT_PNE FROM PNEMOVTR F WHERE F.MT_MOV = 'C' AND F.MT_DAT >= :day "
                          "AND F.MT_PNE IS NOT NULL)")
        .arg(counting(QStringLiteral("PNEPNEU.P_PO")));
}

QString closedPositions(const QString& vehicles)
{
    return QStringLiteral(
               "SELECT R.MT_PNE AS NF, C.KM AS KM, CASE WHEN EXISTS (SELECT 1 FROM PNEMOVTR N "
               "WHERE N.MT_PNE = R.MT_PNE AND N.MT_MOV = 'C' AND (N.MT_INT > R.MT_INT OR "
               "(N.MT_INT = R.MT_INT AND N.MT_DAT >= R.MT_DAT))) THEN 0 ELSE C.KM END AS KT, "
               "R.MT_EMP AS EMP, R.MT_DAT AS DAT, R.MT_DOC AS DOC, R.MT_CAR AS CAR, R.MT_POS AS POS "
               "FROM PNEMOVTR R JOIN (%1) C ON R.MT_CAR = C.CAR "
               "WHERE R.MT_MOV = 'R' AND R.MT_DAT >= :day AND %2 AND NOT EXISTS ("
               "SELECT 1 FROM PNEMOVTR E WHERE E.MT_PNE = R.MT_PNE AND E.MT_DAT >= :day "
               "AND (E.MT_INT < R.MT_INT OR (E.MT_INT = R.MT_INT AND E.MT_DAT < R.MT_DAT)))")
        .arg(vehicles, counting(QStringLiteral("R.MT_POS")));
}

} // namespace

IntegrationSettings currentIntegrationSettings()
{
    return {codigo_empresa.str(), comboio == QStringLiteral("S"), opcao_km_baterias};
}

IntegracaoKm::IntegracaoKm(db::Database& db, const IntegrationSettings& settings, ProgressHandler progress)
    : Posting(db), m_settings(settings), m_progress(std::move(progress))
{
}

QString IntegracaoKm::integratedText()
{
    return QStringLiteral("Integração nesta data já efetuada !");
}

QString IntegracaoKm::nextDateText(const QDate& next)
{
    return QStringLiteral("Próxima data deveria ser ") + text::formatDate(next);
}

QString IntegracaoKm::notIntegratedText()
{
    return QStringLiteral("Atenção !  Integração nesta data não efetuada");
}

QString IntegracaoKm::onlyLastText(const QDate& last)
{
    return QStringLiteral("Atenção !  Só a última data integrada pode ser excluída: ") +
           text::formatDate(last);
}

QString IntegracaoKm::sequenceFullText()
{
    return QStringLiteral("Atenção !  Numeração do Registro de Integração esgotada, nada foi integrado");
}

QString IntegracaoKm::missingParametersText()
{
    return data::missingGeneralParametersText();
}

QDate IntegracaoKm::lastDate()
{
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
    data::lockGeneralParameters(m_db);
}

void IntegracaoKm::report(IntegrationProgress& progress, const QString& vehicle, db::Fixed km)
{
    progress.line =
        Ajusta_Texto(vehicle.trimmed(), 8) + QStringLiteral(" - ") + Alinha_Milhar1(10, km.toDouble());
    if (m_progress)
        m_progress(progress);
}

// Adds (sign 1) or takes off (sign -1) what the log of the day holds, two
// statements for the tyres (the vehicles' own and their trailers'), one for
// the removal rows of the positions closed since and one for the batteries.
// Both ways find the positions from the swaps as they stand, so an undo
// takes the day from the tyres its integration gave it to, whatever swaps
// dated that day or later were posted or undone in between.
void IntegracaoKm::credit(const QDate& day, int sign)
{
    const db::Dialect& dialect = m_db.dialect();
    const QString op = sign > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    auto accumulate = [&](const QStringList& columns, const QString& km) {
        QStringList set;
        for (const QString& c : columns)
            set << c + QStringLiteral(" = ") + dialect.decimal(c + op + km);
        return set.join(QStringLiteral(", "));
    };

    const QString vehicles = perVehicle(
        m_settings.trailers ? loggedVehicles + QStringLiteral(" UNION ALL ") + loggedTows : loggedVehicles);
    // The tyres mounted now, then the few removed since.
    db::Query& mounted = statement(
        QStringLiteral("UPDATE PNEPNEU SET %1 FROM (%2) C WHERE %3")
            .arg(accumulate({QStringLiteral("P_KM"), QStringLiteral("P_RO"), QStringLiteral("P_KT")},
                            QStringLiteral("C.KM")),
                 vehicles, mountedPositions()));
    write(mounted.bind(QStringLiteral("day"), day));
    const QString closed = closedPositions(vehicles);
    db::Query& removed = statement(
        QStringLiteral("UPDATE PNEPNEU SET %1, %2 FROM (SELECT NF, SUM(KM) AS KM, SUM(KT) AS KT FROM (%3) B "
                       "GROUP BY NF) T WHERE PNEPNEU.P_NF = T.NF")
            .arg(accumulate({QStringLiteral("P_KM"), QStringLiteral("P_RO")}, QStringLiteral("T.KM")),
                 accumulate({QStringLiteral("P_KT")}, QStringLiteral("T.KT")), closed));
    write(removed.bind(QStringLiteral("day"), day));

    db::Query& removals = statement(
        QStringLiteral("UPDATE PNEMOVTR SET %1 FROM (%2) T WHERE PNEMOVTR.MT_MOV = 'R' "
                       "AND PNEMOVTR.MT_EMP = T.EMP AND PNEMOVTR.MT_DAT = T.DAT AND PNEMOVTR.MT_DOC = T.DOC "
                       "AND PNEMOVTR.MT_PNE = T.NF AND PNEMOVTR.MT_CAR = T.CAR AND PNEMOVTR.MT_POS = T.POS")
            .arg(accumulate({QStringLiteral("MT_TR1")}, QStringLiteral("T.KM")), closed));
    write(removals.bind(QStringLiteral("day"), day));

    if (m_settings.batteries) {
        db::Query& batteries = statement(
            QStringLiteral("UPDATE MANBATER SET %1 FROM (%2) C "
                           "WHERE MANBATER.B_CO = 1 AND MANBATER.B_CA = C.CAR")
                .arg(accumulate({QStringLiteral("B_KM"), QStringLiteral("B_KT")}, QStringLiteral("C.KM")),
                     perVehicle(loggedVehicles)));
        write(batteries.bind(QStringLiteral("day"), day));
    }
}

IntegrationProgress IntegracaoKm::integrate(const QDate& day)
{
    startAction();
    db::Transaction transaction(m_db);
    lockParameters();
    if (isIntegrated(day))
        throw Refusal(integratedText());
    const QDate last = lastDate();
    if (last.isValid() && last.addDays(1) != day)
        throw Refusal(nextDateText(last.addDays(1)));

    db::Query seq(m_db, QStringLiteral("SELECT MAX(I_SEQ) AS N FROM PNEINTEG"));
    seq.exec();
    const qint64 base = seq.next() ? seq.value(QStringLiteral("N")).toLongLong() : 0;
    seq.close();

    // The log is written from the rows read, and the tyres are credited from
    // the log, so that what the undo takes off is what was added. The rows are
    // all read before anything is written: a server connection holds one
    // result at a time.
    IntegrationProgress progress;
    QList<QVariantList> logRows;
    db::Query fuel(m_db, QStringLiteral("SELECT A_EMP, A_CAR, A_HKM, MANCARRO.C_CARRETA FROM MANABAST "
                                        "JOIN MANCARRO ON MANCARRO.C_COD = MANABAST.A_CAR "
                                        "WHERE A_DAT = :day ORDER BY A_CAR, A_EMP, A_HKM"));
    fuel.bind(QStringLiteral("day"), day).exec();
    while (fuel.next()) {
        ++progress.read;
        const QString vehicle = fuel.trimmed(QStringLiteral("A_CAR"));
        const db::Fixed km = fuel.fixed(QStringLiteral("A_HKM"));
        if (km > db::Fixed()) {
            ++progress.written;
            const QString trailer =
                m_settings.trailers ? fuel.trimmed(QStringLiteral("C_CARRETA")) : QString();
            logRows.append({fuel.text(QStringLiteral("A_EMP")), day, vehicle, QVariant::fromValue(km),
                            base + progress.written, trailer});
        }
        report(progress, vehicle, km);
    }
    if (logRows.isEmpty())
        logRows.append({m_settings.company, day, QString(8, QLatin1Char(' ')),
                        QVariant::fromValue(db::Fixed()), base + 1, QString()});
    // I_SEQ is a whole-number column on every server.
    if (base + logRows.size() > std::numeric_limits<qint32>::max())
        throw Refusal(sequenceFullText());
    data::RowWriter log(m_db, QStringLiteral("PNEINTEG"));
    for (const QVariantList& row : logRows)
        log.add(row);
    log.flush();

    credit(day, 1);

    write(statement(QStringLiteral("UPDATE PNEPARAM SET P_KM = :day WHERE P_EMP = :company"))
              .bind(QStringLiteral("day"), day)
              .bind(QStringLiteral("company"), data::generalParametersCompany));
    transaction.commit();
    // The log grows by a fleet a day.
    m_db.keepStatistics();
    return progress;
}

IntegrationProgress IntegracaoKm::undo(const QDate& day)
{
    startAction();
    db::Transaction transaction(m_db);
    lockParameters();
    if (!isIntegrated(day))
        throw Refusal(notIntegratedText());
    const QDate last = lastDate();
    if (last != day)
        throw Refusal(onlyLastText(last));

    IntegrationProgress progress;
    db::Query logged(m_db, QStringLiteral("SELECT L.P_CAR, L.P_KM FROM PNEINTEG L "
                                          "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR "
                                          "WHERE L.P_DAT = :day ORDER BY L.I_SEQ"));
    logged.bind(QStringLiteral("day"), day).exec();
    while (logged.next()) {
        ++progress.read;
        ++progress.written;
        report(progress, logged.trimmed(QStringLiteral("P_CAR")), logged.fixed(QStringLiteral("P_KM")));
    }

    credit(day, -1);

    write(statement(QStringLiteral("DELETE FROM PNEINTEG WHERE P_DAT = :day"))
              .bind(QStringLiteral("day"), day));
    write(
        statement(QStringLiteral("UPDATE PNEPARAM SET P_KM = :before WHERE P_EMP = :company AND P_KM = :day"))
            .bind(QStringLiteral("before"), day.addDays(-1))
            .bind(QStringLiteral("day"), day)
            .bind(QStringLiteral("company"), data::generalParametersCompany));
    transaction.commit();
    return progress;
}

} // namespace movements
