/*
 * Checks the shared helpers that format text, numbers and month names, ask for confirmation, and
 * add up the kilometres a vehicle has run since a given date. Most tests are tables in which a
 * _data slot lists inputs with the exact text expected, blanks included. The confirmation test
 * answers its box from a script, and the kilometre test fills a test database of its own for each
 * row.
 */
#include "app/Generic.h"
#include "app/Pneus.h"
#include "data/Schema.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using ui::Answer;
using ui::DialogKind;

class TestGeneric : public QObject
{
    Q_OBJECT
private slots:
    void zerosAEsquerda_data();
    void zerosAEsquerda();
    void ajustaTexto_data();
    void ajustaTexto();
    void alinha_data();
    void alinha();
    void nomeDoMes_data();
    void nomeDoMes();
    void nomeDoMesRefusesBadText();
    void confirmaOperacao_data();
    void confirmaOperacao();
    void limitedTextCutsWhenStored();
    void kmDesdeColocacao_data();
    void kmDesdeColocacao();
};

void TestGeneric::zerosAEsquerda_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("result");
    QTest::newRow("leading blank") << " 12" << 7 << "0000012";
    // The inner blank is taken out before the zeros are added, giving 012. Turning it into a zero
    // in place would give 102.
    QTest::newRow("inner blank") << "1 2" << 3 << "012";
    QTest::newRow("empty") << "" << 10 << "0000000000";
    // Eight characters in a width of seven: the text is not cut, unlike with Ajusta_Texto, so no
    // digit of a code is lost.
    QTest::newRow("longer is kept whole") << "12345678" << 7 << "12345678";
    QTest::newRow("letters stay") << "A1" << 4 << "00A1";
    QTest::newRow("exact width") << "123" << 3 << "123";
}

void TestGeneric::zerosAEsquerda()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, result);
    QCOMPARE(Zeros_a_Esquerda(text, n), result);
}

void TestGeneric::ajustaTexto_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("result");
    QTest::newRow("fills") << "abc" << 5 << "abc  ";
    QTest::newRow("cuts") << "abcdef" << 4 << "abcd";
    QTest::newRow("zero width") << "abc" << 0 << "";
    // A negative width is treated like zero and gives an empty text.
    QTest::newRow("negative width") << "abc" << -3 << "";
    QTest::newRow("accents count as one") << "Ação" << 6 << "Ação  ";
    // Six code units go in, but the two combining marks join their letters, leaving four
    // characters and room for two blanks. Counted before joining, the text would seem to fill the
    // width already.
    QTest::newRow("decomposed accents compose")
        << QString::fromUtf8("Ac\u0327a\u0303o") << 6 << QString::fromUtf8("Ação  ");
    // The emoji takes two UTF-16 units. Cutting to two units instead of two characters would leave
    // half of the pair behind.
    QTest::newRow("outside the BMP is one")
        << QString::fromUtf8("a\U0001F600bc") << 2 << QString::fromUtf8("a\U0001F600");
}

void TestGeneric::ajustaTexto()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, result);
    QCOMPARE(Ajusta_Texto(text, n), result);
}

using AlignFn = QString (*)(int, double);
// Lets the function pointer travel through a test data column. It has to stand before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(AlignFn)

void TestGeneric::alinha_data()
{
    QTest::addColumn<AlignFn>("fn");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("result");
    // The functions share one signature, so one test body serves them all. The cast matters
    // because Qt Test requires each value to have its column's exact type. Here the number takes 8
    // of the 12 places, so four blanks go in front.
    QTest::newRow("Valor") << AlignFn(Alinha_Valor) << 12 << 1234.567 << "    1,234.57";
    QTest::newRow("Decimal1") << AlignFn(Alinha_Decimal1) << 12 << 1234.567 << "      1234.6";
    QTest::newRow("Decimal2") << AlignFn(Alinha_Decimal2) << 12 << 1234.567 << "     1234.57";
    QTest::newRow("Decimal3") << AlignFn(Alinha_Decimal3) << 12 << 1234.567 << "    1234.567";
    QTest::newRow("Milhar") << AlignFn(Alinha_Milhar) << 12 << 1234.567 << "       1,235";
    QTest::newRow("Milhar1") << AlignFn(Alinha_Milhar1) << 12 << 1234.567 << "     1,234.6";
    QTest::newRow("Milhar4") << AlignFn(Alinha_Milhar4) << 12 << 1234.567 << "  1,234.5670";
    QTest::newRow("zero") << AlignFn(Alinha_Valor) << 5 << 0.0 << " 0.00";
    // The number needs nine places and only three are asked for; it is kept whole, since cutting
    // digits would change the amount.
    QTest::newRow("wider than n") << AlignFn(Alinha_Milhar) << 3 << 1234567.0 << "1,234,567";
    // 0.125 is exact in binary, so this is a true tie. It goes away from zero to 0.13, where
    // rounding half to even would give 0.12. The next row shows the same for a negative number,
    // -2.25 to -2.3.
    QTest::newRow("tie .x5") << AlignFn(Alinha_Decimal2) << 6 << 0.125 << "  0.13";
    QTest::newRow("negative tie") << AlignFn(Alinha_Decimal1) << 6 << -2.25 << "  -2.3";
    QTest::newRow("negative grouped") << AlignFn(Alinha_Valor) << 10 << -1234.5 << " -1,234.50";
}

