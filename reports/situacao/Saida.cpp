/*
 * Builds the list of tyres at a retreader and writes it as fixed-width text. writeSaidaText runs
 * saidaQuery, turns each record into a SaidaRow, tests it against the ranges, writes the accepted
 * ones and counts them by retreader; the counts and their total close the file. The statement
 * takes no range from the parameters, so accepts() decides alone which rows are listed.
 */
#include "reports/situacao/Saida.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"

namespace reports {

bool SaidaParameters::accepts(const QString& fireNumber, const QString& retreaderCode) const
{
    return number.contains(fireNumber) && retreader.contains(retreaderCode);
}

SaidaRow SaidaRow::from(const db::Row& s)
{
    // Columns are read by name, so these names must stay in step with the select list of
    // saidaQuery.
    SaidaRow row;
    row.company = s.text(QStringLiteral("P_EM"));
    row.number = s.text(QStringLiteral("P_NF"));
    row.series = s.text(QStringLiteral("P_SE"));
    row.dispatched = s.date(QStringLiteral("P_ENV"));
    row.document = s.text(QStringLiteral("P_DOC"));
    row.retreader = s.text(QStringLiteral("P_REF"));
    row.totalKm = s.fixed(QStringLiteral("P_KM"));
    row.lifeKm = s.fixed(QStringLiteral("P_RO"));
    row.maker = s.text(QStringLiteral("M_FA"));
    row.retreaderName = s.text(QStringLiteral("F_NO"));
    return row;
}

std::unique_ptr<db::Query> saidaQuery(db::Database& db, SaidaOrder order)
{
    // P_CO is fixed by the WHERE clause, so the first order amounts to fire number alone, across
    // companies.
    const QString orderBy = order == SaidaOrder::FireNumber ? QStringLiteral("P.P_CO, P.P_NF")
                                                            : QStringLiteral("P.P_EM, P.P_CO, P.P_NF");
    // The left joins keep a tyre whose brand or retreader is not registered; inner joins would
    // drop it from both list and counts.
    auto q = std::make_unique<db::Query>(
        db,
        QStringLiteral("SELECT P.P_EM, P.P_NF, P.P_SE, P.P_ENV, P.P_DOC, P.P_REF, P.P_KM, P.P_RO, M.M_FA, "
                       "F.F_NO FROM PNEPNEU P "
                       "LEFT JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                       "LEFT JOIN ESTFORNE F ON F.F_CO = P.P_REF "
                       "WHERE P.P_CO = :co ORDER BY ") +
            orderBy);
    q->bind(QStringLiteral("co"), QStringLiteral("2"));
    return q;
}

QString saidaTextLine(const SaidaRow& row)
{
    // The widths add up to 7+1+20+1+10+1+6+1+10+3+10+1+9 = 80, which is saidaWidth; widening one
    // field means narrowing another.
    return Ajusta_Texto(row.number, 7) + QLatin1Char(' ') + Ajusta_Texto(row.series, 20) + QLatin1Char(' ') +
           Ajusta_Texto(text::formatDate(row.dispatched), 10) + QLatin1Char(' ') +
           Ajusta_Texto(row.retreader, 6) + QLatin1Char(' ') + Ajusta_Texto(row.document, 10) +
           QStringLiteral("   ") + Alinha_Milhar1(10, row.totalKm.toDouble()) + QLatin1Char(' ') +
           Alinha_Milhar1(9, row.lifeKm.toDouble());
}

void writeSaidaText(TextReport& report, db::Database& db, const SaidaParameters& parameters)
{
    db::Rows rows(saidaQuery(db, SaidaOrder::Company));
    rows.columns();
    report.setHeader(
        QStringLiteral("PNEUS NO REFORMADOR"),
        {QStringLiteral("N.FOGO SERIE                DATA/ENVIO REFORM DOCUMENTO      KM/TOTAL    "
                        "RODAGEM")});
    report.beginPage();
    RetreaderCounts counts;
    while (rows.next()) {
        // The page test comes before the ranges: a row left out can still
        // start the next page.
        report.pageTest();
        const SaidaRow row = SaidaRow::from(rows.row());
        if (!parameters.accepts(row.number, row.retreader))
            continue;
        report.line(saidaTextLine(row));
        // Counted only once the row is accepted, so the total equals the number of body lines.
        counts.add(row.retreader, row.retreaderName);
    }
    const QString rule(saidaWidth, u'-');
    report.write(rule);
    for (const RetreaderCounts::Entry& e : counts.entries())
        report.write(Ajusta_Texto(e.key, 6) + QLatin1Char(' ') + Ajusta_Texto(e.name, 40) +
                     QStringLiteral("  ") + Alinha_Milhar(10, e.count));
    report.write(rule);
    // Seven characters and 42 blanks make 49, the same as 6+1+40+2 in the lines above, so the
    // total stands under the counts.
    report.write(QStringLiteral("TOTAL  ") + QString(42, u' ') + Alinha_Milhar(10, counts.total().count));
}

} // namespace reports
