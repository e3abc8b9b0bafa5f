/*
 * Tests the posting of tyres sent to a retreader, against a test database: accepting a tyre,
 * closing a dispatch document, reading it back and undoing it row by row or whole. Most tests
 * stock tyres, call SaidaPosting, then compare columns of PNESAIDA and PNEPNEU or a snapshot of
 * the tables taken beforehand. The database is opened once and emptied and refilled before each
 * run, so no test relies on rows left by another. Hooks on the numbered writes inject failures or
 * start a second workstation in the middle of a close.
 */
#include "data/GeneralParameters.h"
#include "movements/reforma/SaidaPosting.h"
#include "tests/support/DataChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <optional>
#include <utility>

using db::Fixed;
using movements::DispatchHeader;
using movements::DispatchRow;
using movements::RetreaderRefusal;
using movements::SaidaPosting;

namespace {

// The SQL text in the tests repeats this date as '2024-03-10', and the return dates there are
// chosen relative to it, so changing it means changing those literals too.
const QDate day(2024, 3, 10);
// Tyre numbers are zero-padded to seven digits, so text order in the ORDER BY clauses equals
// number order. Some SQL and expected messages spell them out as literals.
const QString one = QStringLiteral("0000001");
const QString two = QStringLiteral("0000002");
const QString three = QStringLiteral("0000003");

// The default document number is in lower case on purpose: the close stores it as "NF 123", which
// the tests then look for.
DispatchHeader header(const QString& document = QStringLiteral("nf 123"))
{
    return {QStringLiteral("001"), day, document, QStringLiteral("R-0001")};
}

// Builds a dispatch row whose second figure is half the first, by integer division, with a zero
// value: km 900 gives 900 and 450, saved as S_KM and S_RO. Different figures make swapped columns
// show up in the comparison.
DispatchRow row(const QString& tyre, const QString& service = QStringLiteral("R"), int km = 0)
{
    return {tyre, QString(), Fixed::fromInt(km), Fixed::fromInt(km / 2), Fixed(), service};
}

} // namespace

// Qt Test runs the private slots in declaration order and calls init() again for each data row. A
// slot ending in _data fills the table for the slot of the same name, and its column names and
// types must match the QFETCH lines there.
class TestSaidaPosting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void binding_data();
    void binding();

    void acceptTyre_data();
    void acceptTyre();
    void closeWritesDocumentAndTyres();
    void closeRefusesAndWritesNothing_data();
    void closeRefusesAndWritesNothing();
    void closeRebindsWithoutFidelity();
    void savedDocumentShowsOwnTyresOnly();
    void closeOnSavedDocumentWritesNothing();
    void secondCloseOfTheSameDocumentFindsItSaved();
    void closesWithoutTheParametersRowAreRefused();

    void undoRowPutsOneTyreBack();
    void undoRowRefusedWhenTyreMoved_data();
    void undoRowRefusedWhenTyreMoved();
    void undoDocumentKeepsTyresThatMoved();

    void failureInTheMiddleLeavesNothing_data();
    void failureInTheMiddleLeavesNothing();

private:
    db::Database& db() { return m_tdb.db(); }
    void dispatched(const QStringList& tyres);
    // Keeps the connection for the whole test class. Its settings() also let a second workstation
    // open the same database.
    testing::TestDatabase m_tdb;
};

void TestSaidaPosting::initTestCase()
{
    // Has to come before the first init(), which already clears tables and inserts fixtures
    // through this connection.
    PNEUS_OPEN_TEST_DB(m_tdb);
}

void TestSaidaPosting::init()
{
    m_tdb.clear();
    // Adds the retreader records the tests rely on, with fidelity on unless told otherwise; the
    // test that needs it off clears the database and calls this again with "N".
    testing::addRetreaderBasics(db());
}

// Stock tyres 1, 2, ... written as one saved document of header().
void TestSaidaPosting::dispatched(const QStringList& tyres)
{
    std::vector<DispatchRow> rows;
    for (const QString& t : tyres) {
        // The tyre must be in stock before the close, which refuses a number it does not find. The
        // fixture's defaults leave it in a state the close accepts.
        testing::addTyre(db(), {.number = t});
        rows.push_back(row(t));
    }
    // Goes through the real close instead of inserting rows, so the undo tests start from exactly
    // the state a dispatch leaves behind.
    QCOMPARE(SaidaPosting(db()).close(header(), rows), SaidaPosting::CloseResult::Written);
}

