/*
 * Drives rows of stream operators through one parameterized test: the input vector becomes an
 * observable, the row's lambda pipes it through an operator, and a Recorder keeps what comes out.
 * The test then compares the values, the kind of ending and the number of notifications after the
 * ending. Nothing waits for delivery, so a row has to finish inside its Subscribe call. A new case
 * needs a row in the table, not a new test body.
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
namespace operator_tests {

using recording::Recorder;

using operator_test_sources::FailureOf;
using operator_test_sources::Finished;
using operator_test_sources::FromValues;

// ---- One-stream operators over a synchronous source ----

enum class Ending { Completed, Empty };

struct OperatorCase {
    const char* name;
    std::vector<int> input;
    // Input and output are both Observable<int>, so an operator that changes the type has to map
    // back inside the lambda. SelectChangesType does so through text lengths: 22 becomes "22",
    // then 2.
    std::function<Observable<int>(const Observable<int>&)> apply;
    std::vector<int> expected;
    // Rows that leave this out expect a normal completion. Empty expects a SequenceEmptyError
    // instead.
    Ending ending = Ending::Completed;

    // GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
    // instead of the raw bytes of the struct.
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
    // Catches an operator that ends the stream itself and still passes on what the source sends:
    // Take(2) over 1, 2, 3 must complete once, with no 3 and no second completion behind it.
    EXPECT_EQ(recorder->afterEnd, 0);
}

// The last argument turns row names into test names, so they must be unique in this table and hold
// no spaces or dashes. The Concat row uses s twice, which needs a source that starts afresh for
// each subscription.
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
                                             // The inner stream of 1 ends before 2 arrives, which
                                             // gives 1, 10, 2, 20 without interleaving.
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

}  // namespace operator_tests
}  // namespace fd::rx
