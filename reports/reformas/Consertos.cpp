/*
 * Writes the tyre repairs of a company in a period as text, followed by a table of sums per
 * repairer. consertosQuery selects the repairs and attaches to each the figures of its tyre's
 * first three in the period. writeConsertosText reads them once, drops those the filters decline,
 * adds the rest to the sums and prints them unless only the summary is wanted. The table and its
 * total come from those sums, with no second query.
 */
#include "reports/reformas/Consertos.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

namespace reports {

namespace {

// The sums of a repairer: total kilometres, current-life kilometres, value.
using ConsertoTotals = KeyedTotals<3>;

// Builds the figures shared by the repairer lines and the total line, 76 characters when each
// value fits, so that both line up. The averages are worked out from the sums given, not passed
// in.
QString figures(int count, double km, double lifeKm, double value)
{
    return Alinha_Milhar(6, count) + QLatin1Char(' ') + Alinha_Milhar(13, km) + QLatin1Char(' ') +
           Alinha_Milhar(13, lifeKm) + QLatin1Char(' ') + Alinha_Milhar(13, averageOf(km, count)) +
           QLatin1Char(' ') + Alinha_Milhar(13, averageOf(lifeKm, count)) + QLatin1Char(' ') +
           Alinha_Valor(13, value);
}

const QString title = QStringLiteral("MOVIMENTACAO DE CONSERTOS");

} // namespace

namespace {

// The places of consertosQuery's columns, found once for all its rows.
struct ConsertoColumns
{
    // Needs only the names of the columns, not a fetched row, and finds each place once.
    explicit ConsertoColumns(const db::Row& q)
        : tyre(q), date(q.column(QStringLiteral("MC_DAT"))), document(q.column(QStringLiteral("MC_DOC"))),
          number(q.column(QStringLiteral("MC_PNE"))), repairer(q.column(QStringLiteral("MC_REC"))),
          value(q.column(QStringLiteral("MC_VAL"))), totalKm(q.column(QStringLiteral("MC_KM"))),
          lifeKm(q.column(QStringLiteral("MC_RO"))), repairerName(q.column(QStringLiteral("F_NO"))),
          lives{q.column(QStringLiteral("L1")), q.column(QStringLiteral("L2")), q.column(QStringLiteral("L3"))},
          last(q.column(QStringLiteral("ULTIMA")))
    {
    }

    void read(const db::Row& q, ConsertoRow& row) const
    {
        tyre.read(q, row.tyre);
        row.date = q.date(date);
        row.document = q.text(document);
        row.number = q.text(number);
        row.repairer = q.text(repairer);
        row.value = q.fixed(value).toDouble();
        row.totalKm = q.fixed(totalKm).toDouble();
        row.lifeKm = q.fixed(lifeKm).toDouble();
        row.repairerName = q.text(repairerName);
        // L2 or L3 is null in the result when the tyre has fewer than two or three repairs in the
        // period.
        for (size_t i = 0; i < row.lives.size(); ++i)
            row.lives[i] = q.fixed(lives[i]).toDouble();
        row.lastOfFirstThree = q.date(last);
    }

