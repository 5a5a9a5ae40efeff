#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace fd::tasks {

// A flag that the owner of a piece of work raises to ask it to stop, and that the work reads from
// any thread. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const {
        return m_flag != nullptr && m_flag->load(std::memory_order_acquire);
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : m_flag(std::move(flag)) {}

    std::shared_ptr<const std::atomic<bool>> m_flag;
};

// Owns the flag of its tokens. Cancel may be called from any thread; cancelling twice is harmless.
class CancellationSource {
public:
    CancellationSource() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}

    CancellationToken Token() const { return CancellationToken(m_flag); }
    void Cancel() { m_flag->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return m_flag->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

}  // namespace fd::tasks
