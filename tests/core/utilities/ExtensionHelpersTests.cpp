/*
 * Tests generic helpers for flags, enumerations, callbacks, component lookup and streams made from
 * asynchronous operations. Flag and enum rows hold plain ints that are cast to the enumerations
 * declared here. The lookup test builds a small object tree in an Engine. The stream tests store
 * the TaskCompletion of each started operation and finish it by hand, so the order of subscribing,
 * finishing and unsubscribing is fixed by the test, and Received collects what arrives.
 */
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utilities/ActionExtensions.h"
#include "core/utilities/EnumExtensions.h"
#include "core/utilities/FlagsHelper.h"
#include "core/utilities/GameObjectExtensions.h"
#include "core/utilities/StreamExtensions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace fd {

// The values are single bits, so 2 and 4 combine to 6. That is no enumerator but still a valid
// value, because the underlying type is fixed.
enum class Attention : std::int32_t { None = 0, Ready = 2, Broken = 4 };
// Autumn and Fall share the value 2, which NextValue must count once.
enum class Season : std::int32_t { Spring = 0, Summer = 1, Autumn = 2, Fall = 2, Winter = 3 };

// C++ cannot list the values of an enumeration by itself, so this specialization supplies them. It
// must stand outside the inner test namespace and before the first use of NextValue with Season.
template <>
struct EnumValuesOf<Season> {
    // Declared out of order and with an alias, as enumerations may be.
    static constexpr Season kValues[] = {Season::Winter, Season::Spring, Season::Summer, Season::Autumn,
                                         Season::Fall};
};

namespace extension_helpers_tests {

// afterSet and afterUnset both start from flags; they are not applied one after the other.
struct FlagsRow {
    const char* name;
    int flags;
    int flag;
    bool isSet;
    int afterSet;
    int afterUnset;
};

class FlagsHelperTest : public ::testing::TestWithParam<FlagsRow> {};

TEST_P(FlagsHelperTest, TestsAnyBitAndSetsOrClearsBits) {
    const FlagsRow& row = GetParam();
    const auto flags = static_cast<Attention>(row.flags);
    const auto flag = static_cast<Attention>(row.flag);
    EXPECT_EQ(FlagsHelper::IsSet(flags, flag), row.isSet);
    // Set and Unset change their argument in place, so each gets its own copy.
    Attention set = flags;
    FlagsHelper::Set(set, flag);
    EXPECT_EQ(static_cast<int>(set), row.afterSet);
    Attention unset = flags;
    FlagsHelper::Unset(unset, flag);
    EXPECT_EQ(static_cast<int>(unset), row.afterUnset);
}

// A flag may hold several bits. 2 and 6 share the bit 2, so IsSet is true, and clearing 6 from 2
// leaves 0. A flag of 0 shares no bit with anything: it never counts as set and changes nothing.
INSTANTIATE_TEST_SUITE_P(Flags, FlagsHelperTest,
                         ::testing::Values(FlagsRow{"BothSet", 6, 4, true, 6, 2},
                                           FlagsRow{"OneSharedBitIsEnough", 2, 6, true, 6, 0},
                                           FlagsRow{"NotSet", 2, 4, false, 6, 2},
                                           FlagsRow{"NoFlag", 6, 0, false, 6, 6}),
                         [](const ::testing::TestParamInfo<FlagsRow>& row) { return row.param.name; });

struct NextRow {
    const char* name;
    int value;
    int expected;
};

class NextValueTest : public ::testing::TestWithParam<NextRow> {};

TEST_P(NextValueTest, StepsInNumericOrderAndWraps) {
    EXPECT_EQ(static_cast<int>(EnumExtensions::NextValue(static_cast<Season>(GetParam().value))),
              GetParam().expected);
}

// In order and without the alias the values are 0, 1, 2, 3. From 2 the next is 3; stepping through
// a sorted list that still held both names could stay at 2. 9 is not declared and gives the
// smallest value, as the wrap from 3 does.
INSTANTIATE_TEST_SUITE_P(Enums, NextValueTest,
                         ::testing::Values(NextRow{"First", 0, 1}, NextRow{"AliasedValueCountsOnce", 2, 3},
                                           NextRow{"LastWrapsToFirst", 3, 0}, NextRow{"Undeclared", 9, 0}),
                         [](const ::testing::TestParamInfo<NextRow>& row) { return row.param.name; });

TEST(ActionExtensionsTest, SafeRaiseCallsOnlySetCallbacks) {
    int calls = 0;
    std::function<void()> none;
    // Calling an empty std::function directly would throw std::bad_function_call.
    ActionExtensions::SafeRaise(none);
    std::function<void(int, const std::string&)> unset;
    ActionExtensions::SafeRaise(unset, 1, std::string("x"));
    std::function<void(int, int, int, int)> sum = [&calls](int a, int b, int c, int d) {
        calls += a + b + c + d;
    };
    ActionExtensions::SafeRaise(sum, 1, 2, 3, 4);
    std::function<void()> once = [&calls] { ++calls; };
    ActionExtensions::SafeRaise(once);
    // 1 + 2 + 3 + 4 = 10 from sum, plus 1 from once.
    EXPECT_EQ(calls, 11);
}

// Not related to engine::Component, so a search by this type has to look at what each component
// implements.
class IHighlightable {
public:
    virtual ~IHighlightable() = default;
    virtual int Order() const = 0;
};

// The number identifies the component, which lets the test compare both the hits and their order.
class Highlight final : public engine::Component, public IHighlightable {
public:
    explicit Highlight(int order) : m_order(order) {}
    int Order() const override { return m_order; }

private:
    int m_order;
};
// Implements no interface, so the searches must pass over it.
class Plain final : public engine::Component {};

std::vector<int> Orders(const std::vector<IHighlightable*>& found) {
    std::vector<int> orders;
    for (const IHighlightable* each : found) {
        orders.push_back(each->Order());
    }
    return orders;
}

TEST(GameObjectExtensionsTest, FindsComponentsByInterfaceInOrder) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("Root");
    root.AddComponent<Plain>();
    root.AddComponent<Highlight>(1);
    root.AddComponent<Highlight>(2);
    root.CreateChild("Child").AddComponent<Highlight>(3);
    engine::GameObject& hidden = root.CreateChild("Hidden");
    hidden.AddComponent<Highlight>(4);
    // An inactive child is left out of the search in children, so 4 is missing from the results
    // below.
    hidden.SetActive(false);

