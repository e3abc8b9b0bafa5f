/*
 * Tests RetornoPosting, which records a tyre's return from the retreader as a retread row in
 * PNEMOVRE, a repair row in PNEMOVCO or both, updates the tyre's register row, and can undo all of
 * it. Each test starts with the same tyre at the retreader, put there by init. Tests of accepted
 * returns compare rows flattened to text, while those of refusals and failures compare snapshots
 * of the tables taken before and after the call. Two switches outlive a test unless reset: the
 * global opcao_retorno_livre, cleared by cleanup, and the injected fault, cleared by init.
 */
#include "app/Pneus.h"
#include "app/Vidas.h"
#include "movements/reforma/RetornoPosting.h"
#include "movements/reforma/SaidaPosting.h"
#include "tests/support/DataChecks.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <memory>

using db::Fixed;
using movements::RetornoPosting;
using movements::RetreaderRefusal;
using movements::ReturnEntry;
using movements::ReturnKind;

// Lets the enum travel through QVariant, which addColumn and QFETCH depend on. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(movements::ReturnKind)

namespace {

const QDate sent(2024, 5, 2);
// The expected strings and some SQL below spell this day as 2024-05-20 or 20/05/2024, and the tyre
// as 0000001, so constants and literals must change together.
const QDate back(2024, 5, 20);
const QString tyre = QStringLiteral("0000001");

// The tyre's register row and its return rows, as the checks compare them.
QString tyreRow(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT P_CO, P_NR, P_NC, P_KM, P_RO, P_TI, P_DF, P_LA FROM PNEPNEU "
                                   "WHERE P_NF = :pne"));
    q.bind("pne", tyre).exec();
    if (!q.next())
        return QStringLiteral("<no tyre>");
    // The fixture's tyre reads "2|1|0|50000.0000|20000.0000|01||": a null date and an empty reason
    // leave the last two fields blank. A refused return fills both.
    return QStringList{q.trimmed("P_CO"),
                       QString::number(q.integer("P_NR")),
                       QString::number(q.integer("P_NC")),
                       q.fixed("P_KM").toString(),
                       q.fixed("P_RO").toString(),
                       q.trimmed("P_TI"),
                       q.date("P_DF").toString(Qt::ISODate),
                       q.trimmed("P_LA")}
        .join(QLatin1Char('|'));
}

QString retreadRow(db::Database& db)
{
    // Looks up by tyre and day only, not by company or document, so it suits tests that store at
    // most one retread for that day.
    db::Query q(db, QStringLiteral("SELECT * FROM PNEMOVRE WHERE MR_PNE = :pne AND MR_DAT = :dat"));
    q.bind("pne", tyre).bind("dat", back).exec();
    // No row gives an empty string, which the data tables use to say that no retread is expected.
    if (!q.next())
        return QString();
    // MR_TIP is read untrimmed, so a refused retread without a rubber type shows as two spaces
    // between the bars.
    return QStringList{q.trimmed("MR_EMP"),
                       q.trimmed("MR_REC"),
                       q.text("MR_TIP"),
                       q.fixed("MR_VAL").toString(),
                       q.fixed("MR_KM").toString(),
                       q.fixed("MR_RO").toString(),
                       q.fixed("MR_TR").toString(),
                       q.text("MR_DOC").leftJustified(10), // padded on every server
                       QString::number(q.integer("MR_TREF")),
                       q.trimmed("MR_RECU"),
                       q.trimmed("MR_MOTI"),
                       q.trimmed("MR_DEST"),
                       q.trimmed("MR_GAR")}
        .join(QLatin1Char('|'));
}

QString repairRow(db::Database& db)
{
    // Works like retreadRow, but in this layout the document comes before the retreader, and the
    // note closes the line.
    db::Query q(db, QStringLiteral("SELECT * FROM PNEMOVCO WHERE MC_PNE = :pne AND MC_DAT = :dat"));
    q.bind("pne", tyre).bind("dat", back).exec();
    if (!q.next())
        return QString();
    return QStringList{q.trimmed("MC_EMP"),         q.text("MC_DOC").leftJustified(10),
                       q.trimmed("MC_REC"),         q.fixed("MC_VAL").toString(),
                       q.fixed("MC_KM").toString(), q.fixed("MC_RO").toString(),
                       q.fixed("MC_TR").toString(), q.trimmed("MC_RECU"),
                       q.trimmed("MC_MOTI"),        q.trimmed("MC_DEST"),
                       q.trimmed("MC_GAR"),         q.trimmed("MC_DES")}
        .join(QLatin1Char('|'));
}