void TestSaidaPosting::binding_data()
{
    QTest::addColumn<QString>("fidelity");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("retreader");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same retreader") << "S"
                                    << "R-0001"
                                    << "R-0001" << false;
    QTest::newRow("another retreader") << "S"
                                       << "R-0002"
                                       << "R-0001" << true;
    // An input mask left blank still holds its fixed characters, such as the dash in " -    ".
    // Such a value has to count as no binding, and so does one of blanks only.
    QTest::newRow("unbound letter mask") << "S"
                                         << " -    "
                                         << "R-0001" << false;
    QTest::newRow("unbound digit mask") << "S"
                                        << "      "
                                        << "000001" << false;
    // A bound tyre is refused even while the retreader is still a blank mask: "R-0002" against " -
    // " counts as a different retreader.
    QTest::newRow("no retreader typed") << "S"
                                        << "R-0002"
                                        << " -    " << true;
    // The same pair of retreaders as in the refused case above; only the fidelity flag differs, so
    // "N" alone switches the check off.
    QTest::newRow("fidelity off") << "N"
                                  << "R-0002"
                                  << "R-0001" << false;
}

void TestSaidaPosting::binding()
{
    QFETCH(QString, fidelity);
    QFETCH(QString, bound);
    QFETCH(QString, retreader);
    QFETCH(bool, refused);
    // Calls the rule directly with plain strings. Its effect on a typed tyre and on a close is
    // covered by the "bound elsewhere" rows of those tests.
    QCOMPARE(movements::boundElsewhere(fidelity, bound, retreader), refused);
}

void TestSaidaPosting::acceptTyre_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // An empty message marks the case that must be accepted. The other rows each spoil one thing:
    // the size code, the condition, the company or the bound retreader.
    QTest::newRow("accepted") << "001"
                              << "0"
                              << "01"
                              << "R-0001"
                              << ""
                              << "";
    // The tyre itself exists here; only its size code has no match in the fixtures. The refusal is
    // nevertheless the one for a tyre that was not found.
    QTest::newRow("size missing") << "001"
                                  << "0"
                                  << "99"
                                  << " -    "
                                  << "Atenção ! Pneu não Encontrado"
                                  << "c_pne";
    QTest::newRow("mounted") << "001"
                             << "1"
                             << "01"
                             << " -    "
                             << "Atenção ! Pneu não encontra-se em Estoque"
                             << "c_pne";
    QTest::newRow("other company") << "002"
                                   << "0"
                                   << "01"
                                   << " -    "
                                   << "Atenção ! Pneu pertence a Empresa 002"
                                   << "c_pne";
    QTest::newRow("bound elsewhere")
        << "001"
        << "0"
        << "01"
        << "R-0002"
        << "De acordo com o Cadastro, este Pneu não pode ser enviado para esta Recapadora"
        << "D_FOR";
}

void TestSaidaPosting::acceptTyre()
{
    QFETCH(QString, company);
    QFETCH(QString, condition);
    QFETCH(QString, size);
    QFETCH(QString, bound);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    testing::addTyre(db(), {.company = company,
                            .number = one,
                            .condition = condition,
                            .totalKm = Fixed::fromInt(81000),
                            .lifeKm = Fixed::fromInt(23000),
                            .series = QStringLiteral("SX-9"),
                            .boundRetreader = bound,
                            .size = size});
    try {
        const movements::DispatchTyre t = SaidaPosting(db()).acceptTyre(
            QStringLiteral("001"), one, QStringLiteral("R-0001"), QStringLiteral("S"));
        // Reached only when nothing was thrown, so a row that expects a refusal fails here. The
        // reverse slip, a refusal of the good tyre, fails in the catch block because the message
        // is not empty.
        QVERIFY2(message.isEmpty(), "accepted a tyre it should refuse");
        QCOMPARE(t.series, QStringLiteral("SX-9"));
        // The tyre was stored with size code "01"; acceptTyre hands back the description belonging
        // to that code, not the code.
        QCOMPARE(t.size, QStringLiteral("295/80 R22.5"));
        QCOMPARE(t.totalKm, Fixed::fromInt(81000));
        QCOMPARE(t.lifeKm, Fixed::fromInt(23000));
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(), message);
        QCOMPARE(r.focus(), focus);
        // A tyre bound to another retreader puts the focus on the supplier field and uses a plain
        // message dialog; the refusals about the tyre itself are warnings.
        QCOMPARE(r.kind(),
                 focus == QLatin1String("D_FOR") ? ui::DialogKind::Message : ui::DialogKind::Warning);
    }
}

