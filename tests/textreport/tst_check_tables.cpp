/*
 * Tests the upgrade script, the check that runs it and the form in front of both, on scratch
 * SQLite or PostgreSQL databases. An old database is made by taking the script's own changes out
 * of today's schema description; the check then has to bring it up to what a new database holds.
 * Results are pairs of counts, statements done in this run and those found in place. Expected
 * counts and positions follow the script's length and order, so a statement added to it moves
 * them. The form tests press the button while ScriptedDialogs answers the boxes.
 */
#include "app/u_check_tables.h"
#include "controls/MyLabel3D.h"
#include "data/Schema.h"
#include "platform/db/Rows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

using ui::DialogKind;
using upgrade::Count;

// A scratch database without the schema, skipped like PNEUS_OPEN_TEST_DB.
#define OPEN_EMPTY_TEST_DB(tdb)                                                                              \
    do {                                                                                                     \
        if (!(tdb).open(false)) {                                                                            \
            if (testing::server() == QLatin1String("postgres") && !testing::requirePostgres())               \
                QSKIP(qPrintable(QStringLiteral("PostgreSQL indisponível: ") + (tdb).error()));              \
            QFAIL(qPrintable((tdb).error()));                                                                \
        }                                                                                                    \
    } while (0)

namespace {

// Upper and lower case count as the same, as in unquoted SQL names. The plain const char*
// parameters let std::equal take the function as its comparison for key and index columns.
bool sameName(const char* a, const char* b)
{
    return QString::fromLatin1(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A database from before the script: the schema as described, less every
// table, column and index the script makes (and the indexes on those columns),
// and less the tables in `missing`.
void createPreUpgradeSchema(db::Database& db, const QStringList& missing = {})
{
    // Taken by value: columns and indexes are erased from this copy, and the shared description
    // stays whole for the tests that compare with it.
    for (data::Table table : data::tables()) {
        // When true the table is left out altogether, either because the caller wants it missing
        // or because a CreateTable of the script makes it. The whole script is gone through before
        // deciding, since the creating statement may stand anywhere in it.
        bool created = missing.contains(QLatin1String(table.name));
        for (const upgrade::Statement& s : upgrade::script()) {
            if (const auto* c = std::get_if<upgrade::CreateTable>(&s.change))
                created = created || sameName(c->layout.name, table.name);
            if (const auto* a = std::get_if<upgrade::AddColumn>(&s.change);
                a && sameName(a->table, table.name))
                std::erase_if(table.columns,
                              [&](const data::Column& col) { return sameName(col.name, a->column.name); });
            if (const auto* i = std::get_if<upgrade::CreateIndex>(&s.change);
                i && sameName(i->table, table.name))
                std::erase_if(table.indexes,
                              [&](const data::Index& ix) { return sameName(ix.name, i->index.name); });
        }
        if (created)
            continue;
        // A table the script gives a fill factor starts without one, or the ALTER would have
        // nothing to change. The upgrade test checks that PNEPNEU has no storage parameters before
        // the first run.
        for (const upgrade::Statement& s : upgrade::script()) {
            if (const auto* f = std::get_if<upgrade::SetFillFactor>(&s.change);
                f && sameName(f->table, table.name))
                table.fillFactor = 0;
        }
        // An index the script does not make itself may still use a column it adds. Creating that
        // index would fail while the column is missing, so an index goes as soon as one of its
        // columns is no longer in the trimmed table.
        std::erase_if(table.indexes, [&](const data::Index& ix) {
            return std::any_of(ix.columns.begin(), ix.columns.end(), [&](const char* c) {
                return std::none_of(table.columns.begin(), table.columns.end(),
                                    [&](const data::Column& col) { return sameName(col.name, c); });
            });
        });
        for (const QString& sql : data::createStatements(table, db.dialect()))
            db.exec(sql);
    }
}

// One row in each table whose new columns the script fills.
void insertOldRows(db::Database& db)
{
    // The columns the script adds do not exist yet. They come up as NULL in these rows, which is
    // what its UPDATE ... WHERE ... IS NULL statements look for; with empty tables the updates
    // would run without showing that they fill anything.
    db::Query(db, QStringLiteral("INSERT INTO PNEPARAM (P_EMP) VALUES (:e)"))
        .bind(QStringLiteral("e"), "001")
        .exec();
    db::Query(db, QStringLiteral("INSERT INTO ESTMONTA (M_COD) VALUES (:c)"))
        .bind(QStringLiteral("c"), "A1")
        .exec();
    db::Query(db, QStringLiteral("INSERT INTO PNEPNEU (P_NF, P_EM) VALUES (:n, :e)"))
        .bind(QStringLiteral("n"), "0000001")
        .bind(QStringLiteral("e"), "001")
        .exec();
    db::Query(db, QStringLiteral("INSERT INTO PNEMOVTR (MT_EMP, MT_PNE, MT_SEQ) VALUES (:e, :p, :s)"))
        .bind(QStringLiteral("e"), "001")
        .bind(QStringLiteral("p"), "0000001")
        .bind(QStringLiteral("s"), 7)
        .exec();
}

// Gives the first column of the first row and ignores the others. The trim takes off the blanks
// PostgreSQL adds to CHAR values, so a P_FID of S compares equal on both servers. "<no row>" tells
// an empty result from an empty value.
QString single(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    db::Rows r(q);
    return r.next() ? r.value(0).toString().trimmed() : QStringLiteral("<no row>");
}

// What the server itself says when the statement runs now.
QString serverError(db::Database& db, const QString& sql)
{
    // The statement really runs, and one that succeeds changes the database, so this is for
    // statements expected to fail.
    try {
        db.exec(sql);
    } catch (const db::Error& e) {
        return e.message();
    }
    return QStringLiteral("<the statement ran>");
}

// The statements only PostgreSQL runs: the fill factor of the tyres.
int postgresOnly()
{
    // Added to the expected counts: SQLite runs 39 statements with 13 alterations, PostgreSQL 40
    // with 14.
    return testing::server() == QLatin1String("postgres") ? 1 : 0;
}

// The table's storage parameters as PostgreSQL keeps them ("fillfactor=70");
// empty on SQLite, which has none.
QString storageOf(db::Database& db, const QString& table)
{
    if (db.provider() != db::Provider::PostgreSQL)
        return QString();
    QSqlQuery q(db.handle());
    // reloptions is NULL while no parameter is set, which reads as an empty text. PostgreSQL keeps
    // unquoted names in lower case, hence LOWER(?) to find PNEPNEU as pnepneu.
    q.prepare(QStringLiteral(
        "SELECT array_to_string(c.reloptions, ',') FROM pg_class c JOIN pg_namespace n "
        "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = LOWER(?)"));
    q.addBindValue(table);
    q.exec();
    return q.next() ? q.value(0).toString() : QStringLiteral("<no table>");
}

// How many tables the script creates are in the schema description too. A new database already has
// these, so on it the check finds this many in place and creates the rest of the four.
int scriptTablesInSchema()
{
    int n = 0;
    for (const upgrade::Statement& s : upgrade::script()) {
        if (const auto* c = std::get_if<upgrade::CreateTable>(&s.change))
            n += data::findTable(QLatin1String(c->layout.name)) ? 1 : 0;
    }
    return n;
}

// The columns of a table as the server keeps them: name, type and whether
// it takes NULL, in order.
QStringList serverColumns(db::Database& db, const QString& table)
{
    QStringList out;
    QSqlQuery q(db.handle());
    if (db.provider() == db::Provider::PostgreSQL) {
        // A length or precision that does not apply is NULL and leaves an empty place between two
        // blanks: A_MAT comes out as "A_MAT character 10   NOT NULL". The name stays the first
        // word and the NULL rule the end, which scriptKeepsTheNullOfItsStatements relies on.
        q.prepare(QStringLiteral(
            "SELECT UPPER(column_name), data_type, character_maximum_length, numeric_precision, "
            "numeric_scale, is_nullable FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name = LOWER(?) ORDER BY ordinal_position"));
        q.addBindValue(table);
        q.exec();
        while (q.next())
            out << QStringList{q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).toString(),
                               q.value(3).toString(),
                               q.value(4).toString(),
                               q.value(5).toString() == QLatin1String("NO") ? "NOT NULL" : "NULL"}
                       .join(QLatin1Char(' '));
    } else {
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (q.next())
            out << QStringList{q.value(1).toString().toUpper(), q.value(2).toString().toUpper(),
                               q.value(3).toInt() ? "NOT NULL" : "NULL"}
                       .join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print the counts, as "4 / 0" for four done and none in place. QTest frees
// the text with delete[], so it has to come from qstrdup.
template <> char* toString(const Count& c)
{
    return qstrdup(QByteArray::number(c.done) + " / " + QByteArray::number(c.inPlace));
}
} // namespace QTest

// QTest runs the private slots as test functions in the order declared here; a slot ending in
// _data supplies the rows for the one it is named after. Every test that needs a database opens
// its own, so none depends on what another left behind.
class TestCheckTables : public QObject
{
    Q_OBJECT
private slots:
    void scriptHasItsStatements();
    void scriptAgreesWithSchemaDescription();
    void scriptTablesMatchANewDatabase();
    void scriptKeepsTheNullOfItsStatements_data();
    void scriptKeepsTheNullOfItsStatements();
    void statementsPerServer_data();
    void statementsPerServer();
    void upgradesOldDatabaseThenFindsItInPlace();
    void newDatabaseHasScriptInPlace();
    void realFailureIsListedNotCounted();
    void formShowsCountsAndScript();
    void formListsFailures();
    void formReadsTheWholeEmbeddedFile_data();
    void formReadsTheWholeEmbeddedFile();
};

void TestCheckTables::scriptHasItsStatements()
{
    int tables = 0, indexes = 0, alterations = 0, updates = 0, storage = 0;
    for (const upgrade::Statement& s : upgrade::script()) {
        // holds_alternative gives true or false, added as 1 or 0. The five expected numbers make 4
        // + 14 + 13 + 8 + 1 = 40, the whole script, so a statement of some further kind could not
        // slip in unnoticed.
        tables += std::holds_alternative<upgrade::CreateTable>(s.change);
        indexes += std::holds_alternative<upgrade::CreateIndex>(s.change);
        alterations += std::holds_alternative<upgrade::AddColumn>(s.change);
        updates += std::holds_alternative<upgrade::FillColumn>(s.change);
        storage += std::holds_alternative<upgrade::SetFillFactor>(s.change);
    }
    QCOMPARE(int(upgrade::script().size()), 40);
    QCOMPARE(tables, 4);
    QCOMPARE(indexes, 14);
    QCOMPARE(alterations, 13);
    QCOMPARE(updates, 8);
    QCOMPARE(storage, 1);
}

// A table the script creates, or a column or index it adds, must look the same
// in the schema a new database gets; otherwise the two would drift apart.
void TestCheckTables::scriptAgreesWithSchemaDescription()
{
    // The width matters for Char alone: CHAR(3) and CHAR(7) differ, while two columns of another
    // type agree whatever their widths say.
    auto sameColumn = [](const data::Column& a, const data::Column& b) {
        return sameName(a.name, b.name) && a.type == b.type &&
               (a.type != db::ColumnType::Char || a.width == b.width) && a.notNull == b.notNull;
    };
    for (const upgrade::Statement& s : upgrade::script()) {
        if (const auto* c = std::get_if<upgrade::CreateTable>(&s.change)) {
            const data::Table* t = data::findTable(QLatin1String(c->layout.name));
            // A table known to the script but not to the description has no counterpart to compare
            // with; a new database gets it when the check first runs.
            if (!t)
                continue;
            // The description shows a table as it is after the whole script, so columns added by
            // other statements are put behind those of the CREATE TABLE, in script order. The
            // comparison goes by position, so the description must list them in that order too.
            std::vector<data::Column> expected = c->layout.columns;
            for (const upgrade::Statement& later : upgrade::script()) {
                if (const auto* a = std::get_if<upgrade::AddColumn>(&later.change);
                    a && sameName(a->table, t->name))
                    expected.push_back(a->column);
            }
            // With both ends given, std::equal also fails on lists of different length, so a
            // column too many on either side is noticed.
            QVERIFY2(std::equal(expected.begin(), expected.end(), t->columns.begin(), t->columns.end(),
                                sameColumn),
                     c->layout.name);
            QVERIFY2(std::equal(c->layout.primaryKey.begin(), c->layout.primaryKey.end(),
                                t->primaryKey.begin(), t->primaryKey.end(), sameName),
                     c->layout.name);
        } else if (const auto* a = std::get_if<upgrade::AddColumn>(&s.change)) {
            const data::Table* t = data::findTable(QLatin1String(a->table));
            // QVERIFY2 leaves the test function when it fails, so t is not null in the lines after
            // it. Unlike a created table, one that is altered or indexed must be in the
            // description.
            QVERIFY2(t, a->table);
            QVERIFY2(std::any_of(t->columns.begin(), t->columns.end(),
                                 [&](const data::Column& col) { return sameColumn(col, a->column); }),
                     a->column.name);
        } else if (const auto* f = std::get_if<upgrade::SetFillFactor>(&s.change)) {
            const data::Table* t = data::findTable(QLatin1String(f->table));
            QVERIFY2(t, f->table);
            QCOMPARE(t->fillFactor, f->percent);
        } else if (const auto* i = std::get_if<upgrade::CreateIndex>(&s.change)) {
            const data::Table* t = data::findTable(QLatin1String(i->table));
            QVERIFY2(t, i->table);
            QVERIFY2(std::any_of(t->indexes.begin(), t->indexes.end(),
                                 [&](const data::Index& ix) {
                                     // The order of the columns counts as well as the name: an
                                     // index on (S_EMP, S_PNE, S_DAT) does not serve the same
                                     // searches as one starting with S_DAT.
                                     return sameName(ix.name, i->index.name) &&
                                            std::equal(ix.columns.begin(), ix.columns.end(),
                                                       i->index.columns.begin(), i->index.columns.end(),
                                                       sameName);
                                 }),
                     i->index.name);
        }
    }
}

// A database brought up by the script and a new one must hold the same
// columns, types and NULL rules in every table both make.
void TestCheckTables::scriptTablesMatchANewDatabase()
{
    testing::TestDatabase upgraded;
    OPEN_EMPTY_TEST_DB(upgraded);
    createPreUpgradeSchema(upgraded.db());
    // A failed statement would leave the old database short of something and blur the comparison
    // below, so the run must be without failures.
    QVERIFY(upgrade::SchemaCheck(upgraded.db()).run().failures.isEmpty());
    testing::TestDatabase fresh;
    PNEUS_OPEN_TEST_DB(fresh);
    int compared = 0;
    for (const upgrade::Statement& s : upgrade::script()) {
        const auto* c = std::get_if<upgrade::CreateTable>(&s.change);
        if (!c || !data::findTable(QLatin1String(c->layout.name)))
            continue;
        const QString table = QLatin1String(c->layout.name);
        const QStringList columns = serverColumns(upgraded.db(), table);
        // Two empty lists would compare equal, so a table the server does not know has to fail
        // here first.
        QVERIFY2(!columns.isEmpty(), qPrintable(table));
        QCOMPARE(columns, serverColumns(fresh.db(), table));
        ++compared;
    }
    // Makes sure the loop did compare every table both sides make; if it had skipped them all, the
    // comparisons above would have proved nothing.
    QCOMPARE(compared, scriptTablesInSchema());
    QVERIFY(compared > 0);
}

// The NULL rules each CREATE TABLE of the script states, on the server.
void TestCheckTables::scriptKeepsTheNullOfItsStatements_data()
{
    // Each of the four tables has at least one column that refuses NULL and one that takes it, so
    // a script that made all columns alike would fail on some row.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("notNull");
    QTest::newRow("material") << "ESTAUXIL"
                              << "A_MAT" << true;
    QTest::newRow("quantity") << "ESTAUXIL"
                              << "A_QTD" << false;
    QTest::newRow("reading's executor") << "PNESULCO"
                                        << "S_EXE" << true;
    QTest::newRow("reading's position") << "PNESULCO"
                                        << "S_POS" << true;
    QTest::newRow("added kilometres") << "PNESULCO"
                                      << "S_KM" << false;
    QTest::newRow("pairing's life") << "PNETEMPO"
                                    << "T_VID" << true;
    QTest::newRow("pairing's vehicle") << "PNETEMPO"
                                       << "T_CAR" << false;
    QTest::newRow("request's action") << "PNEMOVBORRACHARIA"
                                      << "B_ACAO" << true;
    QTest::newRow("request's executor") << "PNEMOVBORRACHARIA"
                                        << "B_EXE" << false;
}

void TestCheckTables::scriptKeepsTheNullOfItsStatements()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, notNull);
    testing::TestDatabase tdb;
    OPEN_EMPTY_TEST_DB(tdb);
    // Starting from the old schema means the script itself creates these tables, and the server is
    // asked what came of its statements.
    createPreUpgradeSchema(tdb.db());
    QVERIFY(upgrade::SchemaCheck(tdb.db()).run().failures.isEmpty());
    const QStringList columns = serverColumns(tdb.db(), table);
    // serverColumns gives the names in upper case on both servers, so the first word can be
    // compared directly with the column of the test row.
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
        return c.section(QLatin1Char(' '), 0, 0) == column;
    });
    QVERIFY2(it != columns.end(), qPrintable(column));
    // The text ends in "NULL" either way, so the check has to be for the longer ending: "T_CAR
    // CHAR(8) NULL" would give false and "T_VID INTEGER NOT NULL" true.
    QCOMPARE(it->endsWith(QLatin1String(" NOT NULL")), notNull);
}