// A complete entry that passes the checks as it stands. Both values and the note are filled
// whatever the kind, so a plain retread also shows that the repair data is not stored. The
// document and the note are in lower case on purpose: the rows must hold "RET 7" and "MANCHAO".
ReturnEntry entry(ReturnKind kind = ReturnKind::Retread)
{
    ReturnEntry e;
    e.company = QStringLiteral("001");
    e.date = back;
    e.document = QStringLiteral("ret 7");
    e.tyre = tyre;
    e.retreader = QStringLiteral("R-0001");
    e.kind = kind;
    e.rubberType = QStringLiteral("05");
    e.process = 2;
    e.retreadValue = Fixed::parse(QStringLiteral("385.9"));
    e.repairValue = Fixed::parse(QStringLiteral("42.5"));
    e.note = QStringLiteral("manchao");
    return e;
}

} // namespace

class TestRetornoPosting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void includeAndUndo_data();
    void includeAndUndo();
    void checks_data();
    void checks();
    void includeRefusedWritesNothing_data();
    void includeRefusedWritesNothing();
    void freeReturn();
    void undoRefusedWhenTyreMoved_data();
    void undoRefusedWhenTyreMoved();
    void storedReturnLoadsBothRows();
    void defaultRetreaderIsLatestDispatch();
    void defaultRetreaderOfTheDispatches_data();
    void defaultRetreaderOfTheDispatches();
    void defaultRetreaderReadsOnlyTheTyresDispatches();
    void livesThroughDispatchesReturnsAndUndos();
    void failureInTheMiddleLeavesNothing_data();
    void failureInTheMiddleLeavesNothing();

private:
    db::Database& db() { return m_tdb.db(); }
    // Tyre 1 after one accepted retread (30,000 km in its first life) and
    // 20,000 km in its second, now at R-0001 for a retread.
    void atRetreader();
    void returned(ReturnKind kind, bool refused = false);
    testing::TestDatabase m_tdb;
    // A pointer because the fault injection needs an open database, which exists only once
    // initTestCase has run. Being declared after m_tdb, it is destroyed first.
    std::unique_ptr<testing::FaultInjection> m_faults;
};

void TestRetornoPosting::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    // These are the tables whose writes can be made to fail. They cover what a return and its undo
    // write, plus the dispatches.
    m_faults = std::make_unique<testing::FaultInjection>(
        db(), QStringList{"PNEPNEU", "PNESAIDA", "PNEMOVRE", "PNEMOVCO"});
}

void TestRetornoPosting::init()
{
    // Comes first: if a test stopped with a fault still armed, the inserts of the fixtures below
    // would be the ones to fail.
    m_faults->failAt(0);
    m_tdb.clear();
    codigo_empresa = QStringLiteral("001");
    testing::addRetreaderBasics(db());
    atRetreader();
}

void TestRetornoPosting::cleanup()
{
    // cleanup runs after a failed test too, so the option set by freeReturn can't leak into the
    // tests after it.
    opcao_retorno_livre = false;
}

// Stores three rows that have to agree: 30,000 km in the retread row and 20,000 km in the open
// life make the 50,000 km of the register, and the dispatch row repeats the register's document,
// date, retreader and distances. Changing one figure alone would upset the livesGap checks.
void TestRetornoPosting::atRetreader()
{
    testing::addTyre(db(), {.number = tyre,
                            .rubberType = QStringLiteral("01"),
                            .condition = QStringLiteral("2"),
                            .service = QStringLiteral("R"),
                            .totalKm = Fixed::fromInt(50000),
                            .lifeKm = Fixed::fromInt(20000),
                            .swapKm = Fixed::fromInt(5000),
                            .retreads = 1,
                            .dispatchDocument = QStringLiteral("S1"),
                            .dispatchDate = sent,
                            .dispatchRetreader = QStringLiteral("R-0001"),
                            .boundRetreader = QStringLiteral("R-0001")});
    db::Query first(
        db(), QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_REC, MR_TIP, MR_VAL, MR_KM, "
                             "MR_RO, MR_TR, MR_DOC, MR_TREF, MR_RECU, MR_MOTI, MR_DEST, MR_GAR) VALUES "
                             "('001', :dat, :pne, 'R-0001', '01', 300, 30000, 30000, 0, 'R0', 1, 'N', "
                             "'', 'E', 'N')"));
    first.bind("dat", QDate(2023, 1, 10)).bind("pne", tyre).exec();
    db::Query dispatch(db(),
                       QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, "
                                      "S_VAL, S_TIP) VALUES ('001', :dat, 'S1', 'R-0001', :pne, 50000, "
                                      "20000, 0, 'R')"));
    dispatch.bind("dat", sent).bind("pne", tyre).exec();
}