void TestSaidaPosting::closeWritesDocumentAndTyres()
{
    testing::addTyre(db(), {.number = one, .totalKm = Fixed::fromInt(1000), .lifeKm = Fixed::fromInt(1000)});
    testing::addTyre(db(), {.number = two});
    // The row's figures are those taken when the tyre was added, not the
    // register's at the close.
    const std::vector<DispatchRow> rows{
        row(one, QStringLiteral("G"), 900), {}, row(two, QStringLiteral("C"))};
    // The empty row between the two tyres must be skipped without a refusal and without a PNESAIDA
    // row of its own.
    QCOMPARE(SaidaPosting(db()).close(header(), rows), SaidaPosting::CloseResult::Written);

    db::Query q(db(), QStringLiteral("SELECT S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, S_TIP "
                                     "FROM PNESAIDA ORDER BY S_PNE"));
    q.exec();
    QStringList got;
    while (q.next())
        got << QStringList{q.trimmed("S_EMP"),         q.date("S_DAT").toString(Qt::ISODate),
                           q.text("S_DOC").trimmed(),  q.trimmed("S_FOR"),
                           q.trimmed("S_PNE"),         q.fixed("S_KM").toString(),
                           q.fixed("S_RO").toString(), q.fixed("S_VAL").toString(),
                           q.trimmed("S_TIP")}
                   .join(QLatin1Char('|'));
    // Tyre one is saved with the row's 900 km although the register holds 1000, and 450 is the
    // half made by row(). Each line also carries its own service letter, G and C, and the document
    // number in upper case.
    QCOMPARE(got, (QStringList{"001|2024-03-10|NF 123|R-0001|0000001|900.0000|450.0000|0.0000|G",
                               "001|2024-03-10|NF 123|R-0001|0000002|0.0000|0.0000|0.0000|C"}));

    db::Query t(db(),
                QStringLiteral("SELECT P_NF, P_CO, P_SC, P_DOC, P_ENV, P_REF, P_RECAP, P_KM FROM PNEPNEU "
                               "ORDER BY P_NF"));
    t.exec();
    got.clear();
    while (t.next())
        got << QStringList{t.trimmed("P_NF"),
                           t.trimmed("P_CO"),
                           t.trimmed("P_SC"),
                           t.trimmed("P_DOC"),
                           t.date("P_ENV").toString(Qt::ISODate),
                           t.trimmed("P_REF"),
                           t.trimmed("P_RECAP"),
                           t.fixed("P_KM").toString()}
                   .join(QLatin1Char('|'));
    // The register side of the same close: condition goes from "0" to "2", the service letter,
    // document, date and retreader are filled in, and the tyre becomes bound to that retreader.
    // P_KM stays at 1000, so the row's 900 does not flow back into the register.
    QCOMPARE(got, (QStringList{"0000001|2|G|NF 123|2024-03-10|R-0001|R-0001|1000.0000",
                               "0000002|2|C|NF 123|2024-03-10|R-0001|R-0001|0.0000"}));
}