void TestCheckTables::statementsPerServer_data()
{
    // The provider is carried as an int and cast back in the test. The statements are only built
    // as text, without a connection, so SQL Server can be covered although TestDatabase opens just
    // SQLite and PostgreSQL.
    QTest::addColumn<int>("provider");
    QTest::addColumn<int>("number"); // 1-based, as the script runs
    QTest::addColumn<QString>("sql");
    const int sqlite = int(db::Provider::SQLite), pg = int(db::Provider::PostgreSQL),
              mssql = int(db::Provider::SqlServer);
    QTest::newRow("integer column, SQLite") << sqlite << 5 << "ALTER TABLE ESTMONTA ADD M_TOT_ITENS INTEGER";
    QTest::newRow("decimal column, PostgreSQL")
        << pg << 1 << "ALTER TABLE MANPARAM ADD P_CRITICA1 NUMERIC(15,4)";
    // The "C" collation compares codes byte by byte, so their order does not depend on the
    // language the server was set up with.
    QTest::newRow("code column, PostgreSQL")
        << pg << 25 << "ALTER TABLE PNEPNEU ADD P_DOT CHAR(20) COLLATE \"C\"";
    // RTRIM makes SQLite ignore blanks at the end when comparing, so 'A1' equals 'A1  ' as it does
    // in a CHAR column elsewhere.
    QTest::newRow("code column, SQLite")
        << sqlite << 4 << "ALTER TABLE CTBPARA2 ADD CONJ1 TEXT COLLATE RTRIM";
    QTest::newRow("update") << pg << 14 << "UPDATE PNEPARAM SET P_TRO_HOD='N' WHERE P_TRO_HOD IS NULL";
    QTest::newRow("update to empty") << sqlite << 26 << "UPDATE PNEPNEU SET P_DOT='' WHERE P_DOT IS NULL";
    QTest::newRow("index") << pg << 12 << "CREATE INDEX PNESAIDA_02 ON PNESAIDA (S_EMP, S_PNE, S_DAT)";
    // ESTAUXIL has no primary key, so the statement must close after its last column without a
    // PRIMARY KEY clause.
    QTest::newRow("table without key, SQL Server")
        << mssql << 7
        << "CREATE TABLE ESTAUXIL (A_MAT CHAR(10) NOT NULL, A_QTD NUMERIC(15,4), A_VAL NUMERIC(15,4), A_TOT "
           "NUMERIC(15,4))";
    QTest::newRow("dates, PostgreSQL")
        << pg << 11
        << "CREATE TABLE PNETEMPO (T_EMP CHAR(3) COLLATE \"C\" NOT NULL, T_VID INTEGER NOT NULL, "
           "T_MOD CHAR(3) COLLATE \"C\" NOT NULL, T_PNE CHAR(7) COLLATE \"C\" NOT NULL, T_CAR CHAR(8) "
           "COLLATE \"C\", T_POS CHAR(3) COLLATE \"C\", "
           "T_MED_I NUMERIC(15,4), T_MED_C NUMERIC(15,4), T_MED_E NUMERIC(15,4), T_MEDIA NUMERIC(15,4), "
           "T_ULT_L DATE, PRIMARY KEY (T_EMP, T_VID, T_MOD, T_PNE))";
    QTest::newRow("fill factor, PostgreSQL") << pg << 35 << "ALTER TABLE PNEPNEU SET (fillfactor = 70)";
    // An empty text means this server has nothing to run for the statement. The check neither
    // announces nor counts it, which is why SQLite comes to 39 of the 40.
    QTest::newRow("no fill factor, SQLite") << sqlite << 35 << "";
    QTest::newRow("no fill factor, SQL Server") << mssql << 35 << "";
    QTest::newRow("dates, SQL Server") << mssql << 28
                                       << "CREATE TABLE PNEMOVBORRACHARIA (B_EMP CHAR(3) NOT NULL, "
                                          "B_STA CHAR(1) NOT NULL, B_DAT DATETIME NOT NULL, "
                                          "B_HOR CHAR(8) NOT NULL, B_ACAO CHAR(1) NOT NULL, B_CAR1 CHAR(8), "
                                          "B_PN_R CHAR(7), B_POS1 CHAR(3), B_CAR2 CHAR(8), B_PN_C CHAR(7), "
                                          "B_POS2 CHAR(3), B_MOTI CHAR(3), B_EXE CHAR(6), "
                                          "PRIMARY KEY (B_EMP, B_STA, B_DAT, B_HOR, B_ACAO))";
}

