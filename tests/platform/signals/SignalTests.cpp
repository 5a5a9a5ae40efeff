#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::signals {
namespace signal_tests {

class NumberSignal : public Signal<int> {};
class PairSignal : public Signal<int, std::string> {};
class FourSignal : public Signal<int, float, std::string, bool> {};

TEST(Signal, ListenersRunInConnectionOrderWithArguments) {
    PairSignal signal;
    std::vector<std::string> calls;
    signal.AddListener([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); })
        .Forget();
    signal.AddListener([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); })
        .Forget();
    signal.Dispatch(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Signal, FourArgumentsReachTheListener) {
    FourSignal signal;
    std::string seen;
    signal
        .AddListener([&](int a, float b, const std::string& c, bool d) {
            seen = std::to_string(a) + "," + std::to_string(static_cast<int>(b)) + "," + c + "," +
                   (d ? "t" : "f");
        })
        .Forget();
    signal.Dispatch(1, 2.0f, "three", true);
    EXPECT_EQ(seen, "1,2,three,t");
}

TEST(Signal, OnceListenerRunsOnlyOnceAndIsRemovedFirst) {
    NumberSignal signal;
    int calls = 0;
    signal
        .AddOnce([&](int) {
            ++calls;
            signal.Dispatch(0);  // recursion must not call the once-listener again
        })
        .Forget();
    signal.Dispatch(1);
    signal.Dispatch(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(Signal, RemoveByHandleAndByMethod) {
    struct Receiver {
        int calls = 0;
        void OnNumber(int) { ++calls; }
    };
    NumberSignal signal;
    Receiver receiver;
    int lambdaCalls = 0;
    Connection lambda = signal.AddListener([&](int) { ++lambdaCalls; });
    signal.AddListener(&receiver, &Receiver::OnNumber).Forget();
    signal.Dispatch(1);
    signal.RemoveListener(lambda);
    signal.RemoveListener(&receiver, &Receiver::OnNumber);
    signal.Dispatch(2);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_FALSE(lambda.IsConnected());
}

// A removal by object and method takes exactly the listeners added with that pair: not the same
// method of another object, not another method of the object, not a lambda over the same object;
// a pair added for good is heard at every dispatch until then, and one added once and removed
// before its dispatch is never heard.
TEST(Signal, RemovalByMethodTakesOnlyThatPair) {
    struct Receiver {
        std::vector<std::string> heard;
        void OnNumber(int n) { heard.push_back("number " + std::to_string(n)); }
        void OnOther(int n) { heard.push_back("other " + std::to_string(n)); }
    };
    NumberSignal signal;
    Receiver first;
    Receiver second;
    signal.AddListener(&first, &Receiver::OnNumber).Forget();
    signal.AddListener(&first, &Receiver::OnOther).Forget();
    signal.AddListener(&second, &Receiver::OnNumber).Forget();
    signal.AddOnce(&second, &Receiver::OnOther).Forget();
    Receiver* const same = &first;
    signal.AddListener([same](int n) { same->heard.push_back("lambda " + std::to_string(n)); }).Forget();

    signal.Dispatch(1);
    signal.RemoveListener(&first, &Receiver::OnNumber);
    signal.Dispatch(2);
    signal.AddOnce(&first, &Receiver::OnNumber).Forget();
    signal.RemoveListener(&first, &Receiver::OnNumber);
    signal.Dispatch(3);

    EXPECT_THAT(first.heard, ::testing::ElementsAre("number 1", "other 1", "lambda 1", "other 2", "lambda 2",
                                                    "other 3", "lambda 3"));
    EXPECT_THAT(second.heard, ::testing::ElementsAre("number 1", "other 1", "number 2", "number 3"));
    EXPECT_EQ(signal.ListenerCount(), 3U);
}

// Member functions of every shape: the class's own, virtual, and those reached through a base
// that sits after another in the object (their pointers carry an adjustment of the object, so
// they are held differently from the common case). Each is called on the right object with the
// right override, and a removal by the pair takes that pair only.
TEST(Signal, MemberListenersOfEveryShapeAreCalledAndRemovedByTheirPair) {
    struct First {
        virtual ~First() = default;
        int padding = 0;
    };
    struct Second {
        virtual ~Second() = default;
        std::vector<std::string> heard;
        void OnPlain(int n) { heard.push_back("plain " + std::to_string(n)); }
        virtual void OnVirtual(int n) { heard.push_back("second virtual " + std::to_string(n)); }
    };
    struct Both : First, Second {
        void OnOwn(int n) { heard.push_back("own " + std::to_string(n)); }
        void OnVirtual(int n) override { heard.push_back("both virtual " + std::to_string(n)); }
    };
    using Method = void (Both::*)(int);
    const Method own = &Both::OnOwn;
    const Method overridden = &Both::OnVirtual;
    const Method throughBase = &Second::OnPlain;
    const Method virtualThroughBase = &Second::OnVirtual;

    NumberSignal signal;
    Both both;
    Both other;
    for (const Method method : {own, overridden, throughBase, virtualThroughBase}) {
        signal.AddListener(&both, method).Forget();
        signal.AddListener(&other, method).Forget();
    }
    signal.AddOnce(&both, throughBase).Forget();
    signal.Dispatch(1);
    EXPECT_THAT(both.heard,
                ::testing::ElementsAre("own 1", "both virtual 1", "plain 1", "both virtual 1", "plain 1"));

    both.heard.clear();
    other.heard.clear();
    signal.RemoveListener(&both, throughBase);
    signal.RemoveListener(&both, overridden);
    signal.RemoveListener(&other, own);
    signal.Dispatch(2);
    EXPECT_THAT(both.heard, ::testing::ElementsAre("own 2", "both virtual 2"));
    EXPECT_THAT(other.heard, ::testing::ElementsAre("both virtual 2", "plain 2", "both virtual 2"));
    EXPECT_EQ(signal.ListenerCount(), 5U);
}

// A table grows one listener at a time and is tidied between: at every size the listeners run in
// the order they were added, each handle still finds its own listener after the table moved, and
// a listener added later runs after every older one.
TEST(Signal, TablesOfEverySizeKeepOrderAndHandlesAsTheyGrowAndShrink) {
    for (int size = 1; size <= 40; ++size) {
        NumberSignal signal;
        std::vector<int> calls;
        std::vector<Connection> connections;
        for (int index = 0; index < size; ++index) {
            connections.push_back(signal.AddListener([&calls, index](int) { calls.push_back(index); }));
        }
        std::vector<int> expected;
        for (int index = 0; index < size; ++index) {
            if (index % 2 == 1) {
                connections[static_cast<std::size_t>(index)].Disconnect();
            } else {
                expected.push_back(index);
            }
        }
        for (int index = size; index < 2 * size; ++index) {
            connections.push_back(signal.AddListener([&calls, index](int) { calls.push_back(index); }));
            expected.push_back(index);
        }
        signal.Dispatch(0);
        EXPECT_EQ(calls, expected) << size;
        EXPECT_EQ(signal.ListenerCount(), expected.size()) << size;
        for (int index = 0; index < 2 * size; ++index) {
            EXPECT_EQ(connections[static_cast<std::size_t>(index)].IsConnected(),
                      index >= size || index % 2 == 0)
                << size << " " << index;
        }
        connections.back().Disconnect();
        connections.front().Disconnect();
        calls.clear();
        signal.Dispatch(0);
        expected.pop_back();
        expected.erase(expected.begin());
        EXPECT_EQ(calls, expected) << size;
    }
}

// A signal that was never listened to has no listener table yet: every operation on it is
// harmless, the first listener of any form makes the table, and a signal given its first listener
// by another signal's listener dispatches to it at once.
TEST(Signal, ASignalWithoutListenersYetTakesEveryOperation) {
    struct Receiver {
        int calls = 0;
        void OnNumber(int) { ++calls; }
    };
    Receiver receiver;
    {
        NumberSignal untouched;
        EXPECT_EQ(untouched.ListenerCount(), 0U);
        untouched.Dispatch(1);
        untouched.RemoveAllListeners();
        untouched.RemoveListener(&receiver, &Receiver::OnNumber);
        EXPECT_EQ(untouched.ListenerCount(), 0U);
    }  // destroyed without a table

    NumberSignal byMethod;
    byMethod.AddOnce(&receiver, &Receiver::OnNumber).Forget();
    EXPECT_EQ(byMethod.ListenerCount(), 1U);
    byMethod.Dispatch(1);
    byMethod.Dispatch(2);
    EXPECT_EQ(receiver.calls, 1);

    NumberSignal outer;
    NumberSignal inner;
    std::vector<int> heard;
    outer
        .AddListener([&](int n) {
            inner.AddListener([&](int m) { heard.push_back(m); }).Forget();
            inner.Dispatch(n);
        })
        .Forget();
    outer.Dispatch(5);
    EXPECT_EQ(heard, (std::vector<int>{5}));
    Connection connection = inner.AddListener([](int) {});
    EXPECT_EQ(inner.ListenerCount(), 2U);
    connection.Disconnect();
    EXPECT_EQ(inner.ListenerCount(), 1U);
}

int g_freeCalls = 0;
void FreeListener(int value) {
    g_freeCalls += value;
}

// Every kind of callable keeps its captures through the table's moves: slots compacted after a
// removal in front of them and a table grown past its capacity.
TEST(Signal, EveryKindOfListenerKeepsItsCapturesAcrossTableMoves) {
    struct Receiver {
        int sum = 0;
        void OnNumber(int value) { sum += value; }
    };
    NumberSignal signal;
    std::vector<std::string> log;
    Receiver receiver;
    g_freeCalls = 0;
    auto shared = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = shared;
    const std::array<int, 16> large{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

    Connection first = signal.AddListener([&log](int) { log.push_back("removed"); });
    signal.AddListener([&log](int v) { log.push_back("small" + std::to_string(v)); }).Forget();
    signal.AddListener([&log, large](int v) { log.push_back("large" + std::to_string(large[15] * v)); })
        .Forget();
    signal
        .AddListener([&log, held = std::move(shared)](int v) {
            *held += v;
            log.push_back("shared" + std::to_string(*held));
        })
        .Forget();
    signal.AddListener([&log, count = 0](int) mutable { log.push_back("mutable" + std::to_string(++count)); })
        .Forget();
    const NumberSignal::Listener function = [&log](int v) { log.push_back("function" + std::to_string(v)); };
    signal.AddListener(function).Forget();
    signal.AddListener(&FreeListener).Forget();
    signal.AddListener(&receiver, &Receiver::OnNumber).Forget();
    first.Disconnect();
    for (int i = 0; i < 40; ++i) {
        signal.AddListener([](int) {}).Forget();
    }

    signal.Dispatch(2);
    signal.Dispatch(3);
    EXPECT_EQ(log, (std::vector<std::string>{"small2", "large32", "shared2", "mutable1", "function2",
                                             "small3", "large48", "shared5", "mutable2", "function3"}));
    EXPECT_EQ(g_freeCalls, 5);
    EXPECT_EQ(receiver.sum, 5);

    EXPECT_FALSE(watch.expired());
    signal.RemoveAllListeners();
    EXPECT_TRUE(watch.expired());
}

TEST(Signal, EmptyCallablesAddNothing) {
    NumberSignal signal;
    void (*nothing)(int) = nullptr;
    const std::function<void(int)> emptyOther;
    EXPECT_FALSE(signal.AddListener(nothing).IsConnected());
    EXPECT_FALSE(signal.AddListener(NumberSignal::Listener{}).IsConnected());
    EXPECT_FALSE(signal.AddOnce(emptyOther).IsConnected());
    EXPECT_FALSE(signal.AddListener(nullptr).IsConnected());
    EXPECT_EQ(signal.ListenerCount(), 0u);
    signal.Dispatch(1);
}

TEST(Signal, RemoveAllListeners) {
    NumberSignal signal;
    int calls = 0;
    signal.AddListener([&](int) { ++calls; }).Forget();
    signal.AddOnce([&](int) { ++calls; }).Forget();
    signal.RemoveAllListeners();
    signal.Dispatch(1);
    EXPECT_EQ(calls, 0);
}

TEST(Signal, ScopedConnectionDisconnectsOnDestruction) {
    NumberSignal signal;
    int calls = 0;
    {
        ScopedConnection scoped = signal.AddListener([&](int) { ++calls; });
        signal.Dispatch(1);
    }
    signal.Dispatch(2);
    EXPECT_EQ(calls, 1);
}

TEST(Signal, HandleReleasedAfterSignalIsGoneDoesNothing) {
    Connection handle;
    ScopedConnection scoped;
    {
        NumberSignal signal;
        handle = signal.AddListener([](int) {});
        scoped = signal.AddListener([](int) {});
        EXPECT_TRUE(handle.IsConnected());
    }
    EXPECT_FALSE(handle.IsConnected());
    handle.Disconnect();
    scoped.Disconnect();  // and again in its destructor
}

// The reentrancy table: each row changes the listener set from inside a dispatch and states which
// listeners the first and the second dispatch must reach.
struct ReentrancyCase {
    const char* name;
    // Given the signal, a log and the connection of listener "b", builds the listeners.
    void (*setup)(NumberSignal&, std::vector<std::string>&, std::vector<Connection>&);
    std::vector<std::string> expected;  // calls of two dispatches, separated by "|"
};

void RemoveLaterDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(2);
    c[0] = s.AddListener([&](int) {
        log.push_back("a");
        c[1].Disconnect();
    });
    c[1] = s.AddListener([&](int) { log.push_back("b"); });
}

void RemoveSelfDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(2);
    c[0] = s.AddListener([&](int) {
        log.push_back("a");
        c[0].Disconnect();
    });
    c[1] = s.AddListener([&](int) { log.push_back("b"); });
}

void RemoveEarlierDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(2);
    c[0] = s.AddListener([&](int) { log.push_back("a"); });
    c[1] = s.AddListener([&](int) {
        log.push_back("b");
        c[0].Disconnect();
    });
}

void AddDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(1);
    c[0] = s.AddOnce([&](int) {
        log.push_back("a");
        s.AddListener([&](int) { log.push_back("new"); }).Forget();
    });
}

void RemoveAllDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>&) {
    s.AddListener([&](int) {
         log.push_back("a");
         s.RemoveAllListeners();
     }).Forget();
    s.AddListener([&](int) { log.push_back("b"); }).Forget();
}

void RecursiveDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>&) {
    s.AddListener([&](int depth) {
         log.push_back("a" + std::to_string(depth));
         if (depth == 1) {
             s.Dispatch(2);
         }
     }).Forget();
    s.AddListener([&](int depth) { log.push_back("b" + std::to_string(depth)); }).Forget();
}

void AddThenDispatchAgain(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(1);
    c[0] = s.AddOnce([&](int) {
        log.push_back("a");
        s.AddListener([&](int) { log.push_back("new"); }).Forget();
        s.Dispatch(2);  // a next dispatch: it sees the listener just added
    });
}

void AddThenRemoveDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(2);
    c[0] = s.AddOnce([&](int) {
        log.push_back("a");
        c[1] = s.AddListener([&](int) { log.push_back("new"); });
        c[1].Disconnect();
    });
    s.AddListener([&](int) { log.push_back("b"); }).Forget();
}