void TestSaidaPosting::closeRefusesAndWritesNothing_data()
{
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("retreader");
    // Only the second row varies. The first is a good tyre, so a close that wrote as it checked
    // would leave tyre one behind and the snapshot comparison would show it.
    QTest::addColumn<QString>("second");      // the second row's tyre
    QTest::addColumn<QString>("secondOwner"); // its company
    QTest::addColumn<QString>("secondState"); // its P_CO
    QTest::addColumn<QString>("secondBound"); // its P_RECAP
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A blank retreader mask, meaning the tyre is not bound to any retreader.
    const QString ok = QStringLiteral(" -    ");
    QTest::newRow("no date") << false << "1"
                             << "R-0001" << two << "001"
                             << "0" << ok << "Atenção ! Informe a Data de Saída"
                             << "D_DD";
    QTest::newRow("no document") << true << "  "
                                 << "R-0001" << two << "001"
                                 << "0" << ok << "Atenção ! Informe o Número do Documento"
                                 << "D_DOC";
    QTest::newRow("no retreader") << true << "1"
                                  << " -    " << two << "001"
                                  << "0" << ok << "Atenção ! Fornecedor não Encontrado"
                                  << "D_FOR";
    QTest::newRow("unknown retreader") << true << "1"
                                       << "R-0099" << two << "001"
                                       << "0" << ok << "Atenção ! Fornecedor não Encontrado"
                                       << "D_FOR";
    QTest::newRow("mounted meanwhile") << true << "1"
                                       << "R-0001" << two << "001"
                                       << "1" << ok << "Atenção ! Pneu 0000002 não encontra-se em Estoque"
                                       << "c_pne";
    QTest::newRow("already at a retreader")
        << true << "1"
        << "R-0001" << two << "001"
        << "2" << ok << "Atenção ! Pneu 0000002 não encontra-se em Estoque"
        << "c_pne";
    // The owner, state and binding columns describe tyre two, which is always stocked. Here the
    // document names 0000009 instead, a number that was not added, which stands for a tyre deleted
    // after it was typed.
    QTest::newRow("deleted meanwhile") << true << "1"
                                       << "R-0001"
                                       << "0000009"
                                       << "001"
                                       << "0" << ok << "Atenção ! Pneu 0000009 não Encontrado"
                                       << "c_pne";
    QTest::newRow("bound elsewhere")
        << true << "1"
        << "R-0001" << two << "001"
        << "0"
        << "R-0002"
        << "De acordo com o Cadastro, o Pneu 0000002 não pode ser enviado para esta Recapadora"
        << "D_FOR";
    QTest::newRow("other company") << true << "1"
                                   << "R-0001" << two << "002"
                                   << "0" << ok << "Atenção ! Pneu 0000002 pertence a Empresa 002"
                                   << "c_pne";
    // The second row repeats tyre one, which is in stock and fine by itself, so the repetition is
    // the only cause for refusal.
    QTest::newRow("tyre twice") << true << "1"
                                << "R-0001" << one << "001"
                                << "0" << ok << "Atenção ! Pneu 0000001 já incluído neste Documento"
                                << "c_pne";
}

void TestSaidaPosting::closeRefusesAndWritesNothing()
{
    QFETCH(bool, dated);
    QFETCH(QString, document);
    QFETCH(QString, retreader);
    QFETCH(QString, second);
    QFETCH(QString, secondOwner);
    QFETCH(QString, secondState);
    QFETCH(QString, secondBound);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    testing::addTyre(db(), {.number = one});
    testing::addTyre(
        db(),
        {.company = secondOwner, .number = two, .condition = secondState, .boundRetreader = secondBound});
    // Taken after the tyres are stocked and before the close, so any difference later comes from
    // the close.
    const QStringList before = testing::retreaderTables(db());
    DispatchHeader h{QStringLiteral("001"), dated ? day : QDate(), document, retreader};
    try {
        // The close has to check the tyres again itself: these rows never passed through
        // acceptTyre, just as a tyre's state can change between typing and closing.
        SaidaPosting(db()).close(h, {row(one), row(second)});
        QFAIL("the close was not refused");
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(), message);
        QCOMPARE(r.focus(), focus);
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestSaidaPosting::closeRebindsWithoutFidelity()
{
    // init() has already stored the parameters with fidelity on, so they are cleared before being
    // added again with "N".
    m_tdb.clear();
    testing::addRetreaderBasics(db(), QStringLiteral("N"));
    testing::addTyre(db(), {.number = one, .boundRetreader = QStringLiteral("R-0002")});
    SaidaPosting(db()).close(header(), {row(one)});
    // With fidelity off, the close accepts a tyre bound to R-0002 and overwrites the binding with
    // the retreader it is sent to.
    QCOMPARE(testing::field(db(), "SELECT P_RECAP FROM PNEPNEU WHERE P_NF = :key", one),
             QStringLiteral("R-0001"));
}

void TestSaidaPosting::savedDocumentShowsOwnTyresOnly()
{
    // Dispatched as two, one but expected back as one, two: savedDocument orders its rows by tyre
    // number, not by entry.
    dispatched({two, one});
    // A row of the same document whose tyre belongs to another company.
    testing::addTyre(db(), {.company = QStringLiteral("002"), .number = three});
    // Inserted directly, because a close would refuse a tyre of company 002 in a document of
    // company 001.
    db::Query q(db(),
                QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL, "
                               "S_TIP) VALUES ('001', :dat, 'NF 123', 'R-0001', :pne, 0, 0, 0, 'R')"));
    q.bind("dat", day).bind("pne", three).exec();

    // Typed again in lower case and with blanks, as the form pads it.
    const movements::SavedDispatch saved =
        SaidaPosting(db()).savedDocument(header(QStringLiteral("NF 123    ")));
    QCOMPARE(saved.retreader, QStringLiteral("R-0001"));
    QStringList tyres;
    for (const DispatchRow& r : saved.rows)
        tyres << r.tyre;
    QCOMPARE(tyres, (QStringList{one, two}));
    // A document number that was not saved gives an empty list of rows, not a refusal.
    QVERIFY(SaidaPosting(db()).savedDocument(header(QStringLiteral("OTHER"))).rows.empty());
}

