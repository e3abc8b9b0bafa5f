// The daily integration and the life audit give a swap day's kilometres to
// the same tyre, whatever the order of the swap, the integration, its undo
// and the audit.

#include "movements/km/IntegracaoKm.h"
#include "movements/troca/TrocaPosting.h"
#include "movements/vidas/AuditoriaVidas.h"
#include "platform/text/NumberFormat.h"
#include "tests/movements_vidas/VidasWorld.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using db::Fixed;
using movements::AuditoriaVidas;
using movements::IntegracaoKm;
using vidastest::day;
using vidastest::km;

namespace {

// The tyre that leaves its position on the swap day and the one that takes
// it (in a rotation, the partner that changes places with it).
const QString removed = QStringLiteral("0000001");
const QString fitted = QStringLiteral("0000002");
const QString tractor = QStringLiteral("1001");
const QString trailer = QStringLiteral("3001");

// Both tyres were fitted on the last day the world integrated; the next day
// is integrated too; the swap is dated the day after.
const QDate fittingDay = vidastest::lastIntegration;
const QDate swapDay = day(3, 3);

enum class Kind
{
    SimpleSwap,
    Rotation,
    TrailerTyre,
    ToRetreader
};

// The vehicle whose positions the swap changes: the trailer's run behind the
// tractor.
QString swappedVehicle(Kind kind)
{
    return kind == Kind::TrailerTyre ? trailer : tractor;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestIntegracaoAuditoria : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theDayGoesToTheTyreRemovedOnIt_data();
    void theDayGoesToTheTyreRemovedOnIt();
    void everyOrderEndsTheSame_data();
    void everyOrderEndsTheSame();

private:
    db::Database& db() { return m_tdb.db(); }
    void addWorld(Kind kind);
    void run(Kind kind, QChar step);
    // What the audit would correct in the tyres' kilometres, one line each;
    // empty when it agrees with what is stored.
    QStringList disagreements();
    // The kilometres of the tyres and of their removal rows, and where each
    // tyre is.
    QStringList state();

    testing::TestDatabase m_tdb;
    QString m_swapNumber;
};

void TestIntegracaoAuditoria::initTestCase()
{
    PNEUS_OPEN_TEST_DB(m_tdb);
}

// The tractor runs 120.9 km on 02/03, 501.5 on the swap day and 77.7 on the
// day after, which is not integrated. The trailer runs behind it.
void TestIntegracaoAuditoria::addWorld(Kind kind)
{
    m_tdb.clear();
    vidastest::addWorld(db());
    db().exec(QStringLiteral("DELETE FROM MANABAST"));
    testing::addReason(db(), {.code = QStringLiteral("002"),
                              .description = QStringLiteral("RECAPAGEM"),
                              .destination = QStringLiteral("1"),
                              .zeroSinceFitting = QStringLiteral("1")});
    testing::addVehicle(db(), {.code = tractor, .trailer = trailer});
    testing::addVehicle(db(), {.code = trailer});
    for (const auto& [date, ran] :
         {std::pair{day(2, 3), "120.9"}, std::pair{swapDay, "501.5"}, std::pair{day(4, 3), "77.7"}})
        data::insertRow(db(), QStringLiteral("MANABAST"),
                        {QStringLiteral("001"), tractor, date, QVariant::fromValue(km(ran)),
                         QVariant::fromValue(Fixed())});

    const QString vehicle = swappedVehicle(kind);
    const QByteArray car = vehicle.toLatin1();
    testing::addTyre(db(), {.number = removed,
                            .purchaseDate = QDate(2023, 12, 15),
                            .condition = QStringLiteral("1"),
                            .vehicle = vehicle,
                            .position = QStringLiteral("DD")});
    vidastest::addMoves(db(), removed, {{"C", fittingDay, car.constData(), "DD"}});
    if (kind == Kind::Rotation) {
        testing::addTyre(db(), {.number = fitted,
                                .purchaseDate = QDate(2023, 12, 15),
                                .condition = QStringLiteral("1"),
                                .vehicle = vehicle,
                                .position = QStringLiteral("DE")});
        vidastest::addMoves(db(), fitted, {{"C", fittingDay, car.constData(), "DE"}});
    } else {
        testing::addTyre(db(), {.number = fitted, .purchaseDate = QDate(2023, 12, 15)});
    }
    IntegracaoKm(db(), {QStringLiteral("001"), true, false}).integrate(day(2, 3));
}

void TestIntegracaoAuditoria::run(Kind kind, QChar step)
{
    switch (step.toLatin1()) {
    case 'S': {
        // The swap as the entry records it, with the figures it reads.
        movements::SwapDocument d;
        d.company = QStringLiteral("001");
        d.date = swapDay;
        d.type = kind == Kind::Rotation ? movements::trocaRodizio : movements::trocaSimples;
        d.vehicle1 = swappedVehicle(kind);
        d.removedTyre = removed;
        d.removedPosition = QStringLiteral("DD");
        d.fittedTyre = fitted;
        if (kind == Kind::Rotation) {
            d.vehicle2 = d.vehicle1;
            d.fittedPosition = QStringLiteral("DE");
        } else {
            d.fittedPosition = QStringLiteral("DD");
        }
        d.reason = kind == Kind::ToRetreader ? QStringLiteral("002") : QStringLiteral("001");
        d.destination = kind == Kind::ToRetreader ? QStringLiteral("2") : QStringLiteral("0");
        d.zeroSinceFitting = true;
        d.executor = QStringLiteral("000001");
        for (const auto& [tyre, figures] : {std::pair{removed, &d.removed}, std::pair{fitted, &d.fitted}}) {
            db::Query q(db(), QStringLiteral("SELECT P_KM, P_RO, P_KT FROM PNEPNEU WHERE P_NF = :nf"));
            q.bind(QStringLiteral("nf"), tyre).exec();
            QVERIFY(q.next());
            *figures = {q.fixed(QStringLiteral("P_KM")), q.fixed(QStringLiteral("P_RO")),
                        q.fixed(QStringLiteral("P_KT")), Fixed()};
        }
        m_swapNumber = QString::number(movements::TrocaPosting(db()).post(d));
        break;
    }
    case 'X':
        movements::TrocaPosting(db()).undo(QStringLiteral("001"), swapDay, m_swapNumber);
        break;
    case 'I': {
        IntegracaoKm integration(db(), {QStringLiteral("001"), true, false});
        integration.integrate(integration.lastDate().addDays(1));
        break;
    }
    case 'U': {
        IntegracaoKm integration(db(), {QStringLiteral("001"), true, false});
        integration.undo(integration.lastDate());
        break;
    }
    case 'A':
        QCOMPARE(AuditoriaVidas(db()).correctAll(QString()).failed, 0);
        break;
    default:
        QFAIL("unknown step");
    }
}

QStringList TestIntegracaoAuditoria::disagreements()
{
    AuditoriaVidas auditoria(db());
    const QDate end = auditoria.openPositionsEnd();
    QStringList out;
    for (const QString& number : {removed, fitted}) {
        const std::optional<movements::AuditedTyre> tyre = auditoria.findTyre(number);
        if (!tyre) {
            out << number + QStringLiteral(" not found");
            continue;
        }
        const movements::TyreLives lives = auditoria.loadLives(*tyre, tyre->company);
        const movements::LifeAudit a = auditoria.audit(lives, end);
        const movements::LifeFigures& stored = tyre->figures;
        auto differs = [&](const char* what, Fixed kept, Fixed audited) {
            if (kept != audited)
                out << QStringLiteral("%1 %2: %3 stored, %4 audited")
                           .arg(number, QLatin1String(what), kept.toString(), audited.toString());
        };
        differs("P_KM", stored.totalKm, a.corrected.totalKm);
        differs("P_RO", stored.lifeKm, a.corrected.lifeKm);
        // Off a vehicle the kilometres since fitting count for nothing.
        if (tyre->condition == QLatin1String("1"))
            differs("P_KT", stored.swapKm, a.corrected.swapKm);
        for (const movements::AuditLine& line : a.swapLines) {
            if (line.marked)
                out << QStringLiteral("%1 line %2: %3 stored, %4 audited")
                           .arg(number)
                           .arg(line.row)
                           .arg(line.stored.toString(), line.value.toString());
        }
    }
    return out;
}

QStringList TestIntegracaoAuditoria::state()
{
    QStringList out;
    for (const QString& number : {removed, fitted}) {
        db::Query q(db(), QStringLiteral("SELECT P_CO, P_CA, P_PO FROM PNEPNEU WHERE P_NF = :nf"));
        q.bind(QStringLiteral("nf"), number).exec();
        if (!q.next())
            continue;
        // A tyre off a vehicle may keep the last vehicle and position it had.
        const QString condition = q.trimmed(QStringLiteral("P_CO"));
        const QString place =
            condition == QLatin1String("1")
                ? q.trimmed(QStringLiteral("P_CA")) + QLatin1Char('/') + q.trimmed(QStringLiteral("P_PO"))
                : QString();
        out << number + QLatin1Char(' ') + vidastest::figures(db(), number) + QLatin1Char(' ') + condition +
                   QLatin1Char(' ') + place;
    }
    // The kilometres at the position of each removal; a fitting's figures are
    // those the entry read, whenever it was posted.
    db::Query rows(db(), QStringLiteral("SELECT MT_PNE, MT_DAT, MT_MOV, MT_CAR, MT_POS, MT_TR1 FROM PNEMOVTR "
                                        "ORDER BY MT_PNE, MT_INT"));
    rows.exec();
    while (rows.next()) {
        const bool removal = rows.trimmed(QStringLiteral("MT_MOV")) == QLatin1String("R");
        out << QStringList{rows.trimmed(QStringLiteral("MT_PNE")),
                           rows.date(QStringLiteral("MT_DAT")).toString(Qt::ISODate),
                           rows.trimmed(QStringLiteral("MT_MOV")),
                           rows.trimmed(QStringLiteral("MT_CAR")),
                           rows.trimmed(QStringLiteral("MT_POS")),
                           removal ? rows.fixed(QStringLiteral("MT_TR1")).toString() : QString()}
                   .join(QLatin1Char('|'));
    }
    return out;
}

void TestIntegracaoAuditoria::theDayGoesToTheTyreRemovedOnIt_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("expected"); // P_KM|P_RO|P_KT of each tyre, MT_TR1 of the removal
    // 622.4 = 120.9 + 501.5: the removed tyre held its position up to and
    // including the swap day.
    QTest::newRow("simple swap") << Kind::SimpleSwap
                                 << QStringList{"622.4|622.4|622.4", "0.0|0.0|0.0", "622.4"};
    // Both tyres leave a position on the swap day and start a new one.
    QTest::newRow("rotation") << Kind::Rotation
                              << QStringList{"622.4|622.4|0.0", "622.4|622.4|0.0", "622.4", "622.4"};
    QTest::newRow("trailer's tyre") << Kind::TrailerTyre
                                    << QStringList{"622.4|622.4|622.4", "0.0|0.0|0.0", "622.4"};
    QTest::newRow("to the retreader")
        << Kind::ToRetreader << QStringList{"622.4|622.4|622.4", "0.0|0.0|0.0", "622.4"};
}

