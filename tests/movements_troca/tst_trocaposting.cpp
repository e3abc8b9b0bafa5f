#include "data/GeneralParameters.h"
#include "movements/troca/TrocaPosting.h"
#include "platform/bands/RowSource.h"
#include "tests/movements_troca/SwapWorld.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/TestDatabase.h"

#include <QTest>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

using db::Fixed;
using movements::Refusal;
using movements::SwapDocument;
using movements::TrocaPosting;
namespace tyre = swapworld::tyre;

namespace {

const QDate day = swapworld::integrationDay;

movements::TyreFigures figures(int total, int life, int sinceFitting, int vehicle)
{
    return {Fixed::fromInt(total), Fixed::fromInt(life), Fixed::fromInt(sinceFitting),
            Fixed::fromInt(vehicle)};
}

// The documents the entry would build, by the name of a test case.
SwapDocument document(const QString& name)
{
    SwapDocument d;
    d.company = QStringLiteral("001");
    d.date = day;
    d.vehicle1 = QStringLiteral("1001");
    d.reason = QStringLiteral("001");
    d.executor = QStringLiteral("000123");
    d.cause = QStringLiteral("DESGASTE");
    d.hodometer = Fixed::fromInt(150321);
    d.destination = QStringLiteral("0");
    d.subCondition = QStringLiteral("2");
    d.removed = figures(50000, 20000, 5000, 150000);
    if (name.startsWith(QLatin1String("simples"))) {
        d.type = movements::trocaSimples;
        d.removedTyre = tyre::front;
        d.removedPosition = QStringLiteral("DE");
        d.fittedTyre = tyre::stock;
        d.fittedPosition = QStringLiteral("DE");
        d.fitted = figures(30000, 12000, 1200, 0);
    } else if (name.startsWith(QLatin1String("rodizio"))) {
        d.type = movements::trocaRodizio;
        d.removedTyre = tyre::front;
        d.removedPosition = QStringLiteral("DE");
        d.vehicle2 = QStringLiteral("1002");
        d.fittedTyre = tyre::other;
        d.fittedPosition = QStringLiteral("TDE");
        d.fitted = figures(61000, 11000, 2500, 80000);
    } else if (name.startsWith(QLatin1String("retirada"))) {
        d.type = movements::trocaRetirada;
        d.removedTyre = tyre::front;
        d.removedPosition = QStringLiteral("DE");
    } else {
        d.type = movements::trocaColocacao;
        d.fittedTyre = tyre::stock;
        d.fittedPosition = QStringLiteral("TEE");
        d.fitted = figures(30000, 12000, 1200, 0);
    }
    if (name.endsWith(QLatin1String("recapagem"))) {
        // To the retreader, zeroing the fitted tyre's life and since-fitting km.
        d.reason = QStringLiteral("002");
        d.destination = QStringLiteral("2");
        d.subCondition = QStringLiteral("3");
        d.zeroLife = true;
        d.zeroSinceFitting = true;
    }
    if (name.endsWith(QLatin1String("sucata"))) {
        d.reason = QStringLiteral("003");
        d.destination = QStringLiteral("3");
        d.subCondition.clear();
    }
    if (name == QLatin1String("rodizio mesmo carro")) {
        d.vehicle2 = QStringLiteral("1001");
        d.fittedTyre = tyre::frontRight;
        d.fittedPosition = QStringLiteral("DD");
        d.fitted = figures(42000, 42000, 7000, 150000);
    }
    return d;
}

} // namespace

class TestTrocaPosting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void missingEntries_data();
    void missingEntries();

    void postAndUndo_data();
    void postAndUndo();
    void typedNumberIsKept();
    void removedPositionFromRegister();
    void postRefused_data();
    void postRefused();
    void undoRefused_data();
    void undoRefused();
    void undoOfRemovalOnceThePlaceIsFree();
    void numbersStayInTheirColumns_data();
    void numbersStayInTheirColumns();
    void rotationAtTheLastNumber();
    void undoActsOnItsOwnDocument();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void twoWorkstationsNumberDocumentsOneAtATime_data();
    void twoWorkstationsNumberDocumentsOneAtATime();
    void anotherWorkstationPostsWhileAReportStreams();

