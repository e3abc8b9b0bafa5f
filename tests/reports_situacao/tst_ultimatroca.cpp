/*
 * Checks the listing of each tyre's last swap, once as a text file made through the form and once
 * as a page layout built from parameters. Both modes run the same table of filter cases against
 * one set of tyres and swaps, entered before every test and arranged so that a wrong choice of the
 * last swap would show. The table holds the stem of a golden file's name, from which each mode
 * makes its own. The last test covers the form's opening state and what activation resets or
 * keeps.
 */
#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "data/Generator.h"
#include "main/Forms.h"
#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "reports/situacao/Pne_pneus2.h"
#include "reports/situacao/Qr_pneus2.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportCase.h"
#include "tests/support/ReportTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using Conditions = std::array<bool, reports::conditionCount>;

namespace {

// Has to hold as many values as reports::conditionCount: if the count grew, the places not listed
// here would be false without a warning.
constexpr Conditions all{true, true, true, true, true};
constexpr Conditions none{};

db::Fixed km(double value)
{
    return db::Fixed::fromDouble(value);
}

// Tyres of every condition with their swaps: ties in the counter broken by
// date and then by document, inserted so that the order in which the server
// keeps them would pick the other row; movements of an unregistered reason
// and of another company, which play no part.
void addTyresAndSwaps(db::Database& db)
{
    // Takes its code from the fixture; the swaps below count on 001. No reason 999 is entered,
    // which makes the swaps that carry it unregistered ones.
    testing::addReason(db, {.zeroLife = QStringLiteral("1"), .zeroSinceFitting = QStringLiteral("1")});
    testing::addReason(db, {.code = QStringLiteral("002"),
                            .description = QStringLiteral("FURO NA BANDA DE RODAGEM EXTER"),
                            .destination = QStringLiteral("2")});
    // 0000001 to 0000006 step through the conditions, from the fixture's default to 5, which is
    // unknown. 0000007 is given sub-condition 2 for the case that unchecks it, and 0000008 belongs
    // to company 002.
    testing::addTyre(db, {.number = QStringLiteral("0000001")});
    testing::addTyre(db, {.number = QStringLiteral("0000002"),
                          .condition = QStringLiteral("1"),
                          .vehicle = QStringLiteral("1001"),
                          .position = QStringLiteral("TE")});
    testing::addTyre(db, {.number = QStringLiteral("0000003"), .condition = QStringLiteral("2")});
    testing::addTyre(db, {.number = QStringLiteral("0000004"),
                          .condition = QStringLiteral("3"),
                          .endDate = QDate(2024, 3, 1),
                          .subCondition = QString()});
    testing::addTyre(db, {.number = QStringLiteral("0000005"), .condition = QStringLiteral("4")});
    testing::addTyre(db, {.number = QStringLiteral("0000006"), .condition = QStringLiteral("5")});
    testing::addTyre(db, {.number = QStringLiteral("0000007"), .subCondition = QStringLiteral("2")});
    testing::addTyre(db, {.company = QStringLiteral("002"), .number = QStringLiteral("0000008")});

    const auto swap = [&db](const char* company, const char* tyre, int counter, const QDate& date,
                            int document, const char* movement, const char* reason) -> testing::Swap {
        return {.company = QLatin1String(company),
                .date = date,
                .document = document,
                .movement = QLatin1String(movement),
                .vehicle = QStringLiteral("1001"),
                .tyre = QLatin1String(tyre),
                .position = QStringLiteral("DE"),
                .reason = QLatin1String(reason),
                .counter = counter};
    };
    // 0000001: the last by counter is of an unknown reason, the later one is
    // of another company.
    auto s = swap("001", "0000001", 5, {2024, 1, 10}, 100, "C", "001");
    // Counter 5 is the one to be listed: 7 has the unregistered reason 999 and 9 belongs to
    // company 002. The km are set on this row alone, so another pick would show.
    s.totalKm = km(50000);
    s.lifeKm = km(20000);
    testing::addSwap(db, s);
    testing::addSwap(db, swap("001", "0000001", 7, {2024, 2, 1}, 110, "R", "999"));
    testing::addSwap(db, swap("002", "0000001", 9, {2024, 2, 2}, 120, "R", "001"));
    // 0000002: one counter on two dates, the later inserted first.
    testing::addSwap(db, swap("001", "0000002", 2, {2024, 1, 1}, 190, "C", "001"));
    // Both rows have counter 3, and 6 January beats 5 January. The later date goes with the lower
    // document, 200 against 210, so comparing documents before dates would pick the wrong row.
    s = swap("001", "0000002", 3, {2024, 1, 6}, 200, "R", "002");
    s.position = QStringLiteral("TE");
    s.totalKm = km(61000.5);
    s.lifeKm = km(1000);
    s.swapKm = km(12345.6);
    testing::addSwap(db, s);
    testing::addSwap(db, swap("001", "0000002", 3, {2024, 1, 5}, 210, "C", "001"));
    // 0000003: one counter and one date on two documents, the higher first.
    s = swap("001", "0000003", 4, {2024, 2, 20}, 301, "C", "001");
    // Document 301 wins over 300, as counter 4 and 20 February are the same in both. Its own
    // vehicle, position and km tell the two rows apart.
    s.vehicle = QStringLiteral("1002");
    s.position = QStringLiteral("DD");
    s.totalKm = km(999999.9);
    s.lifeKm = km(999999.9);
    s.swapKm = km(999999.9);
    testing::addSwap(db, s);
    testing::addSwap(db, swap("001", "0000003", 4, {2024, 2, 20}, 300, "R", "001"));
    // 0000005: swapped in another company only.
    testing::addSwap(db, swap("002", "0000005", 11, {2024, 2, 3}, 130, "C", "001"));
    // 0000006, of an unknown condition.
    testing::addSwap(db, swap("001", "0000006", 1, {2023, 12, 1}, 1, "C", "001"));
    // 0000007: only a movement of an unknown reason.
    testing::addSwap(db, swap("001", "0000007", 8, {2024, 2, 5}, 140, "C", "999"));
}

} // namespace

