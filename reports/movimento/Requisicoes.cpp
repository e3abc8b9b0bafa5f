#include "reports/movimento/Requisicoes.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/text/DisplayFormat.h"

namespace reports {

std::unique_ptr<db::Query> requisitionStatement(db::Database& db, const RequisicoesParameters& parameters)
{
    Clause where;
    where.sql = QStringLiteral("r.R_EMP = :emp");
    where.append(db::periodClause(parameters.from, parameters.to, QStringLiteral("r.R_DAT"),
                                  QStringLiteral("inicio"), QStringLiteral("fim")));
    where.append(codeRangeClause(parameters.tyre, "r.R_PNE", "pneu"));
    where.append(codeRangeClause(parameters.vehicle, "r.R_CAR", "carro"));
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

void writeRequisitionText(TextReport& report, db::Query& rows)
{
    report.setHeader(QStringLiteral("REQUISICAO DE PNEUS AO ESTOQUE"),
                     {QStringLiteral("D A T A    NUMERO PNEU   VEICULO  TIPO           SOLICITANTE")});
    report.beginPage();
    const auto field = [&rows](const char* column, int width) {
        return Ajusta_Texto(rows.text(QLatin1String(column)), width);
    };
    while (rows.next()) {
        // A number from 100,000 on takes seven places and moves the rest on.
        const QString line = text::formatDate(rows.date(QStringLiteral("R_DAT"))) + QLatin1Char(' ') +
                             Alinha_Milhar(6, rows.integer(QStringLiteral("R_NUM"))) + QLatin1Char(' ') +
                             field("R_PNE", 7) + QLatin1Char(' ') + field("R_CAR", 8) + QLatin1Char(' ') +
                             Ajusta_Texto(requisitionTypeWord(rows.text(QStringLiteral("R_TIP"))), 14) +
                             field("R_SOL", 6) + QStringLiteral("  ") +
                             db::withoutPadding(rows.text(QStringLiteral("F_NOM")));
        report.line(line.left(requisitionLineBuffer));
    }
}

} // namespace reports