private:
    testing::TestDatabase m_tdb;
    std::unique_ptr<testing::FaultInjection> m_faults;
};

void TestTrocaPosting::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
    m_faults = std::make_unique<testing::FaultInjection>(m_tdb.db(), swapworld::writtenTables);
}

void TestTrocaPosting::init()
{
    m_tdb.clear();
    swapworld::create(m_tdb.db());
}

void TestTrocaPosting::missingEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<QString>("message");
    QTest::newRow("vehicle 1") << "simples"
                               << "vehicle1"
                               << "Informe o Numero de Ordem do Veículo.";
    QTest::newRow("removed tyre") << "simples"
                                  << "removedTyre"
                                  << "Informe o Pneu que está sendo Retirado.";
    QTest::newRow("fitting needs no removed tyre") << "colocacao"
                                                   << "removedTyre"
                                                   << "";
    QTest::newRow("vehicle 2 of a rotation") << "rodizio"
                                             << "vehicle2"
                                             << "Informe o Numero de Ordem do Veículo.";
    QTest::newRow("vehicle 2 of a swap") << "simples"
                                         << "vehicle2"
                                         << "";
    QTest::newRow("fitted tyre") << "simples"
                                 << "fittedTyre"
                                 << "Informe o Pneu que está sendo Colocado.";
    QTest::newRow("partner of a rotation") << "rodizio"
                                           << "fittedTyre"
                                           << "Informe o Pneu que está sendo Colocado.";
    QTest::newRow("removal needs no fitted tyre") << "retirada"
                                                  << "fittedTyre"
                                                  << "";
    QTest::newRow("position") << "colocacao"
                              << "fittedPosition"
                              << "Informe a Posição do Pneu que está sendo Colocado.";
    QTest::newRow("reason") << "retirada"
                            << "reason"
                            << "Informe o Motivo da Movimentação";
    QTest::newRow("executor") << "simples"
                              << "executor"
                              << "Informe o Executante";
    QTest::newRow("blank executor") << "simples"
                                    << "executor blank"
                                    << "Informe o Executante";
}

void TestTrocaPosting::missingEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, cleared);
    QFETCH(QString, message);
    SwapDocument d = document(kind);
    const QHash<QString, QString*> fields = {
        {"vehicle1", &d.vehicle1},     {"removedTyre", &d.removedTyre},       {"vehicle2", &d.vehicle2},
        {"fittedTyre", &d.fittedTyre}, {"fittedPosition", &d.fittedPosition}, {"reason", &d.reason},
        {"executor", &d.executor},     {"executor blank", &d.executor}};
    *fields.value(cleared) = cleared.endsWith(QLatin1String("blank")) ? QStringLiteral("      ") : QString();
    const auto missing = movements::missingEntry(d);
    QCOMPARE(missing ? missing->message : QString(), message);
    if (!message.isEmpty()) {
        TrocaPosting posting(m_tdb.db());
        const QStringList before = swapworld::snapshot(m_tdb.db());
        try {
            posting.post(d);
            QFAIL("posted a document with an entry missing");
        } catch (const Refusal& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(swapworld::snapshot(m_tdb.db()), before);
    }
}