void TestSaidaPosting::closeOnSavedDocumentWritesNothing()
{
    dispatched({one});
    testing::addTyre(db(), {.number = two});
    const QStringList before = testing::retreaderTables(db());
    // Tyre two is in stock and could be sent, so only the existing document stops the close. That
    // is reported as a result, AlreadySaved, not thrown as a refusal; the number was first given
    // as "nf 123" and still matches.
    QCOMPARE(SaidaPosting(db()).close(header(QStringLiteral("NF 123")), {row(two)}),
             SaidaPosting::CloseResult::AlreadySaved);
    QCOMPARE(testing::retreaderTables(db()), before);
}

// Two workstations close the same document at once, each with its own tyre
// and retreader: the one that comes second finds the document saved and
// writes nothing, so the document names one retreader.
void TestSaidaPosting::secondCloseOfTheSameDocumentFindsItSaved()
{
    testing::addTyre(db(), {.number = one});
    testing::addTyre(db(), {.number = two});
    // Optional, so that a workstation whose close never returned a result can be told apart from
    // one that returned either value.
    std::optional<SaidaPosting::CloseResult> second;
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        DispatchHeader otherHeader = header();
        otherHeader.retreader = QStringLiteral("R-0002");
        second = SaidaPosting(workstation).close(otherHeader, {row(two)});
    });
    SaidaPosting first(db());
    first.setWriteHook([&](int write) {
        // Starting the other close from inside the first one, at its first write, makes the two
        // overlap: the first has passed its checks but is not finished. If both ran one after the
        // other, the test would say nothing about the lock.
        if (write == 1)
            other.startAndWait();
    });
    QCOMPARE(first.close(header(), {row(one)}), SaidaPosting::CloseResult::Written);
    // The second close can only complete once the first has, so its end is awaited after
    // first.close() returns. An empty string means the other workstation ended without an error,
    // and only then is its result read.
    QCOMPARE(other.finish(), QString());
    QVERIFY(second);
    QCOMPARE(*second, SaidaPosting::CloseResult::AlreadySaved);

    db::Query q(db(), QStringLiteral("SELECT S_FOR, S_PNE FROM PNESAIDA ORDER BY S_PNE"));
    q.exec();
    QStringList saved;
    while (q.next())
        saved << q.trimmed(QStringLiteral("S_FOR")) + QLatin1Char('|') + q.trimmed(QStringLiteral("S_PNE"));
    QCOMPARE(saved, QStringList{QStringLiteral("R-0001|") + one});
    // Tyre two was in the losing close and must still be in stock, which shows that the register
    // was left alone as well as PNESAIDA.
    QCOMPARE(testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", two), QStringLiteral("0"));
}

