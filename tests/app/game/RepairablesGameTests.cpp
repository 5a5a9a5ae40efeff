#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/FrameClock.h"
#include "support/RewardButtonDriver.h"
#include "support/WholeGame.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace repairables_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

constexpr int kCastleId = 10;
constexpr int kSeaportId = 11;
constexpr int kRuinId = 170;
constexpr int kWellRuinId = 171;
constexpr int kWallRuinId = 172;
constexpr int kBlockId = 173;     // a stone block of level 1
constexpr int kBigBlockId = 174;  // of level 2
constexpr std::int64_t kServerTime = 1'700'000'000;

// The whole start against the local server, its game clock on the frames: the sample global map's
// broken castle and seaport, and the HeavyIndustry's ruins and the stone blocks they all require.
class RepairablesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(60);
        Listen();
    }

    // Hears the repair signals of the running context (again after a reload).
    void Listen() {
        heard.clear();
        bubbles.clear();
        connections = {};
        connections += game->Get<SignalOnRepairBuildingAction>()->AddListener(
            [this](const std::shared_ptr<IMapBuilding>& building) {
                heard.push_back("repair action " + std::to_string(building->MapID().Value()));
            });
        connections += game->Get<SignalOnBuildingRepaired>()->AddListener([this](Id_IMapObjectType type,
                                                                                 Id_IMapObject mapId) {
            heard.push_back("repaired " + std::to_string(type.Value()) + " " + std::to_string(mapId.Value()));
        });
        connections +=
            game->Get<SignalSeaportRepaired>()->AddListener([this] { heard.emplace_back("seaport"); });
        connections += game->Get<SignalRuinLevelUp>()->AddListener([this](MapObjectView* view) {
            heard.push_back("ruin level up " +
                            std::to_string(view != nullptr ? view->MapObjectModel()->Level() : -1));
        });
        connections += game->Get<SignalCompletedRepairRuin>()->AddListener(
            [this](int type) { heard.push_back("ruin repaired " + std::to_string(type)); });
        connections += game->Get<ShowRepairSeaportPanelSignal>()->AddListener([this](MapObjectView* view) {
            bubbles.push_back(view != nullptr ? view->MapObjectModel()->MapID().Value() : -1);
        });
        connections += game->Get<SignalOnMapObjectBuildFinished>()->AddListener(
            [this](const std::shared_ptr<IMapObject>& object) {
                heard.push_back("built " + std::to_string(object->MapID().Value()));
            });
    }

    template <typename T>
    std::shared_ptr<T> Global(int mapId) const {
        const IGlobalCityMap* global = game->Get<IGameManager>()->GlobalCityMap();
        return global != nullptr ? std::dynamic_pointer_cast<T>(global->FindMapObject(Id_IMapObject(mapId)))
                                 : nullptr;
    }
    // The global map shows the model at its marker, as the repairs' bubbles and rewards need.
    void ShowOnTheGlobalMap(const std::shared_ptr<IMapObject>& model) {
        ASSERT_NE(game->Get<IGameManager>()->GetMapObjectView(model), nullptr) << game->LogText();
    }
    ICityMap* Industry() const {
        return game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
    }
    std::shared_ptr<IMapObject> InIndustry(int mapId) const {
        return Industry()->GetMapObjectById(Id_IMapObject(mapId));
    }
    // Delivers a HeavyIndustry building to a consumer as a drop does: the consumer takes it, and
    // it leaves its map.
    void Deliver(IRequirementsProvider& consumer, int mapId) {
        const std::shared_ptr<IMapObject> building = InIndustry(mapId);
        ASSERT_NE(building, nullptr) << mapId;
        consumer.AddRequiredMapObject(building);
        Industry()->RemoveMapObject(building);
    }
    // Moves the server's clock and the game's on by `seconds`, a second at a time.
    void Wait(int seconds) {
        for (int second = 1; second <= seconds; ++second) {
            now += 1;
            game->Server().SetServerTime(now);
            game->RunFrames(60);
        }
    }
    // Whether the server answered the use of building `mapId` delivered to `target` (target type 2,
    // the delivered building's map id in the path).
    bool Used(int mapId, int target) const {
        for (const localserver::RecordedRequest& request : game->Requests()) {
            if (request.path != "/v1/user/building/" + std::to_string(mapId) || request.status != 200) {
                continue;
            }
            int matches = 0;
            for (const auto& [key, value] : request.parameters) {
                matches += (key == "action" && value == "use") || (key == "target_type" && value == "2") ||
                           (key == "target_id" && value == std::to_string(target));
            }
            if (matches == 3) {
                return true;
            }
        }
        return false;
    }
    // The record of `mapId` in the server's stored map of `sector`; null when it stands nowhere.
    Json Stored(int sector, int mapId) const {
        const Json map = Json::parse(game->Server().StoredMap(sector));
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", 0) == mapId) {
                return building;
            }
        }
        return nullptr;
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::int64_t now = kServerTime;
    std::vector<std::string> heard;
    // The map ids of the views the repair bubble was opened over.
    std::vector<int> bubbles;
    signals::ConnectionGroup connections;
};

