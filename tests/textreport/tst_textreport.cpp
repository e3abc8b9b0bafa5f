/*
 * Checks the paged text reports: header, page breaks, form feeds, control codes, file name, and
 * what happens to an older work file. The report takes its settings from global variables, which
 * init() resets before every test and data row, so a test may change them freely. A typical test
 * creates a report, sets its header, opens a page, writes lines and calls finish(); the file is
 * read only after that, since an unfinished report never takes the name. The helpers turn the file
 * into lines without their CR LF and build the page header to compare them with.
 */
#include "app/Generic.h"
#include "app/Pneus.h"
#include "app/TextReport.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// Pages of a 60-character report for company "TRANSPORTES AÇORES LTDA" on
// 15/03/2024.
class TestTextReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void writesHeaderBodyAndFinalFormFeedByteForByte();
    void pages_data();
    void pages();
    void firstLineCanForcePageOne();
    void sectionStartsPageWithItsOwnHeader();
    void pageLabelFollowsPages();
    void condensedControlLine_data();
    void condensedControlLine();
    void noFinalFormFeedOutsidePrintModeOne();
    void fileName_data();
    void fileName();
    void replacesOlderFile();
    void workFileAtALinkReplacesTheLink();
    void failedReportKeepsTheOlderFile();
    void uncreatableFileStopsReport();
    void columnsHoldWhateverTheCharacters_data();
    void columnsHoldWhateverTheCharacters();

private:
    static QByteArray sp(int n) { return QByteArray(n, ' '); }
    static QByteArrayList header(int page, int titleLines);
    static QByteArray read(const QString& path);
    static QByteArrayList lines(const QString& path);
    QTemporaryDir m_dir;
};

// Builds the expected header as encoded bytes: six lines with one column title, seven with two.
// Each gap fills its line to the report width of 60, for example 23 + 21 + 16 for the company line
// and 18 + 34 + 8 for the title with its page number.
QByteArrayList TestTextReport::header(int page, int titleLines)
{
    QByteArrayList h{"", "TRANSPORTES A\xC7ORES LTDA" + sp(21) + "VELORIM SOFTWARE",
                     "CONTROLE DE PNEUS" + sp(33) + "15/03/2024",
                     "LISTAGEM DE MARCAS" + sp(34) + "Pag " + QByteArray::number(page).rightJustified(4, '0'),
                     "COD DESCRICAO"};
    if (titleLines == 2)
        h << "    (A)   (B)";
    h << QByteArray(60, '-');
    return h;
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails without
// a separate check.
QByteArray TestTextReport::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Splits on CR LF only; a lone CR or LF stays inside its line and makes the comparison fail.
QByteArrayList TestTextReport::lines(const QString& path)
{
    const QByteArray bytes = read(path);
    QByteArrayList out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        // A tail without CR LF replaces the whole result with a marker, so it cannot go unnoticed.
        if (end < 0)
            return {"<last line without CR LF>"};
        out << bytes.mid(start, end - start);
        start = end + 2;
    }
    return out;
}

// Qt Test calls this before each test function and again before each data row. The fixed date
// keeps the header the same on any day.
void TestTextReport::init()
{
    platform::setToday(QDate(2024, 3, 15));
    nome_empresa = QString::fromUtf8("TRANSPORTES AÇORES LTDA");
    codigo_usuario = QStringLiteral("ANA");
    // With this empty, work files go to pasta_trabalho, here the test folder.
    diretorio_trabalho = QString();
    pasta_trabalho = m_dir.path();
    // With both printer codes empty, no control line comes before the first header.
    codigo_normal = QString();
    codigo_condensado = QString();
    linhas_pagina = 56;
    salto_pagina = QString(QChar(12));
    // Mode "1" makes finish() end the file with a form feed line.
    modo_impressao = QStringLiteral("1");
    impressao_comprimida = false;
}

