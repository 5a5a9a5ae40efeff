/*
 * Pins down how the subject types and ReactiveProperty treat order, late subscribers, reentrant
 * calls and destruction. A test feeds a subject by hand and compares what a Recorder or a log of
 * short texts received. Delivery is expected inside the call that causes it, so the checks follow
 * directly without waiting. The types differ in what a new subscriber gets: a Subject gives
 * nothing until the next notification, an AsyncSubject gives its result once completed, and a
 * BehaviorSubject or ReactiveProperty gives the current value at once.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/AsyncSubject.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/Operators.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Recorder.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace subject_tests {

using recording::Recorder;

// The text comes back through the Recorder's ErrorText, which reads what() of the stored
// exception.
std::exception_ptr Failure(const char* what) {
    return std::make_exception_ptr(std::runtime_error(what));
}

// ---- Subject ----

TEST(Subject, NotifiesSubscribersInSubscriptionOrderUntilCompleted) {
    Subject<int> subject;
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c"}) {
        // The callbacks copy name, since the loop variable moves on to the next text, but share
        // one log, so the order across subscribers can be compared.
        subject.AsObservable()
            .Subscribe([&log, name](const int& v) { log.push_back(name + std::to_string(v)); }, {},
                       [&log, name] { log.push_back(std::string(name) + "|"); })
            .Forget();
    }
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnCompleted();
    // The stream has already ended, so neither this value nor the second completion may add to the
    // log.
    subject.OnNext(3);
    subject.OnCompleted();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2", "a|", "b|", "c|"}));
    // Completion also lets go of the subscribers, without a Dispose from them.
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, LateSubscribersGetTheEndingAtOnce) {
    Subject<int> completed;
    completed.OnCompleted();
    Recorder<int> afterCompletion;
    afterCompletion.Subscribe(completed.AsObservable()).Forget();
    EXPECT_TRUE(afterCompletion->Completed());

    Subject<int> failed;
    failed.OnError(Failure("broken"));
    // Comes after the error and must be dropped: the late subscriber below gets "broken" and no
    // value.
    failed.OnNext(1);
    Recorder<int> afterError;
    afterError.Subscribe(failed.AsObservable()).Forget();
    EXPECT_EQ(afterError->ErrorText(), "broken");
    EXPECT_TRUE(afterError->values.empty());
}

TEST(Subject, SubscriberAddedDuringANotificationStartsWithTheNextOne) {
    Subject<int> subject;
    Recorder<int> late;
    bool added = false;
    subject.AsObservable()
        .Subscribe([&](const int&) {
            // Without the flag, value 2 would subscribe the same recorder a second time.
            if (!added) {
                added = true;
                late.Subscribe(subject.AsObservable()).Forget();
            }
        })
        .Forget();
    subject.OnNext(1);
    subject.OnNext(2);
    // Value 1 was already on its way when the recorder joined, so it starts with 2.
    EXPECT_EQ(late->values, (std::vector<int>{2}));
}

TEST(Subject, SubscriberRemovedByAnEarlierOneIsNotCalledAnyMore) {
    Subject<int> subject;
    // Declared before the first subscription so that its callback can refer to it. It is empty
    // until the second Subscribe returns, which is early enough because Dispose waits for value 2.
    Disposable second;
    std::vector<int> secondSeen;
    subject.AsObservable()
        .Subscribe([&](const int& v) {
            if (v == 2) {
                second.Dispose();
            }
        })
        .Forget();
    second = subject.AsObservable().Subscribe([&](const int& v) { secondSeen.push_back(v); });
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    // Value 2 is in the middle of delivery when the first callback disposes the second subscriber,
    // and it must still be withheld. A subject that walked a fixed list of callbacks without
    // looking at disposal again would give 1, 2 here.
    EXPECT_EQ(secondSeen, (std::vector<int>{1}));
    EXPECT_TRUE(subject.HasObservers());
}

TEST(Subject, DisposingFromInsideItsOwnCallbackStopsDelivery) {
    Subject<int> subject;
    std::vector<int> seen;
    // A Subject sends no value during Subscribe, so the handle is assigned before the callback
    // first uses it.
    Disposable subscription;
    subscription = subject.AsObservable().Subscribe([&](const int& v) {
        seen.push_back(v);
        subscription.Dispose();
        subject.OnNext(v + 100);  // reentrant value after disposal: must not arrive
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_TRUE(subscription.IsDisposed());
}

TEST(Subject, CompletingInsideANotificationEndsIt) {
    Subject<int> subject;
    std::vector<std::string> log;
    subject.AsObservable()
        .Subscribe(
            [&](const int& v) {
                log.push_back("a" + std::to_string(v));
                // Ends the stream while value 1 has reached only the first subscriber. Both
                // endings go out within this call, and b1 must not follow, as it would come after
                // b|.
                subject.OnCompleted();
            },
            {}, [&] { log.push_back("a|"); })
        .Forget();
    subject.AsObservable()
        .Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); }, {},
                   [&] { log.push_back("b|"); })
        .Forget();
    subject.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a|", "b|"}));
}

TEST(Subject, SubscriberMayDestroyTheSubject) {
    // Held by pointer so that a callback can destroy it in the middle of a notification.
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> log;
    subject->AsObservable()
        .Subscribe([&](const int&) {
            log.push_back("a");
            // The subject's own OnNext is still on the stack here. After this line it has to
            // finish without using the destroyed object, and it must not go on to the second
            // subscriber.
            subject.reset();
        })
        .Forget();
    subject->AsObservable().Subscribe([&](const int&) { log.push_back("b"); }).Forget();
    subject->OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Subject, DestroyingItReleasesSubscribersWithoutNotifying) {
    Recorder<int> recorder;
    Observable<int> kept;
    {
        Subject<int> subject;
        // The observable outlives the subject, so subscribing to it later must work without the
        // subject.
        kept = subject.AsObservable();
        recorder.Subscribe(kept).Forget();
    }
    Recorder<int> afterwards;
    // Destruction is not an ending: this late subscriber gets neither a completion nor an error.
    afterwards.Subscribe(kept).Forget();
    EXPECT_FALSE(recorder->Ended());
    EXPECT_FALSE(afterwards->Ended());
}

TEST(Subject, AsObserverFeedsTheSubject) {
    Subject<int> subject;
    Recorder<int> recorder;
    // Has to come before the feed below, because a Subject does not keep 7 for those who join
    // later.
    recorder.Subscribe(subject.AsObservable()).Forget();
    Return(7).Subscribe(subject.AsObserver()).Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{7}));
    EXPECT_TRUE(recorder->Completed());
}

// ---- AsyncSubject ----

TEST(AsyncSubject, EmitsOnlyTheLastValueAndOnlyOnCompletion) {
    AsyncSubject<int> subject;
    Recorder<int> early;
    early.Subscribe(subject.AsObservable()).Forget();
    subject.OnNext(1);
    // Replaces the 1 held so far; completion then sends 2.
    subject.OnNext(2);
    EXPECT_TRUE(early->values.empty());
    subject.OnCompleted();
    // Must not replace the result: the stream is over and 2 stays the value.
    subject.OnNext(3);
    EXPECT_EQ(early->values, (std::vector<int>{2}));
    EXPECT_TRUE(early->Completed());
    EXPECT_EQ(early->afterEnd, 0);
}

TEST(AsyncSubject, LateSubscriberGetsTheStoredResultAtOnce) {
    AsyncSubject<Unit> step;
    step.OnNext(Unit{});
    step.OnCompleted();
    Recorder<Unit> late;
    late.Subscribe(step.AsObservable()).Forget();
    // The stored value and the completion both arrive inside Subscribe.
    EXPECT_EQ(late->values.size(), 1u);
    EXPECT_TRUE(late->Completed());

    AsyncSubject<int> failed;
    failed.OnError(Failure("lost"));
    Recorder<int> lateError;
    lateError.Subscribe(failed.AsObservable()).Forget();
    EXPECT_EQ(lateError->ErrorText(), "lost");
}

TEST(AsyncSubject, CompletingWithoutAValueOnlyCompletes) {
    AsyncSubject<int> subject;
    subject.OnCompleted();
    Recorder<int> recorder;
    recorder.Subscribe(subject.AsObservable()).Forget();
    // Ending without a value is a plain completion here, unlike First and Last, which turn an
    // empty stream into an error.
    EXPECT_TRUE(recorder->values.empty());
    EXPECT_TRUE(recorder->Completed());
}

TEST(AsyncSubject, ResultOutlivesTheSubjectOnceCompleted) {
    Observable<int> result;
    {
        AsyncSubject<int> subject;
        // Taken before there is a result, and read after the subject is gone. The result must
        // therefore live in state that the observable keeps alive, not in the subject object
        // alone.
        result = subject.AsObservable();
        subject.OnNext(5);
        subject.OnCompleted();
    }
    Recorder<int> recorder;
    recorder.Subscribe(result).Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{5}));
    EXPECT_TRUE(recorder->Completed());
}

// ---- BehaviorSubject ----

TEST(BehaviorSubject, SubscribingEmitsTheCurrentValueFirst) {
    BehaviorSubject<int> subject(1);
    Recorder<int> first;
    first.Subscribe(subject.AsObservable()).Forget();
    subject.OnNext(2);
    Recorder<int> second;
    second.Subscribe(subject.AsObservable()).Forget();
    // The first recorder has seen 1 and 2 by now; the second joined when 2 was current, so it
    // never gets 1.
    subject.OnNext(3);
    EXPECT_EQ(first->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second->values, (std::vector<int>{2, 3}));
    EXPECT_EQ(subject.Value(), 3);
}

TEST(BehaviorSubject, ValueSetFromTheFirstCallbackReachesTheNewSubscriber) {
    BehaviorSubject<int> subject(1);
    std::vector<int> seen;
    subject.AsObservable()
        .Subscribe([&](const int& v) {
            seen.push_back(v);
            if (v == 1) {
                // Runs inside Subscribe, while the initial 1 is being delivered. The new
                // subscriber must already be registered by then, or 2 would be lost. The test for
                // 1 keeps the callback from setting values without end.
                subject.OnNext(2);
            }
        })
        .Forget();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(BehaviorSubject, FirstReleasesTheSubjectDuringTheSubscribeCall) {
    // The value arrives before Subscribe has returned a handle: the subscription must still end.
    BehaviorSubject<int> subject(4);
    Recorder<int> recorder;
    recorder.Subscribe(subject.AsObservable() | First()).Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{4}));
    EXPECT_TRUE(recorder->Completed());
    EXPECT_FALSE(subject.HasObservers());
}

TEST(BehaviorSubject, AfterCompletionLateSubscribersGetOnlyTheEnding) {
    BehaviorSubject<int> subject(1);
    subject.OnCompleted();
    Recorder<int> late;
    late.Subscribe(subject.AsObservable()).Forget();
    // The last value 1 is not replayed once the stream has ended, whereas a completed AsyncSubject
    // does replay its result.
    EXPECT_TRUE(late->values.empty());
    EXPECT_TRUE(late->Completed());
}

// ---- ReactiveProperty ----

struct PropertyCase {
    const char* name;
    int initial;
    std::vector<int> sets;  // applied with SetValue
    // Starts with the initial value, since subscribing emits it before the first set.
    std::vector<int> expected;

    friend void PrintTo(const PropertyCase& row, std::ostream* os) { *os << row.name; }
};

class ReactivePropertyChanges : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(ReactivePropertyChanges, NotifiesOnlyOnChange) {
    const PropertyCase& param = GetParam();
    ReactiveProperty<int> property(param.initial);
    Recorder<int> recorder;
    recorder.Subscribe(property.AsObservable()).Forget();
    for (int value : param.sets) {
        property.SetValue(value);
    }
    // A set is compared with the current value, not with all earlier ones. From 0, the sets 1, 1,
    // 2, 2, 1 give 0, 1, 2, 1: the last 1 differs from the current 2 and passes.
    EXPECT_EQ(recorder->values, param.expected);
    // back() on an empty vector is undefined, so the row without sets compares with its initial
    // value.
    EXPECT_EQ(property.Value(), param.sets.empty() ? param.initial : param.sets.back());
}

INSTANTIATE_TEST_SUITE_P(Rows, ReactivePropertyChanges,
                         ::testing::Values(PropertyCase{"NoSetEmitsCurrent", 3, {}, {3}},
                                           PropertyCase{"SameAsInitialIsSilent", 3, {3, 3}, {3}},
                                           PropertyCase{"RepeatsAreSilent", 0, {1, 1, 2, 2, 1}, {0, 1, 2, 1}},
                                           PropertyCase{"BackToInitialNotifies", 5, {6, 5}, {5, 6, 5}}),
                         [](const ::testing::TestParamInfo<PropertyCase>& row) { return row.param.name; });

TEST(ReactiveProperty, ForceNotifyAlwaysNotifies) {
    ReactiveProperty<std::string> property("a");
    Recorder<std::string> recorder;
    recorder.Subscribe(property.AsObservable()).Forget();
    // Equal to the current value, so SetValue would stay silent; the forced call must send "a"
    // again.
    property.SetValueAndForceNotify("a");
    property.SetValueAndForceNotify("b");
    EXPECT_EQ(recorder->values, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(ReactiveProperty, ReadOnlyViewReadsSubscribesAndOutlivesTheProperty) {
    auto property = std::make_unique<ReactiveProperty<int>>(1);
    const ReadOnlyReactiveProperty<int> view = property->AsReadOnly();
    Recorder<int> recorder;
    recorder.Subscribe(view.AsObservable()).Forget();
    property->SetValue(2);
    EXPECT_EQ(view.Value(), 2);
    // From here on the view has to answer from state it shares with the property, both for Value
    // and for new subscribers.
    property.reset();
    EXPECT_EQ(view.Value(), 2);
    Recorder<int> late;
    late.Subscribe(view.AsObservable()).Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(late->values, (std::vector<int>{2}));
}

}  // namespace subject_tests
}  // namespace fd::rx
