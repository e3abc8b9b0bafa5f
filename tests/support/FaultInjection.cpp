/*
 * Installs triggers that count row writes in FALHA_TESTE and raise an error when the count N meets
 * the chosen K. The constructor creates the table and triggers, failAt arms them and restarts the
 * count, and writes reads it back. As the count is itself a table row, a rollback undoes it with
 * the rest.
 */
#include "tests/support/FaultInjection.h"

#include "tests/support/TestDatabase.h"

namespace testing {

FaultInjection::FaultInjection(db::Database& db, const QStringList& tables) : m_db(db)
{
    db.exec(QStringLiteral("CREATE TABLE FALHA_TESTE (N INTEGER, K INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO FALHA_TESTE (N, K) VALUES (0, 0)"));
    if (server() == QLatin1String("postgres")) {
        db.exec(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "UPDATE FALHA_TESTE SET N = N + 1; "
                               "IF EXISTS (SELECT 1 FROM FALHA_TESTE WHERE N = K) THEN RAISE EXCEPTION "
                               "'%1'; END IF; "
                               "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                    .arg(failureText()));
        // One function serves all three operations here; SQLite triggers hold their own body and
        // take one event each, hence three per table below.
        for (const QString& table : tables)
            db.exec(QStringLiteral("CREATE TRIGGER falha_%1 BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                   "FOR EACH ROW EXECUTE FUNCTION falha_teste()")
                        .arg(table));
        return;
    }
    for (const QString& table : tables) {
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            db.exec(QStringLiteral("CREATE TRIGGER falha_%1_%2 BEFORE %2 ON %1 BEGIN "
                                   "UPDATE FALHA_TESTE SET N = N + 1; "
                                   "SELECT RAISE(ABORT, '%3') WHERE EXISTS "
                                   "(SELECT 1 FROM FALHA_TESTE WHERE N = K); END")
                        .arg(table, QLatin1String(op), failureText()));
    }
}

// With n = 3 the third write raises N to 3 and fails. With 0 none does, as N is already 1 at the
// first comparison.
void FaultInjection::failAt(int n)
{
    db::Query q(m_db, QStringLiteral("UPDATE FALHA_TESTE SET N = 0, K = :k"));
    q.bind(QStringLiteral("k"), n).exec();
}

int FaultInjection::writes()
{
    db::Query q(m_db, QStringLiteral("SELECT N FROM FALHA_TESTE"));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : 0;
}

} // namespace testing
