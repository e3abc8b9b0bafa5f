/*
 * Builds the statement that selects the tyres bought in a period and prints its rows as the
 * purchase text pages. purchaseStatement hands back a bound but unexecuted query, in which the
 * caller's choice changes only the sort order. writePurchaseText reads rows opened on such a query
 * once, front to back, adding up the count and value as it prints. The select list ties the two
 * together: the writer finds its columns by name, so one renamed or dropped there breaks it.
 */
#include "reports/resumo/Compras.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

namespace reports {

std::unique_ptr<db::Query> purchaseStatement(db::Database& db, const ComprasParameters& parameters,
                                             ComprasOrder order)
{
    // The sort order is spliced in as text, while the two dates are bound. D_BO is selected for
    // the page layout, which shares this statement; the text pages print D_DE instead.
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

void writePurchaseText(TextReport& report, db::Rows& rows)
{
    report.setHeader(
        QStringLiteral("PNEUS"),
        {QStringLiteral(
            "NUMERO SERIE           MARCA                    TIPO       MEDIDA           DATA       "
            "FORNEC DOCUMENTO       VALOR")});
    report.beginPage();
    int count = 0;
    db::Fixed total;
    // Column positions are looked up once, ahead of the loop, so that reading a field needs no
    // search by name on each row.
    const auto place = [&rows](const char* column) { return rows.at(QLatin1String(column)); };
    const int number = place("P_NF"), series = place("P_SE"), brand = place("P_MA"), maker = place("M_FA"),
              brandType = place("M_DE"), rubber = place("D_DE"), size = place("ME_DES"), bought = place("P_DA"),
              supplier = place("P_FO"), invoice = place("P_NO"), value = place("P_VA"), retreads = place("P_NR");
    // Each line is built in one buffer, its fields read where the row holds them.
    QString line;
    line.reserve(purchaseLineBuffer + 16);
    QString keep;
    const auto field = [&](int column, int width) {
        text::appendFitted(line, rows.textView(column, keep), width);
        line += u' ';
    };
    while (rows.next()) {
        // The brand's description while the tyre has never been retreaded,
        // then the design of its rubber.
        const int type = rows.integer(retreads) < 1 ? brandType : rubber;
        const db::Fixed price = rows.fixed(value);
        // resize(0) empties the line but keeps the reserved memory, which clear() would give up.
        line.resize(0);
        field(number, 7);
        field(series, 15);
        field(brand, 3);
        field(maker, 20);
        field(type, 10);
        field(size, 16);
        text::appendDate(line, rows.date(bought), 10);
        line += u' ';
        field(supplier, 6);
        field(invoice, 10);
        // The fields so far and their spaces fill 106 characters, so the cut at 132 leaves the
        // price 26.
        text::appendNumber(line, price.toDouble(), 2, true, 10);
        line.truncate(purchaseLineBuffer);
        report.line(line);
        ++count;
        total += price;
    }
    report.write(QString(purchaseWidth, u'-'));
    report.write(QStringLiteral("QUANTIDADE: ") + Alinha_Milhar(10, count) +
                 QStringLiteral("          VALOR TOTAL: ") + Alinha_Valor(12, total.toDouble()));
}

} // namespace reports