void TestTrocaPosting::postAndUndo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");
    // Tyre states "CO|CA|PO|C2|KM|RO|KT|NT|DC" after the posting and after its undo.
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<QStringList>("tyres");

    const QString on = day.toString(Qt::ISODate);
    QTest::newRow("simples troca para estoque")
        << "simples"
        << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|1|001|7|41",
                       "7|C|1001|0000031|DE|30000|12000|1200|0|1|001|7|42"}
        << QStringList{"0|1001|DE|2|50000|20000|5000|4|" + on, "1|1001|DE|1|30000|12000|1200|1|" + on}
        << QStringList{"1|1001|DE|2|50000|20000|5000|3|" + on, "0|1001|DE|1|30000|12000|1200|1|" + on}
        << QStringList{tyre::front, tyre::stock};
    QTest::newRow("simples troca recapagem")
        << "simples recapagem"
        << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|1|002|7|41",
                       "7|C|1001|0000031|DE|30000|12000|1200|0|1|002|7|42"}
        << QStringList{"2|1001|DE|3|50000|20000|5000|4|" + on, "1|1001|DE|1|30000|0|0|1|" + on}
        << QStringList{"1|1001|DE|3|50000|20000|5000|3|" + on, "0|1001|DE|1|30000|12000|1200|1|" + on}
        << QStringList{tyre::front, tyre::stock};
    QTest::newRow("rodizio entre carros")
        << "rodizio recapagem"
        << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|2|002|7|41",
                       "7r|C|1002|0000011|TDE|50000|20000|5000|150000|2|002|7|42",
                       "7r|R|1002|0000021|TDE|61000|11000|2500|80000|2|002|7|43",
                       "7|C|1001|0000021|DE|61000|11000|2500|80000|2|002|7|44"}
        << QStringList{"1|1002|TDE|3|50000|20000|0|4|" + on, "1|1001|DE|3|61000|11000|0|3|" + on}
        << QStringList{"1|1001|DE|3|50000|20000|0|3|" + on, "1|1002|TDE|3|61000|11000|0|2|" + on}
        << QStringList{tyre::front, tyre::other};
    QTest::newRow("rodizio mesmo carro")
        << "rodizio mesmo carro"
        << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|2|001|7|41",
                       "7r|C|1001|0000011|DD|50000|20000|5000|150000|2|001|7|42",
                       "7r|R|1001|0000012|DD|42000|42000|7000|150000|2|001|7|43",
                       "7|C|1001|0000012|DE|42000|42000|7000|150000|2|001|7|44"}
        << QStringList{"1|1001|DD|2|50000|20000|5000|4|" + on, "1|1001|DE|2|42000|42000|7000|2|" + on}
        << QStringList{"1|1001|DE|2|50000|20000|5000|3|" + on, "1|1001|DD|2|42000|42000|7000|1|" + on}
        << QStringList{tyre::front, tyre::frontRight};
    QTest::newRow("simples retirada para sucata")
        << "retirada sucata" << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|3|003|7|41"}
        << QStringList{"3|1001|DE|1|50000|20000|5000|4|" + on}
        << QStringList{"1|1001|DE|1|50000|20000|5000|3|" + on} << QStringList{tyre::front};
    QTest::newRow("simples colocacao recapagem")
        << "colocacao recapagem" << QStringList{"7|C|1001|0000031|TEE|30000|12000|1200|0|4|002|7|41"}
        << QStringList{"1|1001|TEE|1|30000|0|0|1|" + on}
        << QStringList{"0|1001|TEE|1|30000|12000|1200|1|" + on} << QStringList{tyre::stock};
}

void TestTrocaPosting::postAndUndo()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, posted);
    QFETCH(QStringList, undone);
    QFETCH(QStringList, tyres);
    db::Database& db = m_tdb.db();
    const QStringList untouched = {swapworld::tyreState(db, tyre::newStock),
                                   swapworld::tyreState(db, tyre::retreader)};

    TrocaPosting posting(db);
    QCOMPARE(movements::nextDocumentNumber(db), 7);
    QCOMPARE(posting.post(document(kind)), 7);
    QCOMPARE(swapworld::swapRows(db), rows);
    for (int i = 0; i < tyres.size(); ++i)
        QCOMPARE(swapworld::tyreState(db, tyres[i]), posted[i]);
    QCOMPARE(movements::nextDocumentNumber(db), 8);

    posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
    QCOMPARE(swapworld::swapRows(db), QStringList());
    for (int i = 0; i < tyres.size(); ++i)
        QCOMPARE(swapworld::tyreState(db, tyres[i]), undone[i]);
    QCOMPARE(
        (QStringList{swapworld::tyreState(db, tyre::newStock), swapworld::tyreState(db, tyre::retreader)}),
        untouched);
    QCOMPARE(swapworld::swapRows(db, 0).size(), 1); // the older document of company 002
}

void TestTrocaPosting::typedNumberIsKept()
{
    db::Database& db = m_tdb.db();
    TrocaPosting posting(db);
    SwapDocument d = document(QStringLiteral("rodizio"));
    d.number = QStringLiteral("6"); // number 6 exists, but in company 002 and on another date
    QCOMPARE(posting.post(d), 6);
    const QStringList rows = swapworld::swapRows(db);
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows[0].startsWith(QLatin1String("6|R|")));
    QVERIFY(rows[1].startsWith(QLatin1String("6r|C|")));

    // The document text is the number blank-padded to 10, the second one with "r".
    db::Query q(db, QStringLiteral("SELECT MT_DOC FROM PNEMOVTR WHERE MT_EMP = '001' ORDER BY MT_INT"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("MT_DOC")).leftJustified(10), QStringLiteral("6         "));
    QCOMPARE(movements::documentText(QStringLiteral(" 6 "), true), QStringLiteral("6r        "));
}

