#include "reports/estatistica/Estatistica.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/Codes.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"
#include "reports/common/Accumulation.h"

#include <optional>

namespace reports {

namespace {

// The columns of the two return tables, by their meaning.
struct ReturnTable
{
    const char* table;
    const char* prefix;
};
constexpr ReturnTable retreadTable{"PNEMOVRE", "MR"};
constexpr ReturnTable repairTable{"PNEMOVCO", "MC"};

const ReturnTable& tableOf(ReturnKind kind)
{
    return kind == ReturnKind::Retread ? retreadTable : repairTable;
}

// The PNEPNEU and PNEMARCA columns every row carries.
const QString tyreColumns =
    QStringLiteral("P.P_NF, P.P_CO, P.P_C2, P.P_DF, P.P_MA, P.P_MED, P.P_MOD, P.P_TI, "
                   "P.P_CA, P.P_PO, P.P_KM, P.P_RO, M.M_DE");

// The return's columns under the names the rows read, from the table
// aliased X. The retread's type and the retreader's name are shown by the
// retreads' text mode alone, which selects them itself.
QString returnColumns(ReturnKind kind)
{
    return QStringLiteral("X.%1_PNE AS PNE, X.%1_DAT AS DAT, X.%1_REC AS REC, X.%1_RO AS RO, X.%1_VAL AS VAL")
        .arg(QLatin1String(tableOf(kind).prefix));
}

// Whether another return of the tyre follows, and its kilometres.
QString nextColumns(const QString& partition, const QString& date, const QString& document, const QString& km)
{
    const QString window =
        QStringLiteral("OVER (PARTITION BY %1 ORDER BY %2, %3)").arg(partition, date, document);
    return QStringLiteral("LEAD(%1) %2 AS PROX_RO, LEAD(1, 1, 0) %2 AS TEM_PROX").arg(km, window);
}

std::unique_ptr<db::Query> pageLayoutQuery(db::Database& db, ReturnKind kind, const EstatisticaParameters& p)
{
    const QString prefix = QLatin1String(tableOf(kind).prefix);
    const auto column = [&prefix](const char* name) {
        return QStringLiteral("X.%1_%2").arg(prefix, QLatin1String(name));
    };
    Clause where = p.filters.rangeClause(TyreRange::FireNumber);
    where.append(db::periodClause(p.from, p.to, column("DAT")));
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1, %2, %3 FROM %4 X JOIN PNEPNEU P ON P.P_NF = X.%5_PNE "
                           "JOIN PNEMARCA M ON M.M_CO = P.P_MA WHERE X.%5_EMP = :emp%6 "
                           "ORDER BY X.%5_EMP, X.%5_PNE, X.%5_DAT, X.%5_DOC")
                .arg(returnColumns(kind), tyreColumns,
                     nextColumns(column("PNE"), column("DAT"), column("DOC"), column("RO")),
                     QLatin1String(tableOf(kind).table), prefix, where.sql));
    q->bind(QStringLiteral("emp"), p.company);
    where.bindTo(*q);
    return q;
}

// The tyre order of the text mode: by vehicle and position while mounted
// tyres are asked for, else by fire number; the fire number breaks the ties.
QString textTyreOrder(const EstatisticaParameters& p)
{
    return p.filters.conditions[1]
               ? QStringLiteral(
                     "P.P_EM, P.P_CO, RTRIM(COALESCE(P.P_CA, '')), RTRIM(COALESCE(P.P_PO, '')), P.P_NF")
               : QStringLiteral("P.P_EM, P.P_CO, P.P_NF");
}