// Every building of kind CityHall is a castle: the start camera's city hall, the Town's, is one.
TEST_F(RepairablesGameTest, TheKindCityHallReadersFindACastle) {
    const auto hall = game->Get<IGameManager>()->FindMapObjectByType<IMapObject>(MapObjectintTypes::CityHall);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->MapID().Value(), 113) << "the camera's target, in the Town";
    const auto* castle = dynamic_cast<const ICastleBuilding*>(hall.get());
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->IsRepaired());
    const auto broken = Global<CastleBuilding>(kCastleId);
    ASSERT_NE(broken, nullptr) << game->LogText();
    EXPECT_FALSE(broken->IsRepaired());
    EXPECT_EQ(broken->MapObjectType(), MapObjectintTypes::CityHall);
}

// The castle takes its two buildings; the last one starts its free repair timer, whose end
// makes it ready; the pick-up raises it to level 1, repaired, and the server's map agrees. Its
// reward set is then due; a claim with no room for the buildings takes the coins only, and after
// a restart only the buildings come back, each as a catalogue building.
TEST_F(RepairablesGameTest, TheCastleIsRepairedByDeliveriesAndItsTimerThenPaysRewardsAcrossARestart) {
    const auto castle = Global<CastleBuilding>(kCastleId);
    ASSERT_NE(castle, nullptr) << game->LogText();
    ASSERT_EQ(castle->Requirements().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ShowOnTheGlobalMap(castle));
    Deliver(*castle, kBlockId);
    EXPECT_FALSE(castle->IsFulfilled());
    EXPECT_FALSE(castle->IsConstructionInProgress());
    EXPECT_TRUE(bubbles.empty()) << "the bubble waits for the next frame";
    game->RunFrames(2);
    EXPECT_EQ(bubbles, std::vector<int>{kCastleId}) << "a requirement still open: the repair bubble";
    Deliver(*castle, kBigBlockId);
    EXPECT_TRUE(castle->IsFulfilled());
    ASSERT_TRUE(game->RunUntil([&] { return Used(kBlockId, kCastleId) && Used(kBigBlockId, kCastleId); }))
        << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/timers/start/30"); }))
        << game->LogText();
    EXPECT_TRUE(castle->IsConstructionInProgress());
    EXPECT_EQ(bubbles, std::vector<int>{kCastleId}) << "the free repair started instead of a bubble";

    int ended = 0;
    connections += castle->OnTimerEnded()->AddListener([&ended] { ++ended; });
    Wait(22);
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(castle->ReadyToPickUp()) << game->LogText();
    castle->Unlock();
    EXPECT_EQ(castle->Level(), 1);
    EXPECT_TRUE(castle->IsRepaired());
    EXPECT_FALSE(castle->IsLocked());
    EXPECT_EQ(heard, (std::vector<std::string>{"built 10", "repair action 10", "built 10", "repaired 70 10"}))
        << "the new level's finish, then the repair, which the global map's view reports finished first";
    ASSERT_TRUE(game->RunUntil([&] { return Stored(0, kCastleId).value("building_level", -1) == 1; }))
        << game->Server().StoredMap(0);
    EXPECT_EQ(Stored(0, kCastleId).value("lock", true), false);

    // The reward cycle: no reward timer runs yet, so the set is due at once.
    castle->InitTimerForReward();
    ASSERT_TRUE(castle->HasUnclaimedRewards());
    ASSERT_EQ(castle->RewardsToSpawn().size(), 3u) << "two statues and the coins";
    RewardButtonDriver driver(game->Context()->GetInjectionBinder());
    driver.Recalculate(*castle);
    const RewardButtonDriver::Claim claim = driver.ClaimRewards(castle, 0);
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/building/claim"); })) << game->LogText();
    game->RunFrames(10);
    EXPECT_EQ(castle->RewardsToSpawn().size(), 2u) << "the statues had no room";
    ASSERT_TRUE(game->RunUntil([&] { return Stored(0, kCastleId).contains("used_rewards"); }));
    EXPECT_EQ(Stored(0, kCastleId)["used_rewards"].size(), 3u);

    ASSERT_TRUE(game->Reload());
    Listen();
    const auto again = Global<CastleBuilding>(kCastleId);
    ASSERT_NE(again, nullptr) << game->LogText();
    EXPECT_TRUE(again->IsRepaired());
    EXPECT_EQ(again->Level(), 1);
    again->InitTimerForReward();
    ASSERT_EQ(again->RewardsToSpawn().size(), 2u) << game->LogText();
    for (const auto& reward : again->RewardsToSpawn()) {
        EXPECT_EQ(reward->Type, WorthType::Building);
        EXPECT_EQ(reward->Id, 21) << "a statue, never a building 0";
    }
}