    EXPECT_EQ(Orders(GameObjectExtensions::GetInterfaces<IHighlightable>(root)), (std::vector<int>{1, 2}));
    // The search starts with the components of root itself and then goes on to its children.
    EXPECT_EQ(Orders(GameObjectExtensions::GetInterfacesInChildren<IHighlightable>(root)),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GameObjectExtensions::GetInterface<IHighlightable>(root)->Order(), 1);
    EXPECT_EQ(GameObjectExtensions::GetInterfaceInChildren<IHighlightable>(root.GetChild(0))->Order(), 3);
    engine::GameObject& bare = engine.CreateGameObject("Bare");
    EXPECT_EQ(GameObjectExtensions::GetInterface<IHighlightable>(bare), nullptr);
    EXPECT_EQ(GameObjectExtensions::GetInterfaceInChildren<IHighlightable>(bare), nullptr);
}

// Records what a stream delivers.
template <typename T>
struct Received {
    std::vector<T> values;
    // Stays null as long as no error arrives.
    std::exception_ptr error;
    bool completed = false;

    // The callbacks keep a pointer to this object, so it must not be moved or destroyed while the
    // stream can still deliver.
    void Attach(const rx::Observable<T>& stream) {
        stream
            .Subscribe([this](const T& value) { values.push_back(value); },
                       [this](std::exception_ptr e) { error = std::move(e); }, [this] { completed = true; })
            .Forget();
    }
};

TEST(StreamExtensionsTest, EmitsTheResultOnceAndCompletesWhenTheOperationEnds) {
    // Holds the completions in the order of subscription: index 0 belongs to the first subscriber.
    std::vector<TaskCompletion<int>> pending;
    const auto stream = StreamExtensions::FromAsync<int>(
        [&pending](TaskCompletion<int> done) { pending.push_back(std::move(done)); });
    Received<int> first;
    first.Attach(stream);
    Received<int> second;
    second.Attach(stream);
    ASSERT_EQ(pending.size(), 2u);  // cold: one operation per subscription
    EXPECT_TRUE(first.values.empty());
    pending[0].SetResult(7);
    pending[0].SetResult(8);  // ignored
    EXPECT_EQ(first.values, (std::vector<int>{7}));
    EXPECT_TRUE(first.completed);
    // The second subscriber has its own operation, which is still open, so the result of the first
    // must not reach it.
    EXPECT_TRUE(second.values.empty());
}

TEST(StreamExtensionsTest, ReportsTheInnerErrorAndCancellation) {
    std::vector<TaskCompletion<int>> pending;
    const auto stream = StreamExtensions::FromAsync<int>(
        [&pending](TaskCompletion<int> done) { pending.push_back(std::move(done)); });
    Received<int> faulted;
    faulted.Attach(stream);
    Received<int> canceled;
    canceled.Attach(stream);
    try {
        try {
            throw std::out_of_range("inner");
        } catch (...) {
            // throw_with_nested stores the exception being handled, so it must be called inside
            // this handler; the result is "outer" with "inner" nested in it.
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (...) {
        pending[0].SetException(std::current_exception());
    }
    // A cancelled operation arrives as an error of its own type, not as a completion.
    pending[1].SetCanceled();
    ASSERT_NE(faulted.error, nullptr);
    // The stream unwraps the nesting and reports the inner exception rather than the runtime_error
    // around it.
    EXPECT_THROW(std::rethrow_exception(faulted.error), std::out_of_range);
    EXPECT_FALSE(faulted.completed);
    ASSERT_NE(canceled.error, nullptr);
    EXPECT_THROW(std::rethrow_exception(canceled.error), TaskCanceledError);
}

TEST(StreamExtensionsTest, UnsubscribingDoesNotCancelButStopsDelivery) {
    std::vector<TaskCompletion<std::string>> pending;
    const auto stream = StreamExtensions::FromAsync<std::string>(
        [&pending](TaskCompletion<std::string> done) { pending.push_back(std::move(done)); });
    std::vector<std::string> values;
    rx::Disposable subscription =
        stream.Subscribe([&values](const std::string& value) { values.push_back(value); });
    subscription.Dispose();
    // The operation lives on after Dispose and may still set its result, which then reaches
    // nobody.
    pending[0].SetResult("late");
    EXPECT_TRUE(values.empty());
}

TEST(StreamExtensionsTest, OperationThatThrowsWhileStartingReportsTheError) {
    const auto stream =
        StreamExtensions::FromAsync<int>([](TaskCompletion<int>) { throw std::logic_error("no"); });
    Received<int> received;
    // The exception must not escape from subscribing; it arrives through the error callback before
    // Attach returns.
    received.Attach(stream);
    ASSERT_NE(received.error, nullptr);
    EXPECT_THROW(std::rethrow_exception(received.error), std::logic_error);
}

}  // namespace extension_helpers_tests
}  // namespace fd