std::unique_ptr<db::Query> textQuery(db::Database& db, ReturnKind kind, const EstatisticaParameters& p)
{
    Clause tyres = p.filters.conditionClause();
    tyres.append(p.filters.subConditionClause());
    tyres.append(p.filters.rangeClause(TyreRange::FireNumber));
    QString sql;
    const Clause period = db::periodClause(
        p.from, p.to, kind == ReturnKind::Retread ? QStringLiteral("X.DAT") : QStringLiteral("X.MC_DAT"));
    if (kind == ReturnKind::Retread) {
        // Whether a retread is the tyre's last is told over all its accepted
        // retreads in the company, before the period is applied.
        sql = QStringLiteral(
                  "SELECT X.PNE, X.DAT, X.REC, X.RO, X.VAL, X.TIP, X.PROX_RO, X.TEM_PROX, F.F_NO, %1 "
                  "FROM PNEPNEU P JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                  "JOIN (SELECT MR_PNE AS PNE, MR_DAT AS DAT, MR_DOC AS DOC, MR_REC AS REC, MR_RO AS RO, "
                  "MR_VAL AS VAL, MR_TIP AS TIP, %2 FROM PNEMOVRE WHERE MR_EMP = :emp AND MR_RECU = 'N') X "
                  "ON X.PNE = P.P_NF LEFT JOIN ESTFORNE F ON F.F_CO = X.REC "
                  "WHERE P.P_EM = :emp%3%4 ORDER BY %5, X.DAT, X.DOC")
                  .arg(tyreColumns,
                       nextColumns(QStringLiteral("MR_PNE"), QStringLiteral("MR_DAT"),
                                   QStringLiteral("MR_DOC"), QStringLiteral("MR_RO")),
                       tyres.sql, period.sql, textTyreOrder(p));
    } else {
        // Every repair in the period, refused ones too; the last is the last
        // of the period.
        sql = QStringLiteral("SELECT %1, %2, %3 FROM PNEPNEU P JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                             "JOIN PNEMOVCO X ON X.MC_EMP = :emp AND X.MC_PNE = P.P_NF%4 "
                             "WHERE P.P_EM = :emp%5 ORDER BY %6, X.MC_DAT, X.MC_DOC")
                  .arg(returnColumns(kind), tyreColumns,
                       nextColumns(QStringLiteral("X.MC_PNE"), QStringLiteral("X.MC_DAT"),
                                   QStringLiteral("X.MC_DOC"), QStringLiteral("X.MC_RO")),
                       period.sql, tyres.sql, textTyreOrder(p));
    }
    auto q = std::make_unique<db::Query>(db, sql);
    q->bind(QStringLiteral("emp"), p.company);
    tyres.bindTo(*q);
    period.bindTo(*q);
    return q;
}

// A figure as Alinha_Milhar1 / Alinha_Valor write its value as a double,
// appended right-aligned in width: below 1e11 that is the fixed-point
// value's own text.
void appendFigure(QString& line, db::Fixed value, int decimals, int width)
{
    constexpr int64_t limit = int64_t(1e11) * db::Fixed::Scale;
    if (value.scaled() > -limit && value.scaled() < limit)
        text::appendNumber(line, value, decimals, true, width);
    else
        line += text::formatNumber(value.toDouble(), decimals, true).rightJustified(width, u' ');
}

// The tyre's columns at the head of its first line: 78 characters for a
// retread, 76 for a repair, which writes the vehicle and position as stored
// whatever the condition.
void appendTyrePart(QString& line, const EstatisticaRow& row, ReturnKind kind)
{
    text::appendFitted(line, row.tyre.number, 7);
    line += u' ';
    text::appendFitted(line, row.brandName, 30);
    line += u' ';
    text::appendFitted(line, data::conditionLetter(row.tyre.condition), 1);
    line += u' ';
    if (kind == ReturnKind::Repair || row.tyre.condition == QLatin1String("1")) {
        text::appendFitted(line, row.tyre.vehicle, 8);
        line += u' ';
        text::appendFitted(line, row.position, 3);
        line += u' ';
    } else {
        line.resize(line.size() + 13, u' ');
    }
    appendFigure(line, row.totalKm, 1, 10);
    line += u' ';
    appendFigure(line, row.lifeKm, 1, 10);
    line += kind == ReturnKind::Retread ? QLatin1String("   ") : QLatin1String(" ");
}

void appendReturnPart(QString& line, const EstatisticaRow& row, ReturnKind kind)
{
    const qsizetype date = line.size();
    text::appendDate(line, row.date);
    line.resize(date + 10, u' ');
    line += u' ';
    text::appendFitted(line, row.retreader, 6);
    line += u' ';
    if (kind == ReturnKind::Retread) {
        appendFigure(line, row.km, 1, 9);
        line += u' ';
        appendFigure(line, row.value, 2, 8);
        line += u' ';
        text::appendFitted(line, row.type, 2);
    } else {
        appendFigure(line, row.km, 1, 10);
        line += u' ';
        appendFigure(line, row.value, 2, 10);
    }
}

// The detail lines of either statistic: a tyre's lines stay on one page, the
// page test comes once before its first line. `each` sees every line written.
template <class Each>
void writeDetail(TextReport& report, db::Database& db, ReturnKind kind, const EstatisticaParameters& p,
                 Each&& each)
{
    db::Rows rows(textQuery(db, kind, p));
    rows.columns();
    std::optional<EstatisticaRow::Columns> columns;
    QString tyre;
    qsizetype tyreWidth = 0;
    QString line;
    while (rows.next()) {
        if (!columns)
            columns = EstatisticaRow::Columns::of(rows.row());
        const EstatisticaRow row = EstatisticaRow::from(rows.row(), *columns);
        if (!p.filters.textRowAccepted(row.tyre, TyreRange::FireNumber))
            continue;
        // Without the open life the tyre's last return is left out.
        if (!p.openLives && !row.hasNext)
            continue;
        // Built in one buffer; a tyre's later lines leave its columns blank.
        line.clear();
        if (row.tyre.number != tyre) {
            tyre = row.tyre.number;
            report.pageTest();
            appendTyrePart(line, row, kind);
            tyreWidth = line.size();
        } else {
            line.resize(tyreWidth, u' ');
        }
        appendReturnPart(line, row, kind);
        report.write(line);
        report.setLineCount(report.lineCount() + 1);
        each(row);
    }
}

using Summary = KeyedTotals<2>; // kilometres, value

// A summary of the retreads, on pages of its own: one line per key in the
// order first met, then the total line, written without a page test.
void writeSummary(TextReport& report, const Summary& summary, const QString& title, const QString& columns,
                  int keyWidth, int gapAfterName, bool wholeAverage)
{
    if (summary.empty())
        return;
    report.setHeader(title, {columns});
    report.setCountAfterHeader(5);
    report.setLineCount(65); // the first line starts a page
    const auto figures = [](int n, double km, double value, double average, bool whole) {
        QString line = Alinha_Milhar(6, n) + QStringLiteral("  ") + Alinha_Milhar1(14, km) +
                       QStringLiteral("  ") +
                       (whole ? Alinha_Milhar(11, average) : Alinha_Milhar1(11, average)) +
                       QStringLiteral("  ") + Alinha_Valor(15, value) + QStringLiteral("  ");
        if (value > 0 && km > 0)
            line += Alinha_Milhar4(13, value / km);
        return line;
    };
    const QString gap = QString(gapAfterName, QLatin1Char(' '));
    for (const Summary::Entry& e : summary.entries()) {
        const double km = e.sums[0];
        const double average = e.count > 0 && km > 0 ? km / e.count : 0;
        report.line(Ajusta_Texto(e.key, keyWidth) + QStringLiteral("  ") + Ajusta_Texto(e.name, 40) + gap +
                    figures(e.count, km, e.sums[1], average, wholeAverage));
    }
    const Summary::Entry all = summary.total();
    if (all.count <= 0)
        return;
    const double average = all.sums[0] > 0 ? all.sums[0] / all.count : 0;
    report.write(QString(estrWidth, QLatin1Char('-')));
    report.write(Ajusta_Texto(QStringLiteral("TOTAL"), 50) +
                 figures(all.count, all.sums[0], all.sums[1], average, false));
}

} // namespace

