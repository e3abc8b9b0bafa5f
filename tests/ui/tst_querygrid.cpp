#include "platform/db/Database.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

namespace {

db::Fixed fixed(const char* text)
{
    return db::Fixed::parse(QString::fromLatin1(text));
}

QString tyre(int number)
{
    return QStringLiteral("T%1").arg(number, 6, 10, QLatin1Char('0'));
}

// The session of the grid's own reading connection: the one of the test's
// database that stands in a transaction while the grid waits for the user.
int sessionsHoldingAMoment(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE datname = "
                                   "current_database() AND state = 'idle in transaction'"));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

bool terminateGridSession(db::Database& killer)
{
    db::Query kill(killer,
                   QStringLiteral("SELECT pg_terminate_backend(pid, 10000) AS GONE FROM pg_stat_activity "
                                  "WHERE datname = current_database() AND state = 'idle in transaction'"));
    kill.exec();
    return kill.next() && kill.value(QStringLiteral("GONE")).toBool();
}

} // namespace

class TestQueryGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showsTheRowsInTheColumnsFormats();
    void fieldsOfARowByName();
    void closedGridShowsNothing();
    void titlesClickAndColour();
    void doubleClickAndWholeRowSelection();
    void columnsFitTheRowsRead();
    void openedGridReadsAWindowAtATime();
    void scrollingReachesTheLastRow();
    void windowsFollowTheOrder();
    void laterWindowsWidenTheColumns();
    void lostConnectionWhileScrollingIsTold();
    void windowsHoldWhileOthersPostAndDelete_data();
    void windowsHoldWhileOthersPostAndDelete();
    void closingLetsTheMomentGo();
    void readsInTheProgramsOpenTransaction();
    void opensAgainAfterTheServerDroppedItsReader();

private:
    void loadDispatches();
    // Dispatches of company 002, tyre i numbered "T" and i zero-filled, km i.
    void addDispatches(int count);
    ui::RowStatement dispatchesOf002(const QStringList& order = {"S_EMP", "S_PNE"}) const;

    testing::TestDatabase tdb;
    std::unique_ptr<ui::QueryGrid> grid;
};

void TestQueryGrid::initTestCase()
{
    PNEUS_OPEN_TEST_DB(tdb);
    db::Query insert(tdb.db());
    insert.prepare("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, S_TIP) "
                   "VALUES (:emp, :dat, :doc, :for, :pne, :km, :ro, :val, :tip)");
    const struct
    {
        const char* date;
        const char* tyre;
        const char* km;
        const char* value;
    } rows[] = {{"2024-03-15", "0000123", "1234.56", "0"}, {"2024-02-29", "0000007", "98765.4", "-12.345"}};
    for (const auto& r : rows) {
        insert.bind("emp", "001")
            .bind("dat", QDate::fromString(r.date, Qt::ISODate))
            .bind("doc", "DOC1      ")
            .bind("for", "A-0012")
            .bind("pne", r.tyre)
            .bind("km", fixed(r.km))
            .bind("ro", fixed(r.km))
            .bind("val", fixed(r.value))
            .bind("tip", "R")
            .exec();
    }
}

void TestQueryGrid::init()
{
    // What a failed test left of company 002 does not fail the next.
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
    grid = std::make_unique<ui::QueryGrid>();
    grid->addColumn("DATA", "S_DAT", "dd/mm/yyyy");
    grid->addColumn("DOCUMENTO", "s_doc");
    grid->addColumn("PNEU", "S_PNE");
    grid->addColumn("KM", "S_KM", "#,##0.0", Qt::AlignRight | Qt::AlignVCenter);
    grid->addColumn("VALOR", "S_VAL", "#,##0.00", Qt::AlignRight | Qt::AlignVCenter);
    grid->addDrawnColumn("SERVIÇO", [this](int row) {
        return grid->text(row, "S_TIP") == "R" ? QStringLiteral("RECAPAGEM") : QString();
    });
    grid->resize(600, 200);
}

