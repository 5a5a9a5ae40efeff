/*
 * Exercises the operators that join several streams into one: pairing, latest values, flattening
 * and chaining. Most tests push values through Subjects by hand, so the order of the calls is
 * itself the input, and a Recorder keeps the values and the ending that come out. HasObservers on
 * a Subject then tells whether the operator has let go of a source it no longer needs.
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
namespace combining_operator_tests {

using recording::Recorder;

using operator_test_sources::FailureOf;
using operator_test_sources::Finished;
using operator_test_sources::FromValues;

// ---- Zip and CombineLatest ----

TEST(Zip, PairsInOrderAndCompletesWhenNoPartnerCanCome) {
    Subject<int> numbers;
    Subject<std::string> names;
    Recorder<std::pair<int, std::string>> recorder;
    recorder.Subscribe(Zip(numbers.AsObservable(), names.AsObservable())).Forget();
    numbers.OnNext(1);
    numbers.OnNext(2);
    numbers.OnNext(3);
    names.OnNext("one");
    numbers.OnCompleted();  // 2 and 3 still wait for partners
    EXPECT_FALSE(recorder->Ended());
    names.OnNext("two");
    // Takes the last waiting number, 3. As numbers has already completed, no further pair is
    // possible and the stream ends here.
    names.OnNext("three");
    const std::vector<std::pair<int, std::string>> expected = {{1, "one"}, {2, "two"}, {3, "three"}};
    EXPECT_EQ(recorder->values, expected);
    EXPECT_TRUE(recorder->Completed());
    // names never completed by itself, so the operator has to drop this subscription when it ends.
    EXPECT_FALSE(names.HasObservers());
}

TEST(Zip, SelectorCombinesAndEmptySideCompletesAtOnce) {
    Recorder<int> summed;
    // The pairs are 1 + 10 and 2 + 20. The 3 finds no partner in the shorter source and is
    // dropped.
    summed.Subscribe(Zip(FromValues({1, 2, 3}), FromValues({10, 20}), [](int a, int b) { return a + b; }))
        .Forget();
    EXPECT_EQ(summed->values, (std::vector<int>{11, 22}));
    EXPECT_TRUE(summed->Completed());
}

TEST(CombineLatest, EmitsLatestPairsOnceBothHaveValues) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder;
    recorder
        .Subscribe(CombineLatest(a.AsObservable(), b.AsObservable(), [](int x, int y) { return x * 10 + y; }))
        .Forget();
    // Neither value of a is emitted, since b has none yet; the 1 is simply overwritten. Then b's 5
    // gives 2 * 10 + 5 = 25, a's 3 gives 35 and b's 6 gives 36.
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext(5);
    a.OnNext(3);
    b.OnNext(6);
    EXPECT_EQ(recorder->values, (std::vector<int>{25, 35, 36}));
    a.OnCompleted();
    // A completed source keeps lending its last value: 3 * 10 + 7 = 37.
    b.OnNext(7);
    EXPECT_FALSE(recorder->Ended());
    b.OnCompleted();
    EXPECT_EQ(recorder->values.back(), 37);
    EXPECT_TRUE(recorder->Completed());
}

TEST(CombineLatest, SourceCompletingEmptyEndsItAtOnce) {
    Subject<int> a;
    Subject<int> b;
    Recorder<std::pair<int, int>> recorder;
    recorder.Subscribe(CombineLatest(a.AsObservable(), b.AsObservable())).Forget();
    a.OnNext(1);
    // Having ended without a value, b can never supply half of a pair, so the result completes
    // although a is still open.
    b.OnCompleted();
    EXPECT_TRUE(recorder->Completed());
    EXPECT_FALSE(a.HasObservers());
}

// ---- SelectMany and Concat ----

TEST(SelectMany, CompletesAfterTheSourceAndEveryInnerStream) {
    Subject<int> outer;
    Subject<int> inner;
    Recorder<int> recorder;
    recorder
        .Subscribe(outer.AsObservable() | SelectMany([&](int v) {
                       return inner.AsObservable() | Select([v](int w) { return v * 100 + w; });
                   }))
        .Forget();
    outer.OnNext(1);
    inner.OnNext(1);
    outer.OnNext(2);
    // Both inner streams listen to the same Subject by now, so this one value arrives twice, as
    // 102 and then as 202.
    inner.OnNext(2);
    outer.OnCompleted();
    EXPECT_FALSE(recorder->Ended());
    // Ends both inner streams in one call. The outer source completed earlier, so nothing is left
    // to wait for.
    inner.OnCompleted();
    EXPECT_EQ(recorder->values, (std::vector<int>{101, 102, 202}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(SelectMany, InnerErrorFailsEverythingAndReleasesTheSource) {
    Subject<int> outer;
    Recorder<int> recorder;
    recorder
        .Subscribe(outer.AsObservable() |
                   SelectMany([](int) { return Throw<int>(std::runtime_error("inner")); }))
        .Forget();
    outer.OnNext(1);
    EXPECT_EQ(recorder->ErrorText(), "inner");
    EXPECT_FALSE(outer.HasObservers());
}

TEST(Concat, SubscribesToTheNextSourceOnlyAfterThePreviousCompleted) {
    Subject<int> first;
    Subject<int> second;
    Recorder<int> recorder;
    recorder.Subscribe(Concat(first.AsObservable(), second.AsObservable())).Forget();
    EXPECT_FALSE(second.HasObservers());
    second.OnNext(99);  // not subscribed yet: lost to this stream
    first.OnNext(1);
    first.OnCompleted();
    EXPECT_TRUE(second.HasObservers());
    second.OnNext(2);
    second.OnCompleted();
    EXPECT_EQ(recorder->values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(recorder->Completed());
}

TEST(Concat, DisposingStopsTheChain) {
    Subject<int> first;
    Subject<int> second;
    Recorder<int> recorder;
    Disposable subscription = recorder.Subscribe(Concat(first.AsObservable(), second.AsObservable()));
    // Disposed before first completes, because that completion is what would make the chain
    // subscribe to second.
    subscription.Dispose();
    first.OnCompleted();
    EXPECT_FALSE(first.HasObservers());
    EXPECT_FALSE(second.HasObservers());
    EXPECT_FALSE(recorder->Ended());
}

}  // namespace combining_operator_tests
}  // namespace fd::rx
