/*
 * Works out the average kilometres per brand or retreader and has them written as the user's chart
 * file. graficoChart builds the title, the foot and the query from the parameters, and passes the
 * rows to a GraficoTable, which sums them by key. Its points() then turns the sums into averages.
 * Keys beyond the chart's limit are kept apart, so that the caller can say how many are missing.
 */
#include "reports/grafico/GraficoRows.h"

#include "reports/grafico/ChartFileFormat.h"

namespace reports {

const QStringList& graficoLifeCaptions()
{
    static const QStringList captions{QStringLiteral("1ª Vida (novo)"), QStringLiteral("2ª Vida (1º Recape)"),
                                      QStringLiteral("3ª Vida (2º Recape)"),
                                      QStringLiteral("4ª Vida (3º Recape)")};
    return captions;
}

void GraficoTable::add(const QString& key, double km)
{
    // Keys that agree in their first keyLength characters share one point.
    const QString cut = key.left(keyLength);
    // A full table still adds to the keys it holds; only a new key is turned away. The keys that
    // come first in the query's order therefore get the places.
    if (int(m_totals.entries().size()) >= ChartFileFormat::maxPoints && !m_totals.contains(cut)) {
        m_leftOut.insert(cut);
        return;
    }
    m_totals.add(cut, QString(), {km});
}

std::vector<ChartPoint> GraficoTable::points() const
{
    std::vector<ChartPoint> points;
    // The average is per return: 30000, 40000 and 50000 km under one key give a point of 40000.
    for (const auto& entry : m_totals.entries())
        points.push_back({entry.key, entry.sums[0] / entry.count});
    return points;
}

GraficoChart graficoChart(db::Database& db, const GraficoParameters& p)
{
    const bool byBrand = p.key == GraficoKey::Brand;
    ChartContent chart;
    chart.title = {p.companyName.trimmed(),
                   byBrand ? QStringLiteral("ESTATÍSTICA POR MARCA/TIPO")
                           : QStringLiteral("ESTATÍSTICA POR RECAPADOR"),
                   graficoLifeCaptions().value(p.life)};
    chart.foot = {byBrand ? QStringLiteral("Marcas") : QStringLiteral("Recapador")};

    Clause where = codeRangeClause(p.brand, "P.P_MA", "ma");
    where.append(codeRangeClause(p.type, "P.P_TI", "ti"));
    where.append(codeRangeClause(p.retreader, "R.MR_REC", "rec"));
    // Zero is a condition of its own; only a negative value leaves the tyres unfiltered.
    if (p.condition >= 0) {
        where.sql += QStringLiteral(" AND P.P_CO = :co");
        where.values.emplace_back(QStringLiteral("co"), QString::number(p.condition));
    }
    // Every return of the company's tyres counts, refused ones too, numbered
    // by date per tyre (the document breaks ties); the chosen one is kept.
    // A tyre whose brand or rubber type is not registered is not read. The
    // tyres come by fire number, which gives the order the keys are met in.
    db::Query q(db,
                QStringLiteral("SELECT P.P_MA, R.MR_REC, R.MR_RO FROM PNEPNEU P "
                               "JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                               "JOIN PNETIPO T ON T.D_CO = P.P_TI "
                               "JOIN (SELECT MR_PNE, MR_REC, MR_RO, ROW_NUMBER() OVER (PARTITION BY MR_PNE "
                               "ORDER BY CASE WHEN MR_DAT IS NULL THEN 0 ELSE 1 END, MR_DAT, MR_DOC) "
                               "AS ORDEM FROM PNEMOVRE WHERE MR_EMP = :emp) R "
                               "ON R.MR_PNE = P.P_NF AND R.ORDEM = :vida "
                               "WHERE P.P_EM = :emp%1 ORDER BY P.P_NF")
                    .arg(where.sql));
    // The life picks the return by its number: 2 takes a tyre's second one, and a tyre with a
    // single return gives no row. Returns with no date are numbered before the dated ones.
    q.bind(QStringLiteral("emp"), p.company).bind(QStringLiteral("vida"), p.life);
    where.bindTo(q);
    q.exec();
    GraficoTable table;
    while (q.next())
        table.add(db::withoutPadding(q.text(byBrand ? QStringLiteral("P_MA") : QStringLiteral("MR_REC"))),
                  q.fixed(QStringLiteral("MR_RO")).toDouble());
    chart.points = table.points();
    return {chart, table.leftOut()};
}

GraficoFile writeGraficoFile(db::Database& db, const GraficoParameters& parameters)
{
    // The query runs before the file is touched, so if it fails, the chart file written earlier
    // stays as it was.
    const GraficoChart chart = graficoChart(db, parameters);
    const QString file = chartFileName();
    writeChartFile(file, chart.content);
    return {file, chart.leftOut};
}

} // namespace reports