void TestCheckTables::statementsPerServer()
{
    QFETCH(int, provider);
    QFETCH(int, number);
    QFETCH(QString, sql);
    const auto dialect = db::Dialect::create(db::Provider(provider));
    // number counts from 1 and at() from 0: row 35 reads at(34), the fill factor.
    QCOMPARE(upgrade::statementSql(upgrade::script().at(number - 1), *dialect), sql);
}

void TestCheckTables::upgradesOldDatabaseThenFindsItInPlace()
{
    testing::TestDatabase tdb;
    OPEN_EMPTY_TEST_DB(tdb);
    db::Database& db = tdb.db();
    createPreUpgradeSchema(db);
    insertOldRows(db);

    upgrade::SchemaCheck check(db);
    QStringList started;
    int counted = 0;
    // Each hook is expected once per statement the server runs, the first with the SQL text.
    // Between them they show that a statement announced is also counted.
    check.onStatement = [&](const QString& line) { started << line; };
    check.onCounted = [&](const upgrade::Result&) { ++counted; };
    QCOMPARE(storageOf(db, QStringLiteral("PNEPNEU")), QString());
    upgrade::Result first = check.run();
    // Nothing of the script is there yet, so the second number of each pair is 0. The first ones
    // add up to 4 + 14 + 13 + 8 = 39, and on PostgreSQL the fill factor makes 40, counted among
    // the alterations.
    QCOMPARE(first.tables, (Count{4, 0}));
    QCOMPARE(first.indexes, (Count{14, 0}));
    QCOMPARE(first.alterations, (Count{13 + postgresOnly(), 0}));
    QCOMPARE(first.updates, (Count{8, 0}));
    QVERIFY(first.failures.isEmpty());
    QCOMPARE(started.size(), 39 + postgresOnly());
    QCOMPARE(counted, 39 + postgresOnly());
    QCOMPARE(started.first(), upgrade::statementSql(upgrade::script().front(), db.dialect()));
    // The caller goes on using this connection, so the run must not leave a transaction open.
    QVERIFY(!db.inTransaction());

    QVERIFY(db.handle().tables().contains(QStringLiteral("pnemovborracharia"), Qt::CaseInsensitive));
    // PNESULCO has no rows, so the count is 0 whenever the query works; what it shows is that the
    // column S_KM is there.
    QCOMPARE(single(db, QStringLiteral("SELECT COUNT(S_KM) FROM PNESULCO")), QStringLiteral("0"));
    // single() returns the first column alone, here P_TRO_HOD. Naming the other two shows that
    // they exist, and their values are asked for one by one below.
    QCOMPARE(single(db, QStringLiteral("SELECT P_TRO_HOD, P_FID, P_AUT FROM PNEPARAM")), QStringLiteral("N"));
    QCOMPARE(single(db, QStringLiteral("SELECT P_FID FROM PNEPARAM")), QStringLiteral("S"));
    QCOMPARE(single(db, QStringLiteral("SELECT P_AUT FROM PNEPARAM")), QStringLiteral("N"));
    QCOMPARE(single(db, QStringLiteral("SELECT M_TOT_ITENS FROM ESTMONTA")), QStringLiteral("1"));
    // The one row from insertOldRows had neither column; it is counted if the script filled both
    // with 0.
    QCOMPARE(single(db, QStringLiteral("SELECT COUNT(*) FROM PNEMOVTR WHERE MT_HOD = 0 AND MT_INT = 0")),
             QStringLiteral("1"));
    QCOMPARE(single(db, QStringLiteral("SELECT COUNT(*) FROM PNEPNEU WHERE P_DOT = ''")),
             QStringLiteral("1"));
    QCOMPARE(storageOf(db, QStringLiteral("PNEPNEU")),
             postgresOnly() ? QStringLiteral("fillfactor=70") : QString());

    // A value set since is left alone by the second run.
    db.exec(QStringLiteral("UPDATE PNEPARAM SET P_FID = 'N'"));
    upgrade::Result second = check.run();
    // Tables, indexes and alterations move from done to in place. An update has no such state: it
    // runs again and counts as done even when it finds no NULL to fill, so it stays at 8 and 0.
    QCOMPARE(second.tables, (Count{0, 4}));
    QCOMPARE(second.indexes, (Count{0, 14}));
    QCOMPARE(second.alterations, (Count{0, 13 + postgresOnly()}));
    QCOMPARE(second.updates, (Count{8, 0}));
    QVERIFY(second.failures.isEmpty());
    // The value set by hand is not NULL, so the update that filled P_FID with S the first time
    // passes over it.
    QCOMPARE(single(db, QStringLiteral("SELECT P_FID FROM PNEPARAM")), QStringLiteral("N"));
    QVERIFY(!db.inTransaction());
}

