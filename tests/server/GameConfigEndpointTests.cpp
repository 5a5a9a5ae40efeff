/*
 * Checks how the game configuration and the building slots are loaded through the communicator,
 * from the request to the filled object. The loopback tests log in to a local server, start a load
 * and tick until a callback or an error arrives. The endpoint tests script the answers instead:
 * AnswerLast supplies a body and DeliverConversions must run before its outcome is looked at.
 * There a good load comes first, so that a bad one has earlier data it could damage. Callback
 * counts and the shared errors list tell success from failure.
 */
#include <memory>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "data/config/GameConfigData.h"
#include "data/shop/BuildingSlotsData.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/LoopbackFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace game_config_endpoint_tests {

// Loads the context's configuration through the facade as the balance loading does; counts the
// calls back and checks each hands back the bound instance.
class ConfigurationLoad {
public:
    explicit ConfigurationLoad(std::shared_ptr<IGameConfigData> config) : m_config(std::move(config)) {}

    void Start(IServerCommunicator& communicator, ILocalDataManager& localData) {
        // The cast goes from one interface of the object to another, and the reference form throws
        // std::bad_cast if the bound class does not implement IGameBalanceData. The callback
        // captures this, so the ConfigurationLoad must stay alive until the answer has been
        // delivered.
        dynamic_cast<IGameBalanceData&>(*m_config).LoadData(
            communicator, localData, [this](IGameBalanceData& loaded) {
                ++calls;
                // Both sides are IGameBalanceData pointers before they are compared. An object
                // with several bases can have a different address for each base, so the interface
                // types must match for the comparison to mean the same object.
                sameInstance = &loaded == dynamic_cast<IGameBalanceData*>(m_config.get());
            });
    }

    int calls = 0;
    bool sameInstance = false;

private:
    std::shared_ptr<IGameConfigData> m_config;
};

class GameConfigLoopbackTest : public LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        // The singleton binding has to be in place before the serializer is given the binder and
        // before GetInstance. It makes the object held in config the one that other users of this
        // binder receive, which the same-instance check relies on.
        binder.Bind<IGameConfigData>().To<GameConfigData>().ToSingleton();
        serializer.MakeModelsWith(binder);
        config = binder.GetInstance<IGameConfigData>();
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        // An error ends the wait as well, so a refused login does not have to run into the time
        // limit. The assertion after it then separates a real login from a wait that ended through
        // an error.
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
    }

    ioc::InjectionBinder binder;
    std::shared_ptr<IGameConfigData> config;
};

