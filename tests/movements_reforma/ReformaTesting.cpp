/*
 * Prepares and inspects the data of the retreader tests and drives a few widgets for them. A test
 * calls addRetreaderBasics() on a cleared database, then compares retreaderTables() before and
 * after a posting, or asks livesGap() and field() for single figures. The click helpers send mouse
 * events to the widgets, so that the widgets' own handling runs as it does for a user.
 */
#include "tests/movements_reforma/ReformaTesting.h"

#include "data/Generator.h"
#include "tests/support/Fixtures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace testing {

void addRetreaderBasics(db::Database& db, const QString& fidelity)
{
    addCompany(db, {.retreaderFidelity = fidelity});
    addCompany(db, {.code = QStringLiteral("002"), .name = QStringLiteral("SEGUNDA EMPRESA")});
    // The values carry no names: insertRow takes them in the table's column order.
    data::insertRow(db, QStringLiteral("ESTFORNE"),
                    {QStringLiteral("R-0001"), QStringLiteral("RECAPAGEM BOA VIAGEM"), QString(),
                     QStringLiteral("L"), QString(), QString(), QString(), QString(), QString()});
    data::insertRow(db, QStringLiteral("ESTFORNE"),
                    {QStringLiteral("R-0002"), QStringLiteral("RECAUCHUTADORA SANTA LUZIA"), QString(),
                     QStringLiteral("L"), QString(), QString(), QString(), QString(), QString()});
    data::insertRow(db, QStringLiteral("PNEMEDID"), {QStringLiteral("01"), QStringLiteral("295/80 R22.5")});
    data::insertRow(db, QStringLiteral("PNETIPO"),
                    {QStringLiteral("01"), QStringLiteral("LISO"), QStringLiteral("ORIGINAL")});
    data::insertRow(db, QStringLiteral("PNETIPO"),
                    {QStringLiteral("05"), QStringLiteral("BORRACHUDO"), QStringLiteral("PRE-MOLDADA")});
}

QStringList retreaderTables(db::Database& db)
{
    QStringList rows;
    for (const char* name : {"PNEPNEU", "PNESAIDA", "PNEMOVRE", "PNEMOVCO"}) {
        const data::Table* table = data::findTable(QLatin1String(name));
        QStringList columns;
        for (const data::Column& c : table->columns)
            columns << QLatin1String(c.name);
        // Sorted by the full column list, so that two pictures of the same rows are equal whatever
        // order the server returns them in.
        db::Query q(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                            .arg(columns.join(QStringLiteral(", ")), QLatin1String(name)));
        q.exec();
        while (q.next()) {
            QStringList values;
            for (const QString& c : columns)
                values << q.value(c).toString().trimmed();
            rows << QLatin1String(name) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

db::Fixed livesGap(db::Database& db, const QString& tyre)
{
    db::Query t(db, QStringLiteral("SELECT P_KM, P_RO FROM PNEPNEU WHERE P_NF = :pne"));
    t.bind(QStringLiteral("pne"), tyre).exec();
    // An error rather than a zero, which would read as lives that add up.
    if (!t.next())
        throw db::Error(QStringLiteral("no tyre ") + tyre);
    // With P_KM 50,000, P_RO 20,000 and no accepted retread the gap is 30,000. A retread that
    // moves the 20,000 into MR_RO and sets P_RO to 0 leaves it at 30,000.
    db::Fixed gap = t.fixed(QStringLiteral("P_KM")) - t.fixed(QStringLiteral("P_RO"));
    db::Query r(db, QStringLiteral("SELECT MR_RO FROM PNEMOVRE WHERE MR_PNE = :pne AND MR_RECU = 'N'"));
    r.bind(QStringLiteral("pne"), tyre).exec();
    while (r.next())
        gap -= r.fixed(QStringLiteral("MR_RO"));
    return gap;
}

QString field(db::Database& db, const QString& sql, const QString& key)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("key"), key).exec();
    // Keeps a missing row apart from a row whose value is empty.
    if (!q.next())
        return QStringLiteral("<no row>");
    // Read by position, so that an expression such as COUNT(*) needs no column name.
    return q.raw().value(0).toString().trimmed();
}

void clickBox(QAbstractButton* box)
{
    // 6 pixels from the left edge at mid-height. The default target, the centre of the widget, can
    // lie beyond the label of a wide box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void doubleClickRow(QAbstractItemView* grid, int row)
{
    // The field left may send the focus elsewhere first, as it does when the
    // user clicks the grid; the second click then reaches it.
    for (int i = 0; i < 2 && QApplication::focusWidget() != grid; ++i)
        grid->setFocus();
    // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to the
    // grid.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace testing
