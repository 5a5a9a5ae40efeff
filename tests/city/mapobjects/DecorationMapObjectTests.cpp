#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/DecorationMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/RewardTestDoubles.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/BuildingShopServiceStub.h"
#include "support/CityMapStubs.h"
#include "support/DecorationsPanelDouble.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/QueltAnalyticsStub.h"
#include "vocabulary/BuildingSource.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace decoration_map_object_tests {

using Json = nlohmann::json;

constexpr int kBench = 26;
constexpr int kSquare = 21;
constexpr int kEntry = 901;

// The decoration catalogue: each type's levels, their last level and whether a next level exists.
class DecorationCatalogue final : public StubMapObjectsData {
public:
    const EntryList* GetAllMapObjectsById(int buildingId) override {
        lists[buildingId].clear();
        for (const auto& [key, entry] : entries) {
            if (key.first == buildingId) {
                lists[buildingId].push_back(entry);
            }
        }
        return lists[buildingId].empty() ? nullptr : &lists[buildingId];
    }
    int GetLastLevelByBuildingId(int buildingId) override {
        int last = 0;
        for (const auto& [key, entry] : entries) {
            last = key.first == buildingId ? std::max(last, key.second) : last;
        }
        return last;
    }
    bool HasNextLevel(const IMapObject& building) override {
        return entries.contains({building.ObjectTypeID().Value(), building.Level() + 1});
    }
    std::map<int, EntryList> lists;
};

// A sector map that records what the decoration does to its grid and whether it may turn.
class TurningMap final : public StubCityMap {
public:
    bool HasEmptyCellsForBuilding(const IMapObject& /*object*/, int direction) const override {
        asked.push_back(direction);
        return freeToTurn;
    }
    void RemoveMapObjectFromGrid(engine::Vector2Int cell, const std::shared_ptr<IMapObject>&) override {
        offGrid.push_back(cell);
    }
    void AddObject(const std::shared_ptr<IMapObject>& object, engine::Vector2Int cell) override {
        added.emplace_back(cell, object->Dimensions());
    }
    void RemoveMapObject(const std::shared_ptr<IMapObject>& object) override { removed.push_back(object); }

    bool freeToTurn = true;
    mutable std::vector<int> asked;
    std::vector<engine::Vector2Int> offGrid;
    std::vector<std::pair<engine::Vector2Int, Vector2F>> added;
    std::vector<std::shared_ptr<IMapObject>> removed;
};

class OneMapGame final : public fd::testing::GameManagerStub {
public:
    explicit OneMapGame(ICityMap& map) : m_map(map) {}
    ICityMap* GetMap(BusinessSectorsTypes /*sector*/) const override { return &m_map; }

private:
    ICityMap& m_map;
};

// Records the turns, removals and reward claims the decoration sends; the test answers them.
class DecorationEndpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    struct Turn {
        std::string mapId;
        int direction = 0;
        Vector2F position;
        int sector = 0;
        SyncCallback answer;
    };
    void BuildingRotate(const std::string& mapId, int direction, Vector2F position,
                        Id<IBusinessSector> sector, SyncCallback answer) override {
        turns.push_back({mapId, direction, position, sector.Value(), std::move(answer)});
    }
    void BuildingRemove(const std::string& mapId, std::function<void(bool)> answer) override {
        removals.emplace_back(mapId, std::move(answer));
    }
    void ClaimCollectable(int mapId, int level, engine::Vector2Int cell, int sector,
                          const std::vector<UsedReward>& rewards,
                          std::function<void(std::vector<MapObjectData>)> answer,
                          std::function<void(std::string)> /*error*/) override {
        claims.push_back({mapId, level, cell, sector, rewards, std::move(answer), {}});
    }
    std::vector<Turn> turns;
    std::vector<std::pair<std::string, std::function<void(bool)>>> removals;
    std::vector<ClaimRecordingEndpoints::Claim> claims;
};

class StorageShop final : public fd::testing::BuildingShopServiceStub {
public:
    void AddDecorationFreeBuilding(int buildingId, int mapObjectId, int level) override {
        stored.push_back({buildingId, mapObjectId, level});
    }
    std::vector<std::vector<int>> stored;
};

