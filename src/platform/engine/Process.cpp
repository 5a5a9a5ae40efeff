#include "platform/engine/Process.h"

#include <atomic>

namespace fd::engine {
namespace {

// The one process-wide slot of the game: the newest live process.
std::atomic<Process*> g_served{nullptr};
static_assert(std::atomic<Process*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "RequestStop is called from signal handlers");

}  // namespace

Process::Process() : m_previous(g_served.exchange(this)) {}

Process::~Process() {
    Process* expected = this;
    // A process that ends out of order leaves the newer one served.
    (void)g_served.compare_exchange_strong(expected, m_previous);
}

Process& Process::Served() {
    if (Process* served = g_served.load(std::memory_order_acquire)) {
        return *served;
    }
    static Process firstUse;  // a program that makes no process of its own
    return firstUse;
}

Process::LogState& Process::ServedLog() {
    return Served().m_log;
}

int Process::NextUniqueId() {
    return Served().m_uniqueIds.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Process::RequestStop() {
    if (Process* served = g_served.load(std::memory_order_acquire)) {
        served->m_stopRequested.store(true);
    }
}

}  // namespace fd::engine
