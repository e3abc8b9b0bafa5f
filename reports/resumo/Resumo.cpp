/*
 * Counts the tyres of the register by brand, size, model, type or retreader and sets the result
 * out as text pages. One SQL statement per classification does the counting, and each of its rows
 * becomes an entry through a lookup by column name, so that a query and a page layout's row share
 * one mapping. The entries are read first and then passed to the text writer. Both steps need the
 * same classification, because it also picks the titles and the shape of each line. Nothing is
 * kept between calls.
 */
#include "reports/resumo/Resumo.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/MasterData.h"

namespace reports {

namespace {

// The counts of one entry's tyres, over every company; `p` is PNEPNEU.
const QString countColumns =
    QStringLiteral("SUM(CASE WHEN p.P_CO = '0' THEN 1 ELSE 0 END) AS N0, "
                   "SUM(CASE WHEN p.P_CO = '1' THEN 1 ELSE 0 END) AS N1, "
                   "SUM(CASE WHEN p.P_CO = '2' THEN 1 ELSE 0 END) AS N2, "
                   "SUM(CASE WHEN p.P_CO = '3' THEN 1 ELSE 0 END) AS N3, "
                   "SUM(CASE WHEN p.P_CO = '4' THEN 1 ELSE 0 END) AS N4, "
                   "SUM(CASE WHEN p.P_KM = p.P_RO THEN 1 ELSE 0 END) AS NOVOS_KM, "
                   "SUM(CASE WHEN p.P_NR = 0 AND p.P_NC = 0 THEN 1 ELSE 0 END) AS NOVOS_VIDA");

// The names one register contributes to the statement. They go into the SQL text as they are, so
// they have to be fixed names and never user input.
struct Register
{
    const char* table;
    const char* code;
    const char* description;     // page layout
    const char* textDescription; // text file
    const char* counted;         // the PNEPNEU column holding the code
};

// Retreader has no row here: statementOf handles it before asking, and it would otherwise fall
// into the default, which is the brand register.
Register registerOf(ResumoClassification classification)
{
    switch (classification) {
    case ResumoClassification::Size:
        return {"PNEMEDID", "ME_COD", "ME_DES", "ME_DES", "P_MED"};
    case ResumoClassification::Model:
        return {"PNEMODEL", "MO_COD", "MO_DES", "MO_DES", "P_MOD"};
    case ResumoClassification::Type:
        return {"PNETIPO", "D_CO", "D_BO", "D_DE", "P_TI"};
    default:
        return {"PNEMARCA", "M_CO", "M_FA", "M_FA", "P_MA"};
    }
}

QString statementOf(ResumoClassification classification)
{
    if (classification == ResumoClassification::Retreader) {
        // The retreaders are the codes the tyres carry; an empty one (NULL,
        // blank or the mask's empty text) is one entry of its own.
        const QString code = data::supplierCodeSql(QStringLiteral("p.P_RECAP"));
        // The inner SELECT counts per code and the outer one only adds the supplier's name, so the
        // join leaves the counts of a row alone. A code without a supplier keeps its row, with a
        // NULL name. %2 stands both in the column list and in GROUP BY, and has to be the same
        // expression in both.
        return QStringLiteral(
                   "SELECT r.CODIGO, f.F_NO AS DESCRICAO, '' AS DESCRICAO_TEXTO, r.N0, r.N1, r.N2, "
                   "r.N3, r.N4, r.NOVOS_KM, r.NOVOS_VIDA FROM (SELECT %2 "
                   "AS CODIGO, %1 FROM PNEPNEU p GROUP BY %2) r "
                   "LEFT JOIN ESTFORNE f ON f.F_CO = r.CODIGO ORDER BY r.CODIGO")
            .arg(countColumns, code);
    }
    const Register r = registerOf(classification);
    const QString code = QLatin1String(r.code);
    const QString description = QLatin1String(r.description);
    const QString textDescription = QLatin1String(r.textDescription);
    // A selected column outside the sums has to be grouped too. The text description joins the
    // list only when it is a different column, as for Type (D_BO and D_DE).
    QString groupBy = QStringLiteral("e.%1, e.%2").arg(code, description);
    if (textDescription != description)
        groupBy += QStringLiteral(", e.") + textDescription;
    // The LEFT JOIN keeps an entry without tyres as one row whose PNEPNEU columns are NULL. Each
    // CASE then takes its ELSE, so the counts come out as 0; an inner join would drop the entry.
    return QStringLiteral("SELECT e.%1 AS CODIGO, e.%2 AS DESCRICAO, e.%3 AS DESCRICAO_TEXTO, %4 FROM %5 e "
                          "LEFT JOIN PNEPNEU p ON p.%6 = e.%1 GROUP BY %7 ORDER BY e.%1")
        .arg(code, description, textDescription, countColumns, QLatin1String(r.table),
             QLatin1String(r.counted), groupBy);
}

// A count column: right-aligned in its width, 0 printed as "0".
QString count(int width, int value)
{
    return Alinha_Milhar(width, value);
}

struct Title
{
    const char* title;
    const char* columns;
};

// The heading lines are laid out for the widths in countsText and the 25 characters before them,
// so a change to either has to be made in both places.
Title titleOf(ResumoClassification classification)
{
    switch (classification) {
    case ResumoClassification::Size:
        return {"RESUMO DO CADASTRO POR MEDIDA",
                "COD MEDIDA               RODANDO ESTOQUE REFORMA  TOTAL VENDIDO SUCATA     NOVOS"};
    case ResumoClassification::Model:
        return {"RESUMO DO CADASTRO POR MODELO",
                "COD MODELO               RODANDO ESTOQUE REFORMA  TOTAL VENDIDO SUCATA     NOVOS"};
    case ResumoClassification::Type:
        return {"RESUMO DO CADASTRO POR TIPO/DESENHO",
                "COD TIPO/DESENHO         RODANDO ESTOQUE REFORMA  TOTAL VENDIDO SUCATA     NOVOS"};
    case ResumoClassification::Retreader:
        return {"RESUMO DO CADASTRO POR RECAPADORA (FIDELIDADE)",
                "CODIGO DESCRICAO         RODANDO ESTOQUE REFORMA  TOTAL VENDIDO SUCATA     NOVOS"};
    default:
        return {"RESUMO DO CADASTRO POR MARCA",
                "COD MARCA                RODANDO ESTOQUE REFORMA  TOTAL VENDIDO SUCATA     NOVOS"};
    }
}

// The seven count columns of a text line. Its total is of the tyres still in
// use (stock, running, at the retreader), on purpose.
QString countsText(const std::array<int, 5>& n, int newTyres)
{
    // Running is printed before stock, so the indexes are out of order on purpose. Counts of 10,
    // 20, 3, 1 and 4 print as 20, 10, 3, total 33, 4, 1. The widths and gaps add up to 54
    // characters, which after a head of 25 makes 79, within summaryWidth.
    return count(7, n[1]) + QLatin1Char(' ') + count(7, n[0]) + QLatin1Char(' ') + count(7, n[2]) +
           QLatin1Char(' ') + count(6, n[0] + n[1] + n[2]) + QLatin1Char(' ') + count(7, n[4]) +
           QLatin1Char(' ') + count(6, n[3]) + QStringLiteral("  ") + count(7, newTyres);
}

} // namespace

std::unique_ptr<db::Query> summaryStatement(db::Database& db, ResumoClassification classification)
{
    return std::make_unique<db::Query>(db, statementOf(classification));
}

// Takes a lookup function instead of a query, so it depends only on the column names both
// statements share; renaming an alias there has to be followed here.
ResumoEntry summaryEntry(const std::function<QVariant(const QString&)>& value)
{
    const auto text = [&](const char* column) {
        return db::withoutPadding(db::textOf(value(QLatin1String(column))));
    };
    const auto number = [&](const char* column) { return db::integerOf(value(QLatin1String(column))); };
    ResumoEntry entry;
    entry.code = text("CODIGO");
    entry.description = text("DESCRICAO");
    entry.textDescription = text("DESCRICAO_TEXTO");
    static const char* const counts[] = {"N0", "N1", "N2", "N3", "N4"};
    for (size_t i = 0; i < entry.counts.size(); ++i)
        entry.counts[i] = number(counts[i]);
    entry.newByKm = number("NOVOS_KM");
    entry.newByHistory = number("NOVOS_VIDA");
    return entry;
}

std::vector<ResumoEntry> readSummary(db::Database& db, ResumoClassification classification)
{
    const auto query = summaryStatement(db, classification);
    query->exec();
    std::vector<ResumoEntry> entries;
    while (query->next())
        entries.push_back(summaryEntry([&](const QString& column) { return query->value(column); }));
    return entries;
}

// The widths in each branch add up to 25, so that the counts start in the same column whatever the
// classification.
QString summaryTextLine(ResumoClassification classification, const ResumoEntry& entry)
{
    QString head;
    switch (classification) {
    case ResumoClassification::Brand:
        // 3 + 1 + 20 + 1 characters: the brand code gets one more than the other registers' codes,
        // and one blank less follows the name.
        head = Ajusta_Texto(entry.code, 3) + QLatin1Char(' ') + Ajusta_Texto(entry.textDescription, 20) +
               QLatin1Char(' ');
        break;
    case ResumoClassification::Retreader:
        // 6 + 19 characters. No name is printed, as the retreader statement leaves the text
        // description empty.
        head = Ajusta_Texto(entry.code, 6) + QString(19, u' ');
        break;
    default:
        head = Ajusta_Texto(entry.code, 2) + QLatin1Char(' ') + Ajusta_Texto(entry.textDescription, 20) +
               QStringLiteral("  ");
        break;
    }
    // The cut matters only when a count outgrows its column and pushes the line past summaryWidth.
    return (head + countsText(entry.counts, entry.newByHistory)).left(summaryWidth);
}

// Prints entries without tyres as well. With no entries at all, the page still carries its
// headings and totals of 0.
void writeSummaryText(TextReport& report, ResumoClassification classification,
                      const std::vector<ResumoEntry>& entries)
{
    const Title title = titleOf(classification);
    report.setHeader(QLatin1String(title.title), {QLatin1String(title.columns)});
    report.beginPage();
    std::array<int, 5> totals{};
    int newTyres = 0;
    for (const ResumoEntry& entry : entries) {
        report.line(summaryTextLine(classification, entry));
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += entry.counts[i];
        newTyres += entry.newByHistory;
    }
    const QString rule(summaryWidth, u'-');
    report.write(rule);
    report.write(
        (Ajusta_Texto(QStringLiteral("TOTAL"), 25) + countsText(totals, newTyres)).left(summaryWidth));
    report.write(rule);
    // Adds all five conditions, unlike the total column: for 10, 20, 3, 1 and 4 this line says 38
    // where the column says 33.
    report.write(QStringLiteral("TOTAL DE PNEUS CADASTRADOS   ") +
                 count(8, totals[0] + totals[1] + totals[2] + totals[3] + totals[4]));
}

} // namespace reports