void TestCheckTables::newDatabaseHasScriptInPlace()
{
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    // A new database's tyres are created with their fill factor.
    QCOMPARE(storageOf(tdb.db(), QStringLiteral("PNEPNEU")),
             postgresOnly() ? QStringLiteral("fillfactor=70") : QString());
    upgrade::SchemaCheck check(tdb.db());
    upgrade::Result first = check.run();
    const int described = scriptTablesInSchema();
    // Tables in the description are already there and the others are made now. If the description
    // held three of the four, this would be {1, 3}.
    QCOMPARE(first.tables, (Count{4 - described, described}));
    QCOMPARE(first.indexes, (Count{0, 14}));
    QCOMPARE(first.alterations, (Count{0, 13 + postgresOnly()}));
    QCOMPARE(first.updates, (Count{8, 0}));
    QVERIFY(first.failures.isEmpty());

    upgrade::Result second = check.run();
    // The first run made the tables that were left, so by now all four are in place whatever the
    // description holds.
    QCOMPARE(second.tables, (Count{0, 4}));
    QCOMPARE(second.indexes, (Count{0, 14}));
    QCOMPARE(second.alterations, (Count{0, 13 + postgresOnly()}));
    QCOMPARE(second.updates, (Count{8, 0}));
    QVERIFY(second.failures.isEmpty());
}

