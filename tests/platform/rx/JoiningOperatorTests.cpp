/*
 * Drives the operators that join several streams, TakeUntil, Merge and WhenAll, and checks when
 * the joined stream emits, ends or fails. Subjects let a test push notifications one by one after
 * subscribing, while FromValues and finished AsyncSubjects deliver during the subscribe call
 * itself. What comes out lands in a Recorder, which is then asked for its values, ending and
 * error. HasObservers on an input shows whether the operator has let go of it.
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
namespace joining_operator_tests {

using recording::Recorder;

using operator_test_sources::FailureOf;
using operator_test_sources::Finished;
using operator_test_sources::FromValues;

// ---- TakeUntil ----

TEST(TakeUntil, PassesValuesUntilTheOtherEmitsThenReleasesBoth) {
    Subject<int> source;
    Subject<Unit> stop;
    Recorder<int> recorder;
    recorder.Subscribe(source.AsObservable() | TakeUntil(stop.AsObservable())).Forget();
    source.OnNext(1);
    stop.OnCompleted();  // completion without a value changes nothing
    source.OnNext(2);
    EXPECT_FALSE(recorder->Ended());

    // The first recorder stays subscribed to the same source, its stop having ended without a
    // value. So 3 reaches both recorders, and 4 reaches only the first.
    Subject<Unit> stop2;
    Recorder<int> second;
    second.Subscribe(source.AsObservable() | TakeUntil(stop2.AsObservable())).Forget();
    source.OnNext(3);
    stop2.OnNext(Unit{});
    source.OnNext(4);
    EXPECT_EQ(second->values, (std::vector<int>{3}));
    EXPECT_TRUE(second->Completed());
    // Asked of stop2 alone, because source still carries the first recorder's subscription and
    // reports an observer either way.
    EXPECT_FALSE(stop2.HasObservers());
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2, 3, 4}));
}

// ---- Merge ----

TEST(Merge, CompletesOnlyAfterEverySourceCompleted) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder;
    recorder.Subscribe(Merge(a.AsObservable(), b.AsObservable())).Forget();
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    EXPECT_FALSE(recorder->Ended());
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(Merge, FirstErrorFailsAndReleasesTheOthers) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder;
    recorder.Subscribe(Merge(std::vector<Observable<int>>{a.AsObservable(), b.AsObservable()})).Forget();
    a.OnError(FailureOf("a failed"));
    // The merge has already failed through a, so this value must find no subscriber.
    b.OnNext(1);
    EXPECT_EQ(recorder->ErrorText(), "a failed");
    EXPECT_FALSE(b.HasObservers());
    EXPECT_TRUE(recorder->values.empty());
}

TEST(Merge, OfNothingCompletesAtOnce) {
    Recorder<int> recorder;
    recorder.Subscribe(Merge(std::vector<Observable<int>>{})).Forget();
    EXPECT_TRUE(recorder->Completed());
}

// ---- WhenAll ----

TEST(WhenAll, StepsCompletedBeforeSubscribingJoinAtOnce) {
    AsyncSubject<Unit> first;
    AsyncSubject<Unit> second;
    // An AsyncSubject hands its last value to late subscribers, so both steps finish inside the
    // Subscribe call below.
    Finished(first);
    Finished(second);
    Recorder<Unit> recorder;
    recorder.Subscribe(WhenAll({first.AsObservable(), second.AsObservable()})).Forget();
    EXPECT_EQ(recorder->values.size(), 1u);
    EXPECT_TRUE(recorder->Completed());
}

TEST(WhenAll, WaitsForTheLastStepWhenSomeFinishedEarlier) {
    AsyncSubject<Unit> done;
    AsyncSubject<Unit> pending;
    AsyncSubject<Unit> alsoDone;
    Finished(done);
    Finished(alsoDone);
    Recorder<Unit> recorder;
    // The unfinished step sits between two finished ones, so neither the first nor the last
    // position alone can decide the join.
    recorder.Subscribe(WhenAll({done.AsObservable(), pending.AsObservable(), alsoDone.AsObservable()}))
        .Forget();
    EXPECT_FALSE(recorder->Ended());
    Finished(pending);
    EXPECT_EQ(recorder->values.size(), 1u);
    EXPECT_TRUE(recorder->Completed());
}

TEST(WhenAll, EmptyListCompletesAtOnce) {
    Recorder<Unit> units;
    units.Subscribe(WhenAll(std::vector<Observable<Unit>>{})).Forget();
    EXPECT_EQ(units->values.size(), 1u);
    EXPECT_TRUE(units->Completed());

    Recorder<std::vector<int>> values;
    values.Subscribe(WhenAll(std::vector<Observable<int>>{})).Forget();
    // One emission holding an empty list, not zero emissions: the outer vector has one element.
    EXPECT_EQ(values->values, (std::vector<std::vector<int>>{{}}));
    EXPECT_TRUE(values->Completed());
}

TEST(WhenAll, ValueFormGivesTheLastValuesInSourceOrder) {
    Subject<int> slow;
    Recorder<std::vector<int>> recorder;
    // The source listed first finishes last. The other completes while subscribing and leaves 2 in
    // the second slot; slow then replaces 8 with 9, so the result is {9, 2} by position, not by
    // time of completion.
    recorder.Subscribe(WhenAll(std::vector<Observable<int>>{slow.AsObservable(), FromValues({1, 2})}))
        .Forget();
    slow.OnNext(8);
    slow.OnNext(9);
    EXPECT_FALSE(recorder->Ended());
    slow.OnCompleted();
    EXPECT_EQ(recorder->values, (std::vector<std::vector<int>>{{9, 2}}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(WhenAll, ErrorOfAnyFailsTheJoin) {
    AsyncSubject<Unit> ok;
    AsyncSubject<Unit> broken;
    Recorder<Unit> recorder;
    recorder.Subscribe(WhenAll({ok.AsObservable(), broken.AsObservable()})).Forget();
    broken.OnError(FailureOf("step failed"));
    // A step finishing after the failure must add neither a value nor a second ending.
    Finished(ok);
    EXPECT_EQ(recorder->ErrorText(), "step failed");
    EXPECT_TRUE(recorder->values.empty());
    EXPECT_EQ(recorder->afterEnd, 0);
}

TEST(WhenAll, ValueFormFailsOnASourceWithoutValue) {
    Recorder<std::vector<int>> recorder;
    // The second source completes with no last value to fill its slot, so the join fails instead
    // of giving a shorter list.
    recorder.Subscribe(WhenAll(std::vector<Observable<int>>{FromValues({1}), FromValues({})})).Forget();
    EXPECT_TRUE(recorder->ErrorIs<SequenceEmptyError>());
}

}  // namespace joining_operator_tests
}  // namespace fd::rx