// More listeners leave during one dispatch than the tidying keeps aside on the stack.
void RemoveManyDuringDispatch(NumberSignal& s, std::vector<std::string>& log, std::vector<Connection>& c) {
    c.resize(6);
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i] = s.AddListener([&log, &c, i](int) {
            log.push_back(std::to_string(i));
            c[i].Disconnect();
        });
    }
    s.AddListener([&](int) { log.push_back("b"); }).Forget();
}

void PrintTo(const ReentrancyCase& row, std::ostream* os) {
    *os << row.name;
}

class SignalReentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(SignalReentrancy, FollowsTheRules) {
    const ReentrancyCase& row = GetParam();
    NumberSignal signal;
    std::vector<std::string> log;
    std::vector<Connection> connections;
    row.setup(signal, log, connections);
    signal.Dispatch(1);
    log.emplace_back("|");
    signal.Dispatch(1);
    EXPECT_EQ(log, row.expected) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignalReentrancy,
    ::testing::Values(
        ReentrancyCase{"remove_later", RemoveLaterDuringDispatch, {"a", "|", "a"}},
        ReentrancyCase{"remove_self", RemoveSelfDuringDispatch, {"a", "b", "|", "b"}},
        ReentrancyCase{"remove_earlier", RemoveEarlierDuringDispatch, {"a", "b", "|", "b"}},
        ReentrancyCase{"add_during", AddDuringDispatch, {"a", "|", "new"}},
        ReentrancyCase{"remove_all", RemoveAllDuringDispatch, {"a", "|"}},
        ReentrancyCase{"recursive", RecursiveDispatch, {"a1", "a2", "b2", "b1", "|", "a1", "a2", "b2", "b1"}},
        ReentrancyCase{"add_then_dispatch_again", AddThenDispatchAgain, {"a", "new", "|", "new"}},
        ReentrancyCase{"add_then_remove", AddThenRemoveDuringDispatch, {"a", "b", "|", "b"}},
        ReentrancyCase{
            "remove_many", RemoveManyDuringDispatch, {"0", "1", "2", "3", "4", "5", "b", "|", "b"}}),
    [](const ::testing::TestParamInfo<ReentrancyCase>& row) { return std::string(row.param.name); });

