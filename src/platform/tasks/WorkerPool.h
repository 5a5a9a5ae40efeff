#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/rx/AsyncSubject.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/rx/Observable.h"

namespace fd::tasks {

// A small fixed set of worker threads for pure computations (converting answers, searching grids).
// Jobs run in queue order as workers become free; several run at once, so they must not share
// unguarded state and must not touch main-thread-only objects. Results go back to the main thread
// through an rx::MainThreadDispatcher (see RunAsync and the callback form of Run).
//
// A job that throws does not stop its worker. Destroying the pool drops the jobs still queued -- their
// results are never delivered and their callbacks never run -- waits for the running ones to finish
// (their results are posted as usual) and joins the threads. A job's function object is destroyed on
// the worker that ran it, or on the destroying thread when it is dropped.
//
// Create the dispatcher before the pool and destroy the pool first: running jobs post to it.
// Run, WaitIdle and TakeUnhandledErrors may be called from any thread except that WaitIdle must not
// be called from a job; construction and destruction belong to the owning thread.
//
// A manual pool (WorkerPool(WorkerPool::kManual)) has no threads: jobs wait in the queue until the
// owner runs them with RunQueued (or WaitIdle) on its own thread, so a test decides exactly what
// the main thread does before, while and after a job runs.
class WorkerPool {
public:
    struct ManualMode {};
    static constexpr ManualMode kManual{};

    // Starts `threadCount` workers; throws std::invalid_argument for 0.
    explicit WorkerPool(std::size_t threadCount);
    // A pool without threads whose queue the owner runs.
    explicit WorkerPool(ManualMode mode);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues `job`. An exception escaping it is kept for TakeUnhandledErrors.
    void Run(std::function<void()> job);

    // Queues `job`; once it has finished, `onDone` runs on the main thread through `dispatcher`, with
    // the exception the job threw or a null pointer when it succeeded.
    void Run(std::function<void()> job, rx::MainThreadDispatcher& dispatcher,
             std::function<void(std::exception_ptr error)> onDone);

    // Blocks until no job is queued or running, jobs queued by jobs included. Both forms throw
    // std::logic_error when called from one of this pool's workers. A manual pool runs its queue
    // on the calling thread instead (a job calling them there gets the std::logic_error).
    void WaitIdle();
    // WaitIdle with a limit: false when jobs were still unfinished after `limit`.
    bool WaitIdleFor(std::chrono::milliseconds limit);

    // Manual pools: runs the queued jobs on the calling thread, oldest first, jobs queued by them
    // included, and returns how many ran. Throws std::logic_error on a pool with threads and when
    // called from one of the jobs it runs.
    std::size_t RunQueued();
    // The number of jobs queued and not yet started.
    std::size_t QueuedCount() const;
    bool IsManual() const { return m_manual; }

    // The exceptions that escaped jobs given to Run(job), oldest first; empties the list.
    std::vector<std::exception_ptr> TakeUnhandledErrors();

    std::size_t ThreadCount() const { return m_threads.size(); }

private:
    void WorkerLoop();
    void RefuseWorkerThread() const;
    // Runs one job taken from the queue and counts it finished.
    void Execute(std::function<void()> job);

    mutable std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    std::size_t m_unfinished = 0;  // queued plus running
    bool m_stopping = false;
    bool m_manual = false;
    bool m_runningManually = false;  // RunQueued is on the stack
    std::vector<std::exception_ptr> m_errors;
    std::vector<std::thread> m_threads;
};

// Runs `work` on a worker and delivers its value -- or the exception it threw, as OnError -- on the
// main thread through `dispatcher`: never before the dispatcher's next drain after the job finished.
// The work starts at once, whether or not anyone subscribes; the result is kept, so subscribers that
// come after it arrived get it at once. T must be copyable; use rx::Unit for work without a value.
// If the pool drops the job at its destruction the stream never ends.
template <typename T>
rx::Observable<T> RunAsync(WorkerPool& pool, rx::MainThreadDispatcher& dispatcher, std::function<T()> work) {
    auto result = std::make_shared<rx::AsyncSubject<T>>();
    rx::Observable<T> observable = result->AsObservable();
    pool.Run([result, work = std::move(work), target = &dispatcher]() mutable {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        // The subject moves on with the posted delivery, so that it is only ever used and released on
        // the main thread.
        target->Post([result = std::move(result), value = std::move(value), error] {
            if (error != nullptr) {
                result->OnError(error);
                return;
            }
            result->OnNext(*value);
            result->OnCompleted();
        });
    });
    return observable;
}

}  // namespace fd::tasks
