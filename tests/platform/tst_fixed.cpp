/*
 * Pins down how a number kept to four decimals is read, rounded, calculated and printed. Most
 * tests compare text, so a wrong last digit shows directly. The rule throughout is that the
 * decimal value decides and ties go away from zero, even where the binary double lies just below
 * the tie. Conversion from double is also compared with parsing the shortest text of the same
 * value, and printing is run from both the double and the fixed value against one expected string.
 */
#include "platform/db/Fixed.h"
#include "platform/text/NumberFormat.h"

#include <QTest>
#include <cmath>
#include <random>

using db::Fixed;

class TestFixed : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void fromDoubleRoundsDecimalValue_data();
    void fromDoubleRoundsDecimalValue();
    void fromDoubleAgreesWithTheShortestText();
    void arithmetic();
    void formatNumber_data();
    void formatNumber();
};

void TestFixed::parse_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << "12" << true << "12.0000";
    QTest::newRow("blanks") << "  12.5 " << true << "12.5000";
    QTest::newRow("grouping") << "1,234.5678" << true << "1234.5678";
    QTest::newRow("negative") << "-0.25" << true << "-0.2500";
    // The fifth decimal decides: 1.23455 goes up to 1.2346, while 1.23454 in the next row stays at
    // 1.2345.
    QTest::newRow("fifth decimal rounds up") << "1.23455" << true << "1.2346";
    QTest::newRow("fifth decimal rounds down") << "1.23454" << true << "1.2345";
    QTest::newRow("negative rounds away from zero") << "-1.00005" << true << "-1.0001";
    // Commas are dropped wherever they stand, even before the sign: what is left here is -123.45.
    // Blanks are accepted only at the ends, as the next row shows.
    QTest::newRow("commas anywhere") << ",-1,2,3.4,5," << true << "-123.4500";
    QTest::newRow("inner blank") << "1 234" << false << "0.0000";
    QTest::newRow("point alone") << "." << false << "0.0000";
    QTest::newRow("no digits") << "-" << false << "0.0000";
    QTest::newRow("letters") << "12a" << false << "0.0000";
    QTest::newRow("empty") << "" << false << "0.0000";
}

void TestFixed::parse()
{
    QFETCH(QString, input);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    // Starts as the opposite of the expected flag, so the test fails if parse() leaves it
    // untouched.
    bool parsed = !ok;
    const Fixed f = Fixed::parse(input, &parsed);
    QCOMPARE(parsed, ok);
    // Checked for rejected input too, where the result must be zero and not the part read so far:
    // "12a" gives 0.0000, not 12.0000.
    QCOMPARE(f.toString(), text);
}

void TestFixed::fromDoubleRoundsDecimalValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 1.00005 is 1.0000499999... in binary: the decimal value decides.
    QTest::newRow("tie above") << 1.00005 << "1.0001";
    QTest::newRow("tie negative") << -2.00005 << "-2.0001";
    // The sum is 0.30000000000000004 as a double; the noise lies far beyond the fourth decimal and
    // must vanish.
    QTest::newRow("sum noise") << (0.1 + 0.2) << "0.3000";
    QTest::newRow("large") << 12345678901.5 << "12345678901.5000";
}

void TestFixed::fromDoubleRoundsDecimalValue()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Fixed::fromDouble(value).toString(), text);
}

// Values of up to four decimals take a shortcut: it must give what the
// rounding of the shortest text gives, across magnitudes and at the ties.
void TestFixed::fromDoubleAgreesWithTheShortestText()
{
    // Picked by hand for the edges: both zeros, ties at the fifth decimal, values on either side
    // of 1e11, and fractions with no short decimal form.
    std::vector<double> values{0.0,
                               -0.0,
                               0.00005,
                               -0.00005,
                               0.00015,
                               99999999999.9999,
                               1e11,
                               1e11 - 0.0001,
                               123456789012.25,
                               0.1 + 0.2,
                               1.0 / 3.0,
                               2.675,
                               1e-12,
                               4503599627370496.5};
    // The seed is fixed, so each run tries the same values and a failure can be repeated.
    std::mt19937_64 random(20240630);
    for (int i = 0; i < 20000; ++i) {
        // Gives whole numbers from -1e15 to 1e15 - 1, so both signs are tried.
        const int64_t raw = int64_t(random() % 2000000000000000ULL) - 1000000000000000LL;
        // From 0 to 5 decimals: up to four fit the fixed value exactly, and the fifth forces a
        // rounding, with ties when it is a 5.
        const int decimals = int(random() % 6);
        double scale = 1;
        for (int d = 0; d < decimals; ++d)
            scale *= 10;
        values.push_back(double(raw % 100000000000LL) / scale);
        // Dividing by a power of two, up to 2^59, spreads the values over many magnitudes and
        // gives fractions that rarely end within four decimals.
        values.push_back(std::ldexp(double(raw), -int(random() % 60)));
    }
    for (double v : values) {
        // The shortest text that reads back as the same double is the reference: 1.00005 prints as
        // "1.00005" and parses to 1.0001, although its binary value is slightly less.
        const Fixed expected = Fixed::parse(QString::number(v, 'f', QLocale::FloatingPointShortest));
        if (Fixed::fromDouble(v) != expected)
            QFAIL(qPrintable(
                QStringLiteral("%1: %2, not %3")
                    .arg(QString::number(v, 'g', 17), Fixed::fromDouble(v).toString(), expected.toString())));
    }
}