// Posts a return for tests where it is just the starting point. It is stored under the document
// "RET 7", which those tests then pass to undo.
void TestRetornoPosting::returned(ReturnKind kind, bool refused)
{
    ReturnEntry e = entry(kind);
    e.refused = refused;
    RetornoPosting(db()).include(e);
}

void TestRetornoPosting::includeAndUndo_data()
{
    QTest::addColumn<ReturnKind>("kind");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("toScrap");
    QTest::addColumn<QString>("warranty");
    QTest::addColumn<QString>("tyreAfter");  // P_CO|P_NR|P_NC|P_KM|P_RO|P_TI|P_DF|P_LA
    QTest::addColumn<QString>("retread");    // the PNEMOVRE row, empty when none
    QTest::addColumn<QString>("repair");     // the PNEMOVCO row, empty when none
    QTest::addColumn<QString>("tyreUndone"); // after the undo

    const QString start = QStringLiteral("2|1|0|50000.0000|20000.0000|01||");
    // %1 takes the warranty letter. The three distances are the register's figures before the
    // return: total, current life, and since the last swap.
    const QString retreadOk =
        QStringLiteral("001|R-0001|05|385.9000|50000.0000|20000.0000|5000.0000|RET 7     |2|N||E|%1");
    const QString repairOk =
        QStringLiteral("001|RET 7     |R-0001|42.5000|50000.0000|20000.0000|5000.0000|N||E|%1|MANCHAO");
    // The warranty letter ends up in its own column and changes nothing else, so the rest of each
    // expected row is the same for all three.
    for (const char* w : {"N", "G", "S"}) {
        const QString g = QLatin1String(w);
        // An accepted retread raises P_NR from 1 to 2, sets the life distance to zero and changes
        // the rubber type from 01 to 05. The 20,000 km move to the retread row, from which the
        // undo brings them back. The undo leaves the type at 05.
        QTest::addRow("retread accepted, warranty %s", w)
            << ReturnKind::Retread << false << false << g << "0|2|0|50000.0000|0.0000|05||"
            << retreadOk.arg(g) << ""
            << "2|1|0|50000.0000|20000.0000|05||";
        // A repair raises P_NC and leaves the retread count, life distance and rubber type alone,
        // so its undo gives back exactly the starting row.
        QTest::addRow("repair accepted, warranty %s", w)
            << ReturnKind::Repair << false << false << g << "0|1|1|50000.0000|20000.0000|01||"
            << "" << repairOk.arg(g) << start;
        // Both rows come from one include and both go with one undo, so each of the two counts
        // moves by one and back.
        QTest::addRow("both accepted, warranty %s", w)
            << ReturnKind::Both << false << false << g << "0|2|1|50000.0000|0.0000|05||" << retreadOk.arg(g)
            << repairOk.arg(g) << "2|1|0|50000.0000|20000.0000|05||";
    }
    // The return's date and the reason, as they end the register row after a refusal. They are
    // expected after the undo as well, which leaves them in place.
    const QString refusedLater = QStringLiteral("|2024-05-20|CARCACA CORTADA");
    // Refused work still gets its row, value included, but the count and the life distance stay as
    // they were. The rubber type is blank, and destination "E" goes with condition 0.
    QTest::newRow("retread refused to stock")
        << ReturnKind::Retread << true << false << "N"
        << "0|1|0|50000.0000|20000.0000|01" + refusedLater
        << "001|R-0001|  |385.9000|50000.0000|20000.0000|5000.0000|RET 7     |2|S|CARCACA CORTADA|E|N"
        << ""
        << "2|1|0|50000.0000|20000.0000|01" + refusedLater;
    // Here the destination is "S" and the condition 3. The undo still takes the tyre back to
    // condition 2, at the retreader, not to stock.
    QTest::newRow("retread refused to scrap")
        << ReturnKind::Retread << true << true << "N"
        << "3|1|0|50000.0000|20000.0000|01" + refusedLater
        << "001|R-0001|  |385.9000|50000.0000|20000.0000|5000.0000|RET 7     |2|S|CARCACA CORTADA|S|N"
        << ""
        << "2|1|0|50000.0000|20000.0000|01" + refusedLater;
    // A refused repair does not raise P_NC, which stays 0 before and after the undo.
    QTest::newRow("repair refused to scrap, warranty")
        << ReturnKind::Repair << true << true << "G"
        << "3|1|0|50000.0000|20000.0000|01" + refusedLater << ""
        << "001|RET 7     |R-0001|42.5000|50000.0000|20000.0000|5000.0000|S|CARCACA CORTADA|S|G|MANCHAO"
        << "2|1|0|50000.0000|20000.0000|01" + refusedLater;
    // One reason, destination and warranty are given for the return, and both rows must repeat
    // them.
    QTest::newRow("both refused to stock")
        << ReturnKind::Both << true << false << "S"
        << "0|1|0|50000.0000|20000.0000|01" + refusedLater
        << "001|R-0001|  |385.9000|50000.0000|20000.0000|5000.0000|RET 7     |2|S|CARCACA CORTADA|E|S"
        << "001|RET 7     |R-0001|42.5000|50000.0000|20000.0000|5000.0000|S|CARCACA CORTADA|E|S|MANCHAO"
        << "2|1|0|50000.0000|20000.0000|01" + refusedLater;
}

