/*
 * Reads, locks and rewrites a company's row of PNEPARAM. readGeneralParameters turns "S" flags and
 * padded texts into a GeneralParameters, and writeGeneralParameters sends one back through
 * ParametersPosting in a transaction of its own. lockGeneralParameters works on the fixed
 * generalParametersCompany and opens no transaction: the caller must have one open for the lock to
 * last.
 */
#include "data/GeneralParameters.h"

#include "data/Posting.h"

#include <algorithm>

namespace data {

bool GeneralParameters::anySubConditionInUse() const
{
    return std::ranges::any_of(subConditionInUse, [](bool inUse) { return inUse; });
}

std::optional<GeneralParameters> readGeneralParameters(db::Database& db, const QString& company)
{
    db::Query q(db, QStringLiteral("SELECT P_CON1, P_CON2, P_CON3, P_CON4, P_CON5, P_CON6, P_SCO1, P_SCO2, "
                                   "P_SCO3, P_SCO4, P_SCO5, P_SCO6, P_KM, P_TRO_HOD, P_FID, P_AUT "
                                   "FROM PNEPARAM WHERE P_EMP = :emp"));
    q.bind(QStringLiteral("emp"), company).exec();
    if (!q.next())
        return std::nullopt;
    GeneralParameters p;
    for (int i = 0; i < subConditionCount; ++i) {
        // Columns count from 1 and the arrays from 0. A flag other than "S", blank included, reads
        // as off and is written back as "N" by the next save.
        p.subConditionInUse[size_t(i)] =
            q.trimmed(QStringLiteral("P_CON%1").arg(i + 1)) == QLatin1String("S");
        const QString caption = q.text(QStringLiteral("P_SCO%1").arg(i + 1));
        p.subConditionCaptions[size_t(i)] = caption.trimmed();
        // The entry keeps at most ten characters and loses only blanks at its end: "  Nova   "
        // becomes "  Nova", while the caption above becomes "Nova".
        QString entry = caption.left(10);
        while (entry.endsWith(QLatin1Char(' ')))
            entry.chop(1);
        p.subConditionEntries[size_t(i)] = entry;
    }
    p.lastIntegration = q.date(QStringLiteral("P_KM"));
    p.askOdometer = q.trimmed(QStringLiteral("P_TRO_HOD")) == QLatin1String("S");
    p.retreaderFidelity = q.trimmed(QStringLiteral("P_FID"));
    p.automaticNumbering = q.trimmed(QStringLiteral("P_AUT"));
    return p;
}

QString missingGeneralParametersText()
{
    return QStringLiteral("Atenção !  Parâmetros gerais da empresa %1 não encontrados")
        .arg(generalParametersCompany);
}

QDate lockGeneralParameters(db::Database& db)
{
    // The lock comes from the suffix the dialect adds to the SELECT.
    db::Query q(db,
                QStringLiteral("SELECT P_KM FROM PNEPARAM WHERE P_EMP = :emp") + db.dialect().lockSuffix());
    q.bind(QStringLiteral("emp"), generalParametersCompany).exec();
    if (!q.next())
        throw Refusal(missingGeneralParametersText());
    // The date is taken while the row is still current, before the query is closed.
    const QDate lastIntegration = q.date(QStringLiteral("P_KM"));
    q.close();
    return lastIntegration;
}

namespace {

class ParametersPosting : public Posting
{
public:
    using Posting::Posting;

    bool save(const QString& company, const GeneralParameters& p)
    {
        const auto flag = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
        QString sql =
            QStringLiteral("UPDATE PNEPARAM SET P_CON1 = :c1, P_CON2 = :c2, P_CON3 = :c3, P_CON4 = :c4, "
                           "P_CON5 = :c5, P_CON6 = :c6, P_SCO1 = :s1, P_SCO2 = :s2, P_SCO3 = :s3, "
                           "P_SCO4 = :s4, P_SCO5 = :s5, P_SCO6 = :s6, P_TRO_HOD = :hod, P_FID = :fid, "
                           "P_AUT = :aut");
        // The statement names P_KM only for a valid date, and the bind further down repeats the
        // same test so that placeholders and values match.
        const bool withDate = p.lastIntegration.isValid();
        if (withDate)
            sql += QStringLiteral(", P_KM = :km");
        sql += QStringLiteral(" WHERE P_EMP = :emp");
        startAction();
        db::Transaction transaction(m_db);
        db::Query& q = statement(sql);
        for (int i = 0; i < subConditionCount; ++i) {
            q.bind(QStringLiteral("c%1").arg(i + 1), flag(p.subConditionInUse[size_t(i)]));
            // The entries are what is saved; a change made only to subConditionCaptions is not
            // written.
            q.bind(QStringLiteral("s%1").arg(i + 1), p.subConditionEntries[size_t(i)]);
        }
        q.bind(QStringLiteral("hod"), flag(p.askOdometer))
            .bind(QStringLiteral("fid"), p.retreaderFidelity)
            .bind(QStringLiteral("aut"), p.automaticNumbering)
            .bind(QStringLiteral("emp"), company);
        if (withDate)
            q.bind(QStringLiteral("km"), p.lastIntegration);
        // Any count but one row leaves before the commit, which makes the missing company a false
        // and not an exception.
        if (write(q) != 1)
            return false;
        transaction.commit();
        return true;
    }
};

} // namespace

bool writeGeneralParameters(db::Database& db, const QString& company, const GeneralParameters& p)
{
    return ParametersPosting(db).save(company, p);
}

} // namespace data