// The swap is posted before its day is integrated, as the entry allows with
// a warning.
void TestIntegracaoAuditoria::theDayGoesToTheTyreRemovedOnIt()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, expected);
    addWorld(kind);
    run(kind, u'S');
    // Before the day is integrated, the audit closes the position on the last
    // integrated day: it finds nothing to correct.
    QCOMPARE(disagreements(), QStringList());
    run(kind, u'I');

    QStringList got;
    for (const QString& number : {removed, fitted})
        got << vidastest::figures(db(), number).section(QLatin1Char('|'), 0, 2);
    db::Query q(db(), QStringLiteral("SELECT MT_TR1 FROM PNEMOVTR WHERE MT_MOV = 'R' ORDER BY MT_PNE"));
    q.exec();
    while (q.next())
        got << text::formatNumber(q.fixed(QStringLiteral("MT_TR1")), 1, false);
    QCOMPARE(got, expected);
    QCOMPARE(disagreements(), QStringList());
}

void TestIntegracaoAuditoria::everyOrderEndsTheSame_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("steps"); // S swap, X its undo, I integrate, U undo the day, A audit
    QTest::addColumn<QString>("same");  // the steps of the regular flow that end the same
    const std::pair<Kind, const char*> kinds[] = {{Kind::SimpleSwap, "simple swap"},
                                                  {Kind::Rotation, "rotation"},
                                                  {Kind::TrailerTyre, "trailer's tyre"},
                                                  {Kind::ToRetreader, "to the retreader"}};
    const std::pair<const char*, const char*> orders[] = {
        {"SI", "IS"},    {"SAI", "IS"}, {"SIA", "IS"}, {"ISA", "IS"},  {"ASI", "IS"},  {"ISU", "S"},
        {"SIU", "S"},    {"SAIU", "S"}, {"SIAU", "S"}, {"ISUI", "IS"}, {"SIUI", "IS"}, {"SIAUAI", "IS"},
        {"ISAUI", "IS"}, {"SIX", "I"},  {"ISX", "I"},  {"SIXU", ""},   {"SAIXAU", ""},
    };
    for (const auto& [kind, name] : kinds) {
        for (const auto& [steps, same] : orders)
            QTest::addRow("%s, %s", name, steps)
                << kind << QString::fromLatin1(steps) << QString::fromLatin1(same);
    }
}

// After each integration, undo and audit, the audit agrees with what the
// integration stored; audited at the end, every order leaves what the
// regular flow leaves (the swap dated the last integrated day).
void TestIntegracaoAuditoria::everyOrderEndsTheSame()
{
    QFETCH(Kind, kind);
    QFETCH(QString, steps);
    QFETCH(QString, same);

    addWorld(kind);
    for (QChar step : same)
        run(kind, step);
    run(kind, u'A');
    const QStringList expected = state();

    addWorld(kind);
    bool swapUndone = false;
    for (QChar step : steps) {
        run(kind, step);
        swapUndone = swapUndone || step == u'X';
        // The swap's undo leaves the kilometres since fitting that the
        // rotation zeroed: only the audit gives them back.
        if (step != u'S' && !swapUndone)
            QVERIFY2(disagreements().isEmpty(), qPrintable(QStringLiteral("after %1: ").arg(step) +
                                                           disagreements().join(QStringLiteral("; "))));
    }
    run(kind, u'A');
    QCOMPARE(state(), expected);
}

QTEST_GUILESS_MAIN(TestIntegracaoAuditoria)
#include "tst_integracao_auditoria.moc"