void TestTrocaPosting::removedPositionFromRegister()
{
    db::Database& db = m_tdb.db();
    SwapDocument d = document(QStringLiteral("retirada"));
    d.removedPosition.clear();
    TrocaPosting(db).post(d);
    QCOMPARE(swapworld::swapRows(db), QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|3|001|7|41"});
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(9), QStringLiteral("0|1001|DE"));
}

void TestTrocaPosting::postRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change"); // what happened since the entry read the tyres
    QTest::addColumn<QString>("message");
    QTest::newRow("removed tyre moved")
        << "simples"
        << "UPDATE PNEPNEU SET P_PO = 'TDI' WHERE P_NF = '0000011'"
        << "Atenção !  Pneu 0000011 não se encontra mais no CARRO 1001 na Posição DE";
    QTest::newRow("removed tyre no longer mounted")
        << "retirada"
        << "UPDATE PNEPNEU SET P_CO = '0' WHERE P_NF = '0000011'"
        << "Atenção !  Pneu 0000011 não se encontra mais no CARRO 1001 na Posição DE";
    QTest::newRow("fitted tyre left the stock") << "simples"
                                                << "UPDATE PNEPNEU SET P_CO = '2' WHERE P_NF = '0000031'"
                                                << "Atenção !  Pneu 0000031 não se encontra mais em Estoque";
    QTest::newRow("partner moved to another vehicle")
        << "rodizio"
        << "UPDATE PNEPNEU SET P_CA = '1001' WHERE P_NF = '0000021'"
        << "Atenção !  Pneu 0000021 não se encontra mais no CARRO 1002 na Posição TDE";
    QTest::newRow("position taken meanwhile")
        << "colocacao"
        << "UPDATE PNEPNEU SET P_CO = '1', P_CA = '1001', P_PO = 'TEE' WHERE P_NF = '0000032'"
        << "Já existe pneu alocado nesta posição";
    QTest::newRow("document recorded meanwhile")
        << "simples typed 5"
        << "INSERT INTO PNEMOVTR (MT_EMP, MT_DAT, MT_DOC, MT_SEQ, MT_INT) VALUES"
           " ('001', '" +
               day.toString(Qt::ISODate) + "', '5', 5, 41)"
        << "Atenção !  Documento 5 já existe nesta data";
    QTest::newRow("second document of a rotation recorded meanwhile")
        << "rodizio typed 5"
        << "INSERT INTO PNEMOVTR (MT_EMP, MT_DAT, MT_DOC, MT_SEQ, MT_INT) VALUES"
           " ('001', '" +
               day.toString(Qt::ISODate) + "', '5r', 5, 41)"
        << "Atenção !  Documento 5 já existe nesta data";
    QTest::newRow("reason without a destination") << "simples no destination"
                                                  << ""
                                                  << "Atenção ! Motivo de Troca com destino inválido";
    QTest::newRow("removal with an empty destination") << "retirada empty destination"
                                                       << ""
                                                       << "Atenção ! Motivo de Troca com destino inválido";
    QTest::newRow("rotation with an empty destination") << "rodizio empty destination"
                                                        << ""
                                                        << "Atenção ! Motivo de Troca com destino inválido";
    QTest::newRow("reason whose destination is no condition")
        << "simples reason 009"
        << ""
        << "Atenção ! Motivo de Troca com destino inválido";
    QTest::newRow("rotation with itself") << "rodizio itself"
                                          << ""
                                          << "Atenção !  Selecionado o mesmo Carro, Pneu e Posição !";
    // Without the row the lock that numbers documents one at a time locks nothing.
    for (const char* kind : {"simples", "rodizio", "simples typed 5"})
        QTest::newRow(qPrintable(QStringLiteral("general parameters missing, ") + QLatin1String(kind)))
            << kind << "DELETE FROM PNEPARAM WHERE P_EMP = '001'" << data::missingGeneralParametersText();
}

