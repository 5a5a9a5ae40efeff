#include <memory>
#include <vector>

#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/BlockedStateRelay.h"
#include "views/mapobjects/ViewComponentBindings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace blocked_state_relay_tests {

// The relay as the views' registration binds it, over the game-wide signal.
class BlockedStateRelayTest : public ::testing::Test {
protected:
    BlockedStateRelayTest() {
        binder.Bind<SignalOnMapObjectBlockedStateChange>().ToValue(signal);
        BindViewComponents(binder);
        relay = binder.GetInstance<BlockedStateRelay>().get();
    }

    struct Heard {
        const IMapObject* object;
        bool blocked;
        bool operator==(const Heard&) const = default;
    };

    signals::Connection Record(const std::shared_ptr<IMapObject>& object, std::vector<Heard>& into) {
        return relay->Listen(*object, [&into](const std::shared_ptr<IMapObject>& changed, bool blocked) {
            into.push_back({changed.get(), blocked});
        });
    }

    SignalOnMapObjectBlockedStateChange signal;
    ioc::InjectionBinder binder;
    BlockedStateRelay* relay = nullptr;
    std::shared_ptr<IMapObject> first = std::make_shared<StubMapBuilding>();
    std::shared_ptr<IMapObject> second = std::make_shared<StubMapBuilding>();
};

// Each listener hears the changes of its own object only, until its handle is dropped; an object
// whose listeners have all gone is heard again by a later listener.
TEST_F(BlockedStateRelayTest, ListenersHearTheirOwnObjectsChangesOnly) {
    ASSERT_NE(relay, nullptr);
    std::vector<Heard> firstHeard;
    std::vector<Heard> secondHeard;
    signals::Connection firstListening = Record(first, firstHeard);
    const signals::ScopedConnection secondListening = Record(second, secondHeard);

    signal.Dispatch(first, true);
    signal.Dispatch(second, false);
    signal.Dispatch(nullptr, true);
    EXPECT_EQ(firstHeard, (std::vector<Heard>{{first.get(), true}}));
    EXPECT_EQ(secondHeard, (std::vector<Heard>{{second.get(), false}}));

    firstListening.Disconnect();
    signal.Dispatch(first, false);  // heard by none, and the object's entry goes
    EXPECT_EQ(firstHeard.size(), 1u);
    const signals::ScopedConnection again = Record(first, firstHeard);
    signal.Dispatch(first, false);
    EXPECT_EQ(firstHeard, (std::vector<Heard>{{first.get(), true}, {first.get(), false}}));
    EXPECT_EQ(secondHeard.size(), 1u);
}

// A listener may stop listening, or start listening to another object, while a change is handed on.
TEST_F(BlockedStateRelayTest, ListenersMayComeAndGoDuringAChange) {
    ASSERT_NE(relay, nullptr);
    std::vector<Heard> secondHeard;
    signals::ScopedConnection later;
    signals::ScopedConnection self;
    int calls = 0;
    self = relay->Listen(*first, [&](const std::shared_ptr<IMapObject>&, bool) {
        ++calls;
        self.Disconnect();
        later = Record(second, secondHeard);
        signal.Dispatch(first, true);  // nested: no listener of the first is left
    });
    signal.Dispatch(first, false);
    signal.Dispatch(second, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(secondHeard, (std::vector<Heard>{{second.get(), true}}));
}

}  // namespace blocked_state_relay_tests
}  // namespace fd::test