void TestQueryGrid::loadDispatches()
{
    db::Query query(tdb.db());
    query.exec("SELECT * FROM PNESAIDA ORDER BY S_DAT DESC, S_PNE");
    grid->load(query);
}

void TestQueryGrid::showsTheRowsInTheColumnsFormats()
{
    loadDispatches();
    QVERIFY(grid->isOpen());
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->columnCount(), 6);
    QCOMPARE(grid->title(5), QString("SERVIÇO"));
    // The document is stored padded to its width and shown without the padding.
    const QStringList first = {"15/03/2024", "DOC1", "0000123", "1,234.6", "0.00", "RECAPAGEM"};
    const QStringList second = {"29/02/2024", "DOC1", "0000007", "98,765.4", "-12.35", "RECAPAGEM"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(grid->cellText(0, c), first[c]);
        QCOMPARE(grid->cellText(1, c), second[c]);
        QCOMPARE(grid->model()->data(grid->model()->index(1, c)).toString(), second[c]);
    }
    QCOMPARE(grid->model()->data(grid->model()->index(0, 3), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(grid->currentRow(), 0);
}

void TestQueryGrid::fieldsOfARowByName()
{
    loadDispatches();
    QCOMPARE(grid->text(1, "s_pne"), QString("0000007"));
    QCOMPARE(grid->fixed(1, "S_VAL"), fixed("-12.345"));
    QCOMPARE(grid->fixed(0, "S_KM"), fixed("1234.56"));
    QCOMPARE(grid->value(0, "S_DAT").toDate(), QDate(2024, 3, 15));
    QVERIFY(!grid->value(0, "NO_SUCH").isValid());
    QVERIFY(!grid->value(5, "S_PNE").isValid());
    grid->setCurrentRow(1);
    QCOMPARE(grid->currentRow(), 1);
    loadDispatches();
    QCOMPARE(grid->currentRow(), 0);
}

void TestQueryGrid::closedGridShowsNothing()
{
    loadDispatches();
    grid->close();
    QVERIFY(!grid->isOpen());
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->currentRow(), -1);
    db::Query none(tdb.db());
    none.exec("SELECT * FROM PNESAIDA WHERE S_EMP = '999'");
    grid->load(none);
    QVERIFY(grid->isOpen());
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->currentRow(), -1);
}

void TestQueryGrid::titlesClickAndColour()
{
    loadDispatches();
    QVERIFY(uitest::showActive(*grid));
    QSignalSpy clicked(grid.get(), &ui::QueryGrid::titleClicked);
    ui::GridHeader* titles = grid->titles();
    const int x = titles->sectionViewportPosition(2) + 5;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);

    titles->setDefaultColor(QColor(231, 227, 232));
    titles->setSectionColor(2, QColor(193, 198, 238));
    const QImage image = titles->viewport()->grab().toImage();
    const auto colourOf = [&](int section) {
        return image.pixelColor(titles->sectionViewportPosition(section) + titles->sectionSize(section) - 4,
                                titles->height() / 2);
    };
    QCOMPARE(colourOf(2), QColor(193, 198, 238));
    QCOMPARE(colourOf(0), QColor(231, 227, 232));
}

void TestQueryGrid::doubleClickAndWholeRowSelection()
{
    loadDispatches();
    QVERIFY(uitest::showActive(*grid));
    QSignalSpy rows(grid.get(), &ui::QueryGrid::rowDoubleClicked);
    const QPoint cell = grid->visualRect(grid->model()->index(1, 3)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), grid->columnCount());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);
    QTest::keyClicks(grid.get(), "x");
    QCOMPARE(grid->cellText(1, 3), QString("98,765.4"));
}

