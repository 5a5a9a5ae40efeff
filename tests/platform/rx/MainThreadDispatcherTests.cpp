/*
 * Checks that work posted to a MainThreadDispatcher waits in a queue and runs on the draining
 * thread in posting order, and that ObserveOnMainThread sends stream notifications through that
 * queue. A dispatcher built with ManualFrameHooks drains when the hooks tick; one built without
 * them drains when the test calls Drain. Tests with worker threads join them before the final
 * drain, so the results can be read without locks.
 */
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/rx/Operators.h"
#include "platform/rx/Recorder.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace main_thread_dispatcher_tests {

using engine::FramePhase;
using engine::ManualFrameHooks;
using recording::Recorder;

TEST(MainThreadDispatcher, BoundDispatcherRunsWorkInTheDeferredPhaseInPostingOrder) {
    // Declared before the dispatcher so that it is destroyed after it: the dispatcher removes its
    // listener from these hooks on destruction.
    ManualFrameHooks hooks;
    MainThreadDispatcher dispatcher(hooks);
    std::vector<std::string> log;
    // The Update and LateUpdate listeners bracket the drain, so the log shows where in the tick
    // the posted work ran.
    hooks.OnPhase(FramePhase::Update)
        .AddListener([&](const engine::FrameTime&) { log.push_back("update"); })
        .Forget();
    hooks.OnPhase(FramePhase::LateUpdate)
        .AddListener([&](const engine::FrameTime&) { log.push_back("late"); })
        .Forget();
    dispatcher.Post([&] { log.push_back("first"); });
    dispatcher.Post([&] { log.push_back("second"); });
    EXPECT_EQ(dispatcher.PendingCount(), 2u);
    EXPECT_TRUE(log.empty());
    hooks.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "first", "second", "late"}));
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST(MainThreadDispatcher, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    // Work that posts itself again, a bounded number of times so that a starving drain fails here
    // instead of looping.
    MainThreadDispatcher dispatcher;
    int runs = 0;
    std::function<void()> repost;
    repost = [&] {
        if (++runs < 5) {
            dispatcher.Post(repost);
        }
    };
    dispatcher.Post(repost);
    // A drain takes only what was waiting when it began. The first call runs one item, whose own
    // post stays pending; the second call runs that one, giving runs == 2.
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadDispatcher, PostsFromSeveralThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    MainThreadDispatcher dispatcher;
    std::vector<std::pair<int, int>> received;  // touched only by the drain, on this thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&dispatcher, &received, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are copied because the loop variable and the thread's lambda are gone by
                // the time the drain runs this.
                dispatcher.Post([&received, t, i] { received.emplace_back(t, i); });
            }
        });
    }
    // Joining first puts all 4 * 200 = 800 posts in the queue, so a single drain can account for
    // every one.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(dispatcher.Drain(), static_cast<std::size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const auto& [thread, index] : received) {
        // next[thread] is the index expected from that thread. Threads may interleave freely, so
        // (0,0), (1,0), (0,1) passes, but (0,1) before (0,0) fails.
        ASSERT_EQ(index, next[thread]) << "thread " << thread << " out of order";
        ++next[thread];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread));
}

// Posts that race the drains: each is run by some drain, once; after the poster ends, one more
// drain leaves nothing waiting.
TEST(MainThreadDispatcher, PostsDuringDrainsAreNeverLeftBehind) {
    constexpr int kPosts = 20000;
    MainThreadDispatcher dispatcher;
    std::vector<int> received;  // touched only by the drains, on this thread
    std::atomic<bool> posting{true};
    std::thread poster([&] {
        for (int i = 0; i < kPosts; ++i) {
            dispatcher.Post([&received, i] { received.push_back(i); });
        }
        // Cleared only after the last post, so once the loop below sees false, nothing more will
        // be queued.
        posting.store(false);
    });
    while (posting.load()) {
        dispatcher.Drain();
    }
    poster.join();
    // The loop can end right after a drain that missed the last posts; this one collects them.
    dispatcher.Drain();
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) {
        // With a single poster, value i must sit at position i, so one comparison catches lost,
        // repeated and reordered work.
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(MainThreadDispatcher, FailingWorkIsLoggedAndTheRestRuns) {
    engine::ScopedLogCapture capture;
    MainThreadDispatcher dispatcher;
    bool laterRan = false;
    dispatcher.Post([] { throw std::runtime_error("posted work failed"); });
    dispatcher.Post([&] { laterRan = true; });
    dispatcher.Drain();
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"posted work failed"}));
}