// The alias is needed here: std::array with its two arguments written out has a comma, which the
// macro would take as the start of a second argument.
Q_DECLARE_METATYPE(Conditions)

class TestUltimaTroca : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt pairs a test with the slot of the same name plus _data, so both data slots just hand over
    // the common table.
    void textFiles_data() { cases(); }
    void textFiles();
    void pageLayouts_data() { cases(); }
    void pageLayouts();
    void design();

private:
    // The filters of both modes' cases and the golden files they write.
    static void cases();
    db::Database& db() { return m_case.tdb.db(); }
    Tpne_pneus2& form() { return *m_case.open.form; }

    reporttest::ReportCase<Tpne_pneus2> m_case;
};

void TestUltimaTroca::initTestCase()
{
    PNEUS_START_REPORTS(m_case);
}

void TestUltimaTroca::cleanupTestCase()
{
    m_case.stop();
}

void TestUltimaTroca::init()
{
    // Sub-conditions 1 to 4 in use.
    QVERIFY(m_case.begin(QStringLiteral("SEGUNDA EMPRESA S/A")));
    codigo_normal = QString();
    codigo_condensado = QStringLiteral("CONDENSADO");
    addTyresAndSwaps(db());
}

void TestUltimaTroca::cleanup()
{
    QVERIFY(m_case.end());
}

void TestUltimaTroca::cases()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("sc2");
    QTest::addColumn<QString>("p_ini");
    // Only the text files read this column; the page layouts run the same rows without it.
    QTest::addColumn<bool>("condensed");
    // A stem: pneus2 becomes pneus2.txt for the text file and qr_pneus2.txt for the page layout.
    QTest::addColumn<QString>("golden");
    QTest::newRow("every condition") << all << true << "" << false << "pneus2";
    QTest::newRow("no condition box") << none << true << "" << true << "pneus2_sem_condicao";
    QTest::newRow("sub-condition 2 unchecked") << all << false << "" << false << "pneus2_sc2";
    // The highest fire number entered is 0000008, so a range from 0000090 is empty.
    QTest::newRow("no tyre in the range") << all << true << "0000090" << false << "pneus2_vazio";
}

