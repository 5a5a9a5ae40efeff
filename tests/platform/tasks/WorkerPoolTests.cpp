/*
 * Runs the worker pool in both its forms: with threads of its own, and manual, where the owner's
 * thread runs the queue. Most tests take one path: queue jobs, wait until the pool is idle, check
 * that nothing has been reported yet, then tick the frame hooks so that the dispatcher hands the
 * results to the main thread. The wait has to come before the tick, since a tick may find nothing
 * to deliver while a job is still running. A job's exception travels by its stream, by its
 * callback or, for a plain job, by the list the pool keeps until it is taken.
 */
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/rx/Unit.h"
#include "platform/tasks/WorkerPool.h"

#include <gtest/gtest.h>

namespace fd::tasks {
namespace worker_pool_tests {

using engine::ManualFrameHooks;

// Gets at the message by rethrowing, as an exception_ptr gives no direct access to what it holds.
// Null has to be answered first, because rethrowing a null pointer is undefined. Something thrown
// that does not derive from std::exception passes through to the caller.
std::string TextOf(const std::exception_ptr& error) {
    if (error == nullptr) {
        return "";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Waits for the pool's jobs, bounded so that a stuck pool fails the test instead of hanging it.
::testing::AssertionResult Settled(WorkerPool& pool) {
    if (pool.WaitIdleFor(std::chrono::seconds(10))) {
        return ::testing::AssertionSuccess();
    }
    // ASSERT_TRUE prints this text with the failure, which a plain bool could not carry.
    return ::testing::AssertionFailure() << "the pool's jobs did not finish within 10 s";
}

// The main-thread side of a test: frame hooks, a dispatcher drained in their Deferred phase, and a
// pool. Declared in this order so that the pool goes first.
class WorkerPoolTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the pool ends while the dispatcher its jobs report
    // to still exists, and the dispatcher ends before the hooks it was built on.
    ManualFrameHooks m_hooks;
    rx::MainThreadDispatcher m_dispatcher{m_hooks};
    // With two workers, jobs may finish in either order, so tests that queue several independent
    // jobs here compare their results without regard to order.
    WorkerPool m_pool{2};
};

// What one subscriber of a RunAsync stream saw.
struct Outcome {
    // A list and not just the last value, so that a result delivered twice shows.
    std::vector<int> values;
    bool completed = false;
    std::exception_ptr error;
};

// The handlers keep a reference to the outcome, and the tests call Forget on the returned handle
// and still expect deliveries. The outcome must therefore outlive the last tick that can deliver
// to it.
rx::Disposable Watch(const rx::Observable<int>& stream, Outcome& outcome) {
    return stream.Subscribe([&outcome](const int& v) { outcome.values.push_back(v); },
                            [&outcome](std::exception_ptr e) { outcome.error = std::move(e); },
                            [&outcome] { outcome.completed = true; });
}

// One row: the work to run and what a subscriber should have seen after the tick.
struct RunAsyncCase {
    const char* name;
    std::function<int()> work;
    std::vector<int> values;
    std::string error;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const RunAsyncCase& row, std::ostream* os) { *os << row.name; }
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the fixture's own.
class RunAsyncOutcomes : public WorkerPoolTest, public ::testing::WithParamInterface<RunAsyncCase> {};

// Two subscribers share one stream: the first records the outcome, the second only the thread it
// was called on. As the job is known to have ended before the first checks, an empty outcome there
// shows that the result is held back for the dispatcher and is not merely late.
TEST_P(RunAsyncOutcomes, ArriveOnlyAfterAFrameTick) {
    const RunAsyncCase& param = GetParam();
    const std::thread::id mainThread = std::this_thread::get_id();
    Outcome outcome;
    std::thread::id deliveredOn;
    const rx::Observable<int> stream = RunAsync<int>(m_pool, m_dispatcher, param.work);
    Watch(stream, outcome).Forget();
    stream
        .Subscribe([&](const int&) { deliveredOn = std::this_thread::get_id(); },
                   [&](std::exception_ptr) { deliveredOn = std::this_thread::get_id(); })
        .Forget();
    ASSERT_TRUE(Settled(m_pool));
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.error, nullptr);
    m_hooks.Tick(0.016f);
    EXPECT_EQ(outcome.values, param.values);
    // A stream ends either by completing or by an error, so a row that expects an error also
    // expects no completion.
    EXPECT_EQ(outcome.completed, param.error.empty());
    EXPECT_EQ(TextOf(outcome.error), param.error);
    // A default-made thread id matches no running thread, so this also fails if neither handler
    // ran.
    EXPECT_EQ(deliveredOn, mainThread);
}

// The first row delivers 42 and completes; the second delivers no value and ends with the
// exception's text. The last argument turns the row's name into the test's suffix, as in
// ArriveOnlyAfterAFrameTick/Value.
INSTANTIATE_TEST_SUITE_P(Rows, RunAsyncOutcomes,
                         ::testing::Values(RunAsyncCase{"Value", [] { return 6 * 7; }, {42}, ""},
                                           RunAsyncCase{
                                               "Exception",
                                               []() -> int { throw std::runtime_error("conversion failed"); },
                                               {},
                                               "conversion failed"}),
                         [](const ::testing::TestParamInfo<RunAsyncCase>& row) { return row.param.name; });

// The job runs although nobody has subscribed yet, and the stream keeps its result. The
// subscription made after the tick gets 5 and the completion inside Subscribe, with no further
// tick.
TEST_F(WorkerPoolTest, LateSubscriberGetsTheResultAtOnce) {
    const rx::Observable<int> stream = RunAsync<int>(m_pool, m_dispatcher, [] { return 5; });
    ASSERT_TRUE(Settled(m_pool));
    m_hooks.Tick(0.016f);
    Outcome late;
    Watch(stream, late).Forget();
    EXPECT_EQ(late.values, (std::vector<int>{5}));
    EXPECT_TRUE(late.completed);
}

TEST_F(WorkerPoolTest, ManyJobsAllDeliverOnce) {
    constexpr int kJobs = 64;
    // A multiset keeps duplicates, so a job delivered twice would leave one entry too many, where
    // a set would hide it. It needs no lock, because the handlers run during the tick on this
    // thread.
    std::multiset<int> results;
    for (int i = 0; i < kJobs; ++i) {
        // The index is copied into the job, which may run after the loop has moved on.
        RunAsync<int>(m_pool, m_dispatcher, [i] {
            return i * i;
        }).Subscribe([&](const int& v) {
              results.insert(v);
          }).Forget();
    }
    ASSERT_TRUE(Settled(m_pool));
    m_hooks.Tick(0.016f);
    std::multiset<int> expected;
    for (int i = 0; i < kJobs; ++i) {
        expected.insert(i * i);
    }
    EXPECT_EQ(results, expected);
}

TEST_F(WorkerPoolTest, ThrowingJobDoesNotStopItsWorker) {
    // With a single worker, the second job can only succeed on the very thread that met the
    // exception.
    WorkerPool single(1);
    single.Run([] { throw std::runtime_error("job failed"); });
    Outcome after;
    Watch(RunAsync<int>(single, m_dispatcher, [] { return 1; }), after).Forget();
    ASSERT_TRUE(Settled(single));
    m_hooks.Tick(0.016f);
    EXPECT_EQ(after.values, (std::vector<int>{1}));
    const std::vector<std::exception_ptr> errors = single.TakeUnhandledErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(TextOf(errors[0]), "job failed");
    // Taking the errors empties the list, so the second call finds none.
    EXPECT_TRUE(single.TakeUnhandledErrors().empty());
}

TEST_F(WorkerPoolTest, CallbackFormReportsOnTheMainThreadAfterATick) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because a worker writes it; the two vectors are plain because the callbacks fill them
    // on the main thread during the tick.
    std::atomic<bool> jobRan{false};
    std::vector<std::string> done;
    std::vector<std::thread::id> threads;
    m_pool.Run([&] { jobRan = true; }, m_dispatcher,
               [&](const std::exception_ptr& error) {
                   done.push_back("ok:" + TextOf(error));
                   threads.push_back(std::this_thread::get_id());
               });
    m_pool.Run([] { throw std::runtime_error("grid search failed"); }, m_dispatcher,
               [&](const std::exception_ptr& error) {
                   done.push_back("error:" + TextOf(error));
                   threads.push_back(std::this_thread::get_id());
               });
    ASSERT_TRUE(Settled(m_pool));
    EXPECT_TRUE(jobRan);
    EXPECT_TRUE(done.empty());
    m_hooks.Tick(0.016f);
    ASSERT_EQ(done.size(), 2u);
    // Compared as sets, since either worker may finish first.
    EXPECT_EQ(std::set<std::string>(done.begin(), done.end()),
              (std::set<std::string>{"ok:", "error:grid search failed"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
    EXPECT_TRUE(m_pool.TakeUnhandledErrors().empty()) << "callback-form errors go to the callback";
}

// Each job queues the next before it ends, so there is unfinished work until the third is done. A
// wait that covered just the jobs known at its start could return with a count of 1 or 2.
TEST_F(WorkerPoolTest, WaitIdleCoversJobsQueuedByJobs) {
    std::atomic<int> finished{0};
    m_pool.Run([&] {
        m_pool.Run([&] {
            m_pool.Run([&] { ++finished; });
            ++finished;
        });
        ++finished;
    });
    m_pool.WaitIdle();
    EXPECT_EQ(finished.load(), 3);
}

// A job that waited for its own pool would wait for itself to end. Both forms of the wait throw
// logic_error instead, and the bounded one does so rather than returning false after its 1 ms.
TEST_F(WorkerPoolTest, WaitingFromAJobIsRefused) {
    int refusals = 0;  // written by the job, read after the pool is idle
    m_pool.Run([&] {
        try {
            m_pool.WaitIdle();
        } catch (const std::logic_error&) {
            ++refusals;
        }
        try {
            m_pool.WaitIdleFor(std::chrono::milliseconds(1));
        } catch (const std::logic_error&) {
            ++refusals;
        }
    });
    ASSERT_TRUE(Settled(m_pool));
    EXPECT_EQ(refusals, 2);
}

// Zero is refused as a thread count even though a manual pool reports 0 threads; that kind is
// asked for by kManual.
TEST(WorkerPool, NeedsAtLeastOneThread) {
    EXPECT_THROW(WorkerPool(0), std::invalid_argument);
}

TEST(WorkerPool, DestructionDropsQueuedJobsAndTheirResults) {
    ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher(hooks);
    // The promises fix the order: the blocker occupies the only worker, the destructor drops the
    // job behind it, the dropped token wakes the releaser, and the releaser lets the blocker end
    // so that the destructor can finish.
    std::promise<void> release;
    std::promise<void> blockerStarted;
    std::promise<void> queuedDropped;
    std::atomic<bool> queuedRan{false};
    std::thread releaser;
    Outcome queued;
    {
        WorkerPool pool(1);
        pool.Run([&] {
            blockerStarted.set_value();
            release.get_future().wait();
        });
        // Without this wait the destructor could come before the blocker has started, and no job
        // would be running at that moment.
        blockerStarted.get_future().wait();
        // This job waits behind the blocker; the token tells when its function object is released.
        class Token {
        public:
            explicit Token(std::promise<void>& dropped) : m_dropped(dropped) {}
            // A copy would set the promise a second time, and the exception from that, thrown in a
            // destructor, would end the program.
            Token(const Token&) = delete;
            Token& operator=(const Token&) = delete;
            ~Token() { m_dropped.set_value(); }

        private:
            std::promise<void>& m_dropped;
        };
        // Shared, so that the lambda stays copyable while there is just one token, which ends with
        // its last holder.
        auto token = std::make_shared<Token>(queuedDropped);
        Watch(RunAsync<int>(pool, dispatcher,
                            [token, &queuedRan] {
                                queuedRan = true;
                                return 1;
                            }),
              queued)
            .Forget();
        // From here the queued function object alone holds the token, so the token's end means
        // that the pool let go of the job.
        token.reset();
        // Lets the blocker finish once the pool has dropped the queued job (bounded, so that a pool
        // that never drops it fails instead of hanging).
        releaser = std::thread([&] {
            const bool dropped =
                queuedDropped.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            // Released even after a timeout, as otherwise the blocker would never end and the pool
            // could not be destroyed.
            release.set_value();
            EXPECT_TRUE(dropped) << "the queued job was not dropped at destruction";
        });
    }
    // Joined after the pool's scope, because the pool's destructor depends on this thread to free
    // its worker.
    releaser.join();
    // Several ticks give a wrongly posted result the chance to arrive before the checks.
    for (int i = 0; i < 3; ++i) {
        hooks.Tick(0.016f);
    }
    EXPECT_FALSE(queuedRan);
    EXPECT_TRUE(queued.values.empty());
    EXPECT_FALSE(queued.completed);
    EXPECT_EQ(queued.error, nullptr);
}

// A manual pool: nothing runs until the owner runs the queue, then everything runs on the owner's
// thread in queue order, jobs queued by jobs included; results still wait for the dispatcher.
TEST(ManualWorkerPool, RunsItsQueueOnlyWhenTheOwnerDoesInOrder) {
    ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    WorkerPool pool{WorkerPool::kManual};
    EXPECT_TRUE(pool.IsManual());
    EXPECT_EQ(pool.ThreadCount(), 0U);

    std::vector<std::string> order;
    const std::thread::id owner = std::this_thread::get_id();
    bool allOnOwner = true;
    // Queued while "b" is already waiting, "c" goes to the back. The queue holds 2 before the run,
    // yet RunQueued returns 3 because it also runs what its jobs add.
    pool.Run([&] {
        order.emplace_back("a");
        allOnOwner = allOnOwner && std::this_thread::get_id() == owner;
        pool.Run([&] { order.emplace_back("c"); });
    });
    bool delivered = false;
    pool.Run([&] { order.emplace_back("b"); }, dispatcher,
             [&](const std::exception_ptr&) { delivered = true; });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(pool.QueuedCount(), 2U);

    EXPECT_EQ(pool.RunQueued(), 3U);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(allOnOwner);
    EXPECT_EQ(pool.QueuedCount(), 0U);
    EXPECT_FALSE(delivered);
    // Drained directly, without a frame tick; running the queue alone did not call the callback.
    dispatcher.Drain();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(pool.RunQueued(), 0U);
}

TEST(ManualWorkerPool, WaitIdleRunsTheQueueAndErrorsAreKept) {
    WorkerPool pool{WorkerPool::kManual};
    int ran = 0;
    pool.Run([&] { ++ran; });
    pool.Run([] { throw std::runtime_error("boom"); });
    pool.Run([&] { ++ran; });
    // With no workers to wait for, the wait runs the queue itself on this thread. The exception of
    // the second job does not keep the third from running, hence 2.
    pool.WaitIdle();
    EXPECT_EQ(ran, 2);
    pool.Run([&] { ++ran; });
    // Even a zero timeout runs the queued job and reports success.
    EXPECT_TRUE(pool.WaitIdleFor(std::chrono::milliseconds(0)));
    EXPECT_EQ(ran, 3);
    const std::vector<std::exception_ptr> errors = pool.TakeUnhandledErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(TextOf(errors[0]), "boom");
}

TEST(ManualWorkerPool, RefusesRunningFromAJobAndOnAThreadedPool) {
    WorkerPool manual{WorkerPool::kManual};
    // The job does not catch the refusal, so it ends up among the pool's unhandled errors, where
    // its text can be checked.
    manual.Run([&] { manual.WaitIdle(); });
    manual.RunQueued();
    const std::vector<std::exception_ptr> errors = manual.TakeUnhandledErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(TextOf(errors[0]).find("own jobs"), std::string::npos);

    WorkerPool threaded{1};
    EXPECT_THROW(threaded.RunQueued(), std::logic_error);
}

// The destructor neither runs the queued job nor calls its callback with an error; the drain
// afterwards would bring out a callback posted on the way.
TEST(ManualWorkerPool, DestructionDropsTheQueue) {
    ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    bool ran = false;
    bool delivered = false;
    {
        WorkerPool pool{WorkerPool::kManual};
        pool.Run([&] { ran = true; }, dispatcher, [&](const std::exception_ptr&) { delivered = true; });
    }
    dispatcher.Drain();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(delivered);
}

}  // namespace worker_pool_tests
}  // namespace fd::tasks