void TestTrocaPosting::postRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(QString, message);
    db::Database& db = m_tdb.db();
    if (!change.isEmpty())
        db.exec(change);
    SwapDocument d = document(kind.section(QLatin1Char(' '), 0, 0));
    if (kind.endsWith(QLatin1String("typed 5")))
        d.number = QStringLiteral("5");
    if (kind.endsWith(QLatin1String("no destination")))
        d.destination = QStringLiteral("9");
    if (kind.endsWith(QLatin1String("empty destination")))
        d.destination.clear();
    if (kind.endsWith(QLatin1String("reason 009"))) {
        // A condition of its own does not make up for the reason's.
        d.reason = QStringLiteral("009");
        d.destination = QStringLiteral("0");
    }
    if (kind.endsWith(QLatin1String("itself"))) {
        d.vehicle2 = d.vehicle1;
        d.fittedTyre = d.removedTyre;
        d.fittedPosition = d.removedPosition;
    }
    const QStringList before = swapworld::snapshot(db);
    try {
        TrocaPosting(db).post(d);
        QFAIL("the posting went through");
    } catch (const Refusal& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(swapworld::snapshot(db), before);
    QVERIFY(!db.inTransaction());
}

void TestTrocaPosting::undoRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("fitted tyre removed by a later swap")
        << "simples"
        << "later"
        << "Atenção !  Pneu 0000031 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("removed tyre sent to the retreader")
        << "simples"
        << "UPDATE PNEPNEU SET P_CO = '2' WHERE P_NF = '0000011'"
        << "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("rotated tyre moved by hand")
        << "rodizio"
        << "UPDATE PNEPNEU SET P_PO = 'TDI' WHERE P_NF = '0000021'"
        << "Atenção !  Pneu 0000021 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("fitted tyre scrapped")
        << "colocacao"
        << "UPDATE PNEPNEU SET P_CO = '3' WHERE P_NF = '0000031'"
        << "Atenção !  Pneu 0000031 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("reason changed its destination")
        << "retirada"
        << "UPDATE PNETROCA SET T_DT = '9' WHERE T_CO = '001'"
        << "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida";
    const QString later = day.addDays(1).toString(Qt::ISODate);
    QTest::newRow("place of a removal refilled")
        << "retirada"
        << "refill"
        << "Atenção !  Pneu 0000011 não pode voltar ao CARRO 1001 na Posição DE: ocupada pelo Pneu 0000031."
           " Exclusão não permitida";
    // The trip leaves the tyre in stock again, as the removal put it.
    QTest::newRow("removed tyre to the retreader and back")
        << "retirada"
        << "INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_TIP) VALUES ('001', '" + later +
               "', 'NF 1', '000001', '0000011', 'R');"
               "INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_DOC) VALUES ('001', '" +
               day.addDays(3).toString(Qt::ISODate) +
               "', '0000011', 'R 1');"
               "UPDATE PNEPNEU SET P_RO = 0, P_NR = P_NR + 1, P_DOC = 'NF 1', P_ENV = '" +
               later + "' WHERE P_NF = '0000011'"
        << "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("removed tyre repaired the same day")
        << "retirada"
        << "INSERT INTO PNEMOVCO (MC_EMP, MC_DAT, MC_DOC, MC_PNE) VALUES ('001', '" +
               day.toString(Qt::ISODate) + "', 'R 1', '0000011')"
        << "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("removed tyre ended as scrap")
        << "retirada sucata"
        << "UPDATE PNEPNEU SET P_DF = '" + later + "', P_LA = 'CORTE' WHERE P_NF = '0000011'"
        << "Atenção !  Pneu 0000011 foi movimentado depois deste documento. Exclusão não permitida";
    QTest::newRow("already undone") << "simples"
                                    << "undo"
                                    << "Atenção !  Documento de Troca não encontrado";
    QTest::newRow("general parameters missing")
        << "rodizio"
        << "DELETE FROM PNEPARAM WHERE P_EMP = '001'" << data::missingGeneralParametersText();
}