void TestTextReport::writesHeaderBodyAndFinalFormFeedByteForByte()
{
    TextReport report(1, 60);
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    report.beginPage();
    report.line(QString::fromUtf8("001 AÇÃO É PNEU"));
    // The two blanks at the end must reach the file; lines are not trimmed.
    report.line(QStringLiteral("002 BORRACHA  "));
    report.finish();
    QCOMPARE(read(report.fileName()),
             QByteArray("\r\n"
                        "TRANSPORTES A\xC7ORES LTDA                     VELORIM SOFTWARE\r\n"
                        "CONTROLE DE PNEUS                                 15/03/2024\r\n"
                        "LISTAGEM DE MARCAS                                  Pag 0001\r\n"
                        "COD DESCRICAO\r\n"
                        "------------------------------------------------------------\r\n"
                        "001 A\xC7\xC3O \xC9 PNEU\r\n"
                        "002 BORRACHA  \r\n"
                        "\x0C\r\n"));
    QCOMPARE(report.page(), 1);
    // The counter stands at 5 after the header, although that has six lines, and each body line
    // adds one: 5 + 2 = 7. The closing form feed raises neither the counter nor the page number.
    QCOMPARE(report.lineCount(), 7);
}

void TestTextReport::pages_data()
{
    QTest::addColumn<int>("bodyLines");
    QTest::addColumn<int>("titleLines");
    QTest::addColumn<int>("countAfterHeader");
    QTest::addColumn<QList<int>>("perPage"); // body lines on each page
    QTest::newRow("empty report") << 0 << 1 << 5 << QList<int>{0};
    // With 56 lines per page, line() opens a new page once the counter is above 56. From 5, the
    // 52nd line brings it to 57, and the page changes only when another line comes, so exactly 52
    // lines stay on one page.
    QTest::newRow("52 lines fill page 1") << 52 << 1 << 5 << QList<int>{52};
    QTest::newRow("53rd line starts page 2") << 53 << 1 << 5 << QList<int>{52, 1};
    QTest::newRow("two full pages") << 104 << 1 << 5 << QList<int>{52, 52};
    QTest::newRow("third page") << 105 << 1 << 5 << QList<int>{52, 52, 1};
    // The second title line does not change the counter, so this page also takes 52 body lines.
    QTest::newRow("seven-line header holds 52 too") << 53 << 2 << 5 << QList<int>{52, 1};
    // Starting from 6, the counter reaches 57 after 51 lines, and the 52nd goes to page 2.
    QTest::newRow("counter 6 after header") << 52 << 2 << 6 << QList<int>{51, 1};
}

void TestTextReport::pages()
{
    QFETCH(int, bodyLines);
    QFETCH(int, titleLines);
    QFETCH(int, countAfterHeader);
    QFETCH(QList<int>, perPage);

    TextReport report(4, 60);
    QStringList titles{QStringLiteral("COD DESCRICAO")};
    if (titleLines == 2)
        titles << QStringLiteral("    (A)   (B)");
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), titles);
    report.setCountAfterHeader(countAfterHeader);
    report.beginPage();
    for (int i = 1; i <= bodyLines; ++i)
        report.line(QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')));
    report.finish();

    QByteArrayList expected;
    int body = 0;
    for (int page = 1; page <= perPage.size(); ++page) {
        // The form feed stands on its own line between pages. Page 1 has none before it, because
        // beginPage() opened it.
        if (page > 1)
            expected << "\x0C";
        expected << header(page, titleLines);
        // The number runs on across pages, so a body line lost or repeated at a page break would
        // show.
        for (int i = 0; i < perPage[page - 1]; ++i)
            expected << "L" + QByteArray::number(++body).rightJustified(4, '0');
    }
    expected << "\x0C";
    QCOMPARE(lines(report.fileName()), expected);
    QCOMPARE(report.page(), int(perPage.size()));
}

