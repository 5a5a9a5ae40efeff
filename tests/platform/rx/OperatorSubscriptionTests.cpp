/*
 * Checks rules that hold across operators rather than the result of one: when the upstream
 * subscription is released, what a throwing callback does to the stream, and how chains behave
 * when a subscriber emits or disposes from inside OnNext. It also covers how Create treats a
 * misbehaving source. Most inputs are Subjects, whose HasObservers tells whether a chain has
 * detached.
 */
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/rx/AsyncSubject.h"
#include "platform/rx/OperatorTestSources.h"
#include "platform/rx/Operators.h"
#include "platform/rx/Recorder.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace operator_subscription_tests {

using recording::Recorder;

using operator_test_sources::FailureOf;
using operator_test_sources::Finished;
using operator_test_sources::FromValues;

// ---- Subscriptions, disposal and errors through operators ----

TEST(Operators, TakeReleasesTheSourceOnceDone) {
    Subject<int> subject;
    Recorder<int> recorder;
    recorder.Subscribe(subject.AsObservable() | Take(2)).Forget();
    subject.OnNext(1);
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(2);
    // The second value itself ends the stream and detaches it; Take doesn't wait for a third value
    // or for the subject to complete.
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(Operators, TakeCountsValuesEmittedFromInsideItsSubscriber) {
    Subject<int> subject;
    std::vector<int> seen;
    (subject.AsObservable() | Take(2))
        .Subscribe([&](const int& v) {
            seen.push_back(v);
            // Emits again while the outer OnNext is still running. 1 causes 2, and 2 causes 3,
            // which must be dropped because two values are already counted. Counting only after
            // the subscriber returned would let this recursion go on without end.
            subject.OnNext(v + 1);
        })
        .Forget();
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, DisposingInsideOnNextStopsAWholeChain) {
    Subject<int> subject;
    std::vector<int> seen;
    // Declared ahead of the assignment because the subscriber refers to it. That works since the
    // subject emits nothing during Subscribe, so the handle is in place before the first value.
    Disposable subscription;
    subscription = (subject.AsObservable() | Where([](int v) { return v > 0; }) | Select([](int v) {
                        return v * 2;
                    })).Subscribe([&](const int& v) {
        seen.push_back(v);
        subscription.Dispose();
    });
    subject.OnNext(1);
    // Without the dispose inside the first call, this would add 4 to seen.
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, ThrowingFunctionFailsTheStreamAndReleasesTheSource) {
    // Each row applies one operator whose callback throws the row's own name, so name serves both
    // as trace label and as expected error text.
    struct Row {
        const char* name;
        std::function<Observable<int>(const Observable<int>&)> apply;
    };
    const std::vector<Row> rows = {
        {"Where", [](auto s) { return s | Where([](int) -> bool { throw std::runtime_error("Where"); }); }},
        {"Select", [](auto s) { return s | Select([](int) -> int { throw std::runtime_error("Select"); }); }},
        {"Do", [](auto s) { return s | Do([](int) { throw std::runtime_error("Do"); }); }},
        {"SelectMany",
         [](auto s) {
             return s | SelectMany([](int) -> Observable<int> { throw std::runtime_error("SelectMany"); });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Subject<int> subject;
        Recorder<int> recorder;
        recorder.Subscribe(row.apply(subject.AsObservable())).Forget();
        subject.OnNext(1);
        // Sent after the failure: the callback must not run again, and the recorder must get
        // nothing past its end.
        subject.OnNext(2);
        EXPECT_EQ(recorder->ErrorText(), row.name);
        EXPECT_TRUE(recorder->values.empty());
        EXPECT_FALSE(subject.HasObservers());
        EXPECT_EQ(recorder->afterEnd, 0);
    }
}

TEST(Operators, DoSeesEveryNotificationBeforeTheSubscriber) {
    Subject<int> subject;
    std::vector<std::string> log;
    (subject.AsObservable() |
     Do([&](int v) { log.push_back("do" + std::to_string(v)); }, nullptr, [&] { log.push_back("do|"); }))
        .Subscribe([&](const int& v) { log.push_back("sub" + std::to_string(v)); }, {},
                   [&] { log.push_back("sub|"); })
        .Forget();
    subject.OnNext(1);
    subject.OnCompleted();
    // Do runs its callback before passing the notification on, for completion as well as for
    // values.
    EXPECT_EQ(log, (std::vector<std::string>{"do1", "sub1", "do|", "sub|"}));
}

TEST(Operators, ErrorWithoutHandlerGoesToTheEngineLog) {
    engine::ScopedLogCapture capture;
    // Only a value handler is given, so the error has no receiver in the subscriber and ends up as
    // an Exception entry in the log.
    Throw<int>(std::runtime_error("nobody listens")).Subscribe([](const int&) {}).Forget();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Exception);
    EXPECT_EQ(capture.Entries()[0].message, "nobody listens");
}

TEST(Operators, SubscribingToAnEmptyObservableThrows) {
    const Observable<int> empty;
    EXPECT_FALSE(empty.IsValid());
    // The exception comes from Subscribe itself, as there is no source to run, rather than
    // arriving as a stream error.
    EXPECT_THROW(empty.Subscribe([](const int&) {}).Forget(), std::logic_error);
}

TEST(Operators, ObservableIsColdAndEachSubscriptionHasItsOwnState) {
    int subscriptions = 0;
    // The function runs once per subscription, and Skip counts afresh each time. A shared count
    // would already be used up for the second recorder, which would then get {1, 2}.
    const Observable<int> source = Create<int>([&](const Observer<int>& observer) {
                                       ++subscriptions;
                                       observer.OnNext(1);
                                       observer.OnNext(2);
                                       observer.OnCompleted();
                                       return Disposable();
                                   }) |
                                   Skip(1);
    Recorder<int> first;
    Recorder<int> second;
    first.Subscribe(source).Forget();
    second.Subscribe(source).Forget();
    EXPECT_EQ(subscriptions, 2);
    EXPECT_EQ(first->values, (std::vector<int>{2}));
    EXPECT_EQ(second->values, (std::vector<int>{2}));
}

TEST(Operators, CreateCannotBreakTheGrammarAndItsDisposableRunsAtTheEnd) {
    int released = 0;
    Recorder<int> recorder;
    recorder
        .Subscribe(Create<int>([&](const Observer<int>& observer) {
            observer.OnNext(1);
            observer.OnCompleted();
            // Both calls come after completion and are dropped before they reach the recorder,
            // which is why afterEnd stays 0.
            observer.OnNext(2);
            observer.OnError(FailureOf("late"));
            // The stream is already over when this is handed back, so it has to be disposed at
            // once, and exactly once.
            return Disposable::Create([&] { ++released; });
        }))
        .Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{1}));
    EXPECT_TRUE(recorder->Completed());
    EXPECT_EQ(recorder->afterEnd, 0);
    EXPECT_EQ(released, 1);
}

}  // namespace operator_subscription_tests
}  // namespace fd::rx