// The merge timers of the test: a running timer per map id.
class MergeTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType type, int mapId) override {
        const auto found = running.find(mapId);
        return type == TimerType::MergeTimer && found != running.end() ? found->second : nullptr;
    }
    void ConfirmTimer(TimerType /*type*/, int mapId) override { confirmed.push_back(mapId); }
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType /*type*/, const TargetData& target) override {
        started.push_back(target);
        return nullptr;
    }
    const TimersData* GetTimersData(TimerType /*type*/, int typeId, int level) const override {
        return configuration && configuration->TargetData.TypeId == typeId &&
                       configuration->TargetData.Level == level
                   ? &*configuration
                   : nullptr;
    }
    std::map<int, std::shared_ptr<ITimer>> running;
    std::optional<TimersData> configuration;
    std::vector<int> confirmed;
    std::vector<TargetData> started;
};

// A consumer that requires decorations of one type until it has `needed` of them.
class BenchConsumer final : public IMapObjectConsumer, public IFulfillable {
public:
    bool Requires(const IMapObject& object) const override { return object.ObjectTypeID().Value() == kBench; }
    bool HasAvailableProviders() const override { return true; }
    bool HasRequirements() const override { return true; }
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& object) override { taken.push_back(object); }
    bool IsFulfilled() const override { return static_cast<int>(taken.size()) >= needed; }
    int needed = 1;
    std::vector<std::shared_ptr<IMapObject>> taken;
};

class ConsumerRegistry final : public IDepositService {
public:
    const List<IDepositProvider>& DepositProviders() const override { return m_depositProviders; }
    const List<IMapObjectProvider>& MapObjectProviders() const override { return m_mapObjectProviders; }
    const List<IDepositConsumer>& DepositConsumers() const override { return m_depositConsumers; }
    const List<IRequirementsProvider>& MapObjectConsumers() const override { return consumers; }
    bool HasAnyUnfulfilledConsumers() const override { return false; }
    bool HasAnyUnfulfilledMapObjectConsumers(const std::shared_ptr<IMapObject>&) const override {
        return !consumers.empty();
    }
    void AddMapObject(const std::shared_ptr<IMapObject>&) override {}
    void RemoveMapObject(const std::shared_ptr<IMapObject>&) override {}
    List<IRequirementsProvider> consumers;

private:
    List<IDepositProvider> m_depositProviders;
    List<IMapObjectProvider> m_mapObjectProviders;
    List<IDepositConsumer> m_depositConsumers;
};

// The removals to storage reported to analytics.
class RemovalAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    struct Removal {
        int buildingId = 0;
        int level = 0;
        std::vector<Vector2F> positions;
    };
    void BuildingsRemoval(int buildingId, int buildingLevel,
                          const std::vector<Vector2F>& positions) override {
        removals.push_back({buildingId, buildingLevel, positions});
    }
    std::vector<Removal> removals;
};

// The objects the camera was asked to fly to.
class FocusingCamera final : public fd::testing::GameCameraStub {
public:
    using GameCameraStub::FocusOnMapObject;
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                    std::optional<float> /*zoom*/, bool /*activeZoom*/) override {
        focused.push_back(mapObject);
        return {};
    }
    std::vector<std::shared_ptr<IMapObject>> focused;
};

Json Bench(int level, int mapId = 0) {
    Json json = {{"building_id", kBench},
                 {"building_level", level},
                 {"building_logic_type", 20},
                 {"dimensions", {{"x", 1}, {"y", 2}}},
                 {"happiness_population", 2 * level},
                 {"is_movable", true}};
    if (mapId != 0) {
        json["building_map_id"] = mapId;
        json["building_position"] = {{"x", 29}, {"y", 22}};
    }
    return json;
}