// The lock that keeps two closes of one document apart is the general
// parameters row: without it both closes would write, each with its own
// retreader, so both are refused and nothing is written.
void TestSaidaPosting::closesWithoutTheParametersRowAreRefused()
{
    testing::addTyre(db(), {.number = one});
    testing::addTyre(db(), {.number = two});
    // Removes the row both closes need. The snapshot follows the delete, so the missing row itself
    // does not count as a change.
    db().exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    const QStringList before = testing::retreaderTables(db());
    // Turns either outcome into text, so a close that wrongly succeeds shows up as "<written>" in
    // the comparison instead of passing unnoticed.
    auto refusalOf = [](SaidaPosting& posting, const DispatchHeader& h, const DispatchRow& r) {
        try {
            posting.close(h, {r});
        } catch (const RetreaderRefusal& refusal) {
            return refusal.message();
        }
        return QStringLiteral("<written>");
    };
    QString second;
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        DispatchHeader otherHeader = header();
        otherHeader.retreader = QStringLiteral("R-0002");
        SaidaPosting posting(workstation);
        second = refusalOf(posting, otherHeader, row(two));
    });
    SaidaPosting first(db());
    bool started = false;
    first.setWriteHook([&](int write) {
        // The exchange sets the flag and returns its old value, so the other workstation is
        // started at most once even if write 1 is reported again.
        if (write == 1 && !std::exchange(started, true))
            other.startAndWait();
    });
    QCOMPARE(refusalOf(first, header(), row(one)), data::missingGeneralParametersText());
    // A close refused before its first write never reaches the hook. The other workstation is then
    // started here, so that its close is tested too and finish() has something to wait for.
    if (!started)
        other.startAndWait();
    QCOMPARE(other.finish(), QString());
    QCOMPARE(second, data::missingGeneralParametersText());
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestSaidaPosting::undoRowPutsOneTyreBack()
{
    dispatched({one, two});
    // Undo deletes the tyre's PNESAIDA row and sets its condition from "2" back to "0". The rest
    // of the document stays, as the checks on tyre two show.
    SaidaPosting(db()).undoRow(header(), one);
    QCOMPARE(testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", one), QStringLiteral("0"));
    // The dispatch's columns stay as it wrote them.
    QCOMPARE(testing::field(db(), "SELECT P_RECAP FROM PNEPNEU WHERE P_NF = :key", one),
             QStringLiteral("R-0001"));
    QCOMPARE(testing::field(db(), "SELECT P_DOC FROM PNEPNEU WHERE P_NF = :key", one),
             QStringLiteral("NF 123"));
    QCOMPARE(testing::field(db(), "SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :key", one),
             QStringLiteral("<no row>"));
    QCOMPARE(testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", two), QStringLiteral("2"));
    QCOMPARE(testing::field(db(), "SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :key", two), two);
}

void TestSaidaPosting::undoRowRefusedWhenTyreMoved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("message");
    // Each change is SQL run after tyres one and two were dispatched. Together the rows fix the
    // conditions for an undo: the tyre is still in condition "2", still carries this document's
    // number, and has no return entered since the dispatch.
    QTest::newRow("returned") << "UPDATE PNEPNEU SET P_CO = '0' WHERE P_NF = '0000001'" << one
                              << "Atenção ! Pneu 0000001 não encontra-se no Reformador por este Documento";
    QTest::newRow("in another dispatch")
        << "UPDATE PNEPNEU SET P_DOC = 'NF 999' WHERE P_NF = '0000001'" << one
        << "Atenção ! Pneu 0000001 não encontra-se no Reformador por este Documento";
    // Back from the retreader, fitted, and sent off again by a swap: condition
    // "2" with this document's marks.
    QTest::newRow("retread returned since")
        << "INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_DOC) VALUES ('001', '2024-03-12', '0000001', 'R "
           "7')"
        << one << "Atenção ! Pneu 0000001 não encontra-se no Reformador por este Documento";
    // The return has the same date as the dispatch, 2024-03-10, so the date comparison must
    // include the day itself. It also stands in PNEMOVCO, not PNEMOVRE: both tables have to be
    // searched.
    QTest::newRow("repair returned on the dispatch day")
        << "INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE) VALUES ('001', '2024-03-10', 'R 7', "
           "'0000001')"
        << one << "Atenção ! Pneu 0000001 não encontra-se no Reformador por este Documento";
    // No change is made here; tyre three was never part of the document, which gets a message of
    // its own.
    QTest::newRow("not in the document")
        << "" << three << "Atenção ! Pneu 0000003 não pertence a este Documento";
}

void TestSaidaPosting::undoRowRefusedWhenTyreMoved()
{
    QFETCH(QString, change);
    QFETCH(QString, tyre);
    QFETCH(QString, message);
    dispatched({one, two});
    if (!change.isEmpty())
        db().exec(change);
    // Taken after the change, so the comparison at the end covers only what the refused undo might
    // have written.
    const QStringList before = testing::retreaderTables(db());
    try {
        SaidaPosting(db()).undoRow(header(), tyre);
        QFAIL("the undo was not refused");
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestSaidaPosting::undoDocumentKeepsTyresThatMoved()
{
    dispatched({one, two, three});
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '0' WHERE P_NF = '0000003'"));
    // Returned since and sent off again by a swap: it stays where it is.
    db().exec(
        QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_DOC) VALUES ('001', '2024-03-11', "
                       "'0000002', 'R 7')"));
    // Unlike undoRow, the whole undo does not refuse when tyres have moved: it undoes those it can
    // and returns the numbers it kept. Here two has a return dated the day after the dispatch and
    // three is already back in stock, so only one is undone.
    QCOMPARE(SaidaPosting(db()).undoDocument(header()), (QStringList{two, three}));
    QCOMPARE(testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", two), QStringLiteral("2"));
    QCOMPARE(testing::field(db(), "SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :key", two), two);
    QCOMPARE(testing::field(db(), "SELECT P_CO FROM PNEPNEU WHERE P_NF = :key", one), QStringLiteral("0"));
    QCOMPARE(testing::field(db(), "SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :key", one),
             QStringLiteral("<no row>"));
    // A tyre that is kept also keeps its PNESAIDA row, so the document still exists with two and
    // three in it.
    QCOMPARE(testing::field(db(), "SELECT S_PNE FROM PNESAIDA WHERE S_PNE = :key", three), three);
}

void TestSaidaPosting::failureInTheMiddleLeavesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("failingWrite");
    // The close updates both tyres, then inserts both rows; the whole undo
    // puts each tyre back and deletes its row.
    for (int n = 1; n <= 4; ++n) {
        QTest::addRow("close, write %d", n) << "close" << n;
        QTest::addRow("undo document, write %d", n) << "undoDocument" << n;
    }
    // Undoing one row takes two writes. Failing at the second is the telling case, since the tyre
    // has by then been put back and that has to be rolled back.
    QTest::addRow("undo row, write 2") << "undoRow" << 2;
}

void TestSaidaPosting::failureInTheMiddleLeavesNothing()
{
    QFETCH(QString, action);
    QFETCH(int, failingWrite);
    if (action == QLatin1String("close")) {
        testing::addTyre(db(), {.number = one});
        testing::addTyre(db(), {.number = two});
    } else {
        // The undo actions need a saved document first. It is written through a separate
        // SaidaPosting without a hook, so the failure cannot strike during the preparation.
        dispatched({one, two});
    }
    const QStringList before = testing::retreaderTables(db());
    SaidaPosting posting(db());
    // The exception comes out of the hook in the middle of the operation, as an error from the
    // database would.
    posting.setWriteHook([&](int write) {
        if (write == failingWrite)
            throw db::Error(QStringLiteral("injected"));
    });
    // The error must reach the caller as db::Error; an operation that swallowed it, or refused for
    // another reason, fails here. The lambda is called on the spot so that one expression can
    // cover the three actions.
    QVERIFY_THROWS_EXCEPTION(db::Error, [&] {
        if (action == QLatin1String("close"))
            posting.close(header(), {row(one), row(two)});
        else if (action == QLatin1String("undoDocument"))
            posting.undoDocument(header());
        else
            posting.undoRow(header(), one);
    }());
    // Equality with the snapshot shows that the writes made before the failing one were rolled
    // back, in the register as well as in the document.
    QCOMPARE(testing::retreaderTables(db()), before);
}

// Runs on a core application without a GUI, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestSaidaPosting)
#include "tst_saidaposting.moc"
