/*
 * Selects a company's retread returns and prints them as a text report with up to three summaries.
 * reformasQuery does the company, period, number and retreader selection in SQL; writeReformasText
 * then tests the tyre filters and the open-life choice on each row. A row that passes is added to
 * the summaries asked for and, unless only summaries are wanted, printed as a line. The summaries
 * are written after the last row, from totals gathered in the same pass. ReformaColumns serves
 * both the report loop and ReformaRow::from, so both read a row alike.
 */
#include "reports/reformas/Reformas.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

namespace reports {

namespace {

// The sums of a summary row: the kilometres of the lives ended, the value.
using ReformaTotals = KeyedTotals<2>;

// A summary page: its title and column titles.
struct SummaryKind
{
    const char* title;
    const char* columns;
};

// The three kinds differ only in title and key heading. Each heading gives the key 7 characters,
// so DESCRICAO starts at character 8, where writeSummary puts the names.
const SummaryKind byRetreader{
    "RESUMO DA MOVIMENTACAO DE REFORMAS POR RECAPADOR",
    "RECAPA DESCRICAO                       REFORMAS                   RODAGEM                 MEDIA/RODAG   "
    "                VALOR"};
const SummaryKind byBrand{
    "RESUMO DA MOVIMENTACAO DE REFORMAS POR MARCA",
    "MARCA  DESCRICAO                       REFORMAS                   RODAGEM                 MEDIA/RODAG   "
    "                VALOR"};
const SummaryKind byType{
    "RESUMO DA MOVIMENTACAO DE REFORMAS POR MODELO/BORRACHA",
    "MODELO DESCRICAO                       REFORMAS                   RODAGEM                 MEDIA/RODAG   "
    "                VALOR"};

QString figures(int count, double km, double value)
{
    // The average is kilometres per retread: 150000 km over 3 retreads shows 50000, and a count or
    // distance of 0 shows 0. Rows and total both come through here, which keeps their columns
    // alike.
    return Alinha_Milhar(6, count) + QString(13, u' ') + Alinha_Milhar(13, km) + QString(15, u' ') +
           Alinha_Milhar(13, averageOf(km, count)) + QString(11, u' ') + Alinha_Valor(13, value);
}

// A summary on pages of its own, its first line starting a new page; nothing
// at all when it has no row. The rule and the total follow the last line
// without a page test.
void writeSummary(TextReport& report, const SummaryKind& kind, const ReformaTotals& totals)
{
    report.setHeader(QLatin1String(kind.title), {QLatin1String(kind.columns)});
    // Set before the loop so that the page change waits for the first line; without entries no
    // line is written.
    report.setLineCount(65);
    int count = 0;
    double km = 0;
    double value = 0;
    for (const ReformaTotals::Entry& e : totals.entries()) {
        // The blanks after the key bring every name to character 8.
        report.line(Ajusta_Texto(e.key, 7) + Ajusta_Texto(e.name, 30) + QString(4, u' ') +
                    figures(e.count, e.sums[0], e.sums[1]));
        count += e.count;
        km += e.sums[0];
        value += e.sums[1];
    }
    // The count stays 0 for a summary that was not asked for, because its totals were never
    // filled. This lets the caller pass all three without testing the boxes again.
    if (count == 0)
        return;
    report.write(QString(reformasWidth, u'-'));
    // The label takes 41 characters, the 7 of the key, 30 of the name and 4 blanks in a row, so
    // the total's figures stand under the rows' figures.
    report.write(Ajusta_Texto(QStringLiteral("TOTAL"), 41) + figures(count, km, value));
}

} // namespace

namespace {

// The places of reformasQuery's columns, found once for all its rows.
struct ReformaColumns
{
    explicit ReformaColumns(const db::Row& q)
        : tyre(q), date(q.column(QStringLiteral("MR_DAT"))), document(q.column(QStringLiteral("MR_DOC"))),
          number(q.column(QStringLiteral("MR_PNE"))), retreader(q.column(QStringLiteral("MR_REC"))),
          type(q.column(QStringLiteral("MR_TIP"))), lifeKm(q.column(QStringLiteral("MR_RO"))),
          typeName(q.column(QStringLiteral("D_DE"))), brandName(q.column(QStringLiteral("M_DE"))),
          retreaderName(q.column(QStringLiteral("F_NO"))),
          values{q.column(QStringLiteral("VAL1")), q.column(QStringLiteral("VAL2")),
                 q.column(QStringLiteral("VAL3"))},
          last(q.column(QStringLiteral("ULTIMA")))
    {
    }