void TestTrocaPosting::undoRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(QString, message);
    db::Database& db = m_tdb.db();
    TrocaPosting posting(db);
    posting.post(document(kind));
    if (change == QLatin1String("later")) {
        SwapDocument removal = document(QStringLiteral("retirada"));
        removal.removedTyre = tyre::stock;
        removal.removed = figures(30000, 12000, 1200, 150000);
        posting.post(removal);
    } else if (change == QLatin1String("undo")) {
        posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
    } else if (change == QLatin1String("refill")) {
        SwapDocument fitting = document(QStringLiteral("colocacao"));
        fitting.fittedPosition = QStringLiteral("DE");
        posting.post(fitting);
    } else {
        for (const QString& statement : change.split(QLatin1Char(';')))
            db.exec(statement);
    }
    const QStringList before = swapworld::snapshot(db);
    try {
        posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
        QFAIL("the undo went through");
    } catch (const Refusal& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(swapworld::snapshot(db), before);
}

void TestTrocaPosting::undoOfRemovalOnceThePlaceIsFree()
{
    // A trip to the retreader that ended before the removal, and an old end
    // date, are no reason to refuse.
    db::Database& db = m_tdb.db();
    const QString before = day.addDays(-5).toString(Qt::ISODate);
    db.exec("INSERT INTO PNESAIDA (S_EMP, S_DAT, S_DOC, S_FOR, S_PNE, S_TIP) VALUES ('001', '" + before +
            "', 'NF 1', '000001', '0000011', 'R')");
    db.exec("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_PNE, MR_DOC) VALUES ('001', '" + before +
            "', '0000011', 'R 1')");
    db.exec("UPDATE PNEPNEU SET P_DF = '" + before + "' WHERE P_NF = '0000011'");
    TrocaPosting posting(db);
    QCOMPARE(posting.post(document(QStringLiteral("retirada"))), 7);
    SwapDocument fitting = document(QStringLiteral("colocacao"));
    fitting.fittedPosition = QStringLiteral("DE");
    QCOMPARE(posting.post(fitting), 8);
    QVERIFY_THROWS_EXCEPTION(Refusal, posting.undo(QStringLiteral("001"), day, QStringLiteral("7")));

    posting.undo(QStringLiteral("001"), day, QStringLiteral("8"));
    posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
    QCOMPARE(swapworld::swapRows(db), QStringList());
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(9), QStringLiteral("1|1001|DE"));
    QCOMPARE(swapworld::tyreState(db, tyre::stock).left(1), QStringLiteral("0"));
}

void TestTrocaPosting::numbersStayInTheirColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("highestNumber"); // of the older document
    QTest::addColumn<qint64>("highestCounter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: recorded
    QTest::addColumn<QStringList>("rows");
    const qint64 maxInt = std::numeric_limits<qint32>::max();
    QTest::newRow("last number handed out")
        << "rodizio" << qint64(999999998) << qint64(40) << ""
        << ""
        << QStringList{"999999999|R|1001|0000011|DE|50000|20000|5000|150000|2|001|999999999|41",
                       "999999999r|C|1002|0000011|TDE|50000|20000|5000|150000|2|001|999999999|42",
                       "999999999r|R|1002|0000021|TDE|61000|11000|2500|80000|2|001|999999999|43",
                       "999999999|C|1001|0000021|DE|61000|11000|2500|80000|2|001|999999999|44"};
    QTest::newRow("no number past nine digits") << "rodizio" << qint64(999999999) << qint64(40) << ""
                                                << movements::numeracaoEsgotada << QStringList();
    QTest::newRow("a typed number still goes")
        << "retirada" << qint64(999999999) << qint64(40) << "5"
        << "" << QStringList{"5|R|1001|0000011|DE|50000|20000|5000|150000|3|001|5|41"};
    QTest::newRow("last counter") << "retirada" << qint64(6) << maxInt - 1 << ""
                                  << ""
                                  << QStringList{"7|R|1001|0000011|DE|50000|20000|5000|150000|3|001|7|" +
                                                 QString::number(maxInt)};
    QTest::newRow("no counter past the column")
        << "simples" << qint64(6) << maxInt - 1 << "" << movements::contadorEsgotado << QStringList();
}

