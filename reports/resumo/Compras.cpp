#include "reports/resumo/Compras.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/text/DisplayFormat.h"

namespace reports {

std::unique_ptr<db::Query> purchaseStatement(db::Database& db, const ComprasParameters& parameters,
                                             ComprasOrder order)
{
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT p.P_EM, p.P_NF, p.P_SE, p.P_MA, m.M_FA, m.M_DE, t.D_DE, t.D_BO, d.ME_DES, "
                           "p.P_DA, p.P_FO, p.P_NO, p.P_VA, p.P_NR FROM PNEPNEU p "
                           "JOIN PNEMARCA m ON m.M_CO = p.P_MA JOIN PNETIPO t ON t.D_CO = p.P_TI "
                           "JOIN PNEMEDID d ON d.ME_COD = p.P_MED "
                           "WHERE p.P_DA >= :inicio AND p.P_DA <= :fim ORDER BY %1")
                .arg(order == ComprasOrder::ByCompany ? QStringLiteral("p.P_EM, p.P_DA, p.P_NF")
                                                      : QStringLiteral("p.P_DA, p.P_NF")));
    query->bind(QStringLiteral("inicio"), parameters.from).bind(QStringLiteral("fim"), parameters.to);
    return query;
}

void writePurchaseText(TextReport& report, db::Query& rows)
{
    report.setHeader(
        QStringLiteral("PNEUS"),
        {QStringLiteral(
            "NUMERO SERIE           MARCA                    TIPO       MEDIDA           DATA       "
            "FORNEC DOCUMENTO       VALOR")});
    report.beginPage();
    int count = 0;
    db::Fixed total;
    const auto field = [&rows](const char* column, int width) {
        return Ajusta_Texto(rows.text(QLatin1String(column)), width) + QLatin1Char(' ');
    };
    while (rows.next()) {
        // The brand's description while the tyre has never been retreaded,
        // then the design of its rubber.
        const char* type = rows.integer(QStringLiteral("P_NR")) < 1 ? "M_DE" : "D_DE";
        const db::Fixed price = rows.fixed(QStringLiteral("P_VA"));
        const QString line =
            field("P_NF", 7) + field("P_SE", 15) + field("P_MA", 3) + field("M_FA", 20) + field(type, 10) +
            field("ME_DES", 16) + Ajusta_Texto(text::formatDate(rows.date(QStringLiteral("P_DA"))), 10) +
            QLatin1Char(' ') + field("P_FO", 6) + field("P_NO", 10) + Alinha_Valor(10, price.toDouble());
        report.line(line.left(purchaseLineBuffer));
        ++count;
        total += price;
    }
    report.write(QString(purchaseWidth, u'-'));
    report.write(QStringLiteral("QUANTIDADE: ") + Alinha_Milhar(10, count) +
                 QStringLiteral("          VALOR TOTAL: ") + Alinha_Valor(12, total.toDouble()));
}

} // namespace reports