// Each reading fits the columns to the rows read: a long document widens its
// column, the next reading with short ones narrows it again.
void TestQueryGrid::columnsFitTheRowsRead()
{
    QVERIFY(uitest::showActive(*grid));
    const auto read = [this](const char* document) {
        db::Query query(tdb.db());
        query.prepare("SELECT S_DAT, S_PNE, S_KM, S_VAL, S_TIP, "
                      "CASE WHEN S_PNE = '0000007' THEN :doc ELSE S_DOC END AS S_DOC "
                      "FROM PNESAIDA ORDER BY S_PNE");
        query.bind(":doc", QString::fromLatin1(document)).exec();
        grid->load(query);
    };
    read("NOTA FISCAL 123456 DE REMESSA PARA RECAPAGEM");
    QCOMPARE(grid->cellText(0, 1), QString("NOTA FISCAL 123456 DE REMESSA PARA RECAPAGEM"));
    QVERIFY2(testing::cutCells(grid.get()).isEmpty(), qPrintable(testing::cutCells(grid.get()).join("; ")));
    const int wide = grid->columnWidth(1);
    read("NF 1");
    QVERIFY(testing::cutCells(grid.get()).isEmpty());
    QVERIFY(grid->columnWidth(1) < wide);
    QVERIFY(grid->columnWidth(1) >= grid->titles()->sectionSizeHint(1));
}

void TestQueryGrid::addDispatches(int count)
{
    db::Query insert(tdb.db());
    insert.prepare("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, S_TIP) "
                   "VALUES ('002', :dat, :doc, 'A-0012', :pne, :km, :km, 0, 'R')");
    db::Transaction t(tdb.db());
    for (int i = 1; i <= count; ++i) {
        insert.bind("dat", QDate(2024, 1, 1).addDays(i % 300))
            .bind("doc", QString::number(i))
            .bind("pne", QStringLiteral("T%1").arg(i, 6, 10, QLatin1Char('0')))
            .bind("km", db::Fixed::fromInt(count - i))
            .exec();
    }
    t.commit();
}

ui::RowStatement TestQueryGrid::dispatchesOf002(const QStringList& order) const
{
    ui::RowStatement rows(QStringLiteral("SELECT * FROM PNESAIDA WHERE S_EMP = :emp"), order);
    rows.bind(QStringLiteral("emp"), QStringLiteral("002"));
    return rows;
}

// The whole count stands behind the scroll bar, but only the first window is
// read; each later window is read when one of its rows is asked for, and only
// a few are kept.
void TestQueryGrid::openedGridReadsAWindowAtATime()
{
    constexpr int count = 1450;
    addDispatches(count);
    QVERIFY(uitest::showActive(*grid));
    grid->open(tdb.db(), dispatchesOf002());
    QVERIFY(grid->isOpen());
    QCOMPARE(grid->rowCount(), count);
    QCOMPARE(grid->windowsRead(), 1);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->cellText(0, 2), QString("T000001"));
    QCOMPARE(grid->cellText(0, 0), QString("02/01/2024"));
    QCOMPARE(grid->value(0, "S_DAT").toDate(), QDate(2024, 1, 2));
    QCOMPARE(grid->windowsRead(), 1);

    const int windows = (count + ui::QueryGrid::windowRows - 1) / ui::QueryGrid::windowRows;
    for (int row = 0; row < count; ++row)
        QCOMPARE(grid->text(row, "S_PNE"), QStringLiteral("T%1").arg(row + 1, 6, 10, QLatin1Char('0')));
    QCOMPARE(grid->windowsRead(), windows);
    QVERIFY(windows > ui::QueryGrid::keptWindows);
    // The first window was let go long ago: it is read again.
    QCOMPARE(grid->text(5, "S_PNE"), QString("T000006"));
    QCOMPARE(grid->windowsRead(), windows + 1);
    QVERIFY(!grid->value(count, "S_PNE").isValid());

    // A statement with fewer rows than a window is read once, without a count.
    ui::RowStatement few(QStringLiteral("SELECT * FROM PNESAIDA WHERE S_EMP = :emp AND S_PNE <= :pne"),
                         {"S_EMP", "S_PNE"});
    few.bind(QStringLiteral("emp"), QStringLiteral("002"))
        .bind(QStringLiteral("pne"), QStringLiteral("T000003"));
    grid->open(tdb.db(), few);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->text(2, "S_PNE"), QString("T000003"));
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// Scrolled to its end, the grid shows the last rows of the statement, read
// with the window they belong to.
void TestQueryGrid::scrollingReachesTheLastRow()
{
    constexpr int count = 1234;
    addDispatches(count);
    QVERIFY(uitest::showActive(*grid));
    grid->open(tdb.db(), dispatchesOf002());
    grid->scrollToBottom();
    grid->viewport()->grab();
    const QModelIndex last = grid->model()->index(count - 1, 2);
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(last)));
    QCOMPARE(grid->cellText(count - 1, 2), QString("T001234"));
    QCOMPARE(grid->cellText(count - 1, 3), QString("0.0"));
    QCOMPARE(grid->windowsRead(), 2);
    grid->setCurrentRow(count - 1);
    QCOMPARE(grid->currentRow(), count - 1);
    QCOMPARE(grid->text(grid->currentRow(), "S_DOC").trimmed(), QString::number(count));
    QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// Another order is another statement: its windows hold its rows.