    void read(const db::Row& q, ReformaRow& row) const
    {
        tyre.read(q, row.tyre);
        row.date = q.date(date);
        row.document = q.text(document);
        row.number = q.text(number);
        row.retreader = q.text(retreader);
        row.type = q.text(type);
        row.lifeKm = q.fixed(lifeKm).toDouble();
        row.typeName = q.text(typeName);
        row.brandName = q.text(brandName);
        row.retreaderName = q.text(retreaderName);
        // Added up return by return, as the text files sum.
        row.value = 0;
        // VAL1 to VAL3 belong to the tyre, not to this return: first values of 300, 200 and 250
        // give 750 on each line of that tyre.
        for (const int value : values)
            row.value += q.fixed(value).toDouble();
        row.lastOfFirstThree = q.date(last);
    }

    TyreFilterColumns tyre;
    int date, document, number, retreader, type, lifeKm, typeName, brandName, retreaderName;
    int values[3];
    int last;
};

// The retread line, built in `line`.
void appendReformaTextLine(QString& line, const ReformaRow& row)
{
    // Text is added to whatever the line already holds, so the caller must pass it empty. The
    // widths and blanks fix the columns: 10 for the date, 1 blank, 7 for the number and 2 blanks
    // put the brand name after 20 characters.
    text::appendDate(line, row.date);
    line += u' ';
    text::appendFitted(line, row.number, 7);
    line += QLatin1StringView("  ");
    text::appendFitted(line, row.brandName, 30);
    line += QLatin1StringView("   ");
    text::appendFitted(line, row.retreader, 6);
    line += QLatin1StringView("  ");
    text::appendNumber(line, row.value, 2, true, 10);
    line.resize(line.size() + 13, u' ');
    text::appendNumber(line, row.lifeKm, 1, true, 9);
    line += QLatin1StringView("   ");
    text::appendFitted(line, row.type, 3);
    line += u' ';
    text::appendFitted(line, row.typeName, 30);
}

} // namespace

ReformaRow ReformaRow::from(const db::Row& q)
{
    ReformaRow row;
    // The column places are looked up again on each call; a loop over many rows should keep one
    // ReformaColumns, as writeReformasText does.
    ReformaColumns(q).read(q, row);
    return row;
}

std::unique_ptr<db::Query> reformasQuery(db::Database& db, const MovimentacaoParameters& parameters)
{
    // The first three returns of every tyre the fire-number range can list,
    // numbered by date and document within the tyre.
    const QString firstThree =
        QStringLiteral("SELECT X.MR_PNE AS V_PNE, MAX(CASE WHEN X.N = 1 THEN X.MR_VAL END) AS VAL1, "
                       "MAX(CASE WHEN X.N = 2 THEN X.MR_VAL END) AS VAL2, "
                       "MAX(CASE WHEN X.N = 3 THEN X.MR_VAL END) AS VAL3, MAX(X.MR_DAT) AS ULTIMA "
                       "FROM (SELECT MR_PNE, MR_VAL, MR_DAT, "
                       "ROW_NUMBER() OVER (PARTITION BY MR_PNE ORDER BY MR_DAT, MR_DOC) AS N "
                       "FROM PNEMOVRE WHERE MR_EMP = :emp") +
        numberSql(parameters, QStringLiteral("MR_PNE")) +
        QStringLiteral(") X WHERE X.N <= 3 GROUP BY X.MR_PNE");
    // V is limited by company and fire number but not by period, retreader or refusal mark, so its
    // three returns may lie outside the listed ones. It drops no row, since each listed return is
    // itself among those V numbers. The inner joins leave out a return whose type or tyre has no
    // record, while a missing brand or supplier only leaves the name null.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT R.MR_DAT, R.MR_DOC, R.MR_PNE, R.MR_REC, R.MR_TIP, R.MR_RO, T.D_DE, "
                           "M.M_DE, F.F_NO, V.VAL1, V.VAL2, V.VAL3, V.ULTIMA, ") +
                movementTyreColumns +
                QStringLiteral(" FROM PNEMOVRE R "
                               "JOIN PNETIPO T ON T.D_CO = R.MR_TIP "
                               "JOIN PNEPNEU P ON P.P_NF = R.MR_PNE "
                               "JOIN (") +
                firstThree +
                QStringLiteral(") V ON V.V_PNE = R.MR_PNE "
                               "LEFT JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                               "LEFT JOIN ESTFORNE F ON F.F_CO = R.MR_REC "
                               "WHERE R.MR_EMP = :emp AND R.MR_RECU = :aceita") +
                movementPeriod(parameters, QStringLiteral("R.MR_DAT")).sql +
                numberSql(parameters, QStringLiteral("R.MR_PNE")) +
                retreaderSql(parameters, QStringLiteral("R.MR_REC")) + QStringLiteral(" ORDER BY ") +
                movementOrderBy(parameters.order, QStringLiteral("R"), QStringLiteral("MR")));
    q->bind(QStringLiteral("emp"), parameters.company);
    // Only returns marked N are listed; a null mark fails the comparison and is left out too.
    q->bind(QStringLiteral("aceita"), QStringLiteral("N"));
    // The fire-number bound stands in both the inner and outer selection, the period and retreader
    // bounds only in the outer one. Each stands at least once, as the binding requires.
    bindMovementBounds(*q, parameters);
    return q;
}