TEST(MainThreadDispatcher, DestructionDropsWaitingWorkAndUnhooks) {
    ManualFrameHooks hooks;
    // The posted lambda holds a second reference to the token. A count back at 1 proves the
    // waiting closure was destroyed, not merely left unrun.
    auto token = std::make_shared<int>(0);
    bool ran = false;
    {
        MainThreadDispatcher dispatcher(hooks);
        dispatcher.Post([token, &ran] { ran = true; });
        EXPECT_EQ(hooks.OnPhase(FramePhase::Deferred).ListenerCount(), 1u);
    }
    EXPECT_EQ(token.use_count(), 1) << "dropped work must be released";
    EXPECT_EQ(hooks.OnPhase(FramePhase::Deferred).ListenerCount(), 0u);
    // A listener left behind would be called here, after its dispatcher is gone.
    hooks.Tick(0.1f);
    EXPECT_FALSE(ran);
}

// ---- ObserveOnMainThread ----

TEST(ObserveOnMainThread, DeliversEverythingAtTheNextDrainInOrder) {
    ManualFrameHooks hooks;
    MainThreadDispatcher dispatcher(hooks);
    Subject<int> subject;
    Recorder<int> recorder;
    // Completion is queued like the values, so it can't overtake them: before the tick the
    // recorder has neither values nor an ending.
    recorder.Subscribe(subject.AsObservable() | ObserveOnMainThread(dispatcher)).Forget();
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_TRUE(recorder->values.empty());
    EXPECT_FALSE(recorder->Ended());
    hooks.Tick(0.1f);
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(ObserveOnMainThread, DisposingDropsWhatIsStillPosted) {
    MainThreadDispatcher dispatcher;
    Subject<int> subject;
    Recorder<int> recorder;
    // Kept instead of forgotten, so that it can be disposed between the post and the drain.
    Disposable subscription = recorder.Subscribe(subject.AsObservable() | ObserveOnMainThread(dispatcher));
    subject.OnNext(1);
    subscription.Dispose();
    EXPECT_FALSE(subject.HasObservers());
    dispatcher.Drain();
    EXPECT_TRUE(recorder->values.empty());
}

TEST(ObserveOnMainThread, CarriesValuesFromAnotherThread) {
    MainThreadDispatcher dispatcher;
    std::thread producer;
    const Observable<int> fromThread = Create<int>([&producer](const Observer<int>& observer) {
        // The observer is copied into the thread, since the reference parameter may not outlive
        // this call, which returns while the thread is still emitting.
        producer = std::thread([observer] {
            for (int i = 0; i < 50; ++i) {
                observer.OnNext(i);
            }
            observer.OnCompleted();
        });
        return Disposable();
    });
    Recorder<int> recorder;
    // Where stands before ObserveOnMainThread, so the predicate runs on the producer thread and
    // only the five multiples of ten, then the completion, are posted.
    recorder
        .Subscribe(fromThread | Where([](int v) { return v % 10 == 0; }) | ObserveOnMainThread(dispatcher))
        .Forget();
    // After the join everything has been emitted, so the empty recorder shows that nothing was
    // delivered on the producer thread.
    producer.join();
    EXPECT_TRUE(recorder->values.empty());
    dispatcher.Drain();
    EXPECT_EQ(recorder->values, (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_TRUE(recorder->Completed());
}

}  // namespace main_thread_dispatcher_tests
}  // namespace fd::rx