    TyreFilterColumns tyre;
    int date, document, number, repairer, value, totalKm, lifeKm, repairerName;
    int lives[3];
    int last;
};

// The repair line, built in `line`.
void appendConsertoTextLine(QString& line, const ConsertoRow& row)
{
    // Only appends, so a caller that reuses its string must empty it first.
    text::appendDate(line, row.date);
    line += u' ';
    text::appendFitted(line, row.number, 7);
    line += QLatin1StringView("  ");
    text::appendFitted(line, row.repairer, 6);
    line += u' ';
    text::appendNumber(line, row.value, 2, true, 10);
    for (const double km : {row.totalKm, row.lifeKm, row.lives[0], row.lives[1], row.lives[2]}) {
        line += u' ';
        text::appendNumber(line, km, 1, true, 10);
    }
}

} // namespace

// Looks up all the columns on every call, which suits a single row; a loop should keep one
// ConsertoColumns and call its read.
ConsertoRow ConsertoRow::from(const db::Row& q)
{
    ConsertoRow row;
    ConsertoColumns(q).read(q, row);
    return row;
}

// The period and the number range are applied inside and outside alike, so each repair listed
// finds its tyre's figures in V. The repairer limit is applied outside only: the first three
// repairs may include other repairers' work. With four repairs in the period, all four rows carry
// the figures of the first three, and ULTIMA is the date of the third.
std::unique_ptr<db::Query> consertosQuery(db::Database& db, const MovimentacaoParameters& parameters)
{
    // The first three repairs in the period of every tyre the fire-number
    // range can list, numbered by date and document within the tyre.
    const QString firstThree =
        QStringLiteral("SELECT X.MC_PNE AS V_PNE, MAX(CASE WHEN X.N = 1 THEN X.MC_RO END) AS L1, "
                       "MAX(CASE WHEN X.N = 2 THEN X.MC_RO END) AS L2, "
                       "MAX(CASE WHEN X.N = 3 THEN X.MC_RO END) AS L3, MAX(X.MC_DAT) AS ULTIMA "
                       "FROM (SELECT MC_PNE, MC_RO, MC_DAT, "
                       "ROW_NUMBER() OVER (PARTITION BY MC_PNE ORDER BY MC_DAT, MC_DOC) AS N "
                       "FROM PNEMOVCO WHERE MC_EMP = :emp") +
        movementPeriod(parameters, QStringLiteral("MC_DAT")).sql +
        numberSql(parameters, QStringLiteral("MC_PNE")) +
        QStringLiteral(") X WHERE X.N <= 3 GROUP BY X.MC_PNE");
    // A repair whose tyre is not in PNEPNEU is dropped, while one whose repairer is not in
    // ESTFORNE stays, without a name.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT C.MC_DAT, C.MC_DOC, C.MC_PNE, C.MC_REC, C.MC_VAL, C.MC_KM, C.MC_RO, "
                           "F.F_NO, V.L1, V.L2, V.L3, V.ULTIMA, ") +
                movementTyreColumns +
                QStringLiteral(" FROM PNEMOVCO C "
                               "JOIN PNEPNEU P ON P.P_NF = C.MC_PNE "
                               "JOIN (") +
                firstThree +
                QStringLiteral(") V ON V.V_PNE = C.MC_PNE "
                               "LEFT JOIN ESTFORNE F ON F.F_CO = C.MC_REC "
                               "WHERE C.MC_EMP = :emp") +
                movementPeriod(parameters, QStringLiteral("C.MC_DAT")).sql +
                numberSql(parameters, QStringLiteral("C.MC_PNE")) +
                retreaderSql(parameters, QStringLiteral("C.MC_REC")) + QStringLiteral(" ORDER BY ") +
                movementOrderBy(parameters.order, QStringLiteral("C"), QStringLiteral("MC")));
    q->bind(QStringLiteral("emp"), parameters.company);
    bindMovementBounds(*q, parameters);
    return q;
}

QString consertoTextLine(const ConsertoRow& row)
{
    QString line;
    line.reserve(consertosWidth + 8);
    appendConsertoTextLine(line, row);
    return line;
}

void writeConsertosText(TextReport& report, db::Database& db, const MovimentacaoParameters& parameters)
{
    db::Rows rows(consertosQuery(db, parameters));
    rows.columns();
    // No header yet: the first line written starts page 1 after a form feed.
    report.setHeader(title, {QStringLiteral("D A T A    PNEU    RECAP       VALOR        K M    RODAGEM    "
                                            "1a.VIDA    2a.VIDA    3a.VIDA")});
    report.setPage(0);
    report.setLineCount(70);
    ConsertoTotals repairers;
    // Built before the first next(), as it takes only column places.
    const ConsertoColumns columns(rows.row());
    ConsertoRow row;
    QString line;
    line.reserve(consertosWidth + 8);
    while (rows.next()) {
        columns.read(rows.row(), row);
        if (!movementRowAccepted(parameters.filters, row.tyre))
            continue;
        // Without openLife, repairs for which inOpenLife() holds are left out of both the lines
        // and the sums.
        if (!parameters.openLife && row.inOpenLife())
            continue;
        // Added before the summaryOnly test, so the table is the same whether or not the lines are
        // printed.
        repairers.add(row.repairer, row.repairerName, {row.totalKm, row.lifeKm, row.value});
        if (!parameters.summaryOnly) {
            line.resize(0);
            appendConsertoTextLine(line, row);
            report.line(line);
        }
    }

    report.setHeader(title,
                     {QStringLiteral("RECAPA DESCRICAO                       No.PNEUS           K M    "
                                     "   RODAGEM      MEDIA/KM   MEDIA/RODAG         VALOR")});
    // Raised after the new header is set, so that a page started for the repairers carries their
    // titles.
    report.setLineCount(65);
    int count = 0;
    std::array<double, 3> totals{};
    for (const ConsertoTotals::Entry& e : repairers.entries()) {
        // The key, a blank, the name and 4 blanks take 6 + 1 + 30 + 4 = 41 places, the width given
        // to TOTAL below.
        report.line(Ajusta_Texto(e.key, 6) + QLatin1Char(' ') + Ajusta_Texto(e.name, 30) + QString(4, u' ') +
                    figures(e.count, e.sums[0], e.sums[1], e.sums[2]));
        count += e.count;
        // Sums are carried, not averages, so the total line weighs each repairer by its repairs: 1
        // repair with 100 km and 3 with 900 km in all give 1000 / 4 = 250, not the 200 midway
        // between 100 and 300.
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += e.sums[i];
    }
    // With no repair accepted, neither the dashes nor a total is written.
    if (count == 0)
        return;
    report.write(QString(consertosWidth, u'-'));
    report.write(Ajusta_Texto(QStringLiteral("TOTAL"), 41) + figures(count, totals[0], totals[1], totals[2]));
}

} // namespace reports
