/*
 * Builds the query of the tyre requisitions and turns its rows into text lines of fixed columns.
 * writeRequisitionText finds the column positions once, sets the heading, then reuses one line
 * buffer for each row. Two functions turn type codes into words: one returns a QString, the other
 * a view for the text loop.
 */
#include "reports/movimento/Requisicoes.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

namespace reports {

std::unique_ptr<db::Query> requisitionStatement(db::Database& db, const RequisicoesParameters& parameters)
{
    Clause where;
    where.sql = QStringLiteral("r.R_EMP = :emp");
    where.append(db::periodClause(parameters.from, parameters.to, QStringLiteral("r.R_DAT"),
                                  QStringLiteral("inicio"), QStringLiteral("fim")));
    where.append(codeRangeClause(parameters.tyre, "r.R_PNE", "pneu"));
    where.append(codeRangeClause(parameters.vehicle, "r.R_CAR", "carro"));
    // FREFUNCI may hold an F_COD under several companies, so each code's rows are ranked and ORDEM
    // = 1 keeps one; otherwise a requisition would repeat for each of them. With a code in
    // companies 1, 2 and 3, a requisition of company 2 takes the name from 2, one of company 5
    // from 1. The left join keeps requisitions whose R_SOL matches no employee.
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT r.R_DAT, r.R_NUM, r.R_PNE, r.R_TIP, r.R_CAR, r.R_SOL, f.F_NOM "
                           "FROM PNEREQUI r LEFT JOIN (SELECT F_COD, F_NOM, ROW_NUMBER() OVER "
                           "(PARTITION BY F_COD ORDER BY CASE WHEN F_EMP = :emp THEN 0 ELSE 1 END, "
                           "F_EMP) AS ORDEM FROM FREFUNCI) f ON f.F_COD = r.R_SOL AND f.ORDEM = 1 "
                           "WHERE %1 ORDER BY r.R_EMP, r.R_DAT, r.R_PNE, r.R_NUM")
                .arg(where.sql));
    query->bind(QStringLiteral("emp"), parameters.company);
    where.bindTo(*query);
    return query;
}

QString requisitionTypeWord(const QString& type)
{
    const QString code = type.trimmed();
    if (code == QLatin1String("N"))
        return QStringLiteral("Novo");
    if (code == QLatin1String("R"))
        return QStringLiteral("Recapado");
    if (code == QLatin1String("1"))
        return QStringLiteral("Meio Novo");
    if (code == QLatin1String("2"))
        return QStringLiteral("Meio Recapado");
    return {};
}

QString requisitionTitle(const RequisicoesParameters& parameters)
{
    return QStringLiteral("Requisição de Pneus ao Estoque no Período de ") + parameters.fromText +
           QStringLiteral(" a ") + parameters.toText;
}

namespace {

// requisitionTypeWord without a text of its own for the code.
QStringView typeWord(QStringView type)
{
    // Keep these codes and words equal to those of requisitionTypeWord, or the two outputs would
    // name a type differently.
    const QStringView code = type.trimmed();
    if (code == QLatin1StringView("N"))
        return u"Novo";
    if (code == QLatin1StringView("R"))
        return u"Recapado";
    if (code == QLatin1StringView("1"))
        return u"Meio Novo";
    if (code == QLatin1StringView("2"))
        return u"Meio Recapado";
    return {};
}

} // namespace

void writeRequisitionText(TextReport& report, db::Query& statement)
{
    // Read in place, each value straight from its cell.
    db::Rows rows(statement);
    const int date = rows.at(QStringLiteral("R_DAT")), number = rows.at(QStringLiteral("R_NUM")),
              tyre = rows.at(QStringLiteral("R_PNE")), vehicle = rows.at(QStringLiteral("R_CAR")),
              type = rows.at(QStringLiteral("R_TIP")), requester = rows.at(QStringLiteral("R_SOL")),
              name = rows.at(QStringLiteral("F_NOM"));
    report.setHeader(QStringLiteral("REQUISICAO DE PNEUS AO ESTOQUE"),
                     {QStringLiteral("D A T A    NUMERO PNEU   VEICULO  TIPO           SOLICITANTE")});
    report.beginPage();
    QString line;
    line.reserve(requisitionLineBuffer + 16);
    QString keep;
    // The textView calls share keep, so each view is copied into the line before the next one is
    // asked for.
    const auto field = [&](int column, int width) {
        text::appendFitted(line, rows.textView(column, keep), width);
    };
    while (rows.next()) {
        line.resize(0);
        text::appendDate(line, rows.date(date));
        line += u' ';
        // A number from 100,000 on takes seven places and moves the rest on.
        text::appendNumber(line, double(rows.integer(number)), 0, true, 6);
        line += u' ';
        field(tyre, 7);
        line += u' ';
        field(vehicle, 8);
        line += u' ';
        text::appendFitted(line, typeWord(rows.textView(type, keep)), 14);
        // No blank is added before this field: the longest word, "Meio Recapado", has 13
        // characters and leaves one of its 14 places free.
        field(requester, 6);
        line += QLatin1StringView("  ");
        line += rows.textView(name, keep);
        // With a ten-character date and the other fields at their widths, the name starts after 57
        // characters and keeps at most 33.
        line.truncate(requisitionLineBuffer);
        report.line(line);
    }
}

} // namespace reports
