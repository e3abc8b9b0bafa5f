#include "reports/trocas/Trocas.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/text/Windows1252.h"
#include "reports/common/Columns.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace reports {

namespace {

// What the detail and both summaries select on besides the company: the
// period, the tyre, vehicle and reason ranges and the tyre's brand, size,
// model and type.
Clause selection(const TrocaParameters& p)
{
    Clause c = db::periodClause(p.from, p.to, QStringLiteral("M.MT_DAT"));
    c.append(codeRangeClause(p.tyre, "M.MT_PNE", "pneu"));
    c.append(codeRangeClause(p.vehicle, "M.MT_CAR", "carro"));
    c.append(codeRangeClause(p.reason, "M.MT_MOT", "motivo"));
    c.append(codeRangeClause(p.brand, "P.P_MA", "marca"));
    c.append(codeRangeClause(p.size, "P.P_MED", "medida"));
    c.append(codeRangeClause(p.model, "P.P_MOD", "modelo"));
    c.append(codeRangeClause(p.type, "P.P_TI", "tipo"));
    return c;
}

void bindSelection(db::Query& q, const TrocaParameters& p, const Clause& clause)
{
    q.bind(QStringLiteral("emp"), p.company);
    clause.bindTo(q);
}

// Each order ends on what tells two movements apart: date, document,
// counter, tyre and movement. Every order has an index that reads it.
QString orderBy(TrocaOrder order)
{
    switch (order) {
    case TrocaOrder::Tyre:
        return QStringLiteral("M.MT_EMP, M.MT_PNE, M.MT_INT, M.MT_DAT, M.MT_DOC, M.MT_MOV");
    case TrocaOrder::Vehicle:
        return QStringLiteral("M.MT_EMP, M.MT_CAR, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
    case TrocaOrder::Reason:
        return QStringLiteral("M.MT_EMP, M.MT_MOT, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
    case TrocaOrder::Date:
        break;
    }
    return QStringLiteral("M.MT_EMP, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
}

const QString kmColumns =
    QStringLiteral("SUM(M.MT_KM1) AS KM, SUM(M.MT_RO1) AS RODAGEM, SUM(M.MT_TR1) AS TROCA");

} // namespace

namespace {

const char* const rowColumns[] = {"MT_DAT", "MT_DOC", "MT_MOV", "MT_PNE", "MT_CAR", "MT_POS",
                                  "MT_MOT", "T_DE",   "MT_KM1", "MT_RO1", "MT_TR1"};

} // namespace

TrocaReader::TrocaReader(db::Query& query) : m_query(query)
{
    const QSqlRecord record = query.raw().record();
    for (const char* name : rowColumns)
        m_columns.push_back(record.indexOf(QLatin1String(name)));
}

TrocaRow TrocaReader::row() const
{
    QSqlQuery& q = m_query.raw();
    const auto text = [&](int i) { return db::withoutPadding(db::textOf(q.value(m_columns[size_t(i)]))); };
    const auto fixed = [&](int i) { return db::fixedOf(q.value(m_columns[size_t(i)])); };
    TrocaRow row;
    row.date = db::dateOf(q.value(m_columns[0]));
    row.document = text(1);
    row.movement = text(2);
    row.tyre = text(3);
    row.vehicle = text(4);
    row.position = text(5);
    row.reason = text(6);
    row.description = text(7);
    row.totalKm = fixed(8);
    row.lifeKm = fixed(9);
    row.swapKm = fixed(10);
    return row;
}

std::unique_ptr<db::Query> trocaDetailQuery(db::Database& db, const TrocaParameters& p, TrocaMode mode)
{
    const bool layout = mode == TrocaMode::PageLayout;
    Clause where = selection(p);
    if (!layout && p.order != TrocaOrder::Date)
        where.sql += QStringLiteral(" AND P.P_EM = :emp");
    if (p.movements != TrocaMovements::Both) {
        where.sql += QStringLiteral(" AND M.MT_MOV = :mov");
        where.values.emplace_back(QStringLiteral("mov"), p.movements == TrocaMovements::Fitted
                                                             ? QStringLiteral("C")
                                                             : QStringLiteral("R"));
    }
    const QString columns =
        QStringLiteral(
            "M.MT_DAT, M.MT_DOC, M.MT_MOV, M.MT_PNE, M.MT_CAR, M.MT_POS, M.MT_MOT, T.T_DE, M.MT_KM1, "
            "M.MT_RO1, M.MT_TR1") +
        (layout ? QStringLiteral(", B.M_FA") : QString());
    const QString from = QStringLiteral(" FROM PNEMOVTR M JOIN PNEPNEU P ON P.P_NF = M.MT_PNE ") +
                         (layout ? QStringLiteral("JOIN PNEMARCA B ON B.M_CO = P.P_MA ") : QString()) +
                         QStringLiteral("JOIN PNETROCA T ON T.T_CO = M.MT_MOT WHERE M.MT_EMP = :emp") +
                         where.sql;
    QString sql;
    if (!layout && p.routes) {
        // The route records of the movement's vehicle and day: the movement
        // is numbered in its order first, so that its records stay together.
        sql = QStringLiteral("SELECT D.*, R.T_LIN, R.T_MOT, R.T_HIN, R.T_HFI, "
                             "CASE WHEN R.T_CAR IS NULL THEN 0 ELSE 1 END AS TEM_GUIA "
                             "FROM (SELECT %1, ROW_NUMBER() OVER (ORDER BY %2) AS SEQ%3) D "
                             "LEFT JOIN RECTROCA R ON R.T_CAR = D.MT_CAR AND R.T_DAT = D.MT_DAT "
                             "ORDER BY D.SEQ, COALESCE(R.T_HIN, ''), COALESCE(R.T_LIN, ''), "
                             "COALESCE(R.T_MOT, ''), COALESCE(R.T_HFI, '')")
                  .arg(columns, orderBy(p.order), from);
    } else {
        sql = QStringLiteral("SELECT %1%2 ORDER BY %3").arg(columns, from, orderBy(p.order));
    }
    auto q = std::make_unique<db::Query>(db, sql);
    bindSelection(*q, p, where);
    return q;
}

std::unique_ptr<db::Query> trocaSummaryQuery(db::Database& db, const TrocaParameters& p, TrocaMode mode)
{
    const Clause where = selection(p);
    QString sql;
    if (mode == TrocaMode::PageLayout)
        sql = QStringLiteral("SELECT M.MT_EMP, M.MT_MOT, T.T_DE, COUNT(*) AS QUANT, %1 "
                             "FROM PNEMOVTR M JOIN PNEPNEU P ON P.P_NF = M.MT_PNE "
                             "JOIN PNEMARCA B ON B.M_CO = P.P_MA JOIN PNETROCA T ON T.T_CO = M.MT_MOT "
                             "WHERE M.MT_EMP = :emp AND M.MT_MOV = :mov%2 "
                             "GROUP BY M.MT_EMP, M.MT_MOT, T.T_DE ORDER BY M.MT_EMP, M.MT_MOT, T.T_DE")
                  .arg(kmColumns, where.sql);
    else
        sql = QStringLiteral("SELECT T.T_CO, T.T_DE, S.QUANT, S.KM, S.RODAGEM, S.TROCA FROM PNETROCA T "
                             "LEFT JOIN (SELECT M.MT_MOT, COUNT(*) AS QUANT, %1 "
                             "FROM PNEMOVTR M JOIN PNEPNEU P ON P.P_NF = M.MT_PNE "
                             "WHERE M.MT_EMP = :emp AND M.MT_MOV = :mov%2 GROUP BY M.MT_MOT) S "
                             "ON S.MT_MOT = T.T_CO ORDER BY T.T_CO")
                  .arg(kmColumns, where.sql);
    auto q = std::make_unique<db::Query>(db, sql);
    bindSelection(*q, p, where);
    q->bind(QStringLiteral("mov"), QStringLiteral("R"));
    return q;
}

namespace {

// "dd/mm/yyyy", ten blanks for no date; QDate::toString parses its format on
// every one of a million lines.
void appendDate(QString& line, const QDate& date)
{
    if (!date.isValid()) {
        line.resize(line.size() + 10, u' ');
        return;
    }
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
    line.append(QLatin1String(text, n));
}

} // namespace

// Built in one buffer: the text file writes a million of these lines.
QString trocaTextLine(const TrocaRow& row)
{
    const QLatin1String gap("  ");
    QString line;
    line.reserve(trocaWidth + 8);
    const auto field = [&](const QString& text, int width) {
        text::appendFitted(line, text, width);
        line += gap;
    };
    appendDate(line, row.date);
    line += gap;
    field(row.document, 10);
    field(row.movement, 3);
    field(row.tyre, 7);
    field(row.vehicle, 8);
    field(row.position, 3);
    if (row.removal()) {
        field(row.reason, 3);
        field(row.description, 30);
    } else {
        line.resize(line.size() + 37, u' ');
    }
    for (const db::Fixed km : {row.totalKm, row.lifeKm}) {
        if (km > db::Fixed())
            line += Alinha_Milhar1(12, km.toDouble()) + gap;
        else
            line.resize(line.size() + 14, u' ');
    }
    if (row.swapKm > db::Fixed())
        line += Alinha_Milhar1(12, row.swapKm.toDouble());
    line.truncate(131);
    return line;
}

QString trocaRouteLine(const QStringList& records)
{
    return (QStringLiteral("LINHA/MOTORI/HORA: ") + records.join(QString())).left(131);
}

QString trocaSummaryTextLine(const QString& code, const QString& description, const TrocaSummaryLine& s,
                             bool total)
{
    const auto average = [&s](double sum) { return sum > 0 ? sum / s.count : 0.0; };
    QString line =
        total ? Ajusta_Texto(QStringLiteral("TOTAL"), 35)
              : Ajusta_Texto(code, 3) + QLatin1Char(' ') + Ajusta_Texto(description, 30) + QLatin1Char(' ');
    for (const double sum : {s.totalKm, s.lifeKm, s.swapKm})
        line += Alinha_Milhar1(13, sum) + QLatin1Char(' ');
    return line + Alinha_Milhar(6, s.count) + QStringLiteral("   ") + Alinha_Milhar1(13, average(s.totalKm)) +
           QStringLiteral("  ") + Alinha_Milhar1(13, average(s.lifeKm)) + QStringLiteral("  ") +
           Alinha_Milhar1(13, average(s.swapKm));
}

namespace {

const QString movementTitle = QStringLiteral("MOVIMENTACAO DE TROCA DE PNEUS");
const QString movementColumns =
    QStringLiteral("DATA        DOCUMENTO   MOV  PNEU    VEICULO   POS  MOT  DESCRICAO                   "
                   "        KM TOTAL       RODAGEM      KM/TROCA");
const QString summaryTitle = QStringLiteral("RESUMO DA MOVIMENTACAO DE TROCA DE PNEUS");
const QString summaryColumns =
    QStringLiteral("COD MOTIVO DE TROCA                     KM TOTAL       RODAGEM      KM/TROCA  QUANT   "
                   "     MEDIA/KM      MEDIA/ROD      MEDIA/TRO");

// The movement pages. With the route records each movement is followed by
// the line of its records and a rule, counted without a page test.
void writeMovements(TextReport& report, db::Database& db, const TrocaParameters& parameters)
{
    const std::unique_ptr<db::Query> q = trocaDetailQuery(db, parameters, TrocaMode::Text);
    q->exec();
    const TrocaReader reader(*q);
    const QString rule(trocaWidth, u'-');
    bool open = false;
    qint64 seq = 0;
    QStringList records;
    const auto closeMovement = [&] {
        if (!open)
            return;
        report.write(trocaRouteLine(records));
        report.write(rule);
        report.setLineCount(report.lineCount() + 2);
        records.clear();
        open = false;
    };
    while (q->next()) {
        if (parameters.routes) {
            const qint64 current = q->value(QStringLiteral("SEQ")).toLongLong();
            if (!open || current != seq)
                closeMovement();
            seq = current;
        }
        if (!open)
            report.line(trocaTextLine(reader.row()));
        if (!parameters.routes)
            continue;
        open = true;
        if (q->integer(QStringLiteral("TEM_GUIA")) == 1)
            records << unpadded(*q, "T_LIN") + QLatin1Char(' ') + Ajusta_Texto(unpadded(*q, "T_MOT"), 6) +
                           QLatin1Char(' ') + Ajusta_Texto(unpadded(*q, "T_HIN"), 5) + QLatin1Char(' ') +
                           Ajusta_Texto(unpadded(*q, "T_HFI"), 5) + QStringLiteral(" - ");
    }
    closeMovement();
}

// The summary per reason, from the page after the last one written: every
// registered reason takes the page test, and one whose three sums are zero
// is left out, its count with it.
void writeSummary(TextReport& report, db::Database& db, const TrocaParameters& parameters)
{
    const std::unique_ptr<db::Query> q = trocaSummaryQuery(db, parameters, TrocaMode::Text);
    q->exec();
    report.setHeader(summaryTitle, {summaryColumns});
    report.setLineCount(70);
    TrocaSummaryLine total;
    while (q->next()) {
        report.pageTest();
        TrocaSummaryLine line;
        line.count = q->integer(QStringLiteral("QUANT"));
        line.totalKm = q->fixed(QStringLiteral("KM")).toDouble();
        line.lifeKm = q->fixed(QStringLiteral("RODAGEM")).toDouble();
        line.swapKm = q->fixed(QStringLiteral("TROCA")).toDouble();
        if (line.totalKm == 0 && line.lifeKm == 0 && line.swapKm == 0)
            continue;
        report.line(trocaSummaryTextLine(unpadded(*q, "T_CO"), unpadded(*q, "T_DE"), line));
        total.count += line.count;
        total.totalKm += line.totalKm;
        total.lifeKm += line.lifeKm;
        total.swapKm += line.swapKm;
    }
    report.write(QString(trocaWidth, u'-'));
    report.write(trocaSummaryTextLine({}, {}, total, true));
}

} // namespace

void writeTrocaText(TextReport& report, db::Database& db, const TrocaParameters& parameters)
{
    if (!parameters.summaryOnly) {
        report.setHeader(movementTitle, {movementColumns});
        report.beginPage();
        writeMovements(report, db, parameters);
    }
    writeSummary(report, db, parameters);
}

} // namespace reports