// The seaport never opens on an empty list; its last delivery leaves the worker-bound repair to
// its panel, whose start runs the timer; the pick-up tells that the seaport was repaired.
TEST_F(RepairablesGameTest, TheSeaportWaitsForItsWorkerAndItsRepairIsTold) {
    const auto seaport = Global<SeaportBuilding>(kSeaportId);
    ASSERT_NE(seaport, nullptr) << game->LogText();
    const MapObjectRequirements requirements = CopyRequirements(seaport->Requirements());
    seaport->Requirements(MapObjectRequirements{});
    EXPECT_FALSE(seaport->IsFulfilled()) << "an empty list";
    seaport->Requirements(requirements);

    ASSERT_NO_FATAL_FAILURE(ShowOnTheGlobalMap(seaport));
    Deliver(*seaport, kBlockId);
    EXPECT_TRUE(seaport->IsFulfilled());
    EXPECT_TRUE(seaport->IsNeedWorkers());
    game->RunFrames(10);
    EXPECT_FALSE(game->Received("/v1/user/timers/start/31")) << "the repair waits for its worker";
    EXPECT_EQ(bubbles, std::vector<int>{kSeaportId}) << "the repair bubble opens over the seaport";
    seaport->StartTimer();
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/timers/start/31"); }))
        << game->LogText();
    Wait(12);
    ASSERT_TRUE(seaport->ReadyToPickUp()) << game->LogText();
    seaport->Unlock();
    EXPECT_EQ(seaport->Level(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"built 11", "seaport", "repair action 11", "built 11",
                                               "repaired 71 11"}));
}