TEST(SignalLifetime, SignalDestroyedByItsOwnListenerStopsSafely) {
    auto signal = std::make_unique<NumberSignal>();
    std::vector<std::string> log;
    signal
        ->AddListener([&](int) {
            log.push_back("a");
            signal.reset();
        })
        .Forget();
    signal->AddListener([&](int) { log.push_back("b"); }).Forget();
    signal->Dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(signal, nullptr);
}

// A listener that destroys its signal may still use the handles of the signal's listeners, during
// that dispatch and after it: they see no listener, and the table goes with the last of them.
TEST(SignalLifetime, HandlesStayUsableAfterAListenerDestroysTheSignal) {
    auto signal = std::make_unique<NumberSignal>();
    std::vector<std::string> log;
    Connection later;
    Connection first = signal->AddListener([&](int) {
        log.push_back("a");
        signal.reset();
        log.push_back(later.IsConnected() ? "later connected" : "later gone");
        later.Disconnect();
        later.Disconnect();
    });
    later = signal->AddListener([&](int) { log.push_back("b"); });
    signal->Dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "later gone"}));
    EXPECT_FALSE(first.IsConnected());
    EXPECT_FALSE(later.IsConnected());
    first.Disconnect();
    Connection moved = std::move(first);
    EXPECT_FALSE(moved.IsConnected());
}

