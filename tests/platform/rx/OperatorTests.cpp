#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/rx/AsyncSubject.h"
#include "platform/rx/Operators.h"
#include "platform/rx/Recorder.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace operator_tests {

using recording::Recorder;

// A source that emits `values` and completes during the subscribe call.
Observable<int> FromValues(std::vector<int> values) {
    return Create<int>([values = std::move(values)](const Observer<int>& observer) {
        for (int value : values) {
            observer.OnNext(value);
        }
        observer.OnCompleted();
        return Disposable();
    });
}

std::exception_ptr FailureOf(const char* what) {
    return std::make_exception_ptr(std::runtime_error(what));
}

void Finished(AsyncSubject<Unit>& step) {
    step.OnNext(Unit{});
    step.OnCompleted();
}

// ---- One-stream operators over a synchronous source ----

enum class Ending { Completed, Empty };

struct OperatorCase {
    const char* name;
    std::vector<int> input;
    std::function<Observable<int>(const Observable<int>&)> apply;
    std::vector<int> expected;
    Ending ending = Ending::Completed;

    friend void PrintTo(const OperatorCase& row, std::ostream* os) { *os << row.name; }
};

class SingleStreamOperators : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(SingleStreamOperators, ProduceTheExpectedStream) {
    const OperatorCase& param = GetParam();
    Recorder<int> recorder;
    recorder.Subscribe(param.apply(FromValues(param.input))).Forget();
    EXPECT_EQ(recorder->values, param.expected);
    if (param.ending == Ending::Completed) {
        EXPECT_TRUE(recorder->Completed()) << recorder->ErrorText();
    } else {
        EXPECT_TRUE(recorder->ErrorIs<SequenceEmptyError>());
    }
    EXPECT_EQ(recorder->afterEnd, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SingleStreamOperators,
    ::testing::Values(
        OperatorCase{"WhereKeepsMatches",
                     {1, 2, 3, 4},
                     [](auto s) { return s | Where([](int v) { return v % 2 == 0; }); },
                     {2, 4}},
        OperatorCase{
            "SelectMaps", {1, 2}, [](auto s) { return s | Select([](int v) { return v * 10; }); }, {10, 20}},
        OperatorCase{"SelectChangesType",
                     {1, 22},
                     [](auto s) {
                         return s | Select([](int v) { return std::to_string(v); }) |
                                Select([](const std::string& text) { return static_cast<int>(text.size()); });
                     },
                     {1, 2}},
        OperatorCase{"TakeCutsAndCompletes", {1, 2, 3}, [](auto s) { return s | Take(2); }, {1, 2}},
        OperatorCase{"TakeZeroCompletesEmpty", {1, 2}, [](auto s) { return s | Take(0); }, {}},
        OperatorCase{"TakeMoreThanThereIs", {1}, [](auto s) { return s | Take(5); }, {1}},
        OperatorCase{"SkipDropsTheFirst", {1, 2, 3}, [](auto s) { return s | Skip(2); }, {3}},
        OperatorCase{"SkipEverything", {1, 2}, [](auto s) { return s | Skip(3); }, {}},
        OperatorCase{"FirstTakesOne", {7, 8}, [](auto s) { return s | First(); }, {7}},
        OperatorCase{"FirstOfEmptyFails", {}, [](auto s) { return s | First(); }, {}, Ending::Empty},
        OperatorCase{"LastTakesTheFinalOne", {7, 8, 9}, [](auto s) { return s | Last(); }, {9}},
        OperatorCase{"LastOfEmptyFails", {}, [](auto s) { return s | Last(); }, {}, Ending::Empty},
        OperatorCase{"DistinctUntilChangedDropsRepeats",
                     {1, 1, 2, 2, 2, 1, 3, 3},
                     [](auto s) { return s | DistinctUntilChanged(); },
                     {1, 2, 1, 3}},
        OperatorCase{"ConcatChainsSynchronousSources",
                     {1, 2},
                     [](auto s) { return Concat(s, FromValues({3}), FromValues({}), s); },
                     {1, 2, 3, 1, 2}},
        OperatorCase{"SelectManyFlattens",
                     {1, 2},
                     [](auto s) { return s | SelectMany([](int v) {
                                             return FromValues({v, v * 10});
                                         }); },
                     {1, 10, 2, 20}},
        OperatorCase{"MergeOfSynchronousSources",
                     {1},
                     [](auto s) {
                         return Merge(s, FromValues({2, 3}));
                     },
                     {1, 2, 3}}),
    [](const ::testing::TestParamInfo<OperatorCase>& row) { return row.param.name; });

// ---- Subscriptions, disposal and errors through operators ----

TEST(Operators, TakeReleasesTheSourceOnceDone) {
    Subject<int> subject;
    Recorder<int> recorder;
    recorder.Subscribe(subject.AsObservable() | Take(2)).Forget();
    subject.OnNext(1);
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(2);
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
    Disposable subscription;
    subscription = (subject.AsObservable() | Where([](int v) { return v > 0; }) | Select([](int v) {
                        return v * 2;
                    })).Subscribe([&](const int& v) {
        seen.push_back(v);
        subscription.Dispose();
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, ThrowingFunctionFailsTheStreamAndReleasesTheSource) {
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
    EXPECT_EQ(log, (std::vector<std::string>{"do1", "sub1", "do|", "sub|"}));
}

TEST(Operators, ErrorWithoutHandlerGoesToTheEngineLog) {
    engine::ScopedLogCapture capture;
    Throw<int>(std::runtime_error("nobody listens")).Subscribe([](const int&) {}).Forget();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Exception);
    EXPECT_EQ(capture.Entries()[0].message, "nobody listens");
}

TEST(Operators, SubscribingToAnEmptyObservableThrows) {
    const Observable<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.Subscribe([](const int&) {}).Forget(), std::logic_error);
}

TEST(Operators, ObservableIsColdAndEachSubscriptionHasItsOwnState) {
    int subscriptions = 0;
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
            observer.OnNext(2);
            observer.OnError(FailureOf("late"));
            return Disposable::Create([&] { ++released; });
        }))
        .Forget();
    EXPECT_EQ(recorder->values, (std::vector<int>{1}));
    EXPECT_TRUE(recorder->Completed());
    EXPECT_EQ(recorder->afterEnd, 0);
    EXPECT_EQ(released, 1);
}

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

    Subject<Unit> stop2;
    Recorder<int> second;
    second.Subscribe(source.AsObservable() | TakeUntil(stop2.AsObservable())).Forget();
    source.OnNext(3);
    stop2.OnNext(Unit{});
    source.OnNext(4);
    EXPECT_EQ(second->values, (std::vector<int>{3}));
    EXPECT_TRUE(second->Completed());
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
    EXPECT_EQ(values->values, (std::vector<std::vector<int>>{{}}));
    EXPECT_TRUE(values->Completed());
}