void TestQueryGrid::windowsFollowTheOrder()
{
    constexpr int count = 900;
    addDispatches(count);
    grid->open(tdb.db(), dispatchesOf002({"S_EMP", "S_KM", "S_PNE"}));
    QCOMPARE(grid->rowCount(), count);
    // The km fall as the tyre number grows.
    for (const int row : {0, 199, 200, 450, count - 1})
        QCOMPARE(grid->text(row, "S_PNE"), QStringLiteral("T%1").arg(count - row, 6, 10, QLatin1Char('0')));
    QCOMPARE(grid->fixed(450, "S_KM"), db::Fixed::fromInt(450));
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// The columns fit the first rows; a wider text in a window read later widens
// its column, so scrolling on never shows a cut figure.
void TestQueryGrid::laterWindowsWidenTheColumns()
{
    constexpr int count = 800;
    addDispatches(count);
    QVERIFY(uitest::showActive(*grid));
    grid->open(tdb.db(), dispatchesOf002({"S_EMP", "S_KM", "S_PNE"}));
    const int narrow = grid->columnWidth(3);
    grid->scrollToBottom();
    grid->viewport()->grab();
    QCOMPARE(grid->cellText(count - 1, 3), QString("799.0"));
    QVERIFY(QTest::qWaitFor([&] { return grid->columnWidth(3) > narrow; }));
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1) + 1;
    QVERIFY(grid->fontMetrics().horizontalAdvance(grid->cellText(count - 1, 3)) + margins <=
            grid->columnWidth(3));
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// A window that cannot be read ends the grid: the user is told why (the
// connection was lost), and no part of the rows stays on the screen as if it
// were all.
void TestQueryGrid::lostConnectionWhileScrollingIsTold()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("A server session is ended only on PostgreSQL.");
    constexpr int count = 1000;
    addDispatches(count);
    QVERIFY(uitest::showActive(*grid));
    grid->open(tdb.db(), dispatchesOf002());
    QCOMPARE(grid->cellText(0, 2), QString("T000001"));

    db::Database killer;
    QString error;
    QVERIFY2(killer.open(tdb.settings(), &error), qPrintable(error));
    QVERIFY(terminateGridSession(killer));

    // The database layer words the loss; the grid tells it as it comes.
    testing::ScriptedDialogs dialogs;
    dialogs.expectStart(ui::DialogKind::Error, QString());
    grid->scrollToBottom();
    grid->viewport()->grab();
    QVERIFY(QTest::qWaitFor([&] { return dialogs.allShown(); }));
    QVERIFY2(dialogs.shown().value(0).text.contains(QLatin1String("terminating connection")),
             qPrintable(dialogs.shown().value(0).text));
    QVERIFY(QTest::qWaitFor([&] { return !grid->isOpen(); }));
    QCOMPARE(grid->rowCount(), 0);
    // Closing did not connect again only to end the lost moment.
    // The ended session may still be listed a moment after its end.
    const auto others = [&killer] {
        db::Query sessions(killer, QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity WHERE datname = "
                                                  "current_database() AND pid <> pg_backend_pid()"));
        sessions.exec();
        return sessions.next() ? sessions.integer(QStringLiteral("N")) : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(others(), 1, 5000); // the program's own

    // A row asked for by code throws instead, and the grid closes all the same.
    grid->open(tdb.db(), dispatchesOf002());
    QVERIFY(terminateGridSession(killer));
    QVERIFY_THROWS_EXCEPTION(db::Error, grid->text(count - 1, "S_PNE"));
    QVERIFY(QTest::qWaitFor([&] { return !grid->isOpen(); }));
    QCOMPARE(dialogs.shown().size(), 1);
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

void TestQueryGrid::windowsHoldWhileOthersPostAndDelete_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("kmFalls"); // the rows in falling km: the tyre numbers fall
    QTest::addColumn<bool>("endFirst");
    QTest::newRow("by tyre, scrolled down") << QStringList{"S_EMP", "S_PNE"} << false << false;
    QTest::newRow("by tyre, from the end up") << QStringList{"S_EMP", "S_PNE"} << false << true;
    QTest::newRow("by km, scrolled down") << QStringList{"S_EMP", "S_KM", "S_PNE"} << true << false;
    QTest::newRow("by km, from the end up") << QStringList{"S_EMP", "S_KM", "S_PNE"} << true << true;
}

