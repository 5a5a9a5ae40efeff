/*
 * Carries an operation from its start to its single finish. Producers post work to the scheduler,
 * which runs it in the Deferred phase, or leave it in runNow for WaitForCompletion to run early.
 * Either way the outcome reaches Finish, which stores it before calling the waiting callbacks.
 * Exceptions from callbacks and queued work are logged, so the rest still run.
 */
#include "platform/assets/AsyncOperation.h"

#include <atomic>
#include <exception>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"

namespace fd::assets {

namespace {

// Starts at 1 because 0 is the Id of an invalid handle.
std::atomic<std::int64_t> g_nextOperationId{1};

}  // namespace

std::string_view ToString(OperationStatus status) {
    switch (status) {
        case OperationStatus::InProgress: return "InProgress";
        case OperationStatus::Succeeded: return "Succeeded";
        case OperationStatus::Failed: return "Failed";
    }
    return "";
}

float DownloadStatus::Percent() const {
    if (isDone) {
        return 1.0f;
    }
    if (totalBytes <= 0) {
        return 0.0f;
    }
    // 50 of 200 bytes gives 0.25; 250 of 200 is held at 1.
    const double fraction = static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes);
    return static_cast<float>(fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction));
}

namespace detail {

OperationCore::OperationCore() : id(g_nextOperationId.fetch_add(1)) {}

void OperationCore::Finish(OperationStatus outcome, std::string errorText) {
    if (status != OperationStatus::InProgress) {
        return;
    }
    status = outcome;
    error = std::move(errorText);
    percent = 1.0f;
    download.isDone = true;
    runNow = nullptr;
    // Callbacks may add callbacks to this (now finished) operation: those run at once.
    std::vector<std::function<void()>> callbacks = std::move(completed);
    completed.clear();
    for (std::function<void()>& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

}  // namespace detail

const std::string& OperationHandle::Error() const {
    static const std::string kNoError;
    return m_core != nullptr ? m_core->error : kNoError;
}

bool OperationHandle::WaitForCompletion() const {
    if (m_core == nullptr) {
        return false;
    }
    if (m_core->status == OperationStatus::InProgress && m_core->runNow) {
        // Moved to a local first: the work may call Finish, which clears runNow and would
        // otherwise destroy the function while it runs.
        std::function<void()> work = std::move(m_core->runNow);
        m_core->runNow = nullptr;
        work();
    }
    return IsDone();
}

OperationScheduler::OperationScheduler(engine::IFrameHooks& frames)
    : m_connection(frames.OnPhase(engine::FramePhase::Deferred).AddListener([this](const engine::FrameTime&) {
          RunQueued();
      })) {}

OperationScheduler::~OperationScheduler() = default;

void OperationScheduler::Post(std::function<void()> work) {
    if (work) {
        m_queue.push_back(std::move(work));
    }
}

void OperationScheduler::RunQueued() {
    if (m_queue.empty()) {
        return;  // most frames
    }
    // Work may call Post, and growing m_queue during the loop would invalidate its iterators, so
    // the loop walks a separate batch.
    std::vector<std::function<void()>> batch = std::move(m_queue);
    m_queue.clear();
    for (std::function<void()>& work : batch) {
        try {
            work();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

}  // namespace fd::assets