void TestTextReport::firstLineCanForcePageOne()
{
    // A report that starts with no header and a high counter: its first line
    // opens page 1, so the file begins with a form feed.
    TextReport report(235, 60);
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    // The counter at 70 is above the 56 lines of a page, so line() opens a page before it writes.
    report.setLineCount(70);
    report.line(QStringLiteral("X"));
    report.finish();
    // A page opened by line() gets its form feed even when it is the first, unlike one opened by
    // beginPage(). It is still numbered 1.
    const QByteArrayList expected = QByteArrayList{"\x0C"} + header(1, 1) + QByteArrayList{"X", "\x0C"};
    QCOMPARE(lines(report.fileName()), expected);
}

void TestTextReport::sectionStartsPageWithItsOwnHeader()
{
    TextReport report(233, 60);
    report.setHeader(QStringLiteral("DETALHE"), {QStringLiteral("COLUNAS")});
    report.beginPage();
    report.line(QStringLiteral("D1"));
    // Setting a header writes nothing; it takes effect on the next page. The counter of 65 then
    // makes the following line open that page.
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    report.setLineCount(65);
    report.line(QStringLiteral("R1"));
    report.write(QStringLiteral("TOTAL"));
    report.finish();
    const QByteArrayList all = lines(report.fileName());
    // The first page has 6 header lines and D1, then come a form feed, 6 more header lines, R1 and
    // TOTAL, and the closing form feed, 17 in all. The second header therefore starts at index 8
    // and the body at 14.
    QCOMPARE(all.size(), 6 + 1 + 1 + 6 + 2 + 1);
    QCOMPARE(all.at(3), "DETALHE" + sp(45) + "Pag 0001");
    QCOMPARE(all.at(7), QByteArray("\x0C"));
    QCOMPARE(all.mid(8, 6), header(2, 1));
    QCOMPARE(all.mid(14), (QByteArrayList{"R1", "TOTAL", "\x0C"}));
    // The counter is 5 after the header and 6 after R1. TOTAL went through write(), which does not
    // count its line.
    QCOMPARE(report.lineCount(), 6);
}

void TestTextReport::pageLabelFollowsPages()
{
    QLabel pagi(QStringLiteral("Imprimindo Página:     0"));
    TextReport report(1, 60);
    report.setPageLabel(&pagi);
    report.beginPage();
    QCOMPARE(pagi.text(), QStringLiteral("Imprimindo Página:     1"));
    // Page 1 holds 52 lines, so the 53rd opens page 2, and the label must show it at once, before
    // finish().
    for (int i = 0; i < 53; ++i)
        report.line(QStringLiteral("x"));
    QCOMPARE(pagi.text(), QStringLiteral("Imprimindo Página:     2"));
    report.finish();
}

void TestTextReport::condensedControlLine_data()
{
    QTest::addColumn<bool>("condensed");
    QTest::addColumn<QByteArray>("controlLine");
    QTest::newRow("condensed") << true << QByteArray("\x1B\x0F");
    QTest::newRow("normal") << false << QByteArray("\x1B\x12");
}

void TestTextReport::condensedControlLine()
{
    QFETCH(bool, condensed);
    QFETCH(QByteArray, controlLine);
    codigo_normal = QStringLiteral("\x1B\x12");
    codigo_condensado = QStringLiteral("\x1B\x0F");
    // The global starts at the opposite of what is asked for, so the last check passes only if the
    // report has changed it.
    impressao_comprimida = !condensed;
    TextReport report(1, 60);
    report.setCondensed(condensed);
    report.beginPage();
    report.finish();
    // The control line comes first in the file, ahead of the page header.
    QCOMPARE(lines(report.fileName()).constFirst(), controlLine);
    QCOMPARE(impressao_comprimida, condensed);
}

void TestTextReport::noFinalFormFeedOutsidePrintModeOne()
{
    modo_impressao = QStringLiteral("0");
    TextReport report(1, 60);
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    report.beginPage();
    report.finish();
    // In this mode the file ends with the dashed line of the header, without a form feed.
    QCOMPARE(lines(report.fileName()), header(1, 1));
}