void TestRetornoPosting::includeAndUndo()
{
    QFETCH(ReturnKind, kind);
    QFETCH(bool, refused);
    QFETCH(bool, toScrap);
    QFETCH(QString, warranty);
    QFETCH(QString, tyreAfter);
    QFETCH(QString, retread);
    QFETCH(QString, repair);
    QFETCH(QString, tyreUndone);

    ReturnEntry e = entry(kind);
    e.refused = refused;
    e.toScrap = toScrap;
    e.warranty = warranty;
    if (refused) {
        // A refusal needs no rubber type; the reason is kept in upper case.
        e.rubberType.clear();
        e.reason = QStringLiteral("carcaca cortada");
    }
    RetornoPosting(db()).include(e);
    QCOMPARE(tyreRow(db()), tyreAfter);
    QCOMPARE(retreadRow(db()), retread);
    QCOMPARE(repairRow(db()), repair);
    // A zero gap means that the distances of the lives add up to the register's total, here 30,000
    // + 20,000 = 50,000. After a refusal the new row also holds 20,000 while the open life keeps
    // its own 20,000, so a refused retread must not count as a finished life.
    QCOMPARE(testing::livesGap(db(), tyre), Fixed());

    // The undo takes everything from the stored rows; the document as typed.
    RetornoPosting(db()).undo(QStringLiteral("001"), back, QStringLiteral("RET 7"), tyre);
    QCOMPARE(tyreRow(db()), tyreUndone);
    QCOMPARE(retreadRow(db()), QString());
    QCOMPARE(repairRow(db()), QString());
    QCOMPARE(testing::livesGap(db(), tyre), Fixed());
}

// Each row changes one or two things in an entry that would otherwise pass, and names the message
// and the field that should get the focus. An empty message means that the entry is accepted.
void TestRetornoPosting::checks_data()
{
    QTest::addColumn<QString>("tyreNumber");
    QTest::addColumn<bool>("retreaderKnown");
    QTest::addColumn<ReturnKind>("kind");
    QTest::addColumn<QString>("rubberType");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("fidelity");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("focus");
    QTest::newRow("complete") << tyre << true << ReturnKind::Retread << "05" << false << "S"
                              << "R-0001"
                              << ""
                              << "";
    QTest::newRow("no tyre") << "" << true << ReturnKind::Retread << "05" << false << "S"
                             << "R-0001"
                             << "Atenção !  Obrigatória a identificação do Pneu"
                             << "r_pne";
    QTest::newRow("no retreader") << tyre << false << ReturnKind::Retread << "05" << false << "S"
                                  << "R-0001"
                                  << "Atenção !  Obrigatória a identificação do Reformador"
                                  << "r_rec";
    // Two spaces count as no rubber type, just like the empty string in the next row.
    QTest::newRow("retread without type") << tyre << true << ReturnKind::Retread << "  " << false << "S"
                                          << "R-0001"
                                          << "Atenção !  Obrigatória a identificação do Tipo de Reforma"
                                          << "r_tip";
    QTest::newRow("both without type") << tyre << true << ReturnKind::Both << "" << false << "S"
                                       << "R-0001"
                                       << "Atenção !  Obrigatória a identificação do Tipo de Reforma"
                                       << "r_tip";
    // A repair puts on no new rubber, so the type is needed for a retread or for both, but not
    // here.
    QTest::newRow("repair without type") << tyre << true << ReturnKind::Repair << "" << false << "S"
                                         << "R-0001"
                                         << ""
                                         << "";
    QTest::newRow("refusal without type") << tyre << true << ReturnKind::Retread << "" << true << "S"
                                          << "R-0001"
                                          << ""
                                          << "";
    // The entry names R-0001 while the tyre is bound to R-0002. That is refused only when fidelity
    // is "S", as the next row shows with "N".
    QTest::newRow("bound elsewhere")
        << tyre << true << ReturnKind::Repair << "" << false << "S"
        << "R-0002"
        << "De acordo com o Cadastro, este Pneu não pode sofre reformas/consertos nesta Recapadora"
        << "r_rec";
    QTest::newRow("bound elsewhere, fidelity off") << tyre << true << ReturnKind::Repair << "" << false << "N"
                                                   << "R-0002"
                                                   << ""
                                                   << "";
    // " -" stands for no binding, so any retreader will do even with fidelity on.
    QTest::newRow("unbound") << tyre << true << ReturnKind::Repair << "" << false << "S"
                             << " -"
                             << ""
                             << "";
}