// The decoration kind of the game's building group, in a bare context, with doubles of the
// services a decoration reaches.
class DecorationTest : public ::testing::Test {
public:
    DecorationTest() {
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<IGameManager>().ToValue(game);
        binder.Bind<IBuildingShopService>().ToValue(shop);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<IRandomRewardService>().ToValue(pools);
        binder.Bind<IBuildingService>().ToValue(buildings);
        binder.Bind<IDepositService>().ToValue(deposits);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<IGameCamera>().ToValue(camera);
        binder.Bind<engine::IFrameHooks>().ToValue(frames);
        for (int level = 1; level <= 3; ++level) {
            catalogue->entries[{kBench, level}] = Make(Bench(level));
        }
    }

    std::shared_ptr<DecorationMapObject> Make(const Json& json) {
        auto made = std::dynamic_pointer_cast<DecorationMapObject>(
            context.GetInjectionBinder().GetInstance<IDecorationMapObject>());
        ConversionContext plain;
        made->ReadJson(json, plain);
        return made;
    }
    // A decoration read from the player's city and placed on the map.
    std::shared_ptr<DecorationMapObject> Placed(Json json) {
        auto placed = Make(json);
        placed->SectorId(Id<IBusinessSector>(1));
        placed->OnInitOnMap(
            *catalogue->entries.at({json["building_id"].get<int>(), json["building_level"].get<int>()}));
        return placed;
    }

    ioc::Context context;
    std::shared_ptr<DecorationCatalogue> catalogue = std::make_shared<DecorationCatalogue>();
    std::shared_ptr<DecorationEndpoints> endpoints = std::make_shared<DecorationEndpoints>();
    std::shared_ptr<TurningMap> map = std::make_shared<TurningMap>();
    std::shared_ptr<OneMapGame> game = std::make_shared<OneMapGame>(*map);
    std::shared_ptr<StorageShop> shop = std::make_shared<StorageShop>();
    std::shared_ptr<MergeTimers> timers = std::make_shared<MergeTimers>();
    std::shared_ptr<ScriptedRandomRewardService> pools = std::make_shared<ScriptedRandomRewardService>();
    std::shared_ptr<SwapRulesBuildingService> buildings = std::make_shared<SwapRulesBuildingService>();
    std::shared_ptr<ConsumerRegistry> deposits = std::make_shared<ConsumerRegistry>();
    std::shared_ptr<RemovalAnalytics> analytics = std::make_shared<RemovalAnalytics>();
    std::shared_ptr<FocusingCamera> camera = std::make_shared<FocusingCamera>();
    std::shared_ptr<engine::ManualFrameHooks> frames = std::make_shared<engine::ManualFrameHooks>();
};