// The work file as the golden file beside this test holds it, shown under
// the form's caption.
void TestUltimaTroca::textFiles()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, sc2);
    QFETCH(QString, p_ini);
    QFETCH(bool, condensed);
    QFETCH(QString, golden);
    // Starts as the opposite of what is expected, so the last check passes only if the run itself
    // sets the flag: with condensed false it goes in true and must come out false.
    impressao_comprimida = !condensed;
    QVERIFY(m_case.open.open());
    reports::TyreFilters& f = form().filters;
    // A click toggles, so a box is clicked only where it differs from the case; this holds
    // whatever state the form opens with.
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (f.c[i]->isChecked() != conditions[i])
            testing::clickBox(f.c[i]);
    }
    // The array counts from 0, so sc[1] is sub-condition 2. It is checked when the form opens, as
    // design verifies, and one click clears it.
    if (!sc2)
        testing::clickBox(f.sc[1]);
    testing::enter(f.p_ini, p_ini);
    if (condensed)
        testing::clickBox(form().impressao);
    form().tipo_imp->setCurrentIndex(Tpne_pneus2::textOutput);

    const auto preview = reporttest::clickAndClosePreview(form().visualizar);
    QVERIFY(preview);
    QCOMPARE(preview->caption, QStringLiteral("Última Troca de Pneus"));
    QCOMPARE(preview->file, QDir(m_case.dir.path()).filePath(QStringLiteral("PNE_TESTE.024")));
    PNEUS_COMPARE_GOLDEN(preview->file, testing::goldenPath(PNEUS_TEST_SOURCE_DIR, golden + ".txt"));
    QCOMPARE(impressao_comprimida, condensed);
}

// The laid-out pages as the dump beside this test holds them.
void TestUltimaTroca::pageLayouts()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, sc2);
    QFETCH(QString, p_ini);
    QFETCH(QString, golden);
    reports::UltimaTrocaParameters parameters{QStringLiteral("001"), {}};
    parameters.filters.conditions = conditions;
    // Repeats what the form has on opening, sub-conditions 1 to 4 shown and checked. The case's
    // own value for number 2 has to follow the loop, which would overwrite it; that box counts as
    // shown even when unchecked.
    for (int k = 0; k < 4; ++k)
        parameters.filters.subConditionShown[size_t(k)] = parameters.filters.subConditionChecked[size_t(k)] =
            true;
    parameters.filters.subConditionChecked[1] = sc2;
    parameters.filters.number.from = p_ini;
    Tqr_pneus2 qr_pneus2(db(), parameters);
    bands::Layout layout(qr_pneus2.Relat);
    layout.layOutAll();
    const QStringList overlaps = reporttest::documentOverlaps(layout.document());
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    PNEUS_COMPARE_GOLDEN_DUMP(
        bands::dumpDocument(layout.document()),
        testing::goldenPath(PNEUS_TEST_SOURCE_DIR, QStringLiteral("qr_") + golden + ".txt"));
}

void TestUltimaTroca::design()
{
    QVERIFY(m_case.open.open());
    Tpne_pneus2& f = form();
    reports::TyreFilters& filters = f.filters;
    QCOMPARE(f.objectName(), QStringLiteral("pne_pneus2"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Última Troca de Pneus"));
    QVERIFY(f.todas_as_empresas);
    QCOMPARE(f.todas_as_empresas->currentText(), QStringLiteral("001 EMPRESA DE TESTE LTDA"));
    QVERIFY(f.impressao->isEnabled() && !f.impressao->isChecked());
    QVERIFY(!f.consolidar->isEnabled());
    QCOMPARE(f.tipo_imp->currentIndex(), int(Tpne_pneus2::pageLayoutOutput));
    // c_ini is null on this form, so code that works with these filters must test it before use.
    QVERIFY(filters.ma1 && filters.me1 && filters.mo1 && filters.ti1 && !filters.c_ini);
    // isHidden tells whether the box itself was hidden, whatever the state of its parents. The
    // first four boxes must be both shown and checked, and none beyond them may be.
    for (int k = 0; k < reports::subConditionCount; ++k)
        QCOMPARE(!filters.sc[size_t(k)]->isHidden() && filters.sc[size_t(k)]->isChecked(), k < 4);
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // Activation empties the fire-number range and unchecks impressao; the
    // other ranges and the sub-conditions unchecked by the user come back
    // as they were and as the parameters say.
    testing::enter(filters.p_ini, QStringLiteral("5"));
    testing::enter(filters.p_fin, QStringLiteral("9"));
    // The field pads the code to three digits, and 002 is what must survive the activation.
    testing::enter(filters.ma1, QStringLiteral("2"));
    testing::clickBox(filters.sc[0]);
    testing::clickBox(f.impressao);
    f.reactivate();
    QCOMPARE(filters.p_ini->text(), QString());
    QCOMPARE(filters.p_fin->text(), QString());
    QCOMPARE(filters.ma1->text(), QStringLiteral("002"));
    QVERIFY(filters.sc[0]->isChecked());
    QVERIFY(!f.impressao->isChecked());
    QCOMPARE(QApplication::focusWidget(), filters.p_ini);
}

QTEST_MAIN(TestUltimaTroca)
#include "tst_ultimatroca.moc"
