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
    if (m_socket >= 0 && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void Watchdog::unwatch()
{
    std::lock_guard lock(m_mutex);
    m_socket = -1;
    m_cancel.reset();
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
            // The cancel opens a connection of its own, which an unreachable
            // server may keep waiting; the shut below does not wait for it.
            if (m_cancel)
                std::thread([cancel = m_cancel] {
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
