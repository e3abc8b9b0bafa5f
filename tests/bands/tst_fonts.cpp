#include "platform/bands/Fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

using namespace bands;

Q_DECLARE_METATYPE(bands::FontStyle)

namespace {

// The shaper's own measure of a text, on a device of one pixel per page unit.
double shaped(const FontStyle& style, const QString& text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(10000);
    device.setDotsPerMeterY(10000);
    return QFontMetricsF(reportFont(style), &device).horizontalAdvance(text);
}

const FontStyle reportFonts[] = {{7, false, false}, {7, true, false},  {8, false, false}, {9, false, false},
                                 {9, true, false},  {12, true, false}, {10, false, true}};

// Texts of the reports and the traps of measuring them a character at a
// time: kerned pairs, the ligatures of the font, the soft hyphen the shaper
// hides, characters outside Latin-1, a line break.
const char* const texts[] = {"",
                             "A",
                             " ",
                             "  PNEU  ",
                             "RECAPAGEM BOA VIAGEM LTDA",
                             "Recapadora (fidelidade)",
                             "ÁÉÍÓÚ ÀÂÊÔ ÃÕ Ç áéíóú âêô ãõ ç ü º ª",
                             "WWWWWWWWWW",
                             "iiiiiiiiii",
                             "0123456789",
                             "1,234,567.89",
                             "-52,732.8",
                             "07/08/2026",
                             "AVATAR TOTAL LTDA. WAY",
                             "To Te Ty Yo P. Y, L' F.",
                             "fi fl ff ffi office afluente",
                             "CONFIRMAÇÃO conferência",
                             "AB\u00ADCD",
                             "RECAPAGEM BOA…",
                             "€ 1.234,00",
                             "Σ ΩΔ",
                             "1ª VIDA\n2º RECAPE"};

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void widthsAreTheShapers_data();
    void widthsAreTheShapers();
    void widthsOfMixedTextsAreTheShapers();
    void fittingLength_data();
    void fittingLength();
    void fitText_data();
    void fitText();
    void cutsAreTheShapers_data();
    void cutsAreTheShapers();
};

void TestFonts::widthsAreTheShapers_data()
{
    QTest::addColumn<FontStyle>("font");
    QTest::addColumn<QString>("text");
    for (const FontStyle& font : reportFonts) {
        for (const char* text : texts)
            QTest::addRow("%d%s%s %s", font.pointSize, font.bold ? "b" : "", font.italic ? "i" : "", text)
                << font << QString::fromUtf8(text);
    }
}

void TestFonts::widthsAreTheShapers()
{
    QFETCH(FontStyle, font);
    QFETCH(QString, text);
    // Twice: the first measures build the tables, the second read them.
    for (int round = 0; round < 2; ++round) {
        const double width = textWidth(font, text);
        QVERIFY2(
            width == shaped(font, text),
            qPrintable(
                QStringLiteral("%1 against %2").arg(width, 0, 'f', 6).arg(shaped(font, text), 0, 'f', 6)));
    }
}

void TestFonts::widthsOfMixedTextsAreTheShapers()
{
    // Texts of any Latin-1 characters, a few from further on, blanks and
    // the cut mark, so every kind of neighbour meets every other.
    QString alphabet;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        alphabet += QChar(c);
    for (char16_t c = 0xA0; c < 0x100; ++c)
        alphabet += QChar(c);
    alphabet += QStringLiteral("      …€ΩАж");
    QRandomGenerator random(20240315);
    for (const FontStyle& font : {FontStyle{7, false, false}, FontStyle{9, true, false}}) {
        for (int i = 0; i < 4000; ++i) {
            QString text;
            const int length = 1 + int(random.bounded(30));
            for (int k = 0; k < length; ++k)
                text += alphabet[qsizetype(random.bounded(quint32(alphabet.size())))];
            QVERIFY2(textWidth(font, text) == shaped(font, text),
                     qPrintable(QStringLiteral("\"%1\": %2 against %3")
                                    .arg(text)
                                    .arg(textWidth(font, text), 0, 'f', 6)
                                    .arg(shaped(font, text), 0, 'f', 6)));
        }
    }
}

void TestFonts::fittingLength_data()
{
    QTest::addColumn<FontStyle>("font");
    QTest::addColumn<QString>("text");
    const FontStyle font{7, false, false};
    for (const char* text : texts)
        QTest::addRow("%s", text) << font << QString::fromUtf8(text);
}