QString reformaTextLine(const ReformaRow& row)
{
    QString line;
    line.reserve(reformasWidth + 8);
    appendReformaTextLine(line, row);
    return line;
}

void writeReformasText(TextReport& report, db::Database& db, const MovimentacaoParameters& parameters)
{
    db::Rows rows(reformasQuery(db, parameters), db::Rows::Reading::Ahead);
    rows.columns();
    report.setHeader(
        QStringLiteral("MOVIMENTACAO DE REFORMAS"),
        {QStringLiteral("D A T A    PNEU    MARCA                             RECAP       VALOR  "
                        "             RODAGEM   TIPO")});
    report.beginPage();
    report.setLineCount(6);
    ReformaTotals retreaders;
    ReformaTotals brands;
    ReformaTotals types;
    // Places are taken once, ahead of the first next(), and hold for the whole loop because all
    // rows come from one statement.
    const ReformaColumns columns(rows.row());
    ReformaRow row;
    QString line;
    line.reserve(reformasWidth + 8);
    while (rows.next()) {
        columns.read(rows.row(), row);
        if (!movementRowAccepted(parameters.filters, row.tyre))
            continue;
        // The page test comes before the open-life test: a page can hold
        // only its header when the rows after a full one are all left out.
        report.pageTest();
        // A return left out here reaches neither the printed lines nor the summaries.
        if (!parameters.openLife && row.inOpenLife())
            continue;
        // Kilometres first, value second: writeSummary reads the sums back by these positions.
        const std::array<double, 2> sums{row.lifeKm, row.value};
        if (parameters.summaries[0])
            retreaders.add(row.retreader, row.retreaderName, sums);
        if (parameters.summaries[1])
            brands.add(row.tyre.brand, row.brandName, sums);
        if (parameters.summaries[2])
            types.add(row.type, row.typeName, sums);
        // The summaries are already fed at this point, so leaving out the lines does not change
        // their totals.
        if (!parameters.summaryOnly) {
            // Emptying the string this way keeps its reserved buffer for the next line.
            line.resize(0);
            appendReformaTextLine(line, row);
            report.line(line);
        }
    }
    // The order of these calls is the order of the pages. They must follow the loop, as the totals
    // are complete only then and each call replaces the report's header.
    writeSummary(report, byRetreader, retreaders);
    writeSummary(report, byBrand, brands);
    writeSummary(report, byType, types);
}

} // namespace reports
