#pragma once

// What every posting shares: a widget-free class that writes one user action
// in one transaction, refuses with a text the form shows when a row is no
// longer as the user saw it, and prepares each statement once per object.
// Nothing here knows of tyres.

#include "platform/db/Database.h"

#include <QString>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace data {

// A posting the user can correct or retry: nothing was written, and the text
// is what the form shows in its warning.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class Posting
{
public:
    // Runs before each write of an action, counted from 1: the one seam a test
    // has inside a posting, to make the n-th write fail and see the
    // transaction leave nothing behind, or to let another workstation act at
    // that point. Failures of the server itself are injected by triggers.
    using WriteHook = std::function<void(int write)>;

    explicit Posting(db::Database& db);
    virtual ~Posting();
    Posting(const Posting&) = delete;
    Posting& operator=(const Posting&) = delete;

    void setWriteHook(WriteHook hook) { m_hook = std::move(hook); }

protected:
    // Starts the count of the writes of a new user action.
    void startAction() { m_writes = 0; }

    // The statement of this text, prepared on first use and kept while the
    // object lives, so a batch of actions reuses it.
    db::Query& statement(const QString& sql);

    // Executes a write and returns the rows it changed.
    int write(db::Query& query);
    // Executes a write that must change exactly `rows` rows; otherwise the
    // row moved since it was read, and the action is refused with `refusal`.
    void writeExactly(db::Query& query, int rows, const QString& refusal);
    // The same, refusing with a refusal of a kind of its own.
    template <typename R>
    requires std::derived_from<R, Refusal>
    void writeExactly(db::Query& query, int rows, const R& refusal)
    {
        if (write(query) != rows)
            throw refusal;
    }

    db::Database& m_db;

private:
    std::map<QString, std::unique_ptr<db::Query>> m_statements;
    WriteHook m_hook;
    int m_writes = 0;
};

} // namespace data