void TestRetornoPosting::checks()
{
    QFETCH(QString, tyreNumber);
    QFETCH(bool, retreaderKnown);
    QFETCH(ReturnKind, kind);
    QFETCH(QString, rubberType);
    QFETCH(bool, refused);
    QFETCH(QString, fidelity);
    QFETCH(QString, bound);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ReturnEntry e = entry(kind);
    e.tyre = tyreNumber;
    e.rubberType = rubberType;
    e.refused = refused;
    try {
        // check is static and gets the lookups as arguments: whether the retreader exists, the
        // fidelity setting and the tyre's binding. That lets these rows run without changing the
        // database.
        RetornoPosting::check(e, retreaderKnown, fidelity, bound);
        // Reached when check accepts the entry. Comparing with an empty string makes the test fail
        // if the row expected a refusal.
        QCOMPARE(QString(), message);
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(), message);
        QCOMPARE(r.focus(), focus);
        // Two refusals put the focus on r_rec, so retreaderKnown tells them apart: an unknown
        // retreader gives a warning, a tyre bound elsewhere a plain message.
        QCOMPARE(r.kind(), focus == QLatin1String("r_rec") && retreaderKnown ? ui::DialogKind::Message
                                                                             : ui::DialogKind::Warning);
    }
}

// The change column is SQL run on top of the fixture before the return is tried; where it is
// empty, the retreader alone causes the refusal.
void TestRetornoPosting::includeRefusedWritesNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("retreader");
    QTest::addColumn<QString>("message");
    QTest::newRow("not at the retreader") << "UPDATE PNEPNEU SET P_CO = '0'"
                                          << "R-0001"
                                          << "Atenção !  Pneu não encontra-se no Reformador";
    QTest::newRow("no such tyre") << "DELETE FROM PNEPNEU"
                                  << "R-0001"
                                  << "Atenção !  Pneu não encontrado";
    // A code without a register entry is refused with the same message as a missing one, so
    // include has to look the retreader up itself.
    QTest::newRow("unknown retreader") << ""
                                       << "R-0077"
                                       << "Atenção !  Obrigatória a identificação do Reformador";
    // Unlike in checks, the binding is not passed in: include must find it in the register.
    QTest::newRow("bound elsewhere")
        << "UPDATE PNEPNEU SET P_RECAP = 'R-0002'"
        << "R-0001"
        << "De acordo com o Cadastro, este Pneu não pode sofre reformas/consertos nesta "
           "Recapadora";
    // A repair row alone is enough to block a return of both kinds. The entry says "ret 7", so the
    // comparison must use the upper-case document.
    QTest::newRow("return stored already") << "INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE) VALUES "
                                              "('001', '2024-05-20', 'RET 7', '0000001')"
                                           << "R-0001"
                                           << "Atenção !  Retorno já registrado para este Pneu e Documento";
}