void TestCheckTables::realFailureIsListedNotCounted()
{
    testing::TestDatabase tdb;
    OPEN_EMPTY_TEST_DB(tdb);
    db::Database& db = tdb.db();
    // Without ESTMONTA two statements must fail: the ALTER that adds M_TOT_ITENS and the UPDATE
    // that fills it. The others do not need the table.
    createPreUpgradeSchema(db, {QStringLiteral("ESTMONTA")});
    upgrade::Result result = upgrade::SchemaCheck(db).run();
    QCOMPARE(result.tables, (Count{4, 0}));
    QCOMPARE(result.indexes, (Count{14, 0}));
    // One alteration of 13 and one update of 8 drop out, and neither shows up as in place. On
    // PostgreSQL an error spoils the transaction it happens in, so the remaining counts also show
    // that a failure does not carry over to later statements.
    QCOMPARE(result.alterations, (Count{12 + postgresOnly(), 0}));
    QCOMPARE(result.updates, (Count{7, 0}));
    QCOMPARE(result.failures.size(), 2);
    // Failures are listed in script order: at(4) is the fifth statement, the ALTER, and its UPDATE
    // comes after it.
    QCOMPARE(result.failures.at(0).statement, upgrade::statementSql(upgrade::script().at(4), db.dialect()));
    QCOMPARE(result.failures.at(1).statement,
             QStringLiteral("UPDATE ESTMONTA SET M_TOT_ITENS=1 WHERE M_TOT_ITENS IS NULL"));
    QVERIFY(!result.failures.at(0).error.isEmpty());
    QVERIFY(!db.inTransaction());
}