TEST(WhenAll, ValueFormGivesTheLastValuesInSourceOrder) {
    Subject<int> slow;
    Recorder<std::vector<int>> recorder;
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
    Finished(ok);
    EXPECT_EQ(recorder->ErrorText(), "step failed");
    EXPECT_TRUE(recorder->values.empty());
    EXPECT_EQ(recorder->afterEnd, 0);
}

TEST(WhenAll, ValueFormFailsOnASourceWithoutValue) {
    Recorder<std::vector<int>> recorder;
    recorder.Subscribe(WhenAll(std::vector<Observable<int>>{FromValues({1}), FromValues({})})).Forget();
    EXPECT_TRUE(recorder->ErrorIs<SequenceEmptyError>());
}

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
    names.OnNext("three");
    const std::vector<std::pair<int, std::string>> expected = {{1, "one"}, {2, "two"}, {3, "three"}};
    EXPECT_EQ(recorder->values, expected);
    EXPECT_TRUE(recorder->Completed());
    EXPECT_FALSE(names.HasObservers());
}

TEST(Zip, SelectorCombinesAndEmptySideCompletesAtOnce) {
    Recorder<int> summed;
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
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext(5);
    a.OnNext(3);
    b.OnNext(6);
    EXPECT_EQ(recorder->values, (std::vector<int>{25, 35, 36}));
    a.OnCompleted();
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
    inner.OnNext(2);
    outer.OnCompleted();
    EXPECT_FALSE(recorder->Ended());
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
    subscription.Dispose();
    first.OnCompleted();
    EXPECT_FALSE(first.HasObservers());
    EXPECT_FALSE(second.HasObservers());
    EXPECT_FALSE(recorder->Ended());
}

}  // namespace operator_tests
}  // namespace fd::rx