void TestRetornoPosting::includeRefusedWritesNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, retreader);
    QFETCH(QString, message);
    if (!change.isEmpty())
        db().exec(change);
    // Taken after the change, so that any difference at the end comes from include itself.
    const QStringList before = testing::retreaderTables(db());
    ReturnEntry e = entry(ReturnKind::Both);
    e.retreader = retreader;
    try {
        RetornoPosting(db()).include(e);
        // QFAIL returns from the test function and throws nothing, so the catch below can't
        // swallow it.
        QFAIL("the return was not refused");
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestRetornoPosting::freeReturn()
{
    // With the option on, include accepts a tyre that is mounted and bound to R-0002, two states
    // that are refused otherwise.
    opcao_retorno_livre = true;
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_CO = '1', P_RECAP = 'R-0002'"));
    const QString tyreBefore = tyreRow(db());
    RetornoPosting(db()).include(entry(ReturnKind::Both));
    QCOMPARE(tyreRow(db()), tyreBefore);
    // The three distances are zero because a free return does not take the register's figures. The
    // entry's own data, such as the process 2, is stored as usual.
    QCOMPARE(retreadRow(db()),
             QStringLiteral("001|R-0001|05|385.9000|0.0000|0.0000|0.0000|RET 7     |2|N||E|N"));
    QCOMPARE(repairRow(db()),
             QStringLiteral("001|RET 7     |R-0001|42.5000|0.0000|0.0000|0.0000|N||E|N|MANCHAO"));
    // Its undo takes only the rows away: the register row never changed.
    RetornoPosting(db()).undo(QStringLiteral("001"), back, QStringLiteral("RET 7"), tyre);
    // The undo went through although the tyre has condition 1, which blocks the undo of an
    // ordinary return in undoRefusedWhenTyreMoved.
    QCOMPARE(tyreRow(db()), tyreBefore);
    QCOMPARE(retreadRow(db()), QString());
    QCOMPARE(repairRow(db()), QString());
}

void TestRetornoPosting::undoRefusedWhenTyreMoved_data()
{
    QTest::addColumn<QString>("change");
    // Three days after the return, 2024-05-23. The fixture's dispatch of 2024-05-02 lies before it
    // and must not block an undo.
    const QString later = back.addDays(3).toString(Qt::ISODate);
    // The first three rows change just the condition, which an accepted or stocked return leaves
    // at 0; any other value means that the tyre has gone on.
    QTest::newRow("fitted") << "UPDATE PNEPNEU SET P_CO = '1'";
    QTest::newRow("scrapped") << "UPDATE PNEPNEU SET P_CO = '3'";
    QTest::newRow("dispatched again") << "UPDATE PNEPNEU SET P_CO = '2'";
    // From here on the condition is still 0, so the register looks untouched and only the later
    // movement row can give the tyre away. Each movement table needs its own check.
    QTest::newRow("fitted and removed since")
        << "INSERT INTO PNEMOVTR (MT_EMP, MT_DAT, MT_DOC, MT_MOV, MT_PNE) VALUES ('001', '" + later +
               "', '1', 'C', '0000001')";
    QTest::newRow("dispatched and undone since")
        << "INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_PNE) VALUES ('001', '" + later +
               "', 'S2', '0000001')";
    QTest::newRow("returned again since")
        << "INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE) VALUES ('001', '" + later +
               "', 'R9', '0000001')";
    // Same day, other document: a test for strictly later dates would miss this one.
    QTest::newRow("another return the same day") << "INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE) "
                                                    "VALUES ('001', '2024-05-20', 'R9', '0000001')";
}

void TestRetornoPosting::undoRefusedWhenTyreMoved()
{
    QFETCH(QString, change);
    returned(ReturnKind::Retread);
    db().exec(change);
    // Taken after the return and the change, so the comparison at the end shows that the refused
    // undo removed neither.
    const QStringList before = testing::retreaderTables(db());
    try {
        RetornoPosting(db()).undo(QStringLiteral("001"), back, QStringLiteral("RET 7"), tyre);
        QFAIL("the undo was not refused");
    } catch (const RetreaderRefusal& r) {
        QCOMPARE(r.message(),
                 QStringLiteral("Atenção !  Pneu movimentado após este Retorno, Exclusão não permitida"));
    }
    QCOMPARE(testing::retreaderTables(db()), before);
}

void TestRetornoPosting::storedReturnLoadsBothRows()
{
    ReturnEntry e = entry(ReturnKind::Both);
    e.warranty = QStringLiteral("G");
    RetornoPosting(db()).include(e);
    // stored takes the same four keys as undo: company, date, document and tyre. The document is
    // given as stored, in upper case.
    const movements::StoredReturn s = RetornoPosting(db()).stored(QStringLiteral("001"), back, "RET 7", tyre);
    QVERIFY(s.retread && s.repair);
    QCOMPARE(s.retread->rubberType, QStringLiteral("05"));
    // The life distance before the return, 20,000, although the register now holds 0 for the new
    // life.
    QCOMPARE(s.retread->figures.lifeKm, Fixed::fromInt(20000));
    QCOMPARE(s.retread->process, 2);
    QCOMPARE(s.retread->warranty, QStringLiteral("G"));
    QCOMPARE(s.repair->value, Fixed::parse(QStringLiteral("42.5")));
    QCOMPARE(s.repair->note, QStringLiteral("MANCHAO"));
    // The other three keys match, so the company alone must be enough to find neither row.
    QVERIFY(!RetornoPosting(db()).stored(QStringLiteral("002"), back, "RET 7", tyre).exists());
}

void TestRetornoPosting::defaultRetreaderIsLatestDispatch()
{
    db::Query q(db(), QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE) VALUES "
                                     "(:emp, :dat, 'S0', :for, :pne)"));
    // One dispatch is older and the other is newer but of company 002, both to R-0002. The answer
    // R-0001 therefore needs the date order and the company filter together.
    q.bind("emp", "001").bind("dat", QDate(2022, 1, 1)).bind("for", "R-0002").bind("pne", tyre).exec();
    q.bind("emp", "002").bind("dat", QDate(2025, 1, 1)).bind("for", "R-0002").bind("pne", tyre).exec();
    QCOMPARE(RetornoPosting(db()).defaultRetreader(QStringLiteral("001"), tyre).trimmed(),
             QStringLiteral("R-0001"));
    // A tyre without dispatches gives an empty string and no error.
    QCOMPARE(RetornoPosting(db()).defaultRetreader(QStringLiteral("001"), QStringLiteral("0000099")),
             QString());
}