void TestCheckTables::formShowsCountsAndScript()
{
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    testing::ScriptedDialogs dialogs;
    Tcheck_tables form(nullptr, tdb.db());
    QCOMPARE(form.windowTitle(), QStringLiteral("Verificação de Tabelas e Índices"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.cabeca->text(), testing::server() == QLatin1String("postgres")
                                      ? QStringLiteral("PostgreSQL")
                                      : QStringLiteral("SQLite"));
    // The first four labels show what was done and the last four what was in place, both in the
    // order tables, indexes, alterations, updates. They stay hidden until a check has run.
    QLabel* counters[] = {form.ct1, form.ci1, form.at1, form.up1, form.ct2, form.ci2, form.at2, form.up2};
    for (QLabel* l : counters)
        QVERIFY(!l->isVisible());

    // The click below runs the whole check and its closing box before it returns, so the answer
    // has to be queued first and allShown() can be asked straight after.
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim da Verificação"));
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    const int described = scriptTablesInSchema();
    const QStringList shown = {form.ct1->text(), form.ci1->text(), form.at1->text(), form.up1->text(),
                               form.ct2->text(), form.ci2->text(), form.at2->text(), form.up2->text()};
    // The same counts as in newDatabaseHasScriptInPlace, read as texts from the labels. The
    // updates show 8 done and 0 in place, as they run every time.
    QCOMPARE(shown, (QStringList{QString::number(4 - described), "0", "0", "8", QString::number(described),
                                 "14", QString::number(13 + postgresOnly()), "0"}));
    for (QLabel* l : counters)
        QVERIFY(l->isVisible());
    QVERIFY(form.status->currentMessage().isEmpty());

    dialogs.expect(DialogKind::Message, QStringLiteral("Fim da Verificação"));
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    // A second press starts from zero instead of adding to the first: the tables read 0 done and 4
    // in place.
    QCOMPARE(form.ct1->text(), QStringLiteral("0"));
    QCOMPARE(form.ct2->text(), QStringLiteral("4"));

    QVERIFY(!form.oracle->isVisible());
    // The script box is hidden until this label is double-clicked, which also maximises the
    // window.
    QTest::mouseDClick(form.acao, Qt::LeftButton);
    QVERIFY(form.oracle->isVisible());
    QVERIFY(form.isMaximized());
    QVERIFY(form.oracle->isReadOnly());
    const QString script = form.oracle->toPlainText();
    // at(3) is the fourth statement and must follow its date heading directly, written for the
    // database the form works on and closed with a semicolon.
    QVERIFY(script.contains(QStringLiteral("//---------- 25/09/2006\n") +
                            upgrade::statementSql(upgrade::script().at(3), tdb.db().dialect()) +
                            QLatin1Char(';')));
    // Every statement ends in a semicolon and holds none inside, so counting them counts the
    // statements shown: 39 on SQLite and 40 on PostgreSQL, where the fill factor is listed too.
    QCOMPARE(script.count(QLatin1Char(';')), 39 + postgresOnly());
}

void TestCheckTables::formListsFailures()
{
    testing::TestDatabase tdb;
    OPEN_EMPTY_TEST_DB(tdb);
    createPreUpgradeSchema(tdb.db(), {QStringLiteral("ESTMONTA")});
    db::Database& db = tdb.db();
    const QString alter = upgrade::statementSql(upgrade::script().at(4), db.dialect());
    const QString update = upgrade::statementSql(upgrade::script().at(5), db.dialect());
    // The box lists each failed statement with the server's message under it and an empty line
    // between the two. arg() with four texts fills all places in one pass, so a %1 inside a server
    // message would not be replaced. serverError runs both statements before the check does; as
    // they fail, the database stays as it was.
    const QString text = QStringLiteral("Atenção !  Comandos não executados:\n\n%1\n%2\n\n%3\n%4")
                             .arg(alter, serverError(db, alter), update, serverError(db, update));
    testing::ScriptedDialogs dialogs;
    // The boxes are expected in this order, the failures first and the end of the check after
    // them, so the check is carried through in spite of the errors.
    dialogs.expect(DialogKind::Error, text);
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim da Verificação"));
    Tcheck_tables form(nullptr, db);
    form.show();
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    // The two failures are missing from the done counts and are not passed off as in place.
    QCOMPARE(form.at1->text(), QString::number(12 + postgresOnly()));
    QCOMPARE(form.at2->text(), QStringLiteral("0"));
    QCOMPARE(form.up1->text(), QStringLiteral("7"));
    QCOMPARE(form.up2->text(), QStringLiteral("0"));
}

// On the embedded database the check reads every page of the file, which the
// start-up does only for a small one: a damaged page is told, naming the file.
void TestCheckTables::formReadsTheWholeEmbeddedFile_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound") << false;
    QTest::newRow("damaged page") << true;
}

