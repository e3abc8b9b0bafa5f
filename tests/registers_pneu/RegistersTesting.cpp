/*
 * Fills the database with the shared records that tyre tests refer to, and reads results back as
 * plain text or numbers that a test can compare. Stored rows are read straight from the tables,
 * while grid columns are read as the open form holds them. The helper for lookups works ahead of
 * time: it arms an action that runs once the next modal window is open. Apart from that pending
 * action nothing is kept between calls, and the caller supplies the database or grid.
 */
#include "tests/registers_pneu/RegistersTesting.h"

#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"
#include "tests/support/Fixtures.h"
#include "tests/ui/UiTesting.h"

#include <QPushButton>
#include <QTest>

namespace tyretest {

QMap<QString, QString> tyreRow(db::Database& db, const QString& number)
{
    QMap<QString, QString> row;
    db::Query q(db, QStringLiteral("SELECT * FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return row;
    // Walks the columns of the schema, so a column added to PNEPNEU appears in the result by
    // itself, and tests that compare whole rows will notice it.
    for (const data::Column& c : data::findTable(QStringLiteral("PNEPNEU"))->columns) {
        const QString name = QLatin1String(c.name);
        // A date that is stored but not valid is reported like NULL, so a test cannot tell the two
        // apart.
        if (q.isNull(name) || (c.type == db::ColumnType::Date && !q.date(name).isValid()))
            row.insert(name, QStringLiteral("<null>"));
        else if (c.type == db::ColumnType::Date)
            row.insert(name, q.date(name).toString(Qt::ISODate));
        else if (c.type == db::ColumnType::Decimal)
            row.insert(name, q.fixed(name).toString());
        else if (c.type == db::ColumnType::Integer)
            row.insert(name, QString::number(q.integer(name)));
        else
            row.insert(name, q.trimmed(name));
    }
    return row;
}

void addMasterData(db::Database& db)
{
    using data::insertRow;
    testing::addBrand(
        db,
        {.group = QStringLiteral("   "), .maker = QStringLiteral("PIRELLI"), .type = QStringLiteral("R")});
    testing::addBrand(db, {.code = QStringLiteral("002"),
                           .group = QStringLiteral("   "),
                           .maker = QStringLiteral("MICHELIN"),
                           .type = QStringLiteral("R")});
    testing::addSize(db, {.description = QStringLiteral("275/80 R22.5")});
    testing::addSize(db, {.code = QStringLiteral("02")});
    insertRow(db, QStringLiteral("PNEMODEL"), {"01", "XZE", "16", "R"});
    insertRow(db, QStringLiteral("PNEMODEL"), {"02", "CONVENCIONAL", "14", "D"});
    testing::addRubberType(db, {.rubber = QStringLiteral("BORRACHA A")});
    testing::addRubberType(db, {.code = QStringLiteral("02"),
                                .design = QStringLiteral("BORRACHUDO"),
                                .rubber = QStringLiteral("BORRACHA B")});
    // The code is stored padded to three characters and the description is the bare code: DD gives
    // "DD " and "DD", while TDE needs no blank.
    for (const char* p : {"DD", "DE", "TDE", "TDI", "TEE", "TEI"})
        insertRow(db, QStringLiteral("PNEPOSIC"), {QString::fromLatin1(p).leftJustified(3), p, "S"});
    const auto supplier = [&](const char* code, const char* name, const char* situation) {
        testing::addSupplier(db, {.code = code,
                                  .name = name,
                                  .tradeName = QStringLiteral("FANTASIA"),
                                  .situation = situation,
                                  .phone = QStringLiteral("5133334444"),
                                  .contact = QStringLiteral("CONTATO"),
                                  .email = QStringLiteral("x@y.z")});
    };
    supplier("F-0001", "FORNECEDOR PADRAO", "L");
    supplier("A-0012", "AUTO PECAS", "L");
    supplier("R-0002", "RECAPADORA AUTO", "L");
    supplier("000012", "PNEUS DO SUL", "S");
}

int count(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    // The statement must name its result N, as in SELECT COUNT(*) AS N. A result of -1 means that
    // no row came back, which keeps it apart from a count of 0.
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

QStringList column(const ui::QueryGrid* grid, const char* field)
{
    QStringList values;
    for (int row = 0; row < grid->rowCount(); ++row)
        values << grid->text(row, QLatin1String(field)).trimmed();
    return values;
}

void acceptWhenOpen(int row)
{
    // Call this before the step that opens the lookup, since that step blocks. The row is captured
    // by value because this function has returned by the time the click happens. It is a grid
    // position counted from 0, so it depends on the order in which the lookup opens.
    uitest::whenModal([row](QWidget* modal) {
        auto* lookup = qobject_cast<registers::Lookup*>(modal);
        QVERIFY(lookup);
        lookup->DBGrid1->setCurrentRow(row);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
}

} // namespace tyretest