// Beside the fixture's dispatch of the tyre (001, 2024-05-02, "S1", R-0001).
void TestRetornoPosting::defaultRetreaderOfTheDispatches_data()
{
    QTest::addColumn<QStringList>("dispatches"); // company|date|document|retreader|tyre
    QTest::addColumn<QString>("tyre");
    QTest::addColumn<QString>("retreader");
    QTest::newRow("a later day") << QStringList{"001|2024-06-01|S0|R-0003|0000001"} << "0000001"
                                 << "R-0003";
    QTest::newRow("an earlier day") << QStringList{"001|2024-04-01|S9|R-0003|0000001"} << "0000001"
                                    << "R-0001";
    // With the fixture's S1 there are three dispatches on one day, and the highest document
    // decides: S2, so R-0003. S0 is there to show that the order of insertion does not.
    QTest::newRow("the same day, a later document")
        << QStringList{"001|2024-05-02|S0|R-0002|0000001", "001|2024-05-02|S2|R-0003|0000001"} << "0000001"
        << "R-0003";
    // "S9" sorts after "S10" because the character 9 is greater than 1, so the retreader of S9 is
    // expected. Comparing the numbers would give R-0003.
    QTest::newRow("documents compare as text")
        << QStringList{"001|2024-05-02|S9|R-0002|0000001", "001|2024-05-02|S10|R-0003|0000001"} << "0000001"
        << "R-0002";
    // Both rows are later than the fixture's dispatch, so leaving out the company or the tyre from
    // the lookup would change the answer.
    QTest::newRow("other tyres and companies")
        << QStringList{"002|2025-01-01|S1|R-0002|0000001", "001|2025-01-01|S1|R-0003|0000002"} << "0000001"
        << "R-0001";
    QTest::newRow("the other tyre") << QStringList{"001|2025-01-01|S1|R-0003|0000002"} << "0000002"
                                    << "R-0003";
    QTest::newRow("never dispatched") << QStringList{"001|2025-01-01|S1|R-0003|0000002"} << "0000099"
                                      << "";
}

void TestRetornoPosting::defaultRetreaderOfTheDispatches()
{
    QFETCH(QStringList, dispatches);
    QFETCH(QString, tyre);
    QFETCH(QString, retreader);
    db::Query q(db(), QStringLiteral("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE) VALUES "
                                     "(:emp, :dat, :doc, :for, :pne)"));
    for (const QString& row : dispatches) {
        // The fields follow the order given at the dispatches column: company, ISO date, document,
        // retreader, tyre.
        const QStringList f = row.split(QLatin1Char('|'));
        q.bind("emp", f[0])
            .bind("dat", QDate::fromString(f[1], Qt::ISODate))
            .bind("doc", f[2])
            .bind("for", f[3])
            .bind("pne", f[4])
            .exec();
    }
    QCOMPARE(RetornoPosting(db()).defaultRetreader(QStringLiteral("001"), tyre).trimmed(), retreader);
}

// Typed tyre by typed tyre, the return reads the tyre's few dispatches, not
// every dispatch of the company, even on a file without statistics.
void TestRetornoPosting::defaultRetreaderReadsOnlyTheTyresDispatches()
{
    // EXPLAIN QUERY PLAN and the wording of its steps belong to SQLite, so the checks below mean
    // nothing on another server.
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("the server plans by the statistics it keeps");
    testing::forgetStatistics(db());
    // Explains the class's own statement, not a copy of it, so a change to the query is tested
    // here without further work.
    db::Query plan(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + RetornoPosting::defaultRetreaderSql());
    plan.bind("emp", "001").bind("pne", tyre).exec();
    QStringList steps;
    while (plan.next())
        steps << plan.text("detail");
    const QString shown = steps.join(QStringLiteral("; "));
    // Both columns must narrow the index search. With S_EMP=? alone the query would walk through
    // all dispatches of the company.
    QVERIFY2(shown.contains(QLatin1String("(S_EMP=? AND S_PNE=?)")), qPrintable(shown));
    // SQLite reports a temporary B-tree when it has to sort by itself. Its absence means that the
    // index already delivers the rows in the order the query asks for.
    QVERIFY2(!shown.contains(QLatin1String("TEMP B-TREE")), qPrintable(shown));
}