void TestFixed::arithmetic()
{
    const Fixed a = Fixed::parse(QStringLiteral("10.0001"));
    const Fixed b = Fixed::parse(QStringLiteral("0.0003"));
    QCOMPARE((a + b).toString(), QStringLiteral("10.0004"));
    QCOMPARE((b - a).toString(), QStringLiteral("-9.9998"));
    // The exact product is 0.00075, a tie at the fifth decimal, so it rounds up to 0.0008.
    QCOMPARE((Fixed::parse("2.5") * Fixed::parse("0.0003")).toString(), QStringLiteral("0.0008"));
    QCOMPARE((Fixed::fromInt(10) / Fixed::fromInt(3)).toString(), QStringLiteral("3.3333"));
    QCOMPARE((Fixed::fromInt(-20) / Fixed::fromInt(3)).toString(), QStringLiteral("-6.6667"));
    // Dividing by zero gives zero; callers get no error to tell it from a true zero.
    QCOMPARE((Fixed::fromInt(5) / Fixed()).toString(), QStringLiteral("0.0000"));
    QVERIFY(b < a);
    QVERIFY(-a < b);
    // A million small increments stay exact.
    Fixed sum;
    // Each step adds 0.0001, the smallest amount the type holds, and a million of them make
    // exactly 100. A double would gather error along the way.
    for (int i = 0; i < 1000000; ++i)
        sum += Fixed::fromScaled(1);
    QCOMPARE(sum.toString(), QStringLiteral("100.0000"));
}

void TestFixed::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped money") << 1234.567 << 2 << true << "1,234.57";
    QTest::newRow("tie .x5 goes up") << 1234.565 << 2 << true << "1,234.57";
    QTest::newRow("tie .x5 binary below") << 2.675 << 2 << false << "2.68";
    // -0.125 is exact in binary, so this is a true tie, and it goes away from zero to -0.13.
    QTest::newRow("negative tie") << -0.125 << 2 << false << "-0.13";
    // A value that rounds to zero loses its minus sign.
    QTest::newRow("negative to zero") << -0.001 << 2 << false << "0.00";
    // The carry runs through all the digits and adds one, so the grouping must be worked out after
    // rounding.
    QTest::newRow("carry into new digit") << 999999.995 << 2 << true << "1,000,000.00";
    QTest::newRow("no decimals") << 1234567.0 << 0 << true << "1,234,567";
    QTest::newRow("integer mask rounds") << 1234.5 << 0 << true << "1,235";
    QTest::newRow("zero") << 0.0 << 2 << true << "0.00";
    QTest::newRow("four decimals") << 1234.567 << 4 << true << "1,234.5670";
    QTest::newRow("small") << 0.05 << 1 << false << "0.1";
    QTest::newRow("negative grouped") << -1234567.891 << 1 << true << "-1,234,567.9";
    QTest::newRow("negative carry") << -999.96 << 1 << true << "-1,000.0";
    QTest::newRow("more decimals than four") << 1.23456 << 4 << false << "1.2346";
    QTest::newRow("past 1e11") << 123456789012.35 << 1 << true << "123,456,789,012.4";
    QTest::newRow("sum of tenths, no fixed value") << 0.1 + 0.2 << 2 << false << "0.30";
    QTest::newRow("average, no fixed value") << 2.0 / 3.0 << 1 << true << "0.7";
}

void TestFixed::formatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, grouping);
    QFETCH(QString, text);
    QCOMPARE(text::formatNumber(value, decimals, grouping), text);
    // The fixed value has been rounded to four decimals before, so a row must give the same text
    // either way. 0.04996 at one decimal would not do: it becomes 0.0500 first and then 0.1, while
    // rounding once gives 0.0.
    QCOMPARE(text::formatNumber(Fixed::fromDouble(value), decimals, grouping), text);
    // Appended to a line: right-aligned in a wider box, whole in a narrower one.
    for (const int width : {0, int(text.size()), int(text.size()) + 3}) {
        // The line starts with text to show that appending keeps it. For "0.00" the widths are 0,
        // 4 and 7, and only the last adds blanks, three of them before the number.
        QString line = QStringLiteral("KM:");
        text::appendNumber(line, Fixed::fromDouble(value), decimals, grouping, width);
        QCOMPARE(line, QStringLiteral("KM:") + text.rightJustified(width, QLatin1Char(' ')));
        // The value computed in floating point, as the aligned columns take it.
        line = QStringLiteral("KM:");
        text::appendNumber(line, value, decimals, grouping, width);
        QCOMPARE(line, QStringLiteral("KM:") + text.rightJustified(width, QLatin1Char(' ')));
    }
}

// Needs no display: this main creates a QCoreApplication, enough for numbers and strings.
QTEST_GUILESS_MAIN(TestFixed)
#include "tst_fixed.moc"
