#pragma once

// The tyres, histories and table contents the tests of the fire-number change
// and the total deletion share.

#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/db/Database.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"

#include <QMap>
#include <QStringList>

namespace mensaltest {

// Mounted on 1001, every column of its register row filled.
inline const QString mounted = QStringLiteral("0000010");
// In stock, with the empty dates and texts of a new tyre.
inline const QString stock = QStringLiteral("0000020");
inline const QString unregistered = QStringLiteral("0000055");
inline const QString fresh = QStringLiteral("0000099");

// Every table that holds a fire number, with its fire-number column: the five
// history tables, the register, and the three the operations leave alone.
inline const QList<QPair<QString, QString>>& numberedTables()
{
    static const QList<QPair<QString, QString>> all = {
        {QStringLiteral("PNEMOVRE"), QStringLiteral("MR_PNE")},
        {QStringLiteral("PNEMOVCO"), QStringLiteral("MC_PNE")},
        {QStringLiteral("PNEMOVTR"), QStringLiteral("MT_PNE")},
        {QStringLiteral("PNEREQUI"), QStringLiteral("R_PNE")},
        {QStringLiteral("PNESAIDA"), QStringLiteral("S_PNE")},
        {QStringLiteral("PNEPNEU"), QStringLiteral("P_NF")},
        {QStringLiteral("PNESULCO"), QStringLiteral("S_PNE")},
        {QStringLiteral("PNEMOVBORRACHARIA"), QStringLiteral("B_PN_R")},
        {QStringLiteral("PNETEMPO"), QStringLiteral("T_PNE")},
    };
    return all;
}
// The first six: what the operations change.
constexpr int changedTables = 6;

// Each table's rows, every column read by its kind (NULL apart), one line per
// row with the fields joined by "|", lines sorted.
using Contents = QMap<QString, QStringList>;

inline Contents contents(db::Database& db)
{
    Contents out;
    for (const auto& [table, column] : numberedTables())
        out[table] = testing::tableContents(db, table);
    return out;
}

// What the contents become when the changed tables' rows of `number` are
// given `replacement`, or dropped when the replacement is empty.
inline Contents rewritten(const Contents& before, const QString& number, const QString& replacement)
{
    Contents out = before;
    for (int i = 0; i < changedTables; ++i) {
        const auto& [table, column] = numberedTables()[i];
        const data::Table& t = *data::findTable(table);
        int index = 0;
        while (QLatin1String(t.columns[index].name) != column)
            ++index;
        QStringList lines;
        for (const QString& line : before[table]) {
            QStringList fields = line.split(QLatin1Char('|'));
            if (fields[index] != number)
                lines << line;
            else if (!replacement.isEmpty()) {
                fields[index] = replacement;
                lines << fields.join(QLatin1Char('|'));
            }
        }
        lines.sort();
        out[table] = lines;
    }
    return out;
}

// Rows of `number` in a table.
inline int rowsOf(db::Database& db, const QString& table, const QString& column, const QString& number)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = :nf").arg(table, column));
    q.bind(QStringLiteral("nf"), number).exec();
    q.next();
    return q.integer(QStringLiteral("N"));
}

inline QVariant money(const char* text)
{
    return QVariant::fromValue(db::Fixed::parse(QLatin1String(text)));
}