void TestTrocaPosting::numbersStayInTheirColumns()
{
    QFETCH(QString, kind);
    QFETCH(qint64, highestNumber);
    QFETCH(qint64, highestCounter);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    db::Database& db = m_tdb.db();
    db::Query older(db,
                    QStringLiteral("UPDATE PNEMOVTR SET MT_SEQ = :seq, MT_INT = :int WHERE MT_EMP = '002'"));
    older.bind(QStringLiteral("seq"), highestNumber).bind(QStringLiteral("int"), highestCounter).exec();
    QCOMPARE(older.rowsAffected(), 1);
    if (highestNumber >= movements::maiorNumeroDocumento)
        QCOMPARE(movements::nextDocumentNumber(db), std::nullopt);
    else
        QCOMPARE(movements::nextDocumentNumber(db), std::optional<qint64>(highestNumber + 1));

    SwapDocument d = document(kind);
    d.number = typed;
    const QStringList before = swapworld::snapshot(db);
    try {
        TrocaPosting(db).post(d);
        QVERIFY2(message.isEmpty(), "the posting went through");
    } catch (const Refusal& e) {
        QCOMPARE(e.message(), message);
        QCOMPARE(swapworld::snapshot(db), before);
    }
    // The older document holds the highest counter; only the new rows follow it.
    const QStringList written = swapworld::swapRows(db, int(highestCounter));
    QCOMPARE(written, rows);
}

// Both halves of a rotation numbered 999999999 stay apart, so it can be undone.
void TestTrocaPosting::rotationAtTheLastNumber()
{
    db::Database& db = m_tdb.db();
    TrocaPosting posting(db);
    SwapDocument d = document(QStringLiteral("rodizio"));
    d.number = QStringLiteral("999999999");
    QCOMPARE(posting.post(d), qint64(999999999));
    QCOMPARE(
        movements::readSwapDocument(db, QStringLiteral("001"), day, movements::documentText(d.number)).size(),
        size_t(2));
    QCOMPARE(
        movements::readSwapDocument(db, QStringLiteral("001"), day, movements::documentText(d.number, true))
            .size(),
        size_t(2));
    posting.undo(QStringLiteral("001"), day, QStringLiteral("999999999"));
    QCOMPARE(swapworld::swapRows(db), QStringList());
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(9), QStringLiteral("1|1001|DE"));
    QCOMPARE(swapworld::tyreState(db, tyre::other).left(10), QStringLiteral("1|1002|TDE"));
}

void TestTrocaPosting::undoActsOnItsOwnDocument()
{
    // Same number in another company and on another date: only the one named goes.
    db::Database& db = m_tdb.db();
    TrocaPosting posting(db);
    SwapDocument elsewhere = document(QStringLiteral("colocacao"));
    elsewhere.number = QStringLiteral("7");
    elsewhere.date = day.addDays(-1);
    elsewhere.fittedTyre = tyre::newStock;
    elsewhere.fitted = {};
    posting.post(elsewhere);
    SwapDocument here = document(QStringLiteral("retirada"));
    here.number = QStringLiteral("7");
    posting.post(here);
    QCOMPARE(swapworld::swapRows(db).size(), 2);

    posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
    QCOMPARE(swapworld::swapRows(db), QStringList{"7|C|1001|0000032|TEE|0|0|0|0|4|001|7|41"});
    QCOMPARE(swapworld::tyreState(db, tyre::otherCompany).left(9), QStringLiteral("1|2001|DE"));
    QCOMPARE(swapworld::tyreState(db, tyre::newStock).left(10), QStringLiteral("1|1001|TEE"));
    QCOMPARE(swapworld::tyreState(db, tyre::front).left(9), QStringLiteral("1|1001|DE"));
}

void TestTrocaPosting::failureLeavesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("undo");
    for (const char* kind : {"simples", "rodizio recapagem", "retirada", "colocacao"}) {
        QTest::addRow("posting %s", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("undo %s", kind) << QString::fromLatin1(kind) << true;
    }
}