// The lives add up through every step, and the lives table shows them.
void TestRetornoPosting::livesThroughDispatchesReturnsAndUndos()
{
    returned(ReturnKind::Both);
    QCOMPARE(testing::livesGap(db(), tyre), Fixed());
    // The third life runs 12,000 km, then the tyre goes again and comes back.
    db().exec(QStringLiteral("UPDATE PNEPNEU SET P_KM = P_KM + 12000, P_RO = P_RO + 12000"));
    movements::SaidaPosting dispatch(db());
    const movements::DispatchHeader h{QStringLiteral("001"), QDate(2024, 8, 1), QStringLiteral("S2"),
                                      QStringLiteral("R-0001")};
    // The figures of the line repeat the register after the 12,000 km added above: 50,000 + 12,000
    // = 62,000 in total and 0 + 12,000 in the third life.
    dispatch.close(h, {{tyre, QString(), Fixed::fromInt(62000), Fixed::fromInt(12000), Fixed(), "R"}});
    ReturnEntry e = entry();
    e.date = QDate(2024, 8, 20);
    e.document = QStringLiteral("RET 8");
    RetornoPosting(db()).include(e);
    QCOMPARE(testing::livesGap(db(), tyre), Fixed());
    // The third retread counts on from the fixture's one and the earlier return. P_NC is still 1
    // because this return has no repair.
    QCOMPARE(tyreRow(db()), QStringLiteral("0|3|1|62000.0000|0.0000|05||"));

    // Fills the global vida_ arrays, indexed from 1 by life. Life n starts on the date of retread
    // n - 1, so entry 3 has 20/05/2024, and 30,000 + 20,000 + 12,000 make the 62,000 of the
    // register. Life 4 is still open, hence the "N".
    Carrega_Vidas(db(), tyre, QStringLiteral("T"), QStringLiteral("0"), Fixed());
    QCOMPARE(vida_rodagem[1], Fixed::fromInt(30000));
    QCOMPARE(vida_rodagem[2], Fixed::fromInt(20000));
    QCOMPARE(vida_data[3], QStringLiteral("20/05/2024"));
    QCOMPARE(vida_rodagem[3], Fixed::fromInt(12000));
    QCOMPARE(vida_data[4], QStringLiteral("20/08/2024"));
    QCOMPARE(vida_encerrada[4], QStringLiteral("N"));

    // The older return cannot go while the later one stands; the later can.
    QVERIFY_THROWS_EXCEPTION(RetreaderRefusal, RetornoPosting(db()).undo("001", back, "RET 7", tyre));
    RetornoPosting(db()).undo(QStringLiteral("001"), e.date, e.document, tyre);
    QCOMPARE(testing::livesGap(db(), tyre), Fixed());
    // Only the last step is taken back: the third life is open again with its 12,000 km, and the
    // tyre is at the retreader with 2 retreads.
    QCOMPARE(tyreRow(db()), QStringLiteral("2|2|1|62000.0000|12000.0000|05||"));
}

// The upper bound must match the number of row writes. With n = 4 no write would fail, and the
// test would wait for an exception that never comes.
void TestRetornoPosting::failureInTheMiddleLeavesNothing_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<int>("failingWrite");
    // "Ambos" inserts two rows and updates the tyre; its undo deletes both
    // rows and updates the tyre. The server fails the n-th row write.
    for (int n = 1; n <= 3; ++n) {
        QTest::addRow("include, write %d", n) << false << n;
        QTest::addRow("undo, write %d", n) << true << n;
    }
}

void TestRetornoPosting::failureInTheMiddleLeavesNothing()
{
    QFETCH(bool, undo);
    QFETCH(int, failingWrite);
    // The return to be undone is posted before the fault is armed, so that its own writes neither
    // fail nor count.
    if (undo)
        returned(ReturnKind::Both);
    const QStringList before = testing::retreaderTables(db());
    RetornoPosting posting(db());
    m_faults->failAt(failingWrite);
    if (undo)
        QVERIFY_THROWS_EXCEPTION(db::Error, posting.undo(QStringLiteral("001"), back, "RET 7", tyre));
    else
        QVERIFY_THROWS_EXCEPTION(db::Error, posting.include(entry(ReturnKind::Both)));
    m_faults->failAt(0);
    // For n = 3 the two earlier writes had already succeeded, so equal snapshots show that they
    // were rolled back: the whole posting has to be one transaction.
    QCOMPARE(testing::retreaderTables(db()), before);
}

// No widgets are involved, although refusals carry a dialog kind and the name of a field for a
// form to use.
QTEST_GUILESS_MAIN(TestRetornoPosting)
#include "tst_retornoposting.moc"