// The ruin is repaired into its next level, a ruin again, told by its level-up only; then into the
// restored house under the same map id on the same cell. A ruin at its last level becomes what its
// pool draws, and one whose pool gives nothing leaves the map.
TEST_F(RepairablesGameTest, ARuinIsRepairedIntoARuinThenIntoItsBuildingOrItsPoolsDraw) {
    const auto ruin = std::dynamic_pointer_cast<RuinMapObject>(InIndustry(kRuinId));
    ASSERT_NE(ruin, nullptr) << game->LogText();
    const Vector2F cell = ruin->MapPosition();
    Deliver(*ruin, kBlockId);
    ASSERT_TRUE(game->RunUntil([&] { return Used(kBlockId, kRuinId); })) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/timers/start/32"); }))
        << game->LogText();
    Wait(12);
    ASSERT_TRUE(ruin->ReadyToPickUp());
    ruin->Unlock();
    game->RunFrames(5);
    const auto second = std::dynamic_pointer_cast<RuinMapObject>(InIndustry(kRuinId));
    ASSERT_NE(second, nullptr) << game->LogText();
    EXPECT_NE(second, ruin);
    EXPECT_EQ(second->Level(), 2);
    EXPECT_EQ(second->MapPosition(), cell);
    EXPECT_EQ(Industry()->GetMapObject(cell), second);
    EXPECT_EQ(second->Requirements().size(), 1u) << "the level's own list";
    EXPECT_EQ(heard, (std::vector<std::string>{"ruin level up 2"}));

    heard.clear();
    Deliver(*second, kBigBlockId);
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/timers/start/33"); }))
        << game->LogText();
    Wait(12);
    ASSERT_TRUE(second->ReadyToPickUp());
    second->Unlock();
    game->RunFrames(5);
    const auto house = InIndustry(kRuinId);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->ObjectTypeID().Value(), 72);
    EXPECT_EQ(house->Level(), 3);
    EXPECT_EQ(dynamic_cast<const IRuinMapObject*>(house.get()), nullptr);
    EXPECT_EQ(Industry()->GetMapObject(cell), house);
    EXPECT_EQ(heard, (std::vector<std::string>{"built 170", "ruin repaired 72"}));
    ASSERT_TRUE(game->RunUntil([&] { return Stored(3, kRuinId).value("building_level", -1) == 3; }));

    heard.clear();
    const auto well = std::dynamic_pointer_cast<RuinMapObject>(InIndustry(kWellRuinId));
    ASSERT_NE(well, nullptr);
    EXPECT_TRUE(well->IsFulfilled()) << "an empty list";
    well->StartTimer();
    const auto drawn = InIndustry(kWellRuinId);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->ObjectTypeID().Value(), 21) << "the statue of its pool";
    EXPECT_EQ(drawn->InstanceIndex(), 1 + 2 + 2) << "1 and the Town's two statues of level 2";
    const auto record = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(21, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->InstanceIndex(), 0) << "the catalogue's record keeps its own";
    EXPECT_EQ(record->MapPosition(), Vector2F()) << "the catalogue's record keeps its own";

    const auto wall = std::dynamic_pointer_cast<RuinMapObject>(InIndustry(kWallRuinId));
    ASSERT_NE(wall, nullptr);
    wall->StartTimer();
    EXPECT_EQ(InIndustry(kWallRuinId), nullptr);
    EXPECT_EQ(heard.back(), "ruin repaired 74");
    ASSERT_TRUE(game->RunUntil([&] { return game->Received("/v1/user/building-repair"); }));
}

// The building a ruin's last repair draws is the server's too: after a restart it stands on the
// ruin's cell under the ruin's map id, and the ruin is gone.
TEST_F(RepairablesGameTest, ARuinsDrawnBuildingStandsAfterARestart) {
    const auto well = std::dynamic_pointer_cast<RuinMapObject>(InIndustry(kWellRuinId));
    ASSERT_NE(well, nullptr) << game->LogText();
    const Vector2F cell = well->MapPosition();
    well->StartTimer();
    ASSERT_NE(InIndustry(kWellRuinId), nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return Stored(3, kWellRuinId).value("building_id", 0) == 21; }))
        << game->Server().StoredMap(3);

    ASSERT_TRUE(game->Reload()) << game->LogText();
    game->RunFrames(60);
    const auto drawn = InIndustry(kWellRuinId);
    ASSERT_NE(drawn, nullptr) << game->LogText();
    EXPECT_EQ(drawn->ObjectTypeID().Value(), 21) << "the statue of its pool";
    EXPECT_EQ(drawn->Level(), 1);
    EXPECT_EQ(dynamic_cast<const IRuinMapObject*>(drawn.get()), nullptr);
    EXPECT_EQ(drawn->MapPosition(), cell);
}

}  // namespace repairables_game_tests
}  // namespace fd::test
