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
}

std::size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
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
