/*
 * Pins down who runs a cleanup action and when. A plain Disposable is a shared handle that acts
 * only on an explicit Dispose, while the composite and serial holders own what they are given and
 * dispose it when they are destroyed. Once a holder has been disposed, it disposes newcomers on
 * arrival, so nothing added late is left running.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/Disposable.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace disposable_tests {

TEST(Disposable, ActionRunsOnceThroughAnyCopy) {
    int runs = 0;
    Disposable first = Disposable::Create([&] { ++runs; });
    // Copies share one state: disposing either marks both as disposed, and the action runs a
    // single time.
    Disposable copy = first;
    EXPECT_FALSE(copy.IsDisposed());
    first.Dispose();
    first.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(copy.IsDisposed());
}

TEST(Disposable, EmptyAndMovedFromHandlesAreHarmless) {
    Disposable empty;
    // A handle with no action counts as already disposed.
    EXPECT_TRUE(empty.IsDisposed());
    empty.Dispose();

    int runs = 0;
    Disposable source = Disposable::Create([&] { ++runs; });
    Disposable target = std::move(source);
    // The move took the action along, so this call must do nothing and leave it for target.
    source.Dispose();  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): must stay usable
    EXPECT_EQ(runs, 0);
    target.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(Disposable, DroppingTheHandleDoesNotDispose) {
    int runs = 0;
    {
        // Going out of scope runs nothing, which is why an owner has to call Dispose or hand the
        // handle to a holder.
        Disposable handle = Disposable::Create([&] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

TEST(CompositeDisposable, DisposesEverythingAndLaterAdditionsAtOnce) {
    std::vector<std::string> log;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([&] { log.push_back("a"); }));
    bag += Disposable::Create([&] { log.push_back("b"); });
    EXPECT_EQ(bag.Count(), 2u);
    bag.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    bag.Add(Disposable::Create([&] { log.push_back("late"); }));
    EXPECT_EQ(log.back(), "late");
    EXPECT_TRUE(bag.IsDisposed());
}

TEST(CompositeDisposable, ClearDisposesButKeepsTheBagUsable) {
    int runs = 0;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([&] { ++runs; }));
    bag.Clear();
    EXPECT_EQ(runs, 1);
    // Unlike after Dispose, the new entry is kept and not run. It runs when the bag is destroyed,
    // and runs is declared before the bag so that it still exists then.
    bag.Add(Disposable::Create([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bag.Count(), 1u);
    EXPECT_FALSE(bag.IsDisposed());
}

TEST(CompositeDisposable, DestructionDisposes) {
    int runs = 0;
    {
        CompositeDisposable bag;
        bag.Add(Disposable::Create([&] { ++runs; }));
    }
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, EntryAddingToTheBagWhileItIsDisposedIsDisposedToo) {
    auto bag = std::make_shared<CompositeDisposable>();
    int lateRuns = 0;
    // The outer action adds a second entry in the middle of the bag's own Dispose. That entry must
    // be disposed as well, not stored in a bag that is already finished.
    bag->Add(Disposable::Create([&] { bag->Add(Disposable::Create([&] { ++lateRuns; })); }));
    bag->Dispose();
    EXPECT_EQ(lateRuns, 1);
}

TEST(SerialDisposable, SettingReplacesAndDisposesThePrevious) {
    std::vector<std::string> log;
    SerialDisposable serial;
    serial.Set(Disposable::Create([&] { log.push_back("first"); }));
    serial.Set(Disposable::Create([&] { log.push_back("second"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    serial.Dispose();
    // The serial is already disposed, so the new entry runs at once instead of becoming the
    // current one.
    serial.Set(Disposable::Create([&] { log.push_back("third"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(SerialDisposable, DestructionDisposesTheCurrentOne) {
    int runs = 0;
    {
        SerialDisposable serial;
        serial.Set(Disposable::Create([&] { ++runs; }));
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace disposable_tests
}  // namespace fd::rx
