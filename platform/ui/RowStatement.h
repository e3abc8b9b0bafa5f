#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Query;
struct Clause;
} // namespace db

namespace ui {

// The statement of a grid's rows, kept as its parts: the grid runs it again
// for each window of rows it shows and once to count them, so it needs the
// SELECT without its order, the values to bind and the order apart. The order
// ends on a key, so that a window always holds the same rows.
class RowStatement
{
public:
    RowStatement() = default;
    explicit RowStatement(QString select, QStringList order = {})
        : m_select(std::move(select)), m_order(std::move(order))
    {
    }

    // Adds " AND condition" to the WHERE the SELECT ends on.
    RowStatement& where(const QString& condition);
    // Adds a WHERE piece (" AND ...") with its values.
    RowStatement& where(const db::Clause& clause);
    RowStatement& bind(const QString& name, const QString& value);
    RowStatement& bind(const QString& name, const QDate& value);
    RowStatement& bind(const QString& name, int value);
    RowStatement& orderBy(QStringList order);

    const QString& select() const { return m_select; }
    const QStringList& order() const { return m_order; }

    // The statement in its order followed by `tail`, prepared on query with
    // its values bound.
    void prepare(db::Query& query, const QString& tail = {}) const;
    // Prepares the count of its rows ("N") on query, its values bound.
    void prepareCount(db::Query& query) const;
    // Prepares and executes the whole statement, as a test reads it.
    void exec(db::Query& query) const;

private:
    void bindAll(db::Query& query) const;

    QString m_select;
    QStringList m_order;
    std::vector<std::pair<QString, QVariant>> m_values;
};

} // namespace ui
