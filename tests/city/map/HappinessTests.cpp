/*
 * Runs the city's happiness data inside a real injection context and checks what a write
 * announces, how a server answer reaches the data, and which events lead to a new request. The
 * fixture binds the groups and signals first, then resolves the city and the happiness data and
 * records two signals as strings in the order they arrive. Requests stay open until a test plays
 * the server by calling a stored callback. The test doubles belong to the fixture and not to the
 * context, so they can still be called once the context is gone.
 */
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CityTestDoubles.h"
#include "city/map/HappinessBindings.h"
#include "city/map/PopulationBindings.h"
#include "city/map/UserCityBindings.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace happiness_tests {

// City map endpoints that keep the happiness requests for the test to answer; every other
// operation does nothing.
class HappinessEndpoints final : public CityMapEndpointsStub<> {
public:
    // Callbacks in the order of the requests, never removed. The size is therefore the number of
    // requests so far, and an entry that is left uncalled plays a request without an answer.
    std::vector<std::function<void(int)>> asked;

    void GetHappinessInfo(std::function<void(int)> callback) override {
        asked.push_back(std::move(callback));
    }

    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)>) override {}
};

// City status effects whose change event a test fires by hand through Raise. Listeners run in the
// order they were added, since the map is sorted by handle and handles only grow.
class StatusEffects final : public ICityStatusEffectService {
public:
    std::map<int, std::function<void()>> listeners;
    int AddStatusEffectsChangedListener(std::function<void()> listener) override {
        // The increment comes first, so the first handle is 1 and 0 is never given out. Removing a
        // listener does not free its handle for reuse.
        listeners[++m_next] = std::move(listener);
        return m_next;
    }
    void RemoveStatusEffectsChangedListener(int handle) override { listeners.erase(handle); }
    void Raise() {
        for (auto& [handle, listener] : listeners) {
            listener();
        }
    }

private:
    int m_next = 0;
};

// The city, population and happiness groups of the game with the level-up and the UI's happiness
// signals; the endpoints and the status effects are bound when a test says so.
class HappinessFixture {
public:
    explicit HappinessFixture(bool withEndpoints = true, bool withStatusEffects = false)
        : m_context(std::make_unique<ioc::Context>()) {
        // All bindings are made before the first GetInstance below, so the resolved objects can
        // find the signals and the optional services.
        UserCityBinds(*m_context);
        PopulationBinds(*m_context);
        HappinessBinds(*m_context);
        ioc::CommandBinder& commands = m_context->GetCommandBinder();
        commands.BindSignal<UserLevelUpSignal>();
        commands.BindSignal<SignalOnUpdatedHappiness>();
        commands.BindSignal<SignalUpdateDataHappiness>();
        if (withEndpoints) {
            Binder().Bind<ICityMapEndpoints>().ToValue(endpoints);
        }
        if (withStatusEffects) {
            Binder().Bind<ICityStatusEffectService>().ToValue(statusEffects);
        }
        city = Binder().GetInstance<IUserCity>();
        happiness = Binder().GetInstance<IHappinessData>();
        m_connections += Signal<UpdatePopulationSatisfactionSignal>().AddListener(
            [this](const std::shared_ptr<IHappinessData>& data) {
                // Compares pointers, not values: the signal has to carry the very instance the
                // container gave the fixture. Another instance with equal numbers would record the
                // second text and fail the tests that compare the list.
                dispatched.push_back(data == happiness ? "satisfaction" : "satisfaction of another");
            });
        m_connections +=
            Signal<SignalOnUpdatedHappiness>().AddListener([this] { dispatched.emplace_back("updated"); });
    }

    ioc::InjectionBinder& Binder() { return m_context->GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return *Binder().GetInstance<S>();
    }
    // Ends the context in the middle of a test. The listeners go first, while their signals still
    // exist, then the fixture's own references, so that they do not keep the city and the
    // happiness data alive past the context. Binder and Signal must not be called afterwards,
    // because m_context is null.
    void EndContext() {
        m_connections.DisconnectAll();
        happiness.reset();
        city.reset();
        m_context.reset();
    }