void TestFonts::fittingLength()
{
    QFETCH(FontStyle, font);
    QFETCH(QString, text);
    // For boxes around every length the text has: the longest start the
    // shaper finds within the box, looked for one length at a time.
    for (int box = 0; box <= int(shaped(font, text)) + 20; box += 7) {
        qsizetype expected = text.size();
        while (expected > 0 && shaped(font, text.left(expected)) > box)
            --expected;
        QCOMPARE(bands::fittingLength(font, box, text), expected);
    }
}

void TestFonts::fitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("shown");
    const FontStyle font{7, false, false};
    const QString name = QStringLiteral("RECAPAGEM BOA VIAGEM LTDA");
    QTest::newRow("fits") << name << std::ceil(shaped(font, name)) << name;
    QTest::newRow("exactly") << QStringLiteral("0123") << shaped(font, QStringLiteral("0123"))
                             << QStringLiteral("0123");
    // A blank before the mark is dropped.
    QTest::newRow("cut at a blank") << name << shaped(font, QStringLiteral("RECAPAGEM BOA V…")) - 0.5
                                    << QStringLiteral("RECAPAGEM BOA…");
    QTest::newRow("cut in a word") << name << shaped(font, QStringLiteral("RECAPAGEM BOA VIA…"))
                                   << QStringLiteral("RECAPAGEM BOA VIA…");
    QTest::newRow("with a ligature") << QStringLiteral("office ffi") << 60.0 << QString();
    QTest::newRow("only the mark") << name << shaped(font, QStringLiteral("…")) << QStringLiteral("…");
    QTest::newRow("not even the mark") << name << 5.0 << QStringLiteral("");
    QTest::newRow("empty") << QString() << 0.0 << QStringLiteral("");
}

void TestFonts::fitText()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, shown);
    const FontStyle font{7, false, false};
    const QString fitted = bands::fitText(font, width, text);
    if (!shown.isNull())
        QCOMPARE(fitted, shown);
    QVERIFY2(shaped(font, fitted) <= width, qPrintable(fitted));
    if (fitted == text)
        return;
    // A cut shows, and leaves off no more than it must: one more character
    // with the mark would not fit.
    QVERIFY(fitted.isEmpty() || fitted.endsWith(QChar(0x2026)));
    const QString start = fitted.isEmpty() ? QString() : fitted.chopped(1);
    QVERIFY(text.startsWith(start));
    qsizetype next = start.size();
    while (next < text.size() && text[next] == QLatin1Char(' '))
        ++next;
    if (!fitted.isEmpty())
        QVERIFY2(shaped(font, text.left(next + 1) + QChar(0x2026)) > width, qPrintable(fitted));
}

void TestFonts::cutsAreTheShapers_data()
{
    QTest::addColumn<FontStyle>("font");
    QTest::addColumn<QString>("text");
    for (const FontStyle& font : {FontStyle{7, false, false}, FontStyle{9, true, false}}) {
        for (const char* text : texts)
            QTest::addRow("%d%s %s", font.pointSize, font.bold ? "b" : "", text) << font << QString::fromUtf8(text);
        // A text longer than the table's starts go.
        QTest::addRow("%d%s long", font.pointSize, font.bold ? "b" : "")
            << font << QStringLiteral("PNEU RADIAL SEM CAMARA 295/80 ").repeated(12);
    }
}

void TestFonts::cutsAreTheShapers()
{
    QFETCH(FontStyle, font);
    QFETCH(QString, text);
    const QChar mark(0x2026);
    // For boxes around every length the text has, twice (the first cuts
    // build the tables, the second read them): the text whole when the
    // shaper finds it fits, otherwise its longest start but the last
    // character that fits with the mark, less the blanks before the mark;
    // what fits of the text when not even the mark does.
    const int whole = int(shaped(font, text));
    const int step = std::max(1, whole / 60);
    for (int round = 0; round < 2; ++round) {
        for (int box = 0; box <= whole + 20; box += step) {
            QString expected = text;
            if (shaped(font, text) > box) {
                qsizetype n = text.size() - 1;
                while (n >= 0 && shaped(font, text.left(n) + mark) > box)
                    --n;
                if (n < 0) {
                    n = text.size();
                    while (n > 0 && shaped(font, text.left(n)) > box)
                        --n;
                    expected = text.left(n);
                } else {
                    while (n > 0 && text[n - 1] == QLatin1Char(' '))
                        --n;
                    expected = text.left(n) + mark;
                }
            }
            QVERIFY2(bands::fitText(font, box, text) == expected,
                     qPrintable(QStringLiteral("box %1: \"%2\" against \"%3\"")
                                    .arg(box)
                                    .arg(bands::fitText(font, box, text), expected)));
        }
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