void TestTrocaPosting::failureLeavesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, undo);
    db::Database& db = m_tdb.db();
    auto prepare = [&] {
        m_faults->failAt(0);
        m_tdb.clear();
        swapworld::create(db);
        if (undo)
            TrocaPosting(db).post(document(kind));
    };
    auto act = [&](TrocaPosting& posting) {
        if (undo)
            posting.undo(QStringLiteral("001"), day, QStringLiteral("7"));
        else
            posting.post(document(kind));
    };

    prepare();
    m_faults->failAt(0);
    {
        TrocaPosting posting(db);
        act(posting);
    }
    const int writes = m_faults->writes();
    QVERIFY2(writes >= 2, qPrintable(QString::number(writes)));

    for (int k = 1; k <= writes; ++k) {
        prepare();
        const QStringList before = swapworld::snapshot(db);
        m_faults->failAt(k);
        TrocaPosting posting(db);
        bool failed = false;
        try {
            act(posting);
        } catch (const db::Error&) {
            failed = true;
        }
        m_faults->failAt(0);
        QVERIFY2(failed, qPrintable(QStringLiteral("write %1 of %2 did not fail").arg(k).arg(writes)));
        QVERIFY(!db.inTransaction());
        QCOMPARE(swapworld::snapshot(db), before);
        // The same object records the document once the fault is gone.
        act(posting);
    }
}

// Another workstation posts a document while this one has taken its number
// and is writing: it waits for the general parameters lock and takes the
// next number. Without the row both would be handed the same number, so both
// are refused and nothing is written.
void TestTrocaPosting::twoWorkstationsNumberDocumentsOneAtATime_data()
{
    QTest::addColumn<bool>("parameters");
    QTest::newRow("general parameters row") << true;
    QTest::newRow("no general parameters row") << false;
}

void TestTrocaPosting::twoWorkstationsNumberDocumentsOneAtATime()
{
    QFETCH(bool, parameters);
    db::Database& db = m_tdb.db();
    if (!parameters)
        db.exec(QStringLiteral("DELETE FROM PNEPARAM WHERE P_EMP = '001'"));
    const QStringList before = swapworld::snapshot(db);
    std::optional<qint64> otherNumber;
    QString otherRefusal;
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        SwapDocument removal = document(QStringLiteral("retirada"));
        removal.removedTyre = tyre::other;
        removal.vehicle1 = QStringLiteral("1002");
        removal.removedPosition = QStringLiteral("TDE");
        try {
            otherNumber = TrocaPosting(workstation).post(removal);
        } catch (const Refusal& r) {
            otherRefusal = r.message();
        }
    });
    TrocaPosting posting(db);
    posting.setWriteHook([&](int write) {
        if (write == 1)
            other.startAndWait();
    });
    std::optional<qint64> number;
    QString refusal;
    try {
        number = posting.post(document(QStringLiteral("simples")));
    } catch (const Refusal& r) {
        refusal = r.message();
    }
    if (!number)
        other.startAndWait();
    QCOMPARE(other.finish(), QString());
    if (parameters) {
        QCOMPARE(number, std::optional<qint64>(7));
        QCOMPARE(otherNumber, std::optional<qint64>(8));
        QCOMPARE(otherRefusal, QString());
    } else {
        QCOMPARE(refusal, data::missingGeneralParametersText());
        QCOMPARE(otherRefusal, data::missingGeneralParametersText());
        QCOMPARE(swapworld::snapshot(db), before);
    }
}

// A preview lays out its pages between user events and keeps its statement
// open all the while; the other workstations post meanwhile.
void TestTrocaPosting::anotherWorkstationPostsWhileAReportStreams()
{
    db::Database& db = m_tdb.db();
    bands::QueryRows rows(
        db, std::make_unique<db::Query>(db, QStringLiteral("SELECT P_NF FROM PNEPNEU ORDER BY P_NF")));
    QVERIFY(rows.next());
    QVERIFY(rows.next());
    std::optional<qint64> number;
    testing::OtherWorkstation other(m_tdb.settings(), [&](db::Database& workstation) {
        number = TrocaPosting(workstation).post(document(QStringLiteral("simples")));
    });
    other.startAndWait();
    QCOMPARE(other.finish(), QString());
    QCOMPARE(number, std::optional<qint64>(7));
    // The report reads on to its last row.
    int read = 2;
    while (rows.next())
        ++read;
    QCOMPARE(read, 7);
    QCOMPARE(swapworld::swapRows(db).size(), 2);
}

QTEST_GUILESS_MAIN(TestTrocaPosting)
#include "tst_trocaposting.moc"
