/*
 * Builds event buildings and event reward buildings from small JSON entries and checks how they
 * clone, sync and drive their services. The fixture binds the attention signal, a stepped clock
 * and a gift service double before a test makes a model. Tests then sync a second model into the
 * first and read the outcome from its getters, from attentionCalls and from the number of gift
 * loads after the clock is advanced.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "city/mapobjects/CityKindsFixture.h"
#include "city/mapobjects/EventBuildings.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/store/EventBuildingSignals.h"

#include <gtest/gtest.h>

namespace fd::test::event_buildings_tests {

using namespace city_kinds_fixture;
using Json = nlohmann::json;

class CountingGifts final : public ICityGiftsService {
public:
    bool HasAvailableGifts(int) const override { return false; }
    // The callback is dropped without being run, so a test sees how often gifts were requested and
    // nothing that would follow a finished load.
    void LoadAvailableGifts(std::function<void()>) override { ++loads; }
    int loads = 0;
};

class EventBuildingsTest : public CityKindsTest {
public:
    EventBuildingsTest() {
        Binder().Bind<SignalDisableAttentionViewOnEventBuilding>().ToValue(attention);
        Binder().Bind<ITimerManager>().ToValue(clock);
        Binder().Bind<ICityGiftsService>().ToValue(gifts);
        // The listener writes to attentionCalls through this. The connection is declared after
        // that vector, so it is destroyed first.
        heard = attention->AddListener([this](bool off) { attentionCalls.push_back(off); });
    }

    static Json Event(bool canUpgrade, int bricks) {
        return {{"building_id", 90},     {"building_level", 2},       {"building_logic_type", 34},
                {"building_map_id", 14}, {"can_upgrade", canUpgrade}, {"slot_skip_price", bricks}};
    }
    static Json Reward(std::int64_t nextGift, Json effects) {
        return {
            {"building_id", 91},     {"building_level", 1},          {"building_logic_type", 35},
            {"building_map_id", 15}, {"next_reward_time", nextGift}, {"status_effects", std::move(effects)}};
    }
    // The value doubles as the id, so effects with different values also have different ids.
    // Influence 1 is the one that counts towards the tax bonus.
    static Json Effect(int influence, int value) {
        return {{"id", value}, {"effect_type", 4}, {"influence_type", influence}, {"value", value}};
    }

    std::shared_ptr<SignalDisableAttentionViewOnEventBuilding> attention =
        std::make_shared<SignalDisableAttentionViewOnEventBuilding>();
    std::shared_ptr<SteppedTimerManager> clock = std::make_shared<SteppedTimerManager>();
    std::shared_ptr<CountingGifts> gifts = std::make_shared<CountingGifts>();
    std::vector<bool> attentionCalls;
    signals::ScopedConnection heard;
};

TEST_F(EventBuildingsTest, BothKindsAreMadeByTheCatalogueAsTheirOwnModels) {
    const auto event = Make<IEventBuilding>(Event(true, 30));
    EXPECT_NE(dynamic_cast<EventBuilding*>(event.get()), nullptr);
    EXPECT_EQ(event->MapObjectType(), MapObjectintTypes::EventBuilding);
    EXPECT_TRUE(event->ReadyToUpgrade());
    EXPECT_EQ(event->BricksPrice(), 30);
    const auto clone = std::dynamic_pointer_cast<IEventBuilding>(event->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->ReadyToUpgrade());
    EXPECT_EQ(clone->BricksPrice(), 30);

    const auto reward = Make<IEventBuildingReward>(Reward(1'000'500, Json::array({Effect(1, 10)})));
    EXPECT_NE(dynamic_cast<EventBuildingReward*>(reward.get()), nullptr);
    EXPECT_EQ(reward->MapObjectType(), MapObjectintTypes::EventBuildingReward);
    EXPECT_EQ(reward->NextRewardTime(), 1'000'500);
    const auto rewardClone = std::dynamic_pointer_cast<IEventBuildingReward>(reward->Clone());
    ASSERT_NE(rewardClone, nullptr);
    // Clone carries over neither part: the source has one effect and the time 1'000'500, the copy
    // an empty list and 0.
    EXPECT_TRUE(rewardClone->Effects().empty()) << "the effects and the gift time are not copied";
    EXPECT_EQ(rewardClone->NextRewardTime(), 0);

    const std::vector<MapObjectintTypes> kinds = MapObjectKinds::Of(Binder()).Kinds();
    for (const MapObjectintTypes kind :
         {MapObjectintTypes::EventBuilding, MapObjectintTypes::EventBuildingReward}) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << ToString(kind);
    }
}

TEST_F(EventBuildingsTest, ASyncThatClosesTheStageSwitchesTheAttentionOffAndOneThatOpensItLeavesIt) {
    const auto event = Make<IEventBuilding>(Event(true, 30));
    const auto closed = Make<IEventBuilding>(Event(false, 45));
    event->SyncServerModel(static_cast<IMapBuilding*>(closed.get()));
    EXPECT_FALSE(event->ReadyToUpgrade());
    EXPECT_EQ(event->BricksPrice(), 45);
    // The list holds one entry per dispatch, so comparing it with a single true checks both the
    // value and that the signal fired once.
    EXPECT_EQ(attentionCalls, std::vector<bool>{true});

    const auto open = Make<IEventBuilding>(Event(true, 50));
    event->SyncServerModel(static_cast<IMapBuilding*>(open.get()));
    EXPECT_TRUE(event->ReadyToUpgrade());
    // Still the one entry from the closing sync: going back to upgradable sends no false.
    EXPECT_EQ(attentionCalls, std::vector<bool>{true});
}

TEST_F(EventBuildingsTest, TheTaxBonusIsTheFirstIncreasingEffect) {
    struct Row {
        Json effects;
        int bonus;
    };
    // In the middle row the influence 2 effect is skipped and the first influence 1 effect gives
    // 10; the later 20 is neither added nor preferred as the larger.
    for (const Row& row :
         {Row{Json::array(), 0}, Row{Json::array({Effect(2, 5), Effect(1, 10), Effect(1, 20)}), 10},
          Row{Json::array({Effect(3, 7)}), 0}}) {
        SCOPED_TRACE(row.effects.dump());
        EXPECT_EQ(Make<IEventBuildingReward>(Reward(0, row.effects))->TaxBonus(), row.bonus);
    }
}

TEST_F(EventBuildingsTest, ASecondSyncKeepsTheFirstEffectsTakesTheNewGiftTimeAndItsTimerAsksForGifts) {
    auto reward = std::dynamic_pointer_cast<EventBuildingReward>(
        std::shared_ptr<IEventBuildingReward>(Make<IEventBuildingReward>(Reward(0, Json::array()))));
    ASSERT_NE(reward, nullptr);
    // The model starts with no effects, so this sync fills them and sets a gift time 600 away. The
    // next one brings 30 and a time 5 away: the bonus stays 10 while the time is replaced.
    reward->OnSync(Make<IEventBuildingReward>(Reward(clock->now + 600, Json::array({Effect(1, 10)}))));
    reward->OnSync(Make<IEventBuildingReward>(Reward(clock->now + 5, Json::array({Effect(1, 30)}))));
    EXPECT_EQ(reward->TaxBonus(), 10);
    EXPECT_EQ(reward->NextRewardTime(), clock->now + 5);
    EXPECT_EQ(clock->Running(), 1) << "the first gift timer was cancelled";
    clock->Advance(4);
    EXPECT_EQ(gifts->loads, 0);
    clock->Advance(1);
    EXPECT_EQ(gifts->loads, 1);

    // A gift time already past asks at the next tick; another kind's sync is ignored.
    reward->OnSync(Make<IEventBuildingReward>(Reward(clock->now - 100, Json::array())));
    reward->OnSync(Make<IEventBuilding>(Event(false, 0)));
    // Loads go from 1 to 2, so the event building's sync neither cancelled the pending request nor
    // added another.
    clock->Advance(1);
    EXPECT_EQ(gifts->loads, 2);
}

}  // namespace fd::test::event_buildings_tests
