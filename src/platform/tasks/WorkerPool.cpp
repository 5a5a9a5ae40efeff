/*
 * Hands queued jobs to a fixed set of threads, or to the calling thread in manual mode, and lets
 * callers wait until none is left. Run queues a job and counts it; WorkerLoop or RunQueued takes
 * it out and passes it to Execute, which runs it and takes it off the count. One mutex guards the
 * queue, the count, the stop flag and the error list, and it is never held while a job runs.
 */
#include "platform/tasks/WorkerPool.h"

#include <algorithm>
#include <stdexcept>

namespace fd::tasks {

WorkerPool::WorkerPool(std::size_t threadCount) {
    if (threadCount == 0) {
        throw std::invalid_argument("WorkerPool needs at least one thread");
    }
    m_threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        m_threads.emplace_back([this] { WorkerLoop(); });
    }
}

WorkerPool::WorkerPool(ManualMode /*mode*/) : m_manual(true) {}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
        // The count covers queued and running jobs, so the dropped ones come off here: with 5
        // queued and 2 running it goes from 7 to 2, and Execute takes off the rest.
        m_unfinished -= dropped.size();
    }
    m_workAvailable.notify_all();
    // If nothing was running, the count has just reached 0 with no Execute left to wake a waiter.
    m_idle.notify_all();
    // Released before joining and outside the lock: what they hold may take a while to go.
    dropped.clear();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void WorkerPool::Run(std::function<void()> job) {
    if (!job) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;  // queued during destruction: dropped like the rest of the queue
        }
        m_queue.push_back(std::move(job));
        ++m_unfinished;
    }
    m_workAvailable.notify_one();
}

void WorkerPool::Run(std::function<void()> job, rx::MainThreadDispatcher& dispatcher,
                     std::function<void(std::exception_ptr error)> onDone) {
    // Exceptions are caught inside the wrapper, so they go to onDone and not to
    // TakeUnhandledErrors. An empty job is not skipped in this form: calling it throws
    // std::bad_function_call, which onDone receives.
    Run([job = std::move(job), onDone = std::move(onDone), target = &dispatcher]() mutable {
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        // The callback moves on with the posted work, so that it is released on the main thread.
        std::function<void(std::exception_ptr)> done = std::exchange(onDone, nullptr);
        target->Post([done = std::move(done), error] {
            if (done) {
                done(error);
            }
        });
    });
}

void WorkerPool::WaitIdle() {
    if (m_manual) {
        RunQueued();
        return;
    }
    RefuseWorkerThread();
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_unfinished == 0; });
}

bool WorkerPool::WaitIdleFor(std::chrono::milliseconds limit) {
    if (m_manual) {
        RunQueued();
        return true;
    }
    RefuseWorkerThread();
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, limit, [this] { return m_unfinished == 0; });
}

void WorkerPool::RefuseWorkerThread() const {
    // A job waiting for the pool to be idle would wait for itself.
    const std::thread::id self = std::this_thread::get_id();
    if (std::any_of(m_threads.begin(), m_threads.end(),
                    [self](const std::thread& t) { return t.get_id() == self; })) {
        throw std::logic_error("WorkerPool: waiting for idle from one of its own jobs");
    }
}

std::size_t WorkerPool::RunQueued() {
    if (!m_manual) {
        throw std::logic_error("WorkerPool: RunQueued is for manual pools; this one has threads");
    }
    if (m_runningManually) {
        throw std::logic_error("WorkerPool: RunQueued called from one of its own jobs");
    }
    // Execute keeps the exceptions of jobs to itself, so the catch below serves other failures.
    // Either way the flag must drop, or later calls would be refused.
    m_runningManually = true;
    std::size_t ran = 0;
    try {
        while (true) {
            std::function<void()> job;
            {
                const std::lock_guard lock(m_mutex);
                if (m_queue.empty()) {
                    break;
                }
                // Jobs are taken one at a time and the lock is released before each runs, so a job
                // may call Run and have its new job run by this same loop.
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            Execute(std::move(job));
            ++ran;
        }
    } catch (...) {
        m_runningManually = false;
        throw;
    }
    m_runningManually = false;
    return ran;
}

std::size_t WorkerPool::QueuedCount() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

std::vector<std::exception_ptr> WorkerPool::TakeUnhandledErrors() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_errors, {});
}

void WorkerPool::WorkerLoop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_workAvailable.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over queued work; past this check the wait condition guarantees a job
            // at the front.
            if (m_stopping) {
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Execute(std::move(job));
    }
}

void WorkerPool::Execute(std::function<void()> job) {
    std::exception_ptr error;
    try {
        job();
    } catch (...) {
        error = std::current_exception();
    }
    // Destroyed before the job counts as finished, so that WaitIdle also covers what it held.
    job = nullptr;
    const std::lock_guard lock(m_mutex);
    if (error != nullptr) {
        m_errors.push_back(std::move(error));
    }
    // A job that queues another raises the count before its own is taken off, say 1, 2, 1, so
    // waiters see no false 0 in between.
    if (--m_unfinished == 0) {
        m_idle.notify_all();
    }
}

}  // namespace fd::tasks