EstatisticaRow::Columns EstatisticaRow::Columns::of(const db::Row& s)
{
    const auto at = [&s](const char* name) { return s.column(QLatin1String(name)); };
    return {at("P_NF"),   at("P_CO"),  at("P_C2"),  at("P_DF"),  at("P_MA"),  at("P_MED"),   at("P_MOD"),
            at("P_TI"),   at("P_CA"),  at("M_DE"),  at("P_PO"),  at("P_KM"),  at("P_RO"),    at("DAT"),
            at("REC"),    at("F_NO"),  at("TIP"),   at("RO"),    at("VAL"),   at("TEM_PROX"), at("PROX_RO")};
}

EstatisticaRow EstatisticaRow::from(const db::Row& s)
{
    return from(s, Columns::of(s));
}

EstatisticaRow EstatisticaRow::from(const db::Row& s, const Columns& c)
{
    // A column the statement lacks, or the caller does not want, reads as
    // empty or zero.
    const auto text = [&s](int column) { return column >= 0 ? s.text(column) : QString(); };
    const auto fixed = [&s](int column) { return column >= 0 ? s.fixed(column) : db::Fixed(); };
    const auto date = [&s](int column) { return column >= 0 ? s.date(column) : QDate(); };
    EstatisticaRow row;
    row.tyre.number = text(c.number);
    row.tyre.condition = text(c.condition);
    row.tyre.subCondition = text(c.subCondition);
    row.tyre.endDate = date(c.endDate);
    row.tyre.brand = text(c.brand);
    row.tyre.size = text(c.size);
    row.tyre.model = text(c.model);
    row.tyre.type = text(c.type);
    row.tyre.vehicle = text(c.vehicle);
    row.brandName = text(c.brandName);
    row.position = text(c.position);
    row.totalKm = fixed(c.totalKm);
    row.lifeKm = fixed(c.lifeKm);
    row.date = date(c.date);
    row.retreader = text(c.retreader);
    // Selected by the retreads' text mode alone.
    row.retreaderName = text(c.retreaderName);
    row.type = text(c.returnType);
    row.km = fixed(c.km);
    row.value = fixed(c.value);
    row.hasNext = c.hasNext >= 0 && s.integer(c.hasNext) == 1; // LEAD(1, 1, 0)
    row.nextKm = fixed(c.nextKm);
    return row;
}