// Rows of the tyre in every numbered table, some under "001" and some under
// "002"; `seed` keeps the keys of two tyres apart. Per history table: two
// retread returns, one repair, two swaps, two requisitions, two dispatches.
inline void history(db::Database& db, const QString& number, int seed)
{
    const QString doc = QStringLiteral("DOC%1").arg(seed);
    for (const QString& company : {QStringLiteral("001"), QStringLiteral("002")}) {
        const int month = company == QLatin1String("001") ? 1 : 2;
        testing::addRetreadReturn(db, {.company = company,
                                       .date = QDate(2024, month, 10),
                                       .document = doc,
                                       .tyre = number,
                                       .value = testing::fixed("250.5"),
                                       .totalKm = testing::fixed("30000"),
                                       .lifeKm = testing::fixed("30000"),
                                       .sinceFittingKm = testing::fixed("5000"),
                                       .process = 1,
                                       .destination = QStringLiteral("0")});
        testing::addSwap(db, {.company = company,
                              .date = QDate(2024, month, 20),
                              .document = seed,
                              .movement = month == 1 ? QStringLiteral("C") : QStringLiteral("R"),
                              .vehicle = QStringLiteral("1001"),
                              .tyre = number,
                              .position = QStringLiteral("DD"),
                              .totalKm = db::Fixed::fromInt(31000),
                              .counter = seed * 10 + month});
        data::insertRow(db, QStringLiteral("PNEREQUI"),
                        {company, QDate(2024, month, 5), number, QStringLiteral("N"), QStringLiteral("1001"),
                         QStringLiteral("000001"), seed});
        data::insertRow(db, QStringLiteral("PNESAIDA"),
                        {company, QDate(2024, month, 2), doc, QStringLiteral("R-0001"), number,
                         money("29000"), money("29000"), money("100"), QStringLiteral("R")});
    }
    testing::addRepairReturn(db, {.company = QStringLiteral("002"),
                                  .date = QDate(2024, 3, 1),
                                  .document = doc,
                                  .tyre = number,
                                  .value = testing::fixed("80"),
                                  .totalKm = testing::fixed("31000"),
                                  .lifeKm = testing::fixed("1000"),
                                  .sinceFittingKm = testing::fixed("500"),
                                  .destination = QStringLiteral("0"),
                                  .note = QStringLiteral("REMENDO")});
    data::insertRow(db, QStringLiteral("PNESULCO"),
                    {QStringLiteral("001"), QDate(2024, 6, 1), QStringLiteral("1001"), number,
                     QStringLiteral("DD"), money("12.5"), money("12"), money("11.5"),
                     QStringLiteral("000001"), money("1000")});
    data::insertRow(db, QStringLiteral("PNEMOVBORRACHARIA"),
                    {QStringLiteral("001"), QStringLiteral("0"), QDate(2024, 6, 2),
                     QStringLiteral("10:00:%1").arg(seed, 2, 10, QLatin1Char('0')), QStringLiteral("1"),
                     QStringLiteral("1001"), number, QStringLiteral("DD"), QString(), number,
                     QStringLiteral("DD"), QStringLiteral("001"), QStringLiteral("000001")});
    data::insertRow(db, QStringLiteral("PNETEMPO"),
                    {QStringLiteral("001"), 1, QStringLiteral("001"), number, QStringLiteral("1001"),
                     QStringLiteral("DD"), money("12"), money("12"), money("12"), money("12"),
                     QDate(2024, 6, 1)});
}

// Companies "001" and "002"; the mounted tyre of "002" with every register
// column filled and the stock tyre of "001" as a new tyre has it, each with
// its history.
inline void world(db::Database& db)
{
    testing::addCompany(db);
    testing::addCompany(db,
                        {.code = QStringLiteral("002"), .name = QStringLiteral("TRANSPORTES SEGUNDA LTDA")});
    testing::addTyre(db, {.company = QStringLiteral("002"),
                          .number = mounted,
                          .brand = QStringLiteral("002"),
                          .rubberType = QStringLiteral("03"),
                          .supplier = QStringLiteral("F-0007"),
                          .purchaseDate = QDate(2023, 5, 4),
                          .invoice = QStringLiteral("NF-778"),
                          .price = db::Fixed::parse(QStringLiteral("1890.75")),
                          .purchaseType = QStringLiteral("1"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("DD"),
                          .service = QStringLiteral("R"),
                          .totalKm = db::Fixed::parse(QStringLiteral("61234.5")),
                          .lifeKm = db::Fixed::parse(QStringLiteral("1234.5")),
                          .swapKm = db::Fixed::parse(QStringLiteral("234.5")),
                          .series = QStringLiteral("SERIE-77"),
                          .retreads = 2,
                          .repairs = 1,
                          .swaps = 5,
                          .lastSwap = QDate(2024, 4, 1),
                          .endDate = QDate(2024, 2, 3),
                          .saleValue = db::Fixed::parse(QStringLiteral("12.34")),
                          .endText = QStringLiteral("RECUSADO E VOLTOU"),
                          .dispatchDocument = QStringLiteral("DOC1"),
                          .dispatchDate = QDate(2024, 2, 2),
                          .dispatchRetreader = QStringLiteral("R-0001"),
                          .subCondition = QStringLiteral("3"),
                          .stockEntry = QDate(2023, 5, 5),
                          .boundRetreader = QStringLiteral("R-0001"),
                          .size = QStringLiteral("04"),
                          .model = QStringLiteral("05"),
                          .dot = QStringLiteral("DOT 2318")});
    testing::addTyre(db, {.number = stock});
    history(db, mounted, 1);
    history(db, stock, 2);
}

} // namespace mensaltest
