#include "platform/db/Watchdog.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>

namespace db {

namespace {

// How often the thread looks at the call under way.
constexpr auto tick = std::chrono::milliseconds(250);
// After the cancel, how long a server that is still alive gets to answer
// before the socket is shut.
constexpr int graceSeconds = 5;
// What the question of what the session waits for may take, connection
// included: a server that does not answer it is not waiting for a lock.
constexpr int probeSeconds = 2;

using Options = std::vector<std::pair<std::string, std::string>>;

// The options the session was opened with, to open another like it.
std::shared_ptr<const Options> sessionOptions(PGconn* conn)
{
    auto options = std::make_shared<Options>();
    PQconninfoOption* info = PQconninfo(conn);
    if (!info)
        return nullptr;
    for (const PQconninfoOption* o = info; o->keyword; ++o) {
        if (o->val && *o->val && qstrcmp(o->keyword, "connect_timeout") != 0 &&
            qstrcmp(o->keyword, "options") != 0)
            options->emplace_back(o->keyword, o->val);
    }
    PQconninfoFree(info);
    options->emplace_back("connect_timeout", std::to_string(probeSeconds));
    options->emplace_back("options", "-c statement_timeout=" + std::to_string(probeSeconds * 1000));
    options->emplace_back("application_name", "pneus: espera por bloqueio");
    return options;
}

// Whether the server's process `backend` waits for a lock (a row, a table or
// a named lock) that another session holds. False when it cannot be told.
bool waitsForLock(const Options& options, int backend)
{
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : options) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* probe = PQconnectdbParams(keywords.data(), values.data(), 0);
    bool waiting = false;
    if (PQstatus(probe) == CONNECTION_OK) {
        const std::string pid = std::to_string(backend);
        const char* parameters[] = {pid.c_str()};
        PGresult* result =
            PQexecParams(probe, "SELECT wait_event_type FROM pg_stat_activity WHERE pid = $1::int", 1,
                         nullptr, parameters, nullptr, nullptr, 0);
        waiting = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
                  qstrcmp(PQgetvalue(result, 0, 0), "Lock") == 0;
        PQclear(result);
    }
    PQfinish(probe);
    return waiting;
}

} // namespace

Watchdog::Watchdog() = default;

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_socket = -1;
        m_cancel.reset();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Watchdog::watch(const QVariant& handle, int seconds)
{
    PGconn* conn = nullptr;
    // The driver names the type after the library's struct.
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        conn = *static_cast<PGconn* const*>(handle.constData());
    std::lock_guard lock(m_mutex);
    m_seconds = seconds;
    m_socket = conn ? PQsocket(conn) : -1;
    PGcancel* cancel = conn ? PQgetCancel(conn) : nullptr;
    m_cancel = cancel
                   ? std::shared_ptr<void>(cancel, [](void* c) { PQfreeCancel(static_cast<PGcancel*>(c)); })
                   : nullptr;
    m_options = conn ? sessionOptions(conn) : nullptr;
    m_backend = conn ? PQbackendPID(conn) : 0;
    if (m_socket >= 0 && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void Watchdog::unwatch()
{
    std::lock_guard lock(m_mutex);
    m_socket = -1;
    m_cancel.reset();
    m_options.reset();
    m_backend = 0;
}

void Watchdog::run()
{
    using Clock = std::chrono::steady_clock;
    quint64 seen = 0;
    Clock::time_point since;
    bool cancelled = false;
    bool shut = false;
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_wake.wait_for(lock, tick);
        if (m_stop)
            break;
        const quint64 call = m_calls.load(std::memory_order_acquire);
        const Clock::time_point now = Clock::now();
        if (!(call & 1) || call != seen) {
            // Idle, or a new call: its wait counts from here.
            seen = call;
            since = now;
            cancelled = shut = false;
            continue;
        }
        const int limit = m_seconds.load(std::memory_order_relaxed);
        if (m_socket < 0 || limit <= 0)
            continue;
        const auto waited = now - since;
        if (!cancelled && waited >= std::chrono::seconds(limit)) {
            cancelled = true;
            m_gaveUp.store(call, std::memory_order_release);
            // Both the question and the cancel open a connection of their
            // own, which an unreachable server may keep waiting; the shut
            // below does not wait for them. The answer is in before the
            // cancel lets the call return.
            if (m_cancel)
                std::thread([call, lockWait = m_lockWait, cancel = m_cancel, options = m_options,
                             backend = m_backend] {
                    if (options && backend > 0 && waitsForLock(*options, backend))
                        lockWait->store(call, std::memory_order_release);
                    char error[256];
                    PQcancel(static_cast<PGcancel*>(cancel.get()), error, sizeof error);
                }).detach();
        }
        if (cancelled && !shut && waited >= std::chrono::seconds(limit + std::min(graceSeconds, limit))) {
            shut = true;
            m_shut.store(call, std::memory_order_release);
            ::shutdown(m_socket, SHUT_RDWR);
        }
    }
}

} // namespace db