    // Both doubles are declared before m_context and are therefore destroyed after it, which lets
    // the context's objects reach them during their own teardown.
    HappinessEndpoints endpoints;
    StatusEffects statusEffects;
    std::shared_ptr<IUserCity> city;
    std::shared_ptr<IHappinessData> happiness;
    std::vector<std::string> dispatched;

private:
    std::unique_ptr<ioc::Context> m_context;
    signals::ConnectionGroup m_connections;
};

TEST(HappinessTest, EveryWriteAnnouncesItselfAlsoWhenUnchanged) {
    HappinessFixture fixture;
    // Writing to the city directly gives the test its starting value and sends neither recorded
    // signal: the list at the end holds only the two pairs from UpdateData.
    fixture.city->Happiness(25);
    fixture.happiness->UpdateData(40);
    EXPECT_EQ(fixture.happiness->PreviousHappinessPercent(), 25);
    // Writing 40 over 40 still moves the current value into the previous one, so the previous
    // percent goes from 25 to 40 and a second pair of signals follows.
    fixture.happiness->UpdateData(40);
    EXPECT_EQ(fixture.happiness->PreviousHappinessPercent(), 40);
    EXPECT_EQ(fixture.happiness->TotalHappinessPercent(), 40);
    EXPECT_EQ(fixture.city->Happiness(), 40);
    EXPECT_EQ(fixture.dispatched,
              (std::vector<std::string>{"satisfaction", "updated", "satisfaction", "updated"}));
}

TEST(HappinessTest, TheServersAnswerIsWrittenAndAFailureKeepsTheValue) {
    HappinessFixture fixture;
    fixture.city->Happiness(25);
    fixture.happiness->UpdateHappiness();
    fixture.happiness->UpdateHappiness();
    ASSERT_EQ(fixture.endpoints.asked.size(), 2u);
    // The first request failed: the facade never calls it back.
    fixture.endpoints.asked[1](73);
    EXPECT_EQ(fixture.happiness->TotalHappinessPercent(), 73);
    EXPECT_EQ(fixture.happiness->PreviousHappinessPercent(), 25);
    EXPECT_EQ(fixture.dispatched, (std::vector<std::string>{"satisfaction", "updated"}));
}

TEST(HappinessTest, AsksTheServerWhenTheHappinessMayHaveChanged) {
    struct Row {
        const char* name;
        std::function<void(HappinessFixture&)> event;
    };
    const std::vector<Row> rows = {
        {"a level up", [](HappinessFixture& f) { f.Signal<UserLevelUpSignal>().Dispatch(); }},
        {"buildings changed", [](HappinessFixture& f) { f.Signal<SignalUpdateDataHappiness>().Dispatch(); }},
        {"the status effects changed", [](HappinessFixture& f) { f.statusEffects.Raise(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row keeps the requests apart. A count of exactly one also shows
        // that building the fixture asks nothing by itself.
        HappinessFixture fixture(true, true);
        row.event(fixture);
        EXPECT_EQ(fixture.endpoints.asked.size(), 1u);
    }
}

// An answer or a status change that arrives after the context has ended reaches nothing.
TEST(HappinessTest, LateCallsAfterTheContextEndedDoNothing) {
    HappinessFixture fixture(true, true);
    fixture.happiness->UpdateHappiness();
    ASSERT_EQ(fixture.endpoints.asked.size(), 1u);
    fixture.EndContext();
    // The stored callback outlives the happiness data that passed it in, so it has to cope with
    // its target being gone.
    fixture.endpoints.asked[0](90);
    fixture.statusEffects.Raise();
    // Still the one request from before the end: the raised status change did not ask again.
    EXPECT_EQ(fixture.endpoints.asked.size(), 1u);
    EXPECT_TRUE(fixture.dispatched.empty());
}

}  // namespace happiness_tests
}  // namespace fd::test