// Turning runs the shown direction through 0 to 3: a 1 x 2 decoration lies 2 x 1 on the odd ones,
// leaves the grid and comes back at its cell with the new footprint each time, and the cells asked
// about are those of the direction it turns to. Nothing is sent while it turns; closing the panel
// sends the last turn once, and four turns send nothing.
TEST_F(DecorationTest, TurningSwapsTheFootprintAndClosingThePanelSendsTheLastTurnOnce) {
    const auto bench = Placed(Bench(2, 115));
    ASSERT_EQ(bench->Dimensions(), Vector2F(1, 2));
    const std::vector<Vector2F> footprints = {{2, 1}, {1, 2}, {2, 1}, {1, 2}};
    for (std::size_t turn = 0; turn < footprints.size(); ++turn) {
        bench->Rotate();
        EXPECT_EQ(bench->CurrentDirection(), static_cast<int>((turn + 1) % 4));
        EXPECT_EQ(bench->Dimensions(), footprints[turn]) << "turn " << turn + 1;
        ASSERT_EQ(map->added.size(), turn + 1);
        EXPECT_EQ(map->added.back().first, engine::Vector2Int(29, 22));
        EXPECT_EQ(map->added.back().second, footprints[turn]);
    }
    EXPECT_EQ(map->asked, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(map->offGrid.size(), 4u);
    EXPECT_TRUE(endpoints->turns.empty());
    bench->SyncRotation();
    EXPECT_TRUE(endpoints->turns.empty()) << "back at the server's direction";
    EXPECT_EQ(catalogue->entries.at({kBench, 2})->Dimensions(), Vector2F(1, 2))
        << "the catalogue keeps its own";

    bench->Rotate();
    bench->SyncRotation();
    bench->SyncRotation();
    ASSERT_EQ(endpoints->turns.size(), 1u);
    EXPECT_EQ(endpoints->turns[0].mapId, "115");
    EXPECT_EQ(endpoints->turns[0].direction, 1);
    EXPECT_EQ(endpoints->turns[0].position, Vector2F(29, 22));
    EXPECT_EQ(endpoints->turns[0].sector, 1);
    EXPECT_EQ(bench->Direction(), 1);
}

// Without room to turn nothing changes; a square decoration turns without swapping anything.
TEST_F(DecorationTest, ADecorationWithoutRoomStaysAndASquareOneKeepsItsFootprint) {
    const auto bench = Placed(Bench(1, 115));
    map->freeToTurn = false;
    bench->Rotate();
    EXPECT_EQ(bench->CurrentDirection(), 0);
    EXPECT_EQ(bench->Dimensions(), Vector2F(1, 2));
    EXPECT_TRUE(map->offGrid.empty());

    map->freeToTurn = true;
    Json square = Bench(1, 120);
    square["building_id"] = kSquare;
    square["dimensions"] = {{"x", 2}, {"y", 2}};
    catalogue->entries[{kSquare, 1}] = Make(square);
    const auto statue = Placed(square);
    statue->Rotate();
    EXPECT_EQ(statue->CurrentDirection(), 1);
    EXPECT_EQ(statue->Dimensions(), Vector2F(2, 2));
}

// A decoration placed with an odd direction lies turned; a new level (a merge into it) keeps the
// turn, and neither writes into the catalogue's entries. A clone faces the same way.
TEST_F(DecorationTest, AnOddDirectionOnPlacingSwapsTheFootprintAndANewLevelKeepsIt) {
    Json turned = Bench(2, 115);
    turned["direction"] = 3;
    const auto bench = Placed(turned);
    EXPECT_EQ(bench->Direction(), 3);
    EXPECT_EQ(bench->CurrentDirection(), 3);
    EXPECT_EQ(bench->Dimensions(), Vector2F(2, 1));

    bench->StartMerging(Id_IMapObject(116), {});
    EXPECT_EQ(bench->Level(), 3);
    EXPECT_EQ(bench->Dimensions(), Vector2F(2, 1)) << "the level change keeps the turn";
    EXPECT_EQ(bench->HappinessPopulation(), 6);
    for (int level = 1; level <= 3; ++level) {
        const auto& entry = catalogue->entries.at({kBench, level});
        EXPECT_EQ(entry->Dimensions(), Vector2F(1, 2)) << level;
        EXPECT_EQ(std::dynamic_pointer_cast<DecorationMapObject>(entry)->Direction(), 0) << level;
    }
    const auto clone = std::dynamic_pointer_cast<DecorationMapObject>(bench->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Direction(), 3);
    EXPECT_EQ(clone->Dimensions(), Vector2F(2, 1));
}

// Removal to storage: the shop gets the copy and the server is asked once; on "true" the
// decoration leaves its map and the caller hears it; on "false" it stays, the shop copy is taken
// back and it can be stored again. A stored decoration sends no turn.
TEST_F(DecorationTest, RemovalToStorageLeavesTheMapOnlyWhenTheServerAgrees) {
    struct Row {
        const char* name;
        bool answer;
    };
    for (const Row row : {Row{"agreed", true}, Row{"refused", false}}) {
        SCOPED_TRACE(row.name);
        endpoints->removals.clear();
        map->removed.clear();
        shop->stored.clear();
        shop->removed.clear();
        const auto bench = Placed(Bench(2, 115));
        int succeeded = 0;
        bench->Remove([&succeeded] { ++succeeded; });
        bench->Remove([&succeeded] { ++succeeded; });
        ASSERT_EQ(endpoints->removals.size(), 1u) << "one request while it is out";
        EXPECT_EQ(endpoints->removals[0].first, "115");
        EXPECT_EQ(shop->stored, (std::vector<std::vector<int>>{{kBench, 115, 2}}));
        ASSERT_EQ(analytics->removals.size(), 1u) << "reported once, as it is asked for";
        EXPECT_EQ(analytics->removals[0].buildingId, kBench) << "by type, as every removal is";
        EXPECT_EQ(analytics->removals[0].level, 2);
        EXPECT_EQ(analytics->removals[0].positions, std::vector<Vector2F>{Vector2F(29, 22)});
        analytics->removals.clear();
        bench->Rotate();
        bench->SyncRotation();
        EXPECT_TRUE(endpoints->turns.empty());
        endpoints->removals[0].second(row.answer);
        EXPECT_EQ(succeeded, row.answer ? 1 : 0);
        EXPECT_EQ(map->removed.size(), row.answer ? 1u : 0u);
        EXPECT_EQ(shop->removed, row.answer ? std::vector<int>{} : std::vector<int>{115});
        EXPECT_EQ(bench->IsRemovedToStorage(), row.answer);
        if (!row.answer) {
            bench->Remove({});
            EXPECT_EQ(endpoints->removals.size(), 2u) << "a refused one can be stored again";
            analytics->removals.clear();
        }
        endpoints->turns.clear();
    }
}

// A merge of two level-2 decorations draws from the level-2 pool for the level-3 result: two
// buildings of amount 1 with records of the entry, and the coins, registered with the server with
// a record of Id 0 of their own. Merging is refused while they wait to be claimed.
TEST_F(DecorationTest, AMergeDrawsFromThePoolOfTheLevelMergedAndRegistersItsRewards) {
    pools->Put(kBench, 2, kEntry, {BuildingReward(kSquare, 2, 1), CoinReward(100)});
    catalogue->entries[{kSquare, 1}] = Make(Bench(1));
    const auto bench = Placed(Bench(2, 115));
    EXPECT_TRUE(bench->MergeIsEnabled());
    bench->StartMerging(Id_IMapObject(116), {});
    ASSERT_EQ(bench->Level(), 3);

    const RewardList& rewards = bench->RewardsToSpawn();
    ASSERT_EQ(rewards.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rewards[i]->Type, WorthType::Building);
        EXPECT_EQ(rewards[i]->Amount, 1);
    }
    EXPECT_NE(rewards[0], rewards[1]);
    EXPECT_EQ(rewards[2]->Type, WorthType::Soft);
    EXPECT_EQ(rewards[2]->Amount, 100);
    EXPECT_EQ(bench->RewardId(), kEntry);
    ASSERT_EQ(endpoints->claims.size(), 1u);
    const std::vector<UsedReward>& registered = endpoints->claims[0].rewards;
    ASSERT_EQ(registered.size(), 3u);
    for (const UsedReward& used : registered) {
        EXPECT_EQ(used.RewardId, kEntry);
        EXPECT_EQ(used.Claimed, RewardPartitionState::NotClaimed);
    }
    EXPECT_EQ(registered[0].Id, kSquare);
    EXPECT_EQ(registered[1].Id, kSquare);
    EXPECT_EQ(registered[2].Id, 0) << "the coins' own record";
    EXPECT_EQ(endpoints->claims[0].level, 3);
    EXPECT_TRUE(bench->HasUnclaimedRewards());
    EXPECT_TRUE(bench->IsRewardAttentionAvailable());
    EXPECT_FALSE(bench->MergeIsEnabled());

    // Claiming the coins only: their record is claimed and reported, the buildings stay.
    ReceivedData received;
    received.ReceivedRewards = {rewards[2]};
    bool done = false;
    bench->OnRewardsClaimed(&received, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(bench->RewardsToSpawn().size(), 2u);
    EXPECT_TRUE(bench->HasUnclaimedRewards());
    ASSERT_EQ(endpoints->claims.size(), 2u);
    EXPECT_EQ(endpoints->claims[1].rewards[2].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(bench->RewardRecords()[2].Claimed, RewardPartitionState::Completed);
}

// A placed building whose reward is no key any more (the button held an older list) takes over
// the first open record of its building and level; one that matches no record is skipped.
TEST_F(DecorationTest, APlacedBuildingWithoutItsRecordIsRepairedOrSkipped) {
    pools->Put(kBench, 2, kEntry, {BuildingReward(kSquare, 1, 1)});
    catalogue->entries[{kSquare, 1}] = Make(Bench(1));
    const auto bench = Placed(Bench(2, 115));
    bench->StartMerging(Id_IMapObject(116), {});
    ASSERT_EQ(bench->RewardsToSpawn().size(), 1u);
    ReceivedData received;
    received.ReceivedRewards = bench->RewardsToSpawn();
    const auto placedAt = std::make_shared<PlacedBuildingDouble>(Vector2F(3, 4));
    const auto stray = std::make_shared<PlacedBuildingDouble>(Vector2F(5, 6));
    received.SpawnedBuildings = {{BuildingReward(kSquare, 1, 1), placedAt},
                                 {BuildingReward(kSquare, 1, 2), stray}};
    bench->OnRewardsClaimed(&received, {});
    EXPECT_TRUE(bench->RewardsToSpawn().empty());
    EXPECT_FALSE(bench->HasUnclaimedRewards());
    EXPECT_FALSE(bench->IsRewardAttentionAvailable());
    ASSERT_EQ(endpoints->claims.size(), 2u);
    const std::vector<UsedReward>& sent = endpoints->claims[1].rewards;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(sent[0].X, 3);
    EXPECT_EQ(sent[0].Y, 4);
}

// No pool entry for the level merged: no reward and no request.
TEST_F(DecorationTest, AMergeWithoutAPoolEntryDrawsNothing) {
    const auto bench = Placed(Bench(2, 115));
    bench->StartMerging(Id_IMapObject(116), {});
    EXPECT_TRUE(bench->RewardsToSpawn().empty());
    EXPECT_TRUE(endpoints->claims.empty());
    EXPECT_FALSE(bench->HasUnclaimedRewards());
    EXPECT_TRUE(bench->MergeIsEnabled());
}

// After a restart the server's list gives the rewards back: the open building records, and the
// coins from the pool entry their record of Id 0 names; claimed records stay mapped, unlisted.
TEST_F(DecorationTest, ARestartRestoresTheBuildingsAndTheCoinsOfTheServersList) {
    pools->Put(kBench, 2, kEntry, {BuildingReward(kSquare, 2, 1), CoinReward(100)});
    catalogue->entries[{kSquare, 1}] = Make(Bench(1));
    Json saved = Bench(3, 115);
    saved["used_rewards"] = Json::array({
        {{"reward_id", kEntry}, {"building_id", kSquare}, {"building_level", 1}, {"claimed", 0}},
        {{"reward_id", kEntry}, {"building_id", kSquare}, {"building_level", 1}, {"claimed", 2}},
        {{"reward_id", kEntry}, {"building_id", 0}, {"building_level", 0}, {"claimed", 0}},
    });
    const auto bench = Placed(saved);
    const RewardList& rewards = bench->RewardsToSpawn();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Type, WorthType::Building);
    EXPECT_EQ(rewards[0]->Id, kSquare);
    EXPECT_EQ(rewards[1]->Type, WorthType::Soft);
    EXPECT_EQ(rewards[1]->Amount, 100);
    EXPECT_EQ(bench->RewardRecords().size(), 3u);
    EXPECT_TRUE(bench->HasUnclaimedRewards());
    EXPECT_TRUE(bench->IsRewardAttentionAvailable());
    EXPECT_FALSE(bench->MergeIsEnabled());
}

// A swap that withdraws a rewarded building takes its reward off the list; one that replaces it
// names the target, at most at the target's last level.
TEST_F(DecorationTest, ASwapWithdrawsOrReplacesTheRewardedBuildings) {
    constexpr int kWithdrawn = 30;
    constexpr int kReplaced = 31;
    constexpr int kTarget = 32;
    for (const int type : {kWithdrawn, kReplaced, kTarget}) {
        Json entry = Bench(1);
        entry["building_id"] = type;
        catalogue->entries[{type, 1}] = Make(entry);
    }
    pools->Put(kBench, 2, kEntry, {BuildingReward(kWithdrawn, 1, 1), BuildingReward(kReplaced, 1, 3)});
    const auto bench = Placed(Bench(2, 115));
    bench->StartMerging(Id_IMapObject(116), {});
    ASSERT_EQ(bench->RewardsToSpawn().size(), 2u);
    int changed = 0;
    signals::ScopedConnection counted = bench->OnRewardsChanged().AddListener([&changed] { ++changed; });
    buildings->rules = {{kWithdrawn, 0}, {kReplaced, kTarget}};
    auto swaps = std::make_shared<std::vector<SwappedPlayerBuildingsData>>();
    swaps->emplace_back(kReplaced, kTarget, std::vector<SwapRules>{});
    context.GetInjectionBinder().GetInstance<SignalSwappedBuildingData>()->Dispatch(swaps);
    ASSERT_EQ(bench->RewardsToSpawn().size(), 1u);
    EXPECT_EQ(bench->RewardsToSpawn()[0]->Id, kTarget);
    EXPECT_EQ(bench->RewardsToSpawn()[0]->Level, 1) << "capped at the target's last level";
    EXPECT_GE(changed, 1);
}

// A timed merge holds merging off while its timer runs and while it waits to be picked up; the
// timer is looked up only while the merge is in progress.
TEST_F(DecorationTest, MergingIsRefusedWhileATimedMergeRunsOrWaits) {
    const auto bench = Placed(Bench(2, 115));
    auto timer = std::make_shared<SteppedTimer>();
    timer->SetTimeLeft(10);
    timers->running[115] = timer;
    EXPECT_TRUE(bench->MergeIsEnabled()) << "no merge in progress: no timer";
    bool changedTo = false;
    signals::ScopedConnection heard =
        bench->IsMergeInProgressChanged().AddListener([&changedTo](bool value) { changedTo = value; });
    bench->SetMergeInProgress(true);
    EXPECT_TRUE(changedTo);
    EXPECT_TRUE(bench->IsConstructionInProgress());
    EXPECT_FALSE(bench->ReadyToPickUp());
    EXPECT_FALSE(bench->MergeIsEnabled());
    timer->SetTimeLeft(0);
    EXPECT_FALSE(bench->IsConstructionInProgress());
    EXPECT_TRUE(bench->ReadyToPickUp());
    EXPECT_FALSE(bench->MergeIsEnabled());
}

// A timed merge starts its timer on the server for the decoration's map id and level; without a
// configuration, or without a timer from the server, it opens at once (the timer is confirmed).
TEST_F(DecorationTest, ATimedMergeStartsItsTimerOrOpensAtOnce) {
    const auto bench = Placed(Bench(2, 115));
    bench->SetMergeInProgress(true);
    bench->StartTimer();
    EXPECT_TRUE(timers->started.empty());
    EXPECT_EQ(timers->confirmed, std::vector<int>{115}) << "no configuration: opened at once";

    TimersData configuration;
    configuration.Id = 10;
    configuration.TimerType = TimerType::MergeTimer;
    configuration.TargetData.TypeId = kBench;
    configuration.TargetData.Level = 2;
    timers->configuration = configuration;
    timers->confirmed.clear();
    const auto other = Placed(Bench(2, 116));
    other->SetMergeInProgress(true);
    other->StartTimer();
    ASSERT_EQ(timers->started.size(), 1u);
    ASSERT_TRUE(timers->started[0].MergeTargetData.has_value());
    EXPECT_EQ(timers->started[0].MergeTargetData->MapID, 116);
    EXPECT_EQ(timers->started[0].MergeTargetData->Level, 2);
    EXPECT_EQ(timers->confirmed, std::vector<int>{116}) << "no timer from the server: opened at once";
}

// A build flies the camera to the decoration a quarter of a second of frame time later; a second
// build before then replaces the first one's focus, and a decoration gone from the map meanwhile
// is not focused.
TEST_F(DecorationTest, ABuildFocusesTheCameraAQuarterSecondLaterAndTheNextBuildReplacesIt) {
    const auto first = Placed(Bench(1, 115));
    const auto second = Placed(Bench(1, 116));
    const auto run = [this](int count) {
        for (int frame = 0; frame < count; ++frame) {
            frames->Tick(0.05f);
        }
    };
    first->FinishBuildingLocal();
    run(4);
    EXPECT_TRUE(camera->focused.empty()) << "0.2 s";
    run(2);
    ASSERT_EQ(camera->focused.size(), 1u) << "0.3 s";
    EXPECT_EQ(camera->focused[0], first);
    run(10);
    EXPECT_EQ(camera->focused.size(), 1u) << "once";

    camera->focused.clear();
    first->FinishBuildingLocal();
    run(3);
    second->FinishBuildingLocal();
    run(3);
    EXPECT_TRUE(camera->focused.empty()) << "the first focus was replaced";
    run(3);
    EXPECT_EQ(camera->focused, std::vector<std::shared_ptr<IMapObject>>{second});

    camera->focused.clear();
    second->FinishBuildingLocal();
    second->RemoveMapObject();
    run(10);
    EXPECT_TRUE(camera->focused.empty()) << "left the map";
}

// The decorations panel, in its calling order: a decoration built from a click in the shop opens it
// for itself; two turns and the panel's closing send one turn; its remove button stores the shown
// decoration, which sends no turn as the panel hides.
TEST_F(DecorationTest, TheDecorationsPanelTurnsAndStoresTheDecorationItShows) {
    if (!context.GetInjectionBinder().HasBinding<ShowWindowSignal>()) {
        context.GetCommandBinder().BindSignal<ShowWindowSignal>();
    }
    fd::testing::DecorationsPanelDouble panel(context.GetInjectionBinder().Get<ShowWindowSignal>());
    const auto bench = Placed(Bench(2, 115));
    bench->Source(BuildingSource::BuyMenuClick);
    bench->FinishBuildingLocal();
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.Decoration(), bench);
    panel.PressRotate();
    panel.PressRotate();
    EXPECT_TRUE(endpoints->turns.empty()) << "nothing while the panel is open";
    panel.Hide();
    ASSERT_EQ(endpoints->turns.size(), 1u);
    EXPECT_EQ(endpoints->turns[0].direction, 2);

    bench->UpdateUiPiece();
    ASSERT_TRUE(panel.IsOpen());
    panel.PressRotate();
    panel.PressRemove();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(bench->IsVerificated());
    EXPECT_EQ(endpoints->removals.size(), 1u);
    EXPECT_EQ(endpoints->turns.size(), 1u) << "a stored decoration sends no turn";
}

// A delivery hands the decoration to the first consumer that requires it and takes it off its map
// even without the consumer's view, so that it is not delivered again; a fulfilled consumer takes
// none.
TEST_F(DecorationTest, ADeliveryTakesTheDecorationOffItsMapWithoutTheConsumersView) {
    auto consumer = std::make_shared<BenchConsumer>();
    auto consumerObject = Make(Bench(1, 300));
    deposits->consumers.push_back({consumer.get(), consumerObject});
    const auto bench = Placed(Bench(2, 115));
    EXPECT_TRUE(bench->HasAvailableMapObjectConsumers());
    EXPECT_TRUE(bench->SendToMapObjectConsumer());
    ASSERT_EQ(consumer->taken.size(), 1u);
    EXPECT_EQ(consumer->taken[0], bench);
    ASSERT_EQ(map->removed.size(), 1u);
    EXPECT_EQ(map->removed[0], bench);

    const auto second = Placed(Bench(2, 116));
    EXPECT_FALSE(second->SendToMapObjectConsumer()) << "the consumer is fulfilled";
    EXPECT_EQ(map->removed.size(), 1u);
}

}  // namespace decoration_map_object_tests
}  // namespace fd::test