std::unique_ptr<db::Query> estatisticaQuery(db::Database& db, ReturnKind kind,
                                            const EstatisticaParameters& parameters, EstatisticaMode mode)
{
    return mode == EstatisticaMode::PageLayout ? pageLayoutQuery(db, kind, parameters)
                                               : textQuery(db, kind, parameters);
}

QString periodTitle(const QString& title, const EstatisticaParameters& p)
{
    QString text = title;
    if (p.from.isValid())
        text += QStringLiteral(" a partir de ") + text::formatDate(p.from);
    if (p.to.isValid())
        text += QStringLiteral(" até ") + text::formatDate(p.to);
    return text;
}

void writeEstrText(TextReport& report, db::Database& db, const EstatisticaParameters& p)
{
    report.setHeader(
        QStringLiteral("ESTATISTICA DE REFORMAS"),
        {QString(77, QLatin1Char(' ')) + QStringLiteral("--------- R E C A P A G E N S ----------"),
         QStringLiteral("NUMERO MARCA                          C CARRO    POS         KM    RODAGEM   "
                        "D A T A    RECAP    RODAGEM    VALOR TIP")});
    report.setCountAfterHeader(6);
    report.beginPage();
    Summary byRetreader;
    Summary byBrand;
    writeDetail(report, db, ReturnKind::Retread, p, [&](const EstatisticaRow& row) {
        const Summary::Values values{row.km.toDouble(), row.value.toDouble()};
        // A name is fitted only for a key not met before, the one it is kept for.
        if (p.byRetreader)
            byRetreader.add(row.retreader, [&row] { return Ajusta_Texto(row.retreaderName, 30); }, values);
        if (p.byBrand)
            byBrand.add(row.tyre.brand, [&row] { return Ajusta_Texto(row.brandName, 30); }, values);
    });
    writeSummary(report, byRetreader, QStringLiteral("RESUMO POR RECAPADOR"),
                 QStringLiteral("RECAPA DESCRICAO                                REFORMAS         RODAGEM  "
                                "MEDIA/RODAG            VALOR       CUSTO/KM"),
                 6, 2, false);
    writeSummary(report, byBrand, QStringLiteral("RESUMO POR MARCA"),
                 QStringLiteral("COD  DESCRICAO                                  REFORMAS         RODAGEM  "
                                "MEDIA/RODAG            VALOR       CUSTO/KM"),
                 3, 5, true); // the counts stand under those of the retreaders
}

void writeEstcText(TextReport& report, db::Database& db, const EstatisticaParameters& p)
{
    report.setHeader(
        QStringLiteral("ESTATISTICA DE CONSERTOS"),
        {QString(75, QLatin1Char(' ')) + QStringLiteral("---------- C O N S E R T O S ----------"),
         QStringLiteral("NUMERO MARCA                          C CARRO    POS         KM    RODAGEM D A T A "
                        "    RECAP    RODAGEM      VALOR")});
    report.setCountAfterHeader(6);
    report.beginPage();
    writeDetail(report, db, ReturnKind::Repair, p, [](const EstatisticaRow&) {});
}

} // namespace reports