TEST(SignalLifetime, SignalDestroyedInsideARecursiveDispatchStopsBothSafely) {
    auto signal = std::make_unique<NumberSignal>();
    std::vector<std::string> log;
    signal
        ->AddListener([&](int depth) {
            log.push_back("a" + std::to_string(depth));
            if (depth == 1) {
                signal->Dispatch(2);
            } else {
                signal.reset();
            }
        })
        .Forget();
    signal->AddListener([&](int depth) { log.push_back("b" + std::to_string(depth)); }).Forget();
    signal->Dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2"}));
}

// A listener that throws ends the dispatch with its exception; the signal stays usable, and what
// was removed during that dispatch, or the signal itself when a listener destroyed it, is released
// (the leak check of the sanitizer build sees a table that is not).
TEST(SignalLifetime, ListenerThatThrowsLeavesTheSignalTidy) {
    NumberSignal signal;
    auto capture = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = capture;
    Connection removed = signal.AddListener([held = std::move(capture)](int) {});
    int calls = 0;
    signal
        .AddListener([&](int value) {
            ++calls;
            removed.Disconnect();
            if (value == 1) {
                throw std::runtime_error("listener failed");
            }
        })
        .Forget();
    EXPECT_THROW(signal.Dispatch(1), std::runtime_error);
    EXPECT_TRUE(watched.expired()) << "the listener removed during the failed dispatch is released";
    signal.Dispatch(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signal.ListenerCount(), 1u);

    auto doomed = std::make_unique<NumberSignal>();
    doomed
        ->AddListener([&doomed](int) {
            doomed.reset();
            throw std::runtime_error("listener failed after destroying its signal");
        })
        .Forget();
    EXPECT_THROW(doomed->Dispatch(1), std::runtime_error);
    EXPECT_EQ(doomed, nullptr);
}