// The local server's sample configuration is read into the bound instance, which the load hands
// back; the sample is consistent with the rest of the sample data.
TEST_F(GameConfigLoopbackTest, TheSampleConfigurationFillsTheBoundInstance) {
    ConfigurationLoad load(config);
    load.Start(communicator, localData);
    ASSERT_TRUE(TickUntil([&] { return load.calls > 0 || !errors.empty(); }, "the configuration"));
    // The streamed text is evaluated only when the assertion fails, so errors.front() is not
    // reached while the list is empty.
    ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
    EXPECT_TRUE(failedConversions.empty());
    EXPECT_EQ(load.calls, 1);
    EXPECT_TRUE(load.sameInstance);
    // The size is asserted before element 0 is read. A count of exactly one also shows that a
    // single load does not ask twice.
    ASSERT_EQ(RequestsTo("/v1/game/config").size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/game/config")[0].method, "GET");

    EXPECT_EQ(config->ServiceCapLimit().front(), std::make_pair(MapObjectintTypes::School, 40));
    ASSERT_NE(config->TimerConfigs(), nullptr);
    ASSERT_EQ(config->TimerConfigs()->size(), 3u);
    // Consecutive skip rows share their bound, and every row has a hard currency price.
    for (std::size_t row = 0; row < config->TimerConfigs()->size(); ++row) {
        const TimerConfig& timer = config->TimerConfigs()->at(row);
        ASSERT_NE(timer.SkipTimePrice, nullptr) << row;
        EXPECT_EQ(timer.SkipTimePrice->Type, WorthType::Hard) << row;
        // Row 0 has no predecessor, so three rows give two comparisons: row 1 starts where row 0
        // ends, and row 2 where row 1 ends. A gap or an overlap between rows fails here.
        if (row > 0) {
            EXPECT_EQ(timer.TimeFrom, config->TimerConfigs()->at(row - 1).TimeTo) << row;
        }
    }
    EXPECT_EQ(config->FoodSupplyConfig().Products.at(0).Id, 3) << "bread";
    EXPECT_EQ(config->SoukConfig().TopTradeline.size(), 3u);
    // FindHardStep returns a pointer, so it is asserted non-null before the next check
    // dereferences it.
    ASSERT_NE(config->TutorialConfigDate().FindHardStep(1), nullptr);
    EXPECT_EQ(config->TutorialConfigDate().FindHardStep(1)->ActionData.at(0).BuildingData.at(0).Id, 2)
        << "the farm";
    EXPECT_EQ(config->ProductionBoostConfig().size(), 3u);
    EXPECT_EQ(config->HappinessBoostRange().CheckRange(400), 150);
}

// The local server's slot configuration reaches the slot holder in the server's order.
TEST_F(GameConfigLoopbackTest, TheSampleSlotConfigurationFillsTheSlotHolder) {
    BuildingSlotsData slots;
    int calls = 0;
    // A callback with this holder adds 1 and one with another object adds 100. The later check for
    // 1 therefore covers both the count and the identity: two right calls would give 2, and one
    // wrong call 100.
    slots.LoadData(communicator, localData,
                   [&](IGameBalanceData& loaded) { calls += &loaded == &slots ? 1 : 100; });
    ASSERT_TRUE(TickUntil([&] { return calls > 0 || !errors.empty(); }, "the slot configuration"));
    ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(RequestsTo("/v1/game/factory-slots").size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/game/factory-slots")[0].method, "GET");
    ASSERT_EQ(slots.BuildingSlotsDataList().size(), 5u);
    // The checks go by position, so they hold the order as well as the content: the farm must be
    // the first building, and its third slot, at index 2, must carry id 3.
    const BuildingSlotData& farm = slots.BuildingSlotsDataList()[0];
    EXPECT_EQ(farm.BuildingId, 2);
    ASSERT_EQ(farm.SlotData.size(), 3u);
    EXPECT_EQ(farm.SlotData[2].SlotId, 3);
    EXPECT_EQ(farm.SlotData[2].Price, 10);
}

class GameConfigEndpointTest : public ServerFixture {};

// An answer that cannot be read as a configuration fails its request through the common error
// handling: no call back, and the configuration read before stays as it was.
TEST_F(GameConfigEndpointTest, AConfigurationThatCannotBeReadFailsTheRequestAndKeepsTheEarlierOne) {
    ioc::InjectionBinder binder;
    binder.Bind<IGameConfigData>().To<GameConfigData>().ToSingleton();
    serializer.MakeModelsWith(binder);
    const auto config = binder.GetInstance<IGameConfigData>();
    const auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    // The load is handed localData, so the keeper has to be registered there before tags are
    // announced through it.
    localData.AddData(keeper);

    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no JSON", "config"},
        {"a list", "[]"},
        {"a number out of range", R"({"ads_limit": 1e100})"},
        {"a bad souk", R"({"souk": {"loot_boxes": 3}})"},
    };
    int tag = 0;
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        // The counter goes up once per round and is shared by both loads, giving good-1, bad-1,
        // good-2, bad-2 and so on. No announced tag repeats, so neither load meets a tag that an
        // earlier answer already came with.
        keeper->ApplyAnnouncedEtags({{"v1/game/config", "good-" + std::to_string(++tag)}});
        ConfigurationLoad good(config);
        good.Start(communicator, localData);
        // The empty timer list is deliberate: it gives TimerConfigs() a value that is empty but
        // not null, which the last check of the round can then look for.
        transport.AnswerLast(200, R"({"ads_limit": 5, "timer_config": []})");
        DeliverConversions();
        ASSERT_EQ(good.calls, 1);
        ASSERT_EQ(config->AdsLimit(), 5);

        keeper->ApplyAnnouncedEtags({{"v1/game/config", "bad-" + std::to_string(tag)}});
        // The fixture's error list grows over the rounds, so the check is for one more than before
        // and not for a fixed size.
        const std::size_t errorsBefore = errors.size();
        ConfigurationLoad load(config);
        load.Start(communicator, localData);
        transport.AnswerLast(200, bad);
        DeliverConversions();
        EXPECT_EQ(load.calls, 0);
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_NE(errors.back()->URL().find("/v1/game/config"), std::string::npos);
        // The out-of-range case puts its bad number in ads_limit itself, so a value written before
        // the failure was noticed would show up here in place of 5.
        EXPECT_EQ(config->AdsLimit(), 5);
        EXPECT_NE(config->TimerConfigs(), nullptr);
    }
}

// A slot configuration that cannot be read fails its request through the common error handling and
// the holder keeps the list it had.
TEST_F(GameConfigEndpointTest, ASlotConfigurationThatCannotBeReadFailsTheRequestAndKeepsTheEarlierOne) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"an object", R"({"building_id": 2})"},
        {"an entry that is a number", "[2]"},
        {"slots that are an object", R"([{"building_id": 2, "slots": {"slot": 1}}])"},
        {"a price out of range", R"([{"building_id": 2, "slots": [{"slot": 1, "price": 1e12}]}])"},
        {"a building id that is text", R"([{"building_id": "farm"}])"},
    };
    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        // A new holder per case keeps the rounds apart: the one entry found at the end can only
        // come from this round's good answer.
        BuildingSlotsData slots;
        int calls = 0;
        slots.LoadData(communicator, localData, [&](IGameBalanceData&) { ++calls; });
        transport.AnswerLast(200, R"([{"building_id": 2, "slots": [{"slot": 1, "price": 0}]}])");
        DeliverConversions();
        ASSERT_EQ(calls, 1);

        const std::size_t errorsBefore = errors.size();
        // Both loads add to the same counter, so a total that stays at 1 means the second callback
        // did not run.
        slots.LoadData(communicator, localData, [&](IGameBalanceData&) { ++calls; });
        transport.AnswerLast(200, bad);
        DeliverConversions();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_NE(errors.back()->URL().find("/v1/game/factory-slots"), std::string::npos);
        ASSERT_EQ(slots.BuildingSlotsDataList().size(), 1u);
        // Several bad bodies repeat building id 2 with unusable slots. The surviving slot shows
        // that the old entry was neither emptied nor replaced by a half-read one.
        EXPECT_EQ(slots.BuildingSlotsDataList()[0].SlotData.size(), 1u);
    }
}

}  // namespace game_config_endpoint_tests
}  // namespace fd::test
