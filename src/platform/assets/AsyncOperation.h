#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::assets {

enum class OperationStatus { InProgress, Succeeded, Failed };

// "InProgress", "Succeeded", "Failed".
std::string_view ToString(OperationStatus status);

// Bytes of a download: what has arrived and what is expected in all. `totalBytes` is 0 when the
// operation downloads nothing (its progress is then complete once it is done).
struct DownloadStatus {
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    bool isDone = false;

    // 0 to 1: downloaded / total, 1 when done, 0 while nothing is known.
    float Percent() const;
};

namespace detail {

// The untyped part of an operation, shared by every handle to it.
class OperationCore {
public:
    OperationCore();
    virtual ~OperationCore() = default;
    OperationCore(const OperationCore&) = delete;
    OperationCore& operator=(const OperationCore&) = delete;

    std::int64_t id = 0;
    OperationStatus status = OperationStatus::InProgress;
    std::string error;
    float percent = 0.0f;
    DownloadStatus download;
    bool released = false;
    // The system that made the operation (an opaque tag), so that it can refuse handles of others.
    const void* owner = nullptr;
    // Set by the producer when the work can be done on the spot (local files); WaitForCompletion
    // runs it. Cleared once the operation is done. It must hold the operation weakly
    // (AsyncOperation::WeakState), or the operation would keep itself alive.
    std::function<void()> runNow;
    // Callbacks waiting for the end, in the order they were added.
    std::vector<std::function<void()>> completed;

    // Ends the operation: records the outcome, then runs the completion callbacks in order.
    // Ending an operation that is already done does nothing.
    void Finish(OperationStatus outcome, std::string errorText);
};

template <typename T>
class OperationState final : public OperationCore {
public:
    T result{};
};

}  // namespace detail

// A handle to one asynchronous operation of the asset system (a load, a download, a catalogue
// request). Handles are cheap to copy; every copy reads the same operation. A default-constructed
// handle is invalid: it reads as not done, failed with no error, and asking it for its result is a
// programming error (std::logic_error).
//
// Completion rule: an operation is never finished inside the call that started it. It finishes
// during a later frame tick (the Deferred phase of the frame hooks of the system that made it),
// or inside WaitForCompletion. The completion callbacks run right when it finishes, in the order
// they were added; a callback added to a finished operation runs at once, inside OnCompleted.
// Main thread only.
class OperationHandle {
public:
    OperationHandle() = default;

    bool IsValid() const { return m_core != nullptr; }
    bool IsDone() const { return m_core != nullptr && m_core->status != OperationStatus::InProgress; }
    OperationStatus Status() const { return m_core != nullptr ? m_core->status : OperationStatus::Failed; }
    bool Succeeded() const { return Status() == OperationStatus::Succeeded; }
    // Why the operation failed; empty on success and while it runs.
    const std::string& Error() const;
    // 0 to 1; 1 once done.
    float PercentComplete() const { return m_core != nullptr ? m_core->percent : 0.0f; }
    DownloadStatus GetDownloadStatus() const {
        return m_core != nullptr ? m_core->download : DownloadStatus{};
    }
    // A number unique to the operation within the process (0 for an invalid handle).
    std::int64_t Id() const { return m_core != nullptr ? m_core->id : 0; }
    // True once the operation was released to the system that made it.
    bool IsReleased() const { return m_core != nullptr && m_core->released; }

    // Finishes the operation now when its work needs nothing but local files (its callbacks run
    // inside this call). Work that waits for the network cannot be waited for: it goes on and this
    // returns false. Returns IsDone().
    bool WaitForCompletion() const;

    friend bool operator==(const OperationHandle& a, const OperationHandle& b) {
        return a.m_core == b.m_core;
    }

    // For producers: the shared state.
    const std::shared_ptr<detail::OperationCore>& Core() const { return m_core; }

protected:
    explicit OperationHandle(std::shared_ptr<detail::OperationCore> core) : m_core(std::move(core)) {}
    std::shared_ptr<detail::OperationCore> m_core;
};

template <typename T>
class AsyncOperation : public OperationHandle {
public:
    AsyncOperation() = default;

    // A new operation, in progress. For producers.
    static AsyncOperation Create() { return AsyncOperation(std::make_shared<detail::OperationState<T>>()); }

    // The value the operation produced (a default value when it failed or still runs).
    const T& Result() const { return State().result; }

    // Runs `callback` when the operation finishes (at once when it already has).
    void OnCompleted(std::function<void(const AsyncOperation<T>&)> callback) const {
        if (!callback) {
            return;
        }
        detail::OperationState<T>& state = State();
        if (state.status != OperationStatus::InProgress) {
            callback(*this);
            return;
        }
        // The callback holds the operation weakly, so an operation that never finishes is not kept
        // alive by its own callbacks.
        std::weak_ptr<detail::OperationState<T>> weak = WeakState();
        state.completed.push_back([weak, callback = std::move(callback)] {
            if (std::shared_ptr<detail::OperationState<T>> alive = weak.lock()) {
                callback(AsyncOperation(std::move(alive)));
            }
        });
    }

    // Producer side: finish with a value, or with an error (and, optionally, a value that still
    // says something, such as a web request's result code).
    void Succeed(T value) const {
        if (IsDone()) {
            return;
        }
        State().result = std::move(value);
        State().percent = 1.0f;
        State().download.isDone = true;
        m_core->Finish(OperationStatus::Succeeded, {});
    }
    void Fail(std::string error, T value = T{}) const {
        if (IsDone()) {
            return;
        }
        State().result = std::move(value);
        State().percent = 1.0f;
        State().download.isDone = true;
        m_core->Finish(OperationStatus::Failed, std::move(error));
    }

    // Producer side: a weak hold on the operation, for work that must not keep it alive (the
    // WaitForCompletion hook lives inside the operation itself), and the handle back from it.
    std::weak_ptr<detail::OperationState<T>> WeakState() const {
        return std::static_pointer_cast<detail::OperationState<T>>(m_core);
    }
    static AsyncOperation FromWeak(const std::weak_ptr<detail::OperationState<T>>& weak) {
        std::shared_ptr<detail::OperationState<T>> state = weak.lock();
        return state != nullptr ? AsyncOperation(std::move(state)) : AsyncOperation();
    }

private:
    explicit AsyncOperation(std::shared_ptr<detail::OperationState<T>> state)
        : OperationHandle(std::move(state)) {}

    detail::OperationState<T>& State() const {
        if (m_core == nullptr) {
            throw std::logic_error("AsyncOperation: invalid handle");
        }
        return static_cast<detail::OperationState<T>&>(*m_core);
    }
};

// Runs queued work in the Deferred phase of each frame: what the asset systems use to finish
// their operations at a tick. Work queued while the queue runs waits for the next frame. Work that
// an operation already did (WaitForCompletion) is skipped by its own check. The frame hooks must
// outlive the scheduler. Main thread only.
class OperationScheduler final {
public:
    explicit OperationScheduler(engine::IFrameHooks& frames);
    ~OperationScheduler();
    OperationScheduler(const OperationScheduler&) = delete;
    OperationScheduler& operator=(const OperationScheduler&) = delete;

    // Runs `work` in the next frame's Deferred phase.
    void Post(std::function<void()> work);
    std::size_t PendingCount() const { return m_queue.size(); }

private:
    void RunQueued();

    std::vector<std::function<void()>> m_queue;
    signals::ScopedConnection m_connection;
};

}  // namespace fd::assets