void TestCheckTables::formReadsTheWholeEmbeddedFile()
{
    // On a PostgreSQL server there is no database file within the test's reach to damage.
    if (testing::server() != QLatin1String("sqlite"))
        QSKIP("only the embedded database is a file");
    QFETCH(bool, damaged);
    testing::TestDatabase tdb;
    PNEUS_OPEN_TEST_DB(tdb);
    db::Database& db = tdb.db();
    const QString file = tdb.settings().database;
    // The damage goes into a table made for this test, so it is met by reading the file through
    // and not by one of the script's statements. 2000 rows of 100 letters come to some 200,000
    // bytes, which spreads the table over many pages.
    db.exec(QStringLiteral("CREATE TABLE ENCHIMENTO (X VARCHAR(200))"));
    // One transaction for all rows; otherwise SQLite would commit each INSERT by itself, which is
    // far slower.
    db.begin();
    // The letters go round from a to z: rows 0 and 26 are filled with a, row 27 with b.
    for (int i = 0; i < 2000; ++i)
        db.exec(QStringLiteral("INSERT INTO ENCHIMENTO VALUES ('%1')").arg(QString(100, QChar(u'a' + i % 26))));
    db.commit();
    // With a write-ahead log the new pages may still be in the log and not in the file. This
    // copies them over and empties the log, so that the page overwritten below is the one SQLite
    // will read.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (damaged) {
        // sqlite_master tells the page where each table begins, so the test finds the right place
        // whatever the layout of the file.
        db::Query root(db, QStringLiteral("SELECT rootpage AS R FROM sqlite_master WHERE name = 'ENCHIMENTO'"));
        root.exec();
        QVERIFY(root.next());
        const qint64 page = root.value(QStringLiteral("R")).toLongLong();
        db::Query size(db, QStringLiteral("PRAGMA page_size"));
        size.exec();
        QVERIFY(size.next());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1: with pages of 4096 bytes, page 5 starts at 4 * 4096 =
        // 16384.
        QVERIFY(f.seek((page - 1) * size.value(QStringLiteral("page_size")).toLongLong()));
        // A table page starts with a header whose first byte gives the kind of page. 0xFF is no
        // valid kind, so the page can no longer be read as part of a table.
        f.write(QByteArray(64, '\xff'));
        f.close();
        // The connection reads the file again, not the pages it holds.
        db.exec(QStringLiteral("PRAGMA shrink_memory"));
    }

    testing::ScriptedDialogs dialogs;
    // The damage is told before the closing message, which comes in both cases. Just the start of
    // the text is compared, as what follows the file name is not fixed here; the path appears with
    // the system's own separators, backslashes on Windows.
    if (damaged)
        dialogs.expectStart(DialogKind::Error,
                            QStringLiteral("O arquivo de banco de dados %1 está danificado")
                                .arg(QDir::toNativeSeparators(file)));
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim da Verificação"));
    Tcheck_tables form(nullptr, db);
    form.show();
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    // The status line must be empty again at the end, after a damaged file as well as a sound one.
    QVERIFY(form.status->currentMessage().isEmpty());
}

// QTEST_MAIN creates the QApplication that the forms need. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCheckTables)
#include "tst_check_tables.moc"
