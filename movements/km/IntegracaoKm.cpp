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

// Tyres mounted at a position that accumulates kilometres: every position but
// those marked "N" (a position missing from PNEPOSIC counts).
const QString countingPosition = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM PNEPOSIC WHERE PNEPOSIC.P_POS = PNEPNEU.P_PO AND PNEPOSIC.P_ATU = 'N' "
    "AND PNEPOSIC.P_POS <> '')");

// The day's log rows of vehicles still registered, as (CAR, KM); and the
// same kilometres for the trailer each of them tows now (the undo) or towed
// as the log names it (the integration, which the audit then reads).
const QString loggedVehicles =
    QStringLiteral("SELECT L.P_CAR AS CAR, L.P_KM AS KM FROM PNEINTEG L "
                   "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day");
const QString loggedTrailers = QStringLiteral(
    "SELECT MANCARRO.C_CARRETA AS CAR, L.P_KM AS KM FROM PNEINTEG L "
    "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day AND MANCARRO.C_CARRETA <> ''");
const QString loggedTows =
    QStringLiteral("SELECT L.P_CARRETA AS CAR, L.P_KM AS KM FROM PNEINTEG L "
                   "JOIN MANCARRO ON MANCARRO.C_COD = L.P_CAR WHERE L.P_DAT = :day AND L.P_CARRETA > ''");

QString perVehicle(const QString& source)
{
    return QStringLiteral("SELECT CAR, SUM(KM) AS KM FROM (%1) S GROUP BY CAR").arg(source);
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

// Adds (sign 1) or takes off (sign -1) what the log of the day holds, one
// statement for the tyres (the vehicles' own and their trailers') and one for
// the batteries.
void IntegracaoKm::credit(const QDate& day, int sign)
{
    const db::Dialect& dialect = m_db.dialect();
    const QString op = sign > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    auto accumulate = [&](const QStringList& columns) {
        QStringList set;
        for (const QString& c : columns)
            set << c + QStringLiteral(" = ") + dialect.decimal(c + op + QStringLiteral("C.KM"));
        return set.join(QStringLiteral(", "));
    };

    const QString tyreSource = m_settings.trailers ? loggedVehicles + QStringLiteral(" UNION ALL ") +
                                                         (sign > 0 ? loggedTows : loggedTrailers)
                                                   : loggedVehicles;
    db::Query& tyres = statement(
        QStringLiteral("UPDATE PNEPNEU SET %1 FROM (%2) C "
                       "WHERE PNEPNEU.P_CO = '1' AND PNEPNEU.P_CA = C.CAR AND %3")
            .arg(accumulate({QStringLiteral("P_KM"), QStringLiteral("P_RO"), QStringLiteral("P_KT")}),
                 perVehicle(tyreSource), countingPosition));
    write(tyres.bind(QStringLiteral("day"), day));

    if (m_settings.batteries) {
        db::Query& batteries =
            statement(QStringLiteral("UPDATE MANBATER SET %1 FROM (%2) C "
                                     "WHERE MANBATER.B_CO = 1 AND MANBATER.B_CA = C.CAR")
                          .arg(accumulate({QStringLiteral("B_KM"), QStringLiteral("B_KT")}),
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