TEST(SignalLifetime, ListenerOwnerDestroyedInsideItsOwnCallback) {
    struct Owner {
        explicit Owner(NumberSignal& s, std::unique_ptr<Owner>& self) {
            connection = s.AddListener([this, &self](int) {
                value = 1;
                self.reset();  // destroys this owner and its scoped connection mid-dispatch
            });
        }
        int value = 0;
        ScopedConnection connection;
    };
    NumberSignal signal;
    std::unique_ptr<Owner> owner;
    owner = std::make_unique<Owner>(signal, owner);
    int after = 0;
    signal.AddListener([&](int) { ++after; }).Forget();
    signal.Dispatch(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalLifetime, ListenerWhoseCapturesDisconnectAnotherListenerWhenDestroyed) {
    NumberSignal signal;
    int calls = 0;
    // The first listener owns the scoped connection of the second: removing the first destroys
    // that connection, which disconnects the second while the signal is tidying its table.
    auto second = std::make_shared<ScopedConnection>(signal.AddListener([&](int) { ++calls; }));
    Connection first = signal.AddListener([owned = std::move(second)](int) {});
    first.Disconnect();
    EXPECT_EQ(signal.ListenerCount(), 0u);
    signal.Dispatch(1);
    EXPECT_EQ(calls, 0);
}

// The handles of a signal's listeners outlive it in every order: a listener whose captures hold
// handles of the same signal is destroyed with it, and a listener whose captures own the signal
// destroys it while its own handle disconnects it.
TEST(SignalLifetime, HandlesOutliveTheirSignalInEveryOrder) {
    std::vector<Connection> kept;
    {
        auto signal = std::make_unique<NumberSignal>();
        auto scoped = std::make_shared<ScopedConnection>(signal->AddListener([](int) {}));
        kept.push_back(signal->AddListener([scoped](int) {}));
        kept.push_back(signal->AddListener([](int) {}));
        EXPECT_TRUE(kept.back().IsConnected());
        scoped.reset();
    }
    for (Connection& handle : kept) {
        EXPECT_FALSE(handle.IsConnected());
        handle.Disconnect();
    }

    auto owned = std::make_shared<std::unique_ptr<NumberSignal>>(std::make_unique<NumberSignal>());
    NumberSignal& signal = **owned;
    Connection other = signal.AddListener([](int) {});
    Connection owner = signal.AddListener([owned](int) {});
    // The only owner of the signal is the listener's capture: disconnecting it destroys both.
    std::weak_ptr<std::unique_ptr<NumberSignal>> watch = owned;
    owned.reset();
    owner.Disconnect();
    EXPECT_FALSE(owner.IsConnected());
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(other.IsConnected());
    other.Disconnect();
}

// Many listeners taken off one by one, from both ends and the middle, with listeners added in
// between: the rest keep their order, the counts stay right, and a removed listener's captures are
// released when it is removed, not when the table is next tidied.
TEST(SignalLifetime, ListenersRemovedOneByOneKeepOrderAndReleaseCapturesAtOnce) {
    NumberSignal signal;
    std::vector<int> calls;
    std::vector<Connection> connections;
    std::vector<std::weak_ptr<int>> captures;
    for (int index = 0; index < 100; ++index) {
        auto owned = std::make_shared<int>(index);
        captures.push_back(owned);
        connections.push_back(signal.AddListener([&calls, owned](int) { calls.push_back(*owned); }));
    }
    std::vector<int> expected;
    for (int index = 0; index < 100; ++index) {
        const bool removed = index < 30 || index >= 80 || index % 3 == 0;
        if (removed) {
            connections[static_cast<std::size_t>(index)].Disconnect();
            EXPECT_TRUE(captures[static_cast<std::size_t>(index)].expired()) << index;
        } else {
            expected.push_back(index);
        }
        if (index == 50) {
            // Added while dead slots wait in the table: called after every older listener.
            auto late = std::make_shared<int>(1000);
            signal.AddListener([&calls, late](int) { calls.push_back(*late); }).Forget();
        }
    }
    expected.push_back(1000);
    EXPECT_EQ(signal.ListenerCount(), expected.size());
    signal.Dispatch(0);
    EXPECT_EQ(calls, expected);
    for (Connection& connection : connections) {
        connection.Disconnect();
    }
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalLifetime, ConnectionGroupDisconnectsTogether) {
    NumberSignal signal;
    int calls = 0;
    {
        ConnectionGroup group;
        group += signal.AddListener([&](int) { ++calls; });
        group += signal.AddListener([&](int) { ++calls; });
        signal.Dispatch(1);
    }
    signal.Dispatch(1);
    EXPECT_EQ(calls, 2);
}

// A group grown past its small sizes keeps every handle, lets them all go together, and takes new
// ones after (a pooled view's component reuses its group).
TEST(SignalLifetime, ConnectionGroupKeepsEveryHandleAsItGrowsAndIsReused) {
    NumberSignal signal;
    NumberSignal other;
    int calls = 0;
    ConnectionGroup group;
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 12; ++index) {
            group += (index % 2 == 0 ? signal : other).AddListener([&calls](int) { ++calls; });
        }
        EXPECT_EQ(group.Size(), 12U);
        signal.Dispatch(1);
        other.Dispatch(1);
        EXPECT_EQ(calls, 12 * (round + 1));
        group.DisconnectAll();
        EXPECT_EQ(signal.ListenerCount() + other.ListenerCount(), 0U);
        signal.Dispatch(1);
        EXPECT_EQ(calls, 12 * (round + 1));
    }
}

}  // namespace signal_tests
}  // namespace fd::signals
