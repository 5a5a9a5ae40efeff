#include "platform/engine/Process.h"

#include <atomic>

namespace fd::engine {
namespace {

// The one process-wide slot of the game: the newest live process.
std::atomic<Process*> g_served{nullptr};

}  // namespace

Process::Process() : m_previous(g_served.exchange(this)) {}

Process::~Process() {
    Process* expected = this;
    // A process that ends out of order leaves the newer one served.
    (void)g_served.compare_exchange_strong(expected, m_previous);
}

Process::LogState& Process::ServedLog() {
    if (Process* served = g_served.load(std::memory_order_acquire)) {
        return served->m_log;
    }
    static Process firstUse;  // a program that makes no process of its own
    return firstUse.m_log;
}

}  // namespace fd::engine
