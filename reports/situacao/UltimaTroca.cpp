#include "reports/situacao/UltimaTroca.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/Codes.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"

namespace reports {

namespace {

// The movements of each tyre in the company, the latest first: the counter
// orders them; date, document and the rest of the row break its ties, so
// that the choice is the same on every server. A missing value counts as the
// earliest. Reached through the index on company, tyre and counter.
const QString latestFirst = QStringLiteral("ROW_NUMBER() OVER (PARTITION BY P.P_NF ORDER BY "
                                           "CASE WHEN M.MT_INT IS NULL THEN 1 ELSE 0 END, M.MT_INT DESC, "
                                           "CASE WHEN M.MT_DAT IS NULL THEN 1 ELSE 0 END, M.MT_DAT DESC, "
                                           "CASE WHEN M.MT_DOC IS NULL THEN 1 ELSE 0 END, M.MT_DOC DESC, "
                                           "CASE WHEN M.MT_MOV IS NULL THEN 1 ELSE 0 END, M.MT_MOV DESC, "
                                           "CASE WHEN M.MT_CAR IS NULL THEN 1 ELSE 0 END, M.MT_CAR DESC, "
                                           "CASE WHEN M.MT_POS IS NULL THEN 1 ELSE 0 END, M.MT_POS DESC)");

} // namespace

UltimaTrocaRow UltimaTrocaRow::from(const db::Row& s)
{
    UltimaTrocaRow row;
    row.tyre = TyreFilterRow::from(s);
    row.swapped = s.text(QStringLiteral("TEM_TROCA")) == QLatin1String("1");
    row.date = s.date(QStringLiteral("MT_DAT"));
    row.movement = s.text(QStringLiteral("MT_MOV"));
    row.document = s.text(QStringLiteral("MT_DOC"));
    row.vehicle = s.text(QStringLiteral("MT_CAR"));
    row.position = s.text(QStringLiteral("MT_POS"));
    row.reason = s.text(QStringLiteral("MT_MOT"));
    row.description = s.text(QStringLiteral("T_DE"));
    row.totalKm = s.fixed(QStringLiteral("MT_KM1"));
    row.lifeKm = s.fixed(QStringLiteral("MT_RO1"));
    row.swapKm = s.fixed(QStringLiteral("MT_TR1"));
    return row;
}

std::unique_ptr<db::Query> ultimaTrocaQuery(db::Database& db, const UltimaTrocaParameters& p,
                                            UltimaTrocaMode mode)
{
    const TyreFilterValues& f = p.filters;
    Clause where = f.rangeClause(TyreRange::FireNumber);
    QString order = QStringLiteral("P_NF");
    if (mode == UltimaTrocaMode::Text) {
        where.append(f.conditionClause());
        where.append(f.subConditionClause());
        order = QStringLiteral("P_EM, P_CO, P_NF");
    }
    // Each tyre with each of its movements of a registered reason (or with
    // none), numbered from its latest; the first of each tyre is kept.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral(
                "SELECT * FROM (SELECT P.P_EM, P.P_NF, P.P_CO, P.P_C2, P.P_DF, P.P_MA, P.P_MED, P.P_MOD, "
                "P.P_TI, P.P_CA, CASE WHEN M.MT_PNE IS NULL THEN 0 ELSE 1 END AS TEM_TROCA, M.MT_DAT, "
                "M.MT_MOV, M.MT_DOC, M.MT_CAR, M.MT_POS, M.MT_MOT, T.T_DE, M.MT_KM1, M.MT_RO1, M.MT_TR1, "
                "%1 AS ORDEM FROM PNEPNEU P "
                "LEFT JOIN PNEMOVTR M ON M.MT_EMP = :emp AND M.MT_PNE = P.P_NF "
                "AND M.MT_MOT IN (SELECT T_CO FROM PNETROCA) "
                "LEFT JOIN PNETROCA T ON T.T_CO = M.MT_MOT "
                "WHERE P.P_EM = :emp%2) U WHERE ORDEM = 1 ORDER BY %3")
                .arg(latestFirst, where.sql, order));
    q->bind(QStringLiteral("emp"), p.company);
    where.bindTo(*q);
    return q;
}

QString ultimaTrocaTextLine(const UltimaTrocaRow& row)
{
    QString line = Ajusta_Texto(row.tyre.number, 7) + QLatin1Char(' ');
    const QString letter = data::conditionLetter(row.tyre.condition);
    if (!letter.isEmpty())
        line += letter + QLatin1Char(' ');
    if (!row.swapped)
        return line;
    return line + Ajusta_Texto(text::formatDate(row.date), 10) + QLatin1Char(' ') +
           Ajusta_Texto(row.movement, 3) + QLatin1Char(' ') + Ajusta_Texto(row.document, 10) +
           QLatin1Char(' ') + Ajusta_Texto(row.vehicle, 8) + QLatin1Char(' ') +
           Ajusta_Texto(row.position, 3) + QStringLiteral("  ") + Ajusta_Texto(row.reason, 3) +
           QLatin1Char(' ') + Ajusta_Texto(row.description, 27) + QLatin1Char(' ') +
           Alinha_Milhar1(9, row.totalKm.toDouble()) + QStringLiteral("  ") +
           Alinha_Milhar1(9, row.lifeKm.toDouble()) + QStringLiteral("  ") +
           Alinha_Milhar1(9, row.swapKm.toDouble());
}

void writeUltimaTrocaText(TextReport& report, db::Database& db, const UltimaTrocaParameters& parameters)
{
    db::Rows rows(ultimaTrocaQuery(db, parameters, UltimaTrocaMode::Text));
    rows.columns();
    report.setHeader(
        QStringLiteral("ULTIMA TROCA DE PNEUS"),
        {QStringLiteral("PNEU   C DATA       MOV DOCUMENTO  VEICULO  POS  MOT DESCRICAO              "
                        "      KM TOTAL    RODAGEM   KM/TROCA")});
    report.beginPage();
    while (rows.next()) {
        const UltimaTrocaRow row = UltimaTrocaRow::from(rows.row());
        // The ranges and periods first: a row left out never starts a page.
        if (!parameters.filters.textRowAccepted(row.tyre, TyreRange::FireNumber))
            continue;
        report.line(ultimaTrocaTextLine(row));
    }
}

} // namespace reports
