#pragma once

// What the form tests of the two monthly operations share.

#include "app/Empresas.h"
#include "movements/mensal/MensalUi.h"
#include "movements/mensal/MudancaNumero.h"
#include "tests/movements_mensal/MensalFixture.h"
#include "tests/support/FormTesting.h"
#include "tests/support/TestDatabase.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace mensaltest {

// The program started on the scratch database and, before each test, the
// fixture's world written, "001" current and the form open.
template <class F> struct FormWorld
{
    testing::TestDatabase tdb;
    testing::ProgramFixture program{tdb};
    testing::OpenForm<F> open;
    bool reset()
    {
        tdb.clear();
        world(tdb.db());
        return switchCompany(QStringLiteral("001")) && open.open();
    }
};

// The progress marks as the user sees them: the bold labels and the shown
// pictures, one digit per table ("10000 00000": b1 bold, no picture yet).
inline QString marks(const movements::MonthlyForm& form)
{
    QString bold;
    QString shown;
    for (std::size_t i = 0; i < form.b.size(); ++i) {
        bold += form.b[i]->font().bold() ? QLatin1Char('1') : QLatin1Char('0');
        shown += form.a[i]->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return bold + QLatin1Char(' ') + shown;
}

inline const QString unmarked = QStringLiteral("00000 00000");

// What each table's statement shows while it runs and once it is done.
inline QStringList progressSteps()
{
    QStringList steps;
    for (int done = 1; done <= 5; ++done) {
        const QString bold = QString(done, QLatin1Char('1')).leftJustified(5, QLatin1Char('0'));
        steps << bold + QLatin1Char(' ') +
                     QString(done - 1, QLatin1Char('1')).leftJustified(5, QLatin1Char('0'));
        steps << bold + QLatin1Char(' ') + bold;
    }
    return steps;
}

// Records the marks whenever one of them is painted, so a test sees what the
// user saw while the operation ran; a state is kept once until it changes.
// The unmarked states before and after the run are left out.
class PaintedMarks : public QObject
{
public:
    explicit PaintedMarks(movements::MonthlyForm& form) : m_form(form)
    {
        for (std::size_t i = 0; i < form.b.size(); ++i) {
            form.b[i]->installEventFilter(this);
            form.a[i]->installEventFilter(this);
        }
    }
    QStringList states;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString state = marks(m_form);
            if (state != unmarked && (states.isEmpty() || states.last() != state))
                states << state;
        }
        return false;
    }

private:
    movements::MonthlyForm& m_form;
};

// Makes the server refuse every row of one kind of statement on a table
// ("UPDATE" or "DELETE") while it lives: a failure in the middle of an
// operation whose text the server words the same way each time.
class FailingTrigger
{
public:
    FailingTrigger(db::Database& db, const QString& event, const QString& table) : m_db(db), m_table(table)
    {
        if (testing::server() == QLatin1String("postgres")) {
            m_db.exec(QStringLiteral(
                "CREATE OR REPLACE FUNCTION falha_provocada() RETURNS trigger LANGUAGE plpgsql "
                "AS $$ BEGIN RAISE EXCEPTION 'falha provocada'; END $$"));
            m_db.exec(QStringLiteral("CREATE TRIGGER falha_provocada BEFORE %1 ON %2 FOR EACH ROW "
                                     "EXECUTE FUNCTION falha_provocada()")
                          .arg(event, table));
        } else {
            m_db.exec(QStringLiteral("CREATE TRIGGER falha_provocada BEFORE %1 ON %2 "
                                     "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END")
                          .arg(event, table));
        }
    }
    ~FailingTrigger()
    {
        m_db.exec(testing::server() == QLatin1String("postgres")
                      ? QStringLiteral("DROP TRIGGER falha_provocada ON %1").arg(m_table)
                      : QStringLiteral("DROP TRIGGER falha_provocada"));
    }
    FailingTrigger(const FailingTrigger&) = delete;
    FailingTrigger& operator=(const FailingTrigger&) = delete;

    // The server's text for the failure, as the error box must show it.
    static QString text(const std::function<void()>& operation)
    {
        try {
            operation();
        } catch (const db::Error& e) {
            return e.message();
        }
        return QStringLiteral("(no failure)");
    }

private:
    db::Database& m_db;
    QString m_table;
};

} // namespace mensaltest
