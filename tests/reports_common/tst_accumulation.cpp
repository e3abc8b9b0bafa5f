/*
 * Checks two pieces reports add up with: the rule whether a tyre life counts, and the totals kept
 * per key. The life rule is table driven, its data slot feeding the check of the same name one row
 * at a time. The checks of the totals each build their own object, so the slots share no state and
 * can run alone or in another order.
 */
#include "reports/common/Accumulation.h"
#include "reports/common/CountedLife.h"

#include <QTest>

using reports::KeyedTotals;

class TestAccumulation : public QObject
{
    Q_OBJECT
private slots:
    void countedLife_data();
    void countedLife();
    void keysKeepTheOrderTheyWereFirstMet();
    void theNameIsReadOnceAKey();
};

void TestAccumulation::countedLife_data()
{
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<bool>("openLives");
    QTest::addColumn<bool>("counted");
    QTest::newRow("finished") << "1500.5"
                              << "S" << false << true;
    QTest::newRow("open, not asked for") << "1500.5"
                                         << "N" << false << false;
    QTest::newRow("open, asked for") << "1500.5"
                                     << "N" << true << true;
    // Open lives are asked for here, so the missing kilometres are the sole reason left to refuse
    // the life.
    QTest::newRow("finished without kilometres") << "0"
                                                 << "S" << true << false;
    // Guards against rounding to whole kilometres, which would turn this life into one of zero.
    QTest::newRow("a part of a kilometre") << "0.0001"
                                           << "S" << false << true;
    QTest::newRow("negative kilometres") << "-10"
                                         << "S" << true << false;
}

void TestAccumulation::countedLife()
{
    QFETCH(QString, km);
    QFETCH(QString, finished);
    QFETCH(bool, openLives);
    QFETCH(bool, counted);
    data::LifeSlot life;
    life.km = db::Fixed::parse(km);
    life.finished = finished;
    QCOMPARE(reports::countedLife(life, openLives), counted);
}

void TestAccumulation::keysKeepTheOrderTheyWereFirstMet()
{
    // More keys than the five rows the old tables started with, met out of
    // order, with a blank key that stays a row of its own.
    KeyedTotals<2> totals;
    const QStringList keys{"000007", "",       "000003", "000007", "000009",
                           "000001", "000004", "000002", "",       "000003"};
    // The index goes into the first sum, so a sum tells which adds met in a row: "000007" comes at
    // 0 and 3 and gives 3, the blank key at 1 and 8 and gives 9.
    for (int i = 0; i < keys.size(); ++i)
        totals.add(keys[i], QStringLiteral("N") + keys[i], {double(i), 0.5});
    QStringList order;
    for (const auto& e : totals.entries())
        order << e.key;
    QCOMPARE(order, (QStringList{"000007", "", "000003", "000009", "000001", "000004", "000002"}));
    const auto& first = totals.entries().front();
    QCOMPARE(first.count, 2);
    QCOMPARE(first.sums[0], 0.0 + 3.0);
    QCOMPARE(first.sums[1], 1.0);
    QCOMPARE(totals.entries()[1].count, 2);
    QCOMPARE(totals.entries()[1].sums[0], 1.0 + 8.0);
    // The grand total counts adds, not rows: ten adds over seven keys, 0 to 9 making 45 and ten
    // halves making 5.
    const auto all = totals.total();
    QCOMPARE(all.count, int(keys.size()));
    QCOMPARE(all.sums[0], 45.0);
    QCOMPARE(all.sums[1], 5.0);
    totals.clear();
    QVERIFY(totals.empty());
    // "000002" was met once before the clear, so a count of 2 here would mean the old row
    // survived.
    totals.add("000002", "again");
    QCOMPARE(totals.entries().size(), std::size_t(1));
    QCOMPARE(totals.entries()[0].count, 1);
}

void TestAccumulation::theNameIsReadOnceAKey()
{
    KeyedTotals<1> totals;
    int reads = 0;
    // The name carries the number of the call that made it, so a needless second read for "A-0001"
    // would show in the counter.
    auto name = [&reads] {
        ++reads;
        return QStringLiteral("RECAPADORA %1").arg(reads);
    };
    totals.add("A-0001", name, {10});
    totals.add("A-0002", name, {20});
    totals.add("A-0001", name, {30});
    QCOMPARE(reads, 2);
    QCOMPARE(totals.entries()[0].name, QStringLiteral("RECAPADORA 1"));
    QCOMPARE(totals.entries()[0].sums[0], 40.0);
}

QTEST_APPLESS_MAIN(TestAccumulation)
#include "tst_accumulation.moc"
