/*
 * Checks how numbers and dates become display text. Tables pair a value and a format with the
 * exact text expected; decimal values go in through db::Fixed::parse, floating-point ones straight
 * to formatDisplay. Dates are checked alone and then as a column of fixed width, where appendDate
 * must agree with formatDate followed by fitToWidth.
 */
#include "platform/text/DisplayFormat.h"
#include "platform/text/Windows1252.h"

#include <QTest>

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot it is named after and runs before it. Renaming one of a pair means renaming both.
class TestDisplayFormat : public QObject
{
    Q_OBJECT

private slots:
    void number_data();
    void number();
    void ratio_data();
    void ratio();
    void date();
    void fittedDate_data();
    void fittedDate();
};

void TestDisplayFormat::number_data()
{
    // Kept as text so that a tie such as 0.005 reaches the parser as exact decimal digits, with no
    // binary rounding on the way.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("money") << "1234.5"
                           << ",0.00;(,0.00)"
                           << "1,234.50";
    QTest::newRow("money, negative") << "-1234.5"
                                     << ",0.00;(,0.00)"
                                     << "(1,234.50)";
    // Zero takes the first section, so it shows without parentheses.
    QTest::newRow("money, zero") << "0"
                                 << ",0.00;(,0.00)"
                                 << "0.00";
    QTest::newRow("millions") << "1234567.891"
                              << ",0.00;(,0.00)"
                              << "1,234,567.89";
    QTest::newRow("km") << "1234.45"
                        << ",0.0;(,0.0)"
                        << "1,234.5";
    QTest::newRow("km with a blank") << "1234.5"
                                     << " ,0.0;(,0.0)"
                                     << " 1,234.5";
    // The blank is literal text of the first section, which a negative value does not use. The
    // parenthesis takes its place, so the digits line up with the row above.
    QTest::newRow("km with a blank, negative") << "-1234.5"
                                               << " ,0.0;(,0.0)"
                                               << "(1,234.5)";
    QTest::newRow("tread depth") << "12.3456"
                                 << ",0.000;(,0.000)"
                                 << "12.346";
    // The minus shown is the literal one of the second section. That section gets the value
    // without its sign, or the result would be --1,234.5.
    QTest::newRow("audit km, minus section") << "-1234.5"
                                             << ",0.0;-,0.0"
                                             << "-1,234.5";
    QTest::newRow("grid mask") << "98765.4"
                               << "#,##0.0"
                               << "98,765.4";
    // With a single section the minus sign has to come from the formatter itself.
    QTest::newRow("grid mask, negative") << "-12.345"
                                         << "#,##0.00"
                                         << "-12.35";
    QTest::newRow("half away from zero") << "0.005"
                                         << "0.00"
                                         << "0.01";
    QTest::newRow("half away from zero, negative") << "-0.005"
                                                   << "0.00"
                                                   << "-0.01";
    QTest::newRow("no grouping") << "1234.5"
                                 << "#0.0"
                                 << "1234.5";
    // 12.5 is a tie: rounding half to even would give 12.
    QTest::newRow("whole number") << "12.5"
                                  << "0"
                                  << "13";
    QTest::newRow("optional decimals shown") << "1.25"
                                             << "#,##0.0#"
                                             << "1.25";
    QTest::newRow("optional decimals dropped") << "1.5"
                                               << "#,##0.0#"
                                               << "1.5";
    QTest::newRow("no integer digit required") << "0.5"
                                               << "#.00"
                                               << ".50";
    QTest::newRow("text around") << "7.5"
                                 << "R$ ,0.00 un"
                                 << "R$ 7.50 un";
}

void TestDisplayFormat::number()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    bool ok = false;
    const db::Fixed v = db::Fixed::parse(value, &ok);
    QVERIFY(ok);
    QCOMPARE(text::formatDisplay(v, format), shown);
}

// Values computed in floating point keep the decimals the format asks for,
// beyond the four of the fixed point, and round on their decimal text.
void TestDisplayFormat::ratio_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("five decimals") << 0.012345 << "#,##0.00000"
                                   << "0.01235";
    QTest::newRow("five decimals, negative") << -0.012345 << "#,##0.00000"
                                             << "-0.01235";
    // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00; rounding the digits 1.005 gives 1.01.
    QTest::newRow("half away from zero") << 1.005 << "#,##0.00"
                                         << "1.01";
    QTest::newRow("negative section") << -1234.5 << ",0.0;(,0.0)"
                                      << "(1,234.5)";
    QTest::newRow("no grouping") << 0.1235 << "#0.000"
                                 << "0.124";
}

void TestDisplayFormat::ratio()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(text::formatDisplay(value, format), shown);
}

void TestDisplayFormat::date()
{
    // Day 5 and month 3 differ, so swapping them would fail here.
    QCOMPARE(text::formatDate(QDate(2024, 3, 5)), QString("05/03/2024"));
    QCOMPARE(text::formatDate(QDate()), QString());
}

void TestDisplayFormat::fittedDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("width");
    QTest::newRow("exact") << QDate(2024, 3, 5) << 10;
    QTest::newRow("blank-filled") << QDate(2024, 3, 5) << 13;
    QTest::newRow("cut") << QDate(2024, 3, 5) << 6;
    QTest::newRow("invalid is blanks") << QDate() << 10;
    QTest::newRow("nothing") << QDate(2024, 3, 5) << 0;
    // A five-digit year makes the text longer than ten characters, so this width cuts it, while 14
    // leaves room for blanks.
    QTest::newRow("year past 9999, cut") << QDate(12345, 6, 7) << 10;
    QTest::newRow("year past 9999, whole") << QDate(12345, 6, 7) << 14;
}

// Written onto a line as the column of a listing: what fitting the date's
// text gives, after whatever the line held.
void TestDisplayFormat::fittedDate()
{
    QFETCH(QDate, date);
    QFETCH(int, width);
    QString line = QStringLiteral("PNEU ");
    text::appendDate(line, date, width);
    QCOMPARE(line, QStringLiteral("PNEU ") + text::fitToWidth(text::formatDate(date), width));
    // The prefix takes 5 characters, so the column must add exactly width more, also for width 0
    // and for an invalid date.
    QCOMPARE(line.size(), 5 + width);
}

QTEST_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
