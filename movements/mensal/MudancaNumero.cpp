/*
 * Gives a tyre a new fire number, or deletes it with its history, across the register and the
 * history tables. Both operations open a transaction, lock the register row, run one statement per
 * history table, delete the old register row and commit last. A refusal or failed statement on the
 * way skips the commit, so no half-moved tyre is kept.
 */
#include "movements/mensal/MudancaNumero.h"

#include "data/GeneralParameters.h"
#include "data/Schema.h"

#include <QStringList>

namespace movements {

namespace {

// INSERT ... SELECT of the whole register row under the number bound as :new,
// its columns taken from the schema so that a column added there is copied too.
QString copyStatement()
{
    // Both lists grow in step, so each value stands at its column's position. With columns P_NF
    // and P_CO the result is INSERT INTO PNEPNEU (P_NF, P_CO) SELECT :new, P_CO FROM PNEPNEU WHERE
    // P_NF = :old.
    QStringList columns;
    QStringList values;
    for (const data::Column& c : data::findTable(QStringLiteral("PNEPNEU"))->columns) {
        const QString name = QLatin1String(c.name);
        columns << name;
        values << (name == QLatin1String("P_NF") ? QStringLiteral(":new") : name);
    }
    return QStringLiteral("INSERT INTO PNEPNEU (%1) SELECT %2 FROM PNEPNEU WHERE P_NF = :old")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

} // namespace

const std::array<HistoryTable, 5>& historyTables()
{
    // The position here is the index reported to the progress function, which MonthlyForm uses to
    // pick its label and tick.
    static const std::array<HistoryTable, 5> tables = {{
        {"PNEMOVRE", "MR_PNE", "Movimento de Reformas"},
        {"PNEMOVCO", "MC_PNE", "Movimento de Consertos"},
        {"PNEMOVTR", "MT_PNE", "Movimento de Trocas"},
        {"PNEREQUI", "R_PNE", "Requisições de Pneus"},
        {"PNESAIDA", "S_PNE", "Movimento de Saída para Reforma/Conserto"},
    }};
    return tables;
}

QString MudancaNumero::notRegisteredText()
{
    return QStringLiteral("Pneu não existe no Cadastro");
}

QString MudancaNumero::numberTakenText()
{
    return QStringLiteral("Número de Fogo já existe");
}

// Takes no lock, so an answer obtained before the operation may be outdated; renumber() asks again
// inside its transaction. A registered tyre with a blank P_CO gives an empty string, which still
// counts as registered.
std::optional<QString> MudancaNumero::condition(const QString& number)
{
    db::Query q(m_db, QStringLiteral("SELECT P_CO FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return std::nullopt;
    return q.trimmed(QStringLiteral("P_CO"));
}

void MudancaNumero::lockTyre(const QString& number)
{
    // The integration credits the tyres by their register rows: one that
    // waited on this row while it was copied would find it deleted and miss
    // the copy, leaving the day off the new number.
    data::lockGeneralParameters(m_db);
    // The value read is not used; the row is selected for the lock, which lasts until the
    // transaction ends. Call this with a transaction open.
    db::Query q(m_db,
                QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_NF = :nf") + m_db.dialect().lockSuffix());
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        throw Refusal(notRegisteredText());
}

// The statement is a template filled in per table: for index 0 the update becomes UPDATE PNEMOVRE
// SET MR_PNE = :new WHERE MR_PNE = :old.
void MudancaNumero::rewriteHistory(const QString& statement,
                                   const std::function<void(db::Query&)>& bindNumbers)
{
    for (int i = 0; i < int(historyTables().size()); ++i) {
        const HistoryTable& t = historyTables()[i];
        // Progress is optional, and calling an empty std::function would throw.
        if (m_progress)
            m_progress(i, false);
        db::Query q(m_db, statement.arg(QLatin1String(t.table), QLatin1String(t.tyreColumn)));
        bindNumbers(q);
        // No row count is demanded, because a tyre may have no movements in a table; the register
        // row goes through writeExactly() instead.
        write(q);
        if (m_progress)
            m_progress(i, true);
    }
}

void MudancaNumero::deleteRegisterRow(const QString& number)
{
    db::Query q(m_db, QStringLiteral("DELETE FROM PNEPNEU WHERE P_NF = :old"));
    q.bind(QStringLiteral("old"), number);
    writeExactly(q, 1, notRegisteredText());
}

void MudancaNumero::renumber(const QString& oldNumber, const QString& newNumber)
{
    startAction();
    db::Transaction transaction(m_db);
    lockTyre(oldNumber);
    if (condition(newNumber))
        throw Refusal(numberTakenText());

    // Built at the first renumbering and kept for the rest of the run.
    static const QString copy = copyStatement();
    db::Query insert(m_db, copy);
    insert.bind(QStringLiteral("new"), newNumber).bind(QStringLiteral("old"), oldNumber);
    // The new register row is in place before the history moves to it, and the old row goes last,
    // so the history has a register row throughout.
    writeExactly(insert, 1, notRegisteredText());
    rewriteHistory(QStringLiteral("UPDATE %1 SET %2 = :new WHERE %2 = :old"), [&](db::Query& q) {
        q.bind(QStringLiteral("new"), newNumber).bind(QStringLiteral("old"), oldNumber);
    });
    deleteRegisterRow(oldNumber);
    transaction.commit();
}

void MudancaNumero::deleteWithHistory(const QString& number)
{
    startAction();
    db::Transaction transaction(m_db);
    lockTyre(number);
    rewriteHistory(QStringLiteral("DELETE FROM %1 WHERE %2 = :old"),
                   [&](db::Query& q) { q.bind(QStringLiteral("old"), number); });
    deleteRegisterRow(number);
    transaction.commit();
}

} // namespace movements
