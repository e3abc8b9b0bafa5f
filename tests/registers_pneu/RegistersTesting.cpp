#include "tests/registers_pneu/RegistersTesting.h"

#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"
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
    for (const data::Column& c : data::findTable(QStringLiteral("PNEPNEU"))->columns) {
        const QString name = QLatin1String(c.name);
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
    const QString blank;
    insertRow(db, QStringLiteral("PNEMARCA"), {"001", blank, blank, "   ", "PIRELLI", "R"});
    insertRow(db, QStringLiteral("PNEMARCA"), {"002", blank, blank, "   ", "MICHELIN", "R"});
    insertRow(db, QStringLiteral("PNEMEDID"), {"01", "275/80 R22.5"});
    insertRow(db, QStringLiteral("PNEMEDID"), {"02", "295/80 R22.5"});
    insertRow(db, QStringLiteral("PNEMODEL"), {"01", "XZE", "16", "R"});
    insertRow(db, QStringLiteral("PNEMODEL"), {"02", "CONVENCIONAL", "14", "D"});
    insertRow(db, QStringLiteral("PNETIPO"), {"01", "LISO", "BORRACHA A"});
    insertRow(db, QStringLiteral("PNETIPO"), {"02", "BORRACHUDO", "BORRACHA B"});
    for (const char* p : {"DD", "DE", "TDE", "TDI", "TEE", "TEI"})
        insertRow(db, QStringLiteral("PNEPOSIC"), {QString::fromLatin1(p).leftJustified(3), p, "S"});
    const auto supplier = [&](const char* code, const char* name, const char* situation) {
        insertRow(db, QStringLiteral("ESTFORNE"),
                  {code, name, "FANTASIA", situation, "5133334444", "CONTATO", blank, blank, "x@y.z"});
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
    uitest::whenModal([row](QWidget* modal) {
        auto* lookup = qobject_cast<registers::Lookup*>(modal);
        QVERIFY(lookup);
        lookup->DBGrid1->setCurrentRow(row);
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
}

} // namespace tyretest