void TestGeneric::alinha()
{
    QFETCH(AlignFn, fn);
    QFETCH(int, n);
    QFETCH(double, value);
    QFETCH(QString, result);
    QCOMPARE(fn(n, value), result);
}

void TestGeneric::nomeDoMes_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("result");
    QTest::newRow("02") << "02"
                        << "Fevereiro";
    // A single digit is accepted. The name is filled to nine places, the length of Fevereiro, so
    // Marco gets four blanks.
    QTest::newRow("3") << "3"
                       << "Marco    ";
    QTest::newRow("01") << "01"
                        << "Janeiro  ";
    QTest::newRow("12") << "12"
                        << "Dezembro ";
}

void TestGeneric::nomeDoMes()
{
    QFETCH(QString, month);
    QFETCH(QString, result);
    QCOMPARE(Nome_do_Mes(month), result);
    QCOMPARE(Nome_do_Mes(month).size(), 9);
}

void TestGeneric::nomeDoMesRefusesBadText()
{
    // Text that is not a number and a month past 12 both throw; no blank name is returned.
    QVERIFY_THROWS_EXCEPTION(std::exception, Nome_do_Mes(QStringLiteral("xx")));
    QVERIFY_THROWS_EXCEPTION(std::exception, Nome_do_Mes(QStringLiteral("13")));
}

void TestGeneric::confirmaOperacao_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::newRow("insert ok") << op_inclusao << "Você Confirma a Inclusão ?" << int(Answer::Ok);
    QTest::newRow("update cancel") << op_alteracao << "Você Confirma a Alteração ?" << int(Answer::Cancel);
    QTest::newRow("delete ok") << op_exclusao << "Você Confirma a Exclusão ?" << int(Answer::Ok);
}

void TestGeneric::confirmaOperacao()
{
    QFETCH(QString, op);
    QFETCH(QString, question);
    QFETCH(int, answer);
    testing::ScriptedDialogs dialogs;
    // The box is queued before the call, because the call shows it and waits for its answer. Ok
    // makes the result true and Cancel makes it false.
    dialogs.expect(DialogKind::InformationOkCancel, question, Answer(answer));
    QCOMPARE(Confirma_Operacao(op), answer == int(Answer::Ok));
    QVERIFY(dialogs.allShown());
}

void TestGeneric::limitedTextCutsWhenStored()
{
    // These variables belong to the whole program and have a fixed capacity: assignment keeps the
    // first characters, 3 for the code and 40 for the name, and drops the rest.
    codigo_empresa = QStringLiteral("00123");
    QCOMPARE(codigo_empresa.str(), QStringLiteral("001"));
    nome_empresa = QString(50, QLatin1Char('x'));
    QCOMPARE(nome_empresa.str().size(), 40);
}

void TestGeneric::kmDesdeColocacao_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("km");
    // Fuelling of vehicle "C100" on the 1st, 2nd, 3rd and 10th (two companies).
    QTest::newRow("day after start to end inclusive")
        << "C100" << QDate(2024, 3, 1) << QDate(2024, 3, 3) << "350.5000";
    // A null end date sets no upper limit, so the 1000 of the 10th is added.
    QTest::newRow("open end") << "C100" << QDate(2024, 3, 1) << QDate() << "1350.5000";
    // Blanks around the code are ignored. Starting after the 2nd leaves 200.25 + 1000.
    QTest::newRow("padded vehicle code")
        << " C100  " << QDate(2024, 3, 2) << QDate(2024, 3, 10) << "1200.2500";
    QTest::newRow("blank start") << "C100" << QDate() << QDate(2024, 3, 10) << "0.0000";
    QTest::newRow("no rows") << "C999" << QDate(2024, 1, 1) << QDate() << "0.0000";
    // With the start day excluded, equal dates leave no day to count, though there is a record on
    // the 10th.
    QTest::newRow("empty range") << "C100" << QDate(2024, 3, 10) << QDate(2024, 3, 10) << "0.0000";
}

void TestGeneric::kmDesdeColocacao()
{
    QFETCH(QString, vehicle);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, km);
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    struct Row
    {
        const char* emp;
        QDate day;
        const char* km;
    };
    const Row rows[] = {{"001", QDate(2024, 3, 1), "100"},
                        {"001", QDate(2024, 3, 2), "150.25"},
                        {"002", QDate(2024, 3, 3), "200.25"},
                        {"001", QDate(2024, 3, 10), "1000"}};
    // The four records all belong to vehicle C100, which is why the C999 row finds nothing.
    for (const Row& r : rows) {
        db::Query q(tdb.db(), QStringLiteral("INSERT INTO MANABAST (A_EMP, A_CAR, A_DAT, A_HKM) "
                                             "VALUES (:emp, :car, :dat, :km)"));
        q.bind(QStringLiteral("emp"), r.emp)
            .bind(QStringLiteral("car"), QStringLiteral("C100"))
            .bind(QStringLiteral("dat"), r.day)
            .bind(QStringLiteral("km"), db::Fixed::parse(QLatin1String(r.km)))
            .exec();
    }
    // Compared as text, so the four decimals are checked too, even when the sum is zero.
    QCOMPARE(Km_Desde_Colocacao(tdb.db(), vehicle, start, end).toString(), km);
}

QTEST_MAIN(TestGeneric)
#include "tst_generic.moc"
