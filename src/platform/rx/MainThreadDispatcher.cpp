#include "platform/rx/MainThreadDispatcher.h"

#include "platform/engine/Log.h"

namespace fd::rx {

MainThreadDispatcher::MainThreadDispatcher(engine::IFrameHooks& hooks)
    : m_connection(hooks.OnPhase(engine::FramePhase::Deferred).AddListener([this](const engine::FrameTime&) {
          Drain();
      })) {}

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    m_waiting.store(true, std::memory_order_release);
}

std::size_t MainThreadDispatcher::Drain() {
    // Work whose Post ends after this read waits for the next drain, as if posted after it.
    if (!m_waiting.load(std::memory_order_acquire)) {
        return 0;
    }
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
        m_waiting.store(false, std::memory_order_relaxed);
    }
    for (std::function<void()>& work : batch) {
        try {
            work();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
        // Released here, on the main thread, right after running.
        work = nullptr;
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace fd::rx