void TestTextReport::fileName_data()
{
    QTest::addColumn<QString>("diretorio");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name"); // in diretorio, else in the work folder
    QTest::newRow("work folder when diretorio is empty") << ""
                                                         << "ANA" << 1 << "PNE_ANA.001";
    QTest::newRow("diretorio wins") << "outra"
                                    << "ANA" << 871 << "PNE_ANA.871";
    QTest::newRow("ten-character user") << ""
                                        << "ABCDEFGHIJ" << 4 << "PNE_ABCDEFGHIJ.004";
    // Blanks at the end of the user code are dropped, while the one inside "JOÃO M" below becomes
    // an underscore.
    QTest::newRow("stored blanks dropped") << ""
                                           << "JOSE      " << 24 << "PNE_JOSE.024";
    // Each dot and slash becomes one underscore, six here, which follow the one after PNE. The
    // name therefore cannot lead out of the work folder.
    QTest::newRow("path characters reduced") << ""
                                             << "../../etc" << 2 << "PNE_______etc.002";
    QTest::newRow("accents and blanks reduced") << "" << QString::fromUtf8("JOÃO M") << 3 << "PNE_JO_O_M.003";
}

void TestTextReport::fileName()
{
    QFETCH(QString, diretorio);
    QFETCH(QString, user);
    QFETCH(int, number);
    QFETCH(QString, name);
    // diretorio_trabalho holds 30 characters: a short folder of its own.
    QTemporaryDir shortDir(QStringLiteral("/tmp/pneXXXXXX"));
    // The test does not create the subfolder "outra", so the report has to create it for the file
    // to exist at the end.
    const QString folder = diretorio.isEmpty() ? m_dir.path() : shortDir.filePath(diretorio);
    diretorio_trabalho = diretorio.isEmpty() ? QString() : folder;
    codigo_usuario = user;
    TextReport report(number, 60);
    // No page was opened, yet finish() still has to put a file at the name.
    report.finish();
    QCOMPARE(report.fileName(), folder + QLatin1Char('/') + name);
    QVERIFY(QFile::exists(report.fileName()));
}

void TestTextReport::replacesOlderFile()
{
    QFile old(TextReport::workFileName(1));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
    old.close();
    TextReport report(1, 60);
    report.finish();
    // Without a page the file holds just the closing form feed line, three bytes, and nothing of
    // the 10,000 older ones.
    QCOMPARE(read(report.fileName()), QByteArray("\x0C\r\n"));
}

// A link at the work file's name (to another user's file, or to nothing)
// gives way to the report, which writes nothing where it pointed and which
// only its owner can read.
void TestTextReport::workFileAtALinkReplacesTheLink()
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("senhas"));
    QFile other(target);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("segredo\n");
    other.close();
    const QString name = TextReport::workFileName(1);
    // Earlier tests leave report 1 at this name, and QFile::link would fail on a name already
    // taken.
    QFile::remove(name);
    QVERIFY(QFile::link(target, name));
    {
        TextReport report(1, 60);
        report.beginPage();
        report.line(QStringLiteral("001 MARCA"));
        report.finish();
    }
    QVERIFY(!QFileInfo(name).isSymLink());
    // No header was set, so there is no column title and the page header has five lines; the first
    // body line is at index 5. value() gives an empty entry if the file is shorter, and the
    // comparison fails instead of the program stopping.
    QCOMPARE(lines(name).value(5), QByteArray("001 MARCA"));
    QCOMPARE(read(target), QByteArray("segredo\n"));
    // Besides the owner's bits Qt reports the current user's, which are masked out as well.
    // Whatever remains would be a right of group or others, or a right to execute.
    QCOMPARE(QFileInfo(name).permissions() &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
}