// Another workstation posts rows that sort before the ones on the screen and
// deletes rows between the reading of two windows: the grid goes on showing
// the rows of the moment it opened, each once, as many as it counted. The
// next opening shows what changed.
void TestQueryGrid::windowsHoldWhileOthersPostAndDelete()
{
    QFETCH(QStringList, order);
    QFETCH(bool, kmFalls);
    QFETCH(bool, endFirst);
    constexpr int count = 1000;
    addDispatches(count);
    const auto expected = [&](int row) { return tyre(kmFalls ? count - row : row + 1); };
    grid->open(tdb.db(), dispatchesOf002(order));
    QCOMPARE(grid->rowCount(), count);
    const int shown = endFirst ? count - 1 : 0;
    QCOMPARE(grid->text(shown, "S_PNE"), expected(shown));

    db::Database other;
    QString error;
    QVERIFY2(other.open(tdb.settings(), &error), qPrintable(error));
    // 25 tyres numbered before the first and with less km than any, so first
    // in both orders; then the 50 rows at each end of the list, and 50 of the
    // middle, whose window is not read yet.
    db::Query post(other);
    post.prepare("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, S_TIP) "
                 "VALUES ('002', :dat, 'NOVO', 'A-0012', :pne, :km, 0, 0, 'R')");
    for (int i = 1; i <= 25; ++i)
        post.bind("dat", QDate(2024, 6, 1))
            .bind("pne", QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')))
            .bind("km", db::Fixed::fromInt(-i))
            .exec();
    db::Query remove(other);
    remove.prepare("DELETE FROM PNESAIDA WHERE S_EMP = '002' AND "
                   "(S_PNE BETWEEN 'T' AND :a OR S_PNE > :b OR S_PNE BETWEEN :c AND :d)");
    remove.bind("a", tyre(50)).bind("b", tyre(count - 50)).bind("c", tyre(501)).bind("d", tyre(550)).exec();

    QCOMPARE(grid->rowCount(), count);
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        const int row = endFirst ? count - 1 - i : i;
        seen << grid->text(row, "S_PNE");
        QCOMPARE(seen.last(), expected(row));
    }
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), count);
    QVERIFY(!grid->value(count, "S_PNE").isValid());

    grid->open(tdb.db(), dispatchesOf002(order));
    QCOMPARE(grid->rowCount(), count + 25 - 150);
    QCOMPARE(grid->text(0, "S_PNE"), kmFalls ? QString("S000025") : QString("S000001"));
    QCOMPARE(grid->text(grid->rowCount() - 1, "S_PNE"), kmFalls ? tyre(51) : tyre(count - 50));
    grid->close();
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// The moment a grid reads from is let go when it closes: a server keeps no
// old rows for it, an embedded file's log can be written back whole.
void TestQueryGrid::closingLetsTheMomentGo()
{
    addDispatches(500);
    grid->open(tdb.db(), dispatchesOf002());
    QCOMPARE(grid->rowCount(), 500);
    const auto held = [this] {
        if (testing::server() == QLatin1String("postgres"))
            return sessionsHoldingAMoment(tdb.db()) > 0;
        // A reader still on an older state keeps what was written since from
        // going back into the file.
        tdb.db().exec("UPDATE PNESAIDA SET S_DOC = 'X' WHERE S_EMP = '002' AND S_PNE = 'T000001'");
        db::Query checkpoint(tdb.db(), QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        checkpoint.exec();
        return checkpoint.next() &&
               checkpoint.integer(QStringLiteral("checkpointed")) < checkpoint.integer(QStringLiteral("log"));
    };
    QVERIFY(held());
    grid->close();
    QVERIFY(!held());
    // A grid let go with its window does the same.
    grid->open(tdb.db(), dispatchesOf002());
    QVERIFY(held());
    grid.reset();
    QVERIFY(!held());
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// Inside a transaction of the program's connection the grid reads on that
// connection, and so shows what the transaction wrote.
void TestQueryGrid::readsInTheProgramsOpenTransaction()
{
    addDispatches(300);
    tdb.db().begin();
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002' AND S_PNE <= 'T000100'");
    grid->open(tdb.db(), dispatchesOf002());
    QCOMPARE(grid->rowCount(), 200);
    QCOMPARE(grid->text(0, "S_PNE"), QString("T000101"));
    QCOMPARE(grid->text(199, "S_PNE"), QString("T000300"));
    grid->close();
    tdb.db().rollback();
    grid->open(tdb.db(), dispatchesOf002());
    QCOMPARE(grid->rowCount(), 300);
    grid->close();
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

// The server ended the grid's reading connection while the grid stood closed
// (a restart, an idle limit): the next opening connects again.
void TestQueryGrid::opensAgainAfterTheServerDroppedItsReader()
{
    if (testing::server() != QLatin1String("postgres"))
        QSKIP("A server session is ended only on PostgreSQL.");
    addDispatches(300);
    grid->open(tdb.db(), dispatchesOf002());
    grid->close();
    db::Database killer;
    QString error;
    QVERIFY2(killer.open(tdb.settings(), &error), qPrintable(error));
    db::Query own(tdb.db(), QStringLiteral("SELECT pg_backend_pid() AS PID"));
    own.exec();
    QVERIFY(own.next());
    db::Query kill(killer,
                   QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 10000)) AS N FROM pg_stat_activity "
                                  "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                  "AND pid <> :own"));
    kill.bind("own", own.integer(QStringLiteral("PID"))).exec();
    QVERIFY(kill.next());
    QCOMPARE(kill.integer(QStringLiteral("N")), 1);
    grid->open(tdb.db(), dispatchesOf002());
    QCOMPARE(grid->rowCount(), 300);
    QCOMPARE(grid->text(299, "S_PNE"), tyre(300));
    grid->close();
    tdb.db().exec("DELETE FROM PNESAIDA WHERE S_EMP = '002'");
}

QTEST_MAIN(TestQueryGrid)
#include "tst_querygrid.moc"
