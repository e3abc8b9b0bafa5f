#pragma once

#include "platform/db/Database.h"
#include "reports/common/Accumulation.h"
#include "reports/common/TyreFilters.h"
#include "reports/grafico/ChartFileWriter.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace reports {

// What the statistic is grouped by: the tyre's brand (inf1) or the retreader
// of the return used (inf2).
enum class GraficoKey
{
    Brand,
    Retreader
};

// The choices of the chart builder as they stood at "&Montar Gráfico".
struct GraficoParameters
{
    QString company;     // codigo_empresa
    QString companyName; // nome_empresa
    GraficoKey key = GraficoKey::Brand;
    int condition = -1;  // cond: P_CO "0" to "4", -1 any ("Todos")
    int life = 1;        // the tyre's 1st, 2nd or 3rd return from the retreader
    CodeRange brand;     // m1, m2 on P_MA
    CodeRange type;      // t1, t2 on P_TI
    CodeRange retreader; // r1, r2 on the MR_REC of the return used
};

// The captions of the life choices vida0 to vida3; the chart's title repeats
// the one chosen.
const QStringList& graficoLifeCaptions();

// The averages of the chart, one per key of at most six characters, in the
// order first met. A key equal to one held after the cut joins it. A chart
// holds every key up to ChartFileFormat::maxPoints; a new key beyond them is
// left out and counted.
class GraficoTable
{
public:
    static constexpr int keyLength = 6;

    void add(const QString& key, double km);
    // One point per key: the average of its kilometres.
    std::vector<ChartPoint> points() const;
    // The keys that did not fit in the chart.
    int leftOut() const { return int(m_leftOut.size()); }

private:
    KeyedTotals<1> m_totals;
    QSet<QString> m_leftOut;
};

// The chart of the choices: title, foot and the average kilometres a tyre of
// the company ran up to the chosen return, per brand or retreader. One
// statement reads the chosen return of every tyre.
struct GraficoChart
{
    ChartContent content;
    int leftOut = 0; // keys beyond the most a chart holds
};
GraficoChart graficoChart(db::Database& db, const GraficoParameters& parameters);

// The chart written as the user's chart file.
struct GraficoFile
{
    QString path;
    int leftOut = 0;
};
// Builds the chart and writes it as the user's chart file.
GraficoFile writeGraficoFile(db::Database& db, const GraficoParameters& parameters);

} // namespace reports