// A report that fails on its way (a lost connection, a full disk) leaves the
// work file of the run before, whole.
void TestTextReport::failedReportKeepsTheOlderFile()
{
    {
        TextReport report(2, 60);
        report.beginPage();
        report.line(QStringLiteral("RELATORIO ANTERIOR"));
        report.finish();
    }
    const QByteArray before = read(TextReport::workFileName(2));
    {
        // This report has the same number and is destroyed without finish(), so its 5000 lines
        // must be discarded.
        TextReport report(2, 60);
        report.beginPage();
        for (int i = 0; i < 5000; ++i)
            report.line(QStringLiteral("linha %1").arg(i));
    }
    QCOMPARE(read(TextReport::workFileName(2)), before);
    // The patterns cover two shapes of a leftover temporary file: a hidden one starting with .PNE_
    // and one with a further ending after the report number, such as PNE_ANA.002.x. The finished
    // PNE_ANA.002 matches neither.
    QCOMPARE(
        QDir(m_dir.path())
            .entryList({QStringLiteral(".PNE_*"), QStringLiteral("*.0??.*")}, QDir::Files | QDir::Hidden),
        QStringList());
}

void TestTextReport::uncreatableFileStopsReport()
{
    // The configured folder is a plain file: the work file cannot be created.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    pasta_trabalho = blocker;
    // The constructor must throw, so a report without a place to write stops before it produces a
    // line.
    QVERIFY_THROWS_EXCEPTION(text::IoError, TextReport(1, 60));
}

void TestTextReport::columnsHoldWhateverTheCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "JOSE" << QByteArray("JOSE    |0042");
    QTest::newRow("composed accent") << QString::fromUtf8("JOSÉ") << QByteArray("JOS\xC9    |0042");
    // The accent is composed before the width is measured, so this row gives the same bytes as the
    // one above. Counted as two characters, it would lose one blank of padding.
    QTest::newRow("decomposed accent") << QString::fromUtf8("JOSE\u0301") << QByteArray("JOS\xC9    |0042");
    QTest::newRow("two decomposed") << QString::fromUtf8("A\u0303O C\u0327")
                                    << QByteArray("\xC3O \xC7    |0042");
    // There is no composed q with an acute, so the mark stays a character of its own and is
    // written as "?". Two characters and six blanks fill the width of 8.
    QTest::newRow("mark without a composed form")
        << QString::fromUtf8("q\u0301") << QByteArray("q?      |0042");
    QTest::newRow("emoji") << QString::fromUtf8("PNEU😀") << QByteArray("PNEU?   |0042");
    QTest::newRow("outside the code page") << QString::fromUtf8("ΩMEGA") << QByteArray("?MEGA   |0042");
    // The emoji is the eighth character and the 9 is cut off. Counting UTF-16 units would cut
    // through the middle of the pair.
    QTest::newRow("cut after an emoji") << QString::fromUtf8("1234567😀9") << QByteArray("1234567?|0042");
    // Composing comes before cutting: E and its accent become the eighth character together. Cut
    // first, the column would end in a plain E.
    QTest::newRow("cut on a decomposed accent")
        << QString::fromUtf8("ABCDEFGE\u0301XYZ") << QByteArray("ABCDEFG\xC9|0042");
}

// A fixed-width column keeps its width in the file, so every later column
// stays where the page header puts it: one byte per character as written.
void TestTextReport::columnsHoldWhateverTheCharacters()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, line);
    // The company name in the page header goes through the same rule.
    nome_empresa = QString::fromUtf8("TRANSPORTES AC\u0327ORES LTDA");
    {
        TextReport report(1, 60);
        report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
        report.beginPage();
        // The name is padded or cut to 8 and the number filled with zeros to 4, so with the bar
        // each line is 13 bytes and the bar is at index 8.
        report.line(Ajusta_Texto(name, 8) + QLatin1Char('|') + Zeros_a_Esquerda(QStringLiteral("42"), 4));
        report.finish();
    }
    const QByteArrayList got = lines(TextReport::workFileName(1));
    // The decomposed cedilla in the company name must give the same 60 bytes as the composed one,
    // with the right-hand text in its usual place.
    QCOMPARE(got.mid(0, 6), header(1, 1));
    QCOMPARE(got.value(6), line);
}

// QLabel needs a full QApplication, which this macro creates when the widgets module is in use.
QTEST_MAIN(TestTextReport)
#include "tst_textreport.moc"
