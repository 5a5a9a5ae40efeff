#include <algorithm>
#include <any>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IConstructionProgressBar.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/engine/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/TypeName.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/StandInAppStore.h"
#include "player/IPlayerResources.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "quests/IUserAchievementsData.h"
#include "store/StoreSignals.h"
#include "store/panels/TheEventPanelView.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "trade/DraggableUpgradeItem.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/panels/HudBuildingsPanelView.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"
#include "ui/hud/panels/QuestsButtonView.h"
#include "ui/hud/panels/TerrainRoadPanelView.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/panels/buildings/InfoMergeableItemView.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/repair/LockedSectorPanelView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelMediator.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/souk/SoukPanelView.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"
#include "ui/panels/warehouse/WarehouseView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PlatformRequirementsPopup.h"
#include "ui/popups/SkipTimerPopupView.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewWindow.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace example_scripts_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// A fresh device's whole game against the local server, fed one of the shipped input scripts of
// scripts/input frame by frame as the executable feeds it (the same reader and feeder).
class ExampleScriptsGameTest : public ::testing::Test {
protected:
    // Starts the game and runs the script until every entry ran, then on until `settled` holds.
    void RunScript(const std::string& name, const std::function<bool()>& settled) {
        RunParsed(LoadScriptedInput(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / name), settled);
    }
    // The same with a script written by the test.
    void RunScriptText(std::string_view text, const std::function<bool()>& settled) {
        RunParsed(ParseScriptedInput(text, "test"), settled);
    }
    void RunParsed(ScriptedInputScript script, const std::function<bool()>& settled) {
        ASSERT_TRUE(script.error.empty()) << script.error;
        entries = script.entries;
        WholeGame::Options options;
        options.agreementAccepted = false;
        options.dataCollectionAccepted = false;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Ui |
                           LoggingChannel::Purchases | extraChannels;
        options.deadline = std::chrono::seconds(60);
        if (rebind) {
            options.rebind = rebind;
        }
        options.server.cityScale = cityScale;
        options.server.event = serverEvent;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        if (!workersData.empty()) {
            ASSERT_TRUE(game->Server().SetWorkersData(workersData));
        }
        profileBefore = Json::parse(game->Server().StoredProfile());
        game->Start();
        input = std::make_unique<ScriptedInput>(std::move(script.entries), game->Engine(),
                                                game->Platform().Events(), game->Platform().Pointer());
        input->SetAppStore(&game->Platform().AppStore());
        ASSERT_TRUE(game->RunUntil([&] {
            input->OnFrame(++frames);
            if (eachFrame) {
                eachFrame();
            }
            return input->Done();
        })) << game->LogText();
        ASSERT_TRUE(game->RunUntil([&] {
            input->OnFrame(++frames);
            return settled();
        })) << game->LogText();
        // Answers that the settled state waited for may still be on their way into the game.
        for (int frame = 0; frame < 60; ++frame) {
            game->Tick();
            input->OnFrame(++frames);
        }
        input->Finish();
    }

    std::vector<localserver::RecordedRequest> Sent(const std::string& method, const std::string& path) const {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game->Requests()) {
            if (request.method == method && request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The errors, exceptions and warnings of the run, which a shipped script must not cause.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        if (game == nullptr) {
            return found;
        }
        for (const engine::LogEntry& entry : game->LogEntries()) {
            if (entry.type != engine::LogType::Log) {
                found.push_back(entry.message);
            }
        }
        return found;
    }
    // Every run of every test plays clean, to its last frame (but for the complaints a test names
    // in `knownFaults`, each explained where it is set: an open fault, or a report the game gives
    // by design on a channel a player's run does not log).
    void TearDown() override {
        std::vector<std::string> complaints = Complaints();
        std::erase_if(complaints, [this](const std::string& line) {
            return std::any_of(knownFaults.begin(), knownFaults.end(),
                               [&line](const std::string& fault) { return line.ends_with(fault); });
        });
        EXPECT_EQ(complaints, std::vector<std::string>{}) << (game != nullptr ? game->LogText() : "");
    }
    // "<map id>:<level>" of each building of `type` in the server's Town.
    std::vector<std::string> ServerBuildings(int type) const {
        std::vector<std::string> found;
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == type) {
                found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                std::to_string(building["building_level"].get<int>()));
            }
        }
        return found;
    }

    // "<map id>:<level>@<x>,<y>" of every building of the server's Town, in its order; the sample
    // data's before the game starts.
    std::vector<std::string> ServerTown() const {
        std::string text;
        if (game != nullptr) {
            text = game->Server().StoredMap(1);
        } else {
            std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) / "city" /
                               "town.json");
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        std::vector<std::string> found;
        const Json map = Json::parse(text);
        for (const Json& building : map["map_buildings"]) {
            found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                            std::to_string(building["building_level"].get<int>()) + "@" +
                            std::to_string(building["building_position"]["x"].get<int>()) + "," +
                            std::to_string(building["building_position"]["y"].get<int>()));
        }
        return found;
    }
    // The Town's cell under a screen point, through the main camera onto the ground.
    std::optional<engine::Vector2Int> TownCellAt(engine::Vector2 screen) {
        const input::Camera* camera = input::Camera::Main();
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        input::RaycastHit hit;
        if (camera == nullptr || town == nullptr ||
            !input::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit, 10000.0f,
                                     input::LayerMask::GetMask({"Ground"}))) {
            return std::nullopt;
        }
        return town->ConvertToGridPos(hit.point);
    }

    std::vector<ScriptedInputEntry> entries;
    std::vector<std::string> knownFaults;
    // Called after each frame of the script's run.
    std::function<void()> eachFrame;
    // Bindings of the test's over the game's, when set before the run.
    std::function<void(FarrowdaleGameContext&)> rebind;
    // The sample city grown this many times by the server.
    int cityScale = 1;
    // The server serves its sample live event ("--event").
    bool serverEvent = false;
    // The player's "workers_data" on the server instead of the sample's, when set.
    std::string workersData;
    // Channels a script's test reads beside the fixture's own (as its run's options add them).
    LoggingChannel extraChannels = LoggingChannel::None;
    std::unique_ptr<WholeGame> game;
    std::unique_ptr<ScriptedInput> input;
    std::int64_t frames = 0;
    Json profileBefore;
};

// The two level-2 statues merged by a long press and a drag of one onto the other: one merge
// request, answered; the server's Town holds one level-3 statue and the player has the level's
// merge experience.
TEST_F(ExampleScriptsGameTest, MergeStatuesMergesTheTwoStatuesOnTheServer) {
    constexpr int kStatue = 21;
    const auto merges = [&] { return Sent("PUT", "/v1/user/building/112"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("merge-statues.txt", [&] { return !merges().empty() && merges().back().status != 0; }));
    ASSERT_EQ(merges().size(), 1u) << game->LogText();
    EXPECT_EQ(merges().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(merges().front(), "source_building_id"), "111");
    EXPECT_EQ(ServerBuildings(kStatue), std::vector<std::string>{"112:3"});
    const Json profile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(profile.value("experience", -1), profileBefore.value("experience", 0) + 12)
        << "the level-3 statue's merge experience";
}

// The rubble dropped on the moss hut by a long press and a drag: one use request of target type 3,
// answered; the server's Town holds no rubble and the moss hut has one of its two deposit points.
TEST_F(ExampleScriptsGameTest, DepositRubblePaysTheRubbleIntoTheMossHutOnTheServer) {
    constexpr int kRubbleType = 102;
    const auto uses = [&] { return Sent("PUT", "/v1/user/building/212"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("deposit-rubble.txt", [&] { return !uses().empty() && uses().back().status != 0; }));
    ASSERT_EQ(uses().size(), 1u) << game->LogText();
    EXPECT_EQ(uses().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "action"), "use");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_type"), "3");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_id"), "210");
    EXPECT_EQ(ServerBuildings(kRubbleType), std::vector<std::string>{});
    int paid = -1;
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        if (building.value("building_map_id", -1) == 210) {
            paid = building.value("deposit_actual_amount", -1);
        }
    }
    EXPECT_EQ(paid, 1);
}

// The camera panned west, the hut lifted by a long press and dragged onto the terrace: one use
// request of target type 4 for the terrace's slot 1, answered; the server's terrace holds the hut in
// that slot.
TEST_F(ExampleScriptsGameTest, DragHutOntoTerracePutsTheHutIntoTheTerracesFirstSlotOnTheServer) {
    const auto uses = [&] { return Sent("PUT", "/v1/user/building/159"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("drag-hut-onto-terrace.txt", [&] { return !uses().empty() && uses().back().status != 0; }));
    ASSERT_EQ(uses().size(), 1u) << game->LogText();
    EXPECT_EQ(uses().front().status, 200) << uses().front().body;
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "action"), "use");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_type"), "4");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "requirement_id"), "1");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_id"), "158");
    int slotHolds = 0;
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        if (building.value("building_map_id", -1) == 158) {
            slotHolds = building["platform_requirements"][0].value("source_building_id", 0);
        }
    }
    EXPECT_EQ(slotHolds, 159);
}

// The Town's cloud bought through its unlock button and confirm popup, then the rubble lifted by
// a long press and dragged onto locked sector 2: one use request of target type 1, answered; the
// server's Town holds no rubble and its sector 2 has one more deposit point (two of four). The
// same drag without the purchase finds the sector under its cloud's veil, which takes no deposit:
// no use request, and the server keeps the rubble and the sector's one point.
TEST_F(ExampleScriptsGameTest, DepositDebrisPaysTheRubbleIntoLockedSectorTwoOnTheServer) {
    constexpr int kRubbleType = 102;
    const auto uses = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : Sent("PUT", "/v1/user/building/212")) {
            if (fd::testing::Parameter(request, "action") == "use") {
                found.push_back(request);
            }
        }
        return found;
    };
    const auto sectorPoints = [&] {
        const Json sectors = Json::parse(game->Server().StoredLockedSectors());
        for (const Json& entry : sectors["locked_sectors"]) {
            if (entry["map_sub_sector"].value("id", -1) == 2) {
                return entry.value("deposit_actual_amount", -1);
            }
        }
        return -1;
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("deposit-debris.txt", [&] { return !uses().empty() && uses().back().status != 0; }));
    EXPECT_EQ(Sent("PUT", "/v1/user/cloud/1").size(), 1u);
    ASSERT_EQ(uses().size(), 1u) << game->LogText();
    EXPECT_EQ(uses().front().status, 200) << uses().front().body;
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_type"), "1");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_id"), "2");
    EXPECT_EQ(ServerBuildings(kRubbleType), std::vector<std::string>{});
    EXPECT_EQ(sectorPoints(), 2);
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "the run with the purchase";

    // Without the cloud's purchase.
    std::ifstream file(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / "deposit-debris.txt");
    std::string text;
    for (std::string line; std::getline(file, line);) {
        if (line.find("CloudButton1") == std::string::npos && line.find("YesButton") == std::string::npos) {
            text += line + "\n";
        }
    }
    input.reset();
    game.reset();
    frames = 0;
    int after = 0;
    ASSERT_NO_FATAL_FAILURE(RunScriptText(text, [&] { return ++after > 180; }));
    EXPECT_TRUE(Sent("PUT", "/v1/user/cloud/1").empty());
    EXPECT_TRUE(uses().empty()) << game->LogText();
    EXPECT_EQ(ServerBuildings(kRubbleType), std::vector<std::string>{"212:1"});
    EXPECT_EQ(sectorPoints(), 1);
}

// The level-2 mill dropped on the splitter by a long press and a drag, and the price paid in the
// popup: one split request, answered; the server's Town holds two level-1 mills in its place and
// the player has paid the split's 30 coins.
TEST_F(ExampleScriptsGameTest, SplitFactorySplitsTheMillIntoTwoOfTheLevelBelowOnTheServer) {
    constexpr int kMillType = 3;
    const auto splits = [&] { return Sent("PUT", "/v1/user/building/230"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("split-factory.txt", [&] { return !splits().empty() && splits().back().status != 0; }));
    ASSERT_EQ(splits().size(), 1u) << game->LogText();
    EXPECT_EQ(splits().front().status, 200) << splits().front().body;
    EXPECT_EQ(fd::testing::Parameter(splits().front(), "action"), "split");
    EXPECT_EQ(fd::testing::Parameter(splits().front(), "source_x"), "17");
    EXPECT_EQ(fd::testing::Parameter(splits().front(), "source_y"), "24");
    EXPECT_EQ(ServerBuildings(kMillType), std::vector<std::string>{}) << "the level-2 mill is gone";
    // The two the server made are kept beside the sample maps.
    std::vector<std::string> made;
    for (const Json& building : Json::parse(game->Server().StoredConstructions())) {
        if (building.value("building_id", 0) == kMillType && building.value("business_sector_id", 0) == 1) {
            made.push_back(std::to_string(building.value("building_level", 0)));
        }
    }
    EXPECT_EQ(made, (std::vector<std::string>{"1", "1"})) << game->LogText();
    const Json profile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(game->Get<IPlayerProfile>()->PlayerResources().SoftCurrency(), profile.value("quelt_coins", -1))
        << "the wallet is the server's";
}

// A house bought by a drag up out of the building shop follows the finger onto free ground and is
// built where the finger lets go: one construction request, answered, for the cell under the drop
// point; the server keeps that house, the player pays the shop's price once, and the rest of the
// city stays as it was.
TEST_F(ExampleScriptsGameTest, BuyAndPlaceBuildsTheHouseWhereItIsDroppedAndPaysOnce) {
    constexpr int kHouse = 1;
    constexpr int kHousePrice = 100;
    const auto constructions = [&] { return Sent("POST", "/v1/user/building"); };
    // The wallet as the shop opens, the start's rewards credited.
    int coinsBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed Sectors/Sector2")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    const std::vector<std::string> townBefore = ServerTown();
    ASSERT_NO_FATAL_FAILURE(RunScript(
        "buy-and-place.txt", [&] { return !constructions().empty() && constructions().back().status != 0; }));
    ASSERT_GE(coinsBefore, kHousePrice);
    ASSERT_EQ(constructions().size(), 1u) << game->LogText();
    const localserver::RecordedRequest built = constructions().front();
    EXPECT_EQ(built.status, 200);
    EXPECT_EQ(fd::testing::Parameter(built, "building_id"), std::to_string(kHouse));
    const engine::Vector2Int cell{std::stoi(fd::testing::Parameter(built, "x")),
                                  std::stoi(fd::testing::Parameter(built, "y"))};

    // The drop point is the script's last one; the 2 x 2 house stands over the cell under it.
    ASSERT_FALSE(entries.empty());
    ASSERT_EQ(entries.back().kind, ScriptedInputEntry::Kind::Drag);
    const std::optional<engine::Vector2Int> dropped = TownCellAt(entries.back().points.back().position);
    ASSERT_TRUE(dropped.has_value());
    EXPECT_TRUE(cell.x <= dropped->x && dropped->x <= cell.x + 1 && cell.y <= dropped->y &&
                dropped->y <= cell.y + 1)
        << "built at " << cell.x << ", " << cell.y << "; dropped over " << dropped->x << ", " << dropped->y;

    const Json kept = Json::parse(game->Server().StoredConstructions());
    ASSERT_EQ(kept.size(), 1u) << kept.dump();
    EXPECT_EQ(kept[0]["building_id"], kHouse);
    EXPECT_EQ(kept[0]["business_sector_id"], 1);
    EXPECT_EQ(kept[0]["building_position"], (Json{{"x", cell.x}, {"y", cell.y}}));
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore - kHousePrice) << "paid once";
    EXPECT_EQ(ServerTown(), townBefore);

    // Both sample house quests advanced: the purchase (BuyMapObjectById) and the building
    // (BuildingConstructById).
    const auto count = [&](int questId) {
        const std::shared_ptr<IQuest> quest = game->Get<IQuestsService>()->GetQuestById(questId);
        return quest == nullptr || quest->AchiveConditionsStates().empty()
                   ? -1
                   : quest->AchiveConditionsStates().front()->GetConditionRequirement().CurrentCount;
    };
    EXPECT_EQ(count(1007), 1) << "the purchase";
    EXPECT_EQ(count(1006), 1) << "the building";
}

// In edit mode the city hall is lifted by a long press, dragged to free ground and the layout is
// saved: one move request for the city hall's layout object to the cell it was dropped on, the
// layout applied, and the server's Town has the city hall there and every other building where it
// stood.
TEST_F(ExampleScriptsGameTest, EditModeMoveSavesTheCityHallAtItsNewCellAndNothingElse) {
    const auto moves = [&] { return Sent("POST", "/v1/user/layout/move/505"); };
    const auto applies = [&] { return Sent("POST", "/v1/user/layout/apply/1"); };
    const std::vector<std::string> before = ServerTown();
    ASSERT_NO_FATAL_FAILURE(RunScript("edit-mode-move.txt", [&] {
        return !applies().empty() && applies().back().status != 0 &&
               game->Logged("Panel EditorPanelView Hide");
    }));
    ASSERT_EQ(moves().size(), 1u) << game->LogText();
    EXPECT_EQ(moves().front().status, 200);
    ASSERT_EQ(applies().size(), 1u);
    EXPECT_EQ(applies().front().status, 200);
    const std::string moved = "113:1@" + fd::testing::Parameter(moves().front(), "x") + "," +
                              fd::testing::Parameter(moves().front(), "y");
    EXPECT_NE(moved, "113:1@16,16") << "the city hall moved";
    std::vector<std::string> expected = before;
    for (std::string& building : expected) {
        if (building.starts_with("113:")) {
            building = moved;
        }
    }
    EXPECT_EQ(ServerTown(), expected);
}

// Outside edit mode a standing building lifted by a long press and let go on free ground is moved
// there: the server is told the new cell once and the model stands on it (the held model keeps its
// old cell until the release confirms the move, so the move is not taken for a building put back).
TEST_F(ExampleScriptsGameTest, AStandingBuildingDraggedOntoFreeGroundIsMovedThere) {
    // The local server answers the move of a building of its sample city with a record of type 0
    // (it knows only the buildings constructed through it), whose unlocks the game looks up.
    knownFaults = {"Not found instance unlocks for building [0]"};
    const auto moves = [&] { return Sent("PUT", "/v1/user/building/113"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScriptText("1 press AgreementPopupView/PrivacyPolicyToggle\n"
                      "1 press AgreementPopupView/TermsOfUseToggle\n"
                      "1 press AgreementPopupView/CollectingDataToggle\n"
                      "1 press AgreementPopupView/ConfirmButton\n"
                      "ready+120 drag map:113 230 230 hold 60 30\n",
                      [&] { return !moves().empty() && moves().back().status != 0; }));
    ASSERT_EQ(moves().size(), 1u) << game->LogText();
    const localserver::RecordedRequest move = moves().front();
    EXPECT_EQ(move.status, 200);
    EXPECT_EQ(fd::testing::Parameter(move, "action"), "moving");
    EXPECT_EQ(fd::testing::Parameter(move, "source_x") + "," + fd::testing::Parameter(move, "source_y"),
              "16,16")
        << "moved from the cell it stood on";
    const std::string cell =
        fd::testing::Parameter(move, "target_x") + "," + fd::testing::Parameter(move, "target_y");
    EXPECT_NE(cell, "16,16");
    const auto cityHall =
        game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town)->GetMapObject(Id_IMapObject(113));
    ASSERT_NE(cityHall, nullptr);
    EXPECT_EQ(
        std::to_string(cityHall->MapPosition().intX()) + "," + std::to_string(cityHall->MapPosition().intY()),
        cell);
}

// The free cloud's unlock button pressed by name: one cloud-open request, answered, and the next
// list of clouds leaves that cloud out.
TEST_F(ExampleScriptsGameTest, OpenFreeCloudOpensTheFarmsFreeCloudOnTheServer) {
    const auto opens = [&] { return Sent("PUT", "/v1/user/cloud/2"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("open-free-cloud.txt", [&] { return !opens().empty() && opens().back().status != 0; }));
    ASSERT_EQ(opens().size(), 1u) << game->LogText();
    EXPECT_EQ(opens().front().status, 200);
    EXPECT_EQ(Sent("PUT", "/v1/user/cloud/1").size(), 0u);
}

// The rock tapped shows its mine button over it; the button pressed buys the first partition for
// its price, and the rock reports the partition's draw in one mine request, answered.
TEST_F(ExampleScriptsGameTest, MineRockBuysTheRocksFirstPartitionAndReportsItsDraw) {
    constexpr int kPartitionPrice = 5;
    const auto reports = [&] { return Sent("POST", "/v1/user/building/mine"); };
    int coinsBefore = -1;
    std::string shownPrice;
    std::string shownCounter;
    int shownIcons = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed map:190")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
        const auto* button = game->Find<RockWorldButtonView>();
        if (shownIcons < 0 && button != nullptr && button->IsShown()) {
            shownPrice = button->LabelText(RockWorldButtonView::kPrice);
            shownCounter = button->LabelText(RockWorldButtonView::kCounter);
            shownIcons = button->Counter().Size();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("mine-rock.txt", [&] { return !reports().empty() && reports().back().status != 0; }));
    EXPECT_EQ(shownPrice, std::to_string(kPartitionPrice)) << "the mine button's price";
    EXPECT_EQ(shownCounter.substr(0, 2), "1/") << "the first partition";
    EXPECT_GT(shownIcons, 0) << "one icon per partition";
    EXPECT_EQ(shownCounter, "1/" + std::to_string(shownIcons));
    ASSERT_EQ(reports().size(), 1u) << game->LogText();
    EXPECT_EQ(reports().front().status, 200);
    const Json partition =
        Json::parse(fd::testing::Parameter(reports().front(), "partition"), nullptr, false);
    EXPECT_EQ(partition.value("id", 0), 10) << "the rock's first partition";
    EXPECT_EQ(partition.value("need_to_delete", -1), 0);
    ASSERT_GE(coinsBefore, kPartitionPrice);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore - kPartitionPrice);
}

// The rock's first partition bought and its drawn buildings collected through the reward button:
// the second mine request claims them, and the rock shows its partition button with the mined
// partition faded.
TEST_F(ExampleScriptsGameTest, MineRockPartitionShowsThePartitionButtonAfterTheClaim) {
    const auto reports = [&] { return Sent("POST", "/v1/user/building/mine"); };
    const auto partitionButton = [&]() -> const PartitionWorldButtonView* {
        const auto* button = game->Find<PartitionWorldButtonView>();
        return button != nullptr && button->IsShown() ? button : nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("mine-rock-partition.txt", [&] { return partitionButton() != nullptr; }));
    ASSERT_EQ(reports().size(), 2u) << "the draw and the claim; " << game->LogText();
    EXPECT_EQ(reports().back().status, 200);
    const PartitionWorldButtonView* button = partitionButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGameObject().Name(), "PartitionButton");
    EXPECT_EQ(button->Counter().Size(), 2);
    EXPECT_FALSE(button->Counter().IconShown(0));
    EXPECT_TRUE(button->Counter().IconShown(1));
}

// The timed reward box tapped shows its open button beside it; the button pressed starts the
// box's reward timer with the server, answered, and the box then holds the timer.
TEST_F(ExampleScriptsGameTest, OpenRewardBoxStartsTheBoxsRewardTimerOnTheServer) {
    const auto starts = [&] { return Sent("POST", "/v1/user/timers/start/3"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("open-reward-box.txt", [&] { return !starts().empty() && starts().back().status != 0; }));
    ASSERT_EQ(starts().size(), 1u) << game->LogText();
    EXPECT_EQ(starts().front().status, 200);
    const Json action = Json::parse(fd::testing::Parameter(starts().front(), "action_data"), nullptr, false);
    EXPECT_EQ(action.value("building_id", 0), 24) << "the timed box's type";
    EXPECT_EQ(action["building_action_data"].value("building_id", 0), 141) << "the box on the map";
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const auto* box = dynamic_cast<const RewardMapObject*>(town->GetMapObject(Id_IMapObject(141)).get());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->RewardTimer(), nullptr);
    EXPECT_FALSE(box->IsOpenButtonShown()) << "the press gave the button back";
}

// A tap on the building mid-build shows the skip button on its construction bar.
TEST_F(ExampleScriptsGameTest, ShowSkipButtonShowsTheSkipButtonOverTheBuildingMidBuild) {
    const auto skipShown = [&] {
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return false;
        }
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            const auto* component = view->FindComponent<MapObjectProgressBarComponent>();
            if (model != nullptr && model->MapID().Value() == 109 && component != nullptr &&
                component->ConstructionProgressBar() != nullptr) {
                return component->ConstructionProgressBar()->IsSpeedUpButtonActive();
            }
        }
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("show-skip-button.txt", skipShown));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:109")) << game->LogText();
    EXPECT_TRUE(game->Logged("[ConstructionProgressBar] Skip button shown over map object 109"));
}

// The free speed-up over building 109: one skip request, answered; no popup opened and the bar is
// gone.
TEST_F(ExampleScriptsGameTest, SpeedUpConstructionSkipsBuilding109WithoutAPopup) {
    const auto skips = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : Sent("PUT", "/v1/user/building/109")) {
            if (fd::testing::Parameter(request, "action") == "skip") {
                found.push_back(request);
            }
        }
        return found;
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("speed-up-construction.txt",
                                      [&] { return !skips().empty() && skips().back().status != 0; }));
    ASSERT_EQ(skips().size(), 1u) << game->LogText();
    EXPECT_EQ(skips().front().status, 200);
    EXPECT_TRUE(game->Get<IPopupManager>()->HasNoActivePopup()) << "the free speed-up opens no popup";
    const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    for (MapObjectView* view : town->Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr && model->MapID().Value() == 109) {
            const auto* component = view->FindComponent<MapObjectProgressBarComponent>();
            ASSERT_NE(component, nullptr);
            EXPECT_EQ(component->ConstructionProgressBar(), nullptr) << "the bar is gone";
        }
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// A tap on the seaport's captain opens the orders panel, and the ready card's send button sends
// ship 1's order 14: one send request with the two level-2 statues, answered; the server's Town
// holds no level-2 statue any more, the player has the order's coins and the ship is away.
TEST_F(ExampleScriptsGameTest, SendShipOrderHandsTheStatuesToTheShipOnTheServer) {
    constexpr int kStatue = 21;
    constexpr int kOrderCoins = 50;
    const auto sends = [&] { return Sent("POST", "/v1/user/ship/send"); };
    int coinsBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed map:4")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("send-ship-order.txt", [&] { return !sends().empty() && sends().back().status != 0; }));
    ASSERT_EQ(sends().size(), 1u) << game->LogText();
    EXPECT_EQ(sends().front().status, 200) << sends().front().body;
    EXPECT_EQ(fd::testing::Parameter(sends().front(), "ship_order_id"), "14");
    const Json collection =
        Json::parse(fd::testing::Parameter(sends().front(), "item_collection"), nullptr, false);
    EXPECT_EQ(collection["buildings"].size(), 2u);
    std::vector<std::string> statues = ServerBuildings(kStatue);
    std::erase_if(statues, [](const std::string& entry) { return !entry.ends_with(":2"); });
    EXPECT_EQ(statues, std::vector<std::string>{}) << "both level-2 statues went with the ship";
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + kOrderCoins);
}

// The HUD's achievements button opens the panel and the first row's claim takes the first level
// goal: one claim request, answered with its coins, credited once; the row then shows the next goal
// of the chain and the count of claimable achievements drops by one.
TEST_F(ExampleScriptsGameTest, ClaimAchievementTakesTheFirstLevelGoalOnce) {
    constexpr int kLevelGoal = 11;
    constexpr int kLevelGoalCoins = 20;
    const std::string claimPath = "/v1/quest/player-award/" + std::to_string(kLevelGoal);
    const auto claims = [&] { return Sent("PUT", claimPath); };
    int coinsBefore = -1;
    int earnedBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed AchievementsButton")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
            earnedBefore = game->Get<IUserAchievementsData>()->EarnedAchievementsNumber();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("claim-achievement.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(claims().front(), "type"), "achieve");
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + kLevelGoalCoins) << "paid once";
    EXPECT_EQ(game->Get<IUserAchievementsData>()->EarnedAchievementsNumber(), earnedBefore - 1);
}

// The live event panel from the HUD's event button (server --event, day 3, day 1's common reward
// collected): day 2's common reward is the one that glows; its claim is sent once, the coins are
// granted once, one reward box shows, and day 3 then glows.
TEST_F(ExampleScriptsGameTest, ClaimEventRewardClaimsDayTwosCommonRewardOnce) {
    serverEvent = true;
    const auto claims = [&] { return Sent("GET", "/v1/event/reward/claim/102"); };
    int coinsBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed TheEventButton")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("claim-event-reward.txt",
                                      [&] { return !claims().empty() && claims().back().status != 0; }));
    game->RunFrames(10);
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200);
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + 150) << "granted once";
    EXPECT_TRUE(game->Get<IPopupManager>()->IsPopupActive<RewardBoxPopupSettings>());
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Mark("Common2", "Check"));
    EXPECT_FALSE(panel->Mark("Common2", "Glow"));
    EXPECT_TRUE(panel->Mark("Common3", "Glow"));
    EXPECT_TRUE(panel->Mark("Common1", "Check"));
}

// The live event panel's timeline (server --event: stages 1 and 2 claimed, 3 completed): stage
// 3's claim is sent once, its rewards granted, and the stage shows its check mark.
TEST_F(ExampleScriptsGameTest, ClaimEventStageClaimsStageThreeOnce) {
    serverEvent = true;
    const auto claims = [&] { return Sent("GET", "/v1/event/reward/claim-stage/3"); };
    int bricksBefore = -1;
    eachFrame = [&] {
        if (bricksBefore < 0 && game->Logged("Scripted input: pressed TheEventButton")) {
            bricksBefore = game->Get<IPlayerResources>()->BrickCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("claim-event-stage.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    game->RunFrames(10);
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200);
    ASSERT_GE(bricksBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->BrickCurrency(), bricksBefore + 10);
    auto* panel = game->Find<TheEventPanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Mark("Stage3", "Check"));
    EXPECT_FALSE(panel->Mark("Stage3", "ClaimButton"));
    EXPECT_EQ(game->RequestCount("/v1/event/finalise"), 0u);
}

// The quests panel from the HUD: the weekly step 0 is claimed ("type" weekly, no used rewards; the
// server's profile gains its 200 coins), the statue merge achieves daily quest 1005, and its row's
// claim on the daily page collects it (header "city-id" 1): the row moves last and the HUD's
// counter reads 1/6.
TEST_F(ExampleScriptsGameTest, ClaimDailyQuestClaimsTheWeeklyStepAndCollectsTheDailyQuest) {
    const auto collects = [&] { return Sent("PUT", "/v1/quest/player-award/1005"); };
    // The server's coins as the panel first opens and as it is closed after the step's claim.
    long long coinsAtOpen = -1;
    long long coinsAtClose = -1;
    eachFrame = [&] {
        if (coinsAtOpen < 0 && game->Logged("Scripted input: pressed QuestButton")) {
            coinsAtOpen = Json::parse(game->Server().StoredProfile()).value("quelt_coins", 0LL);
        }
        if (coinsAtClose < 0 && game->Logged("Scripted input: pressed ExitButton")) {
            coinsAtClose = Json::parse(game->Server().StoredProfile()).value("quelt_coins", 0LL);
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("claim-daily-quest.txt",
                                      [&] { return !collects().empty() && collects().back().status != 0; }));
    const auto steps = Sent("PUT", "/v1/quest/player-chain-rewards/claim/0");
    ASSERT_EQ(steps.size(), 1u) << game->LogText();
    EXPECT_EQ(steps.front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(steps.front(), "type"), "weekly");
    EXPECT_EQ(fd::testing::Parameter(steps.front(), "reward"), "[]");
    const auto achieved = Sent("PUT", "/v1/quest/player-quest/1005");
    ASSERT_FALSE(achieved.empty()) << "the merge achieves quest 1005";
    EXPECT_NE(fd::testing::Parameter(achieved.front(), "offset"), "(none)");
    const auto collected = collects();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected.front().status, 200);
    std::string cityId = "(none)";
    for (const auto& [name, value] : collected.front().headers) {
        if (name == "city-id") {
            cityId = value;
        }
    }
    EXPECT_EQ(cityId, "1");
    ASSERT_GE(coinsAtOpen, 0);
    EXPECT_EQ(coinsAtClose, coinsAtOpen + 200) << "the weekly step's coins";
    auto* button = game->Find<QuestsButtonView>();
    ASSERT_NE(button, nullptr);
    engine::GameObject* counter = button->GetGameObject().FindInChildren(QuestsButtonView::kCounter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<ui::Label>()->Text(), "1/6");
    auto* page = game->Find<DailyQuestsTab>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Presenter(), nullptr);
    QuestView* row = page->Presenter()->GetView(1005);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetGameObject().GetSiblingIndex() + 1, row->GetGameObject().Parent()->ChildCount())
        << "the collected row moved last";
}

// The HUD's city order button opens the city desk's panel, and the first card's send button sends
// slot 1's order: one send request, answered; a level-2 statue leaves the Town and the order's 50
// coins are paid once.
TEST_F(ExampleScriptsGameTest, SendCityOrderSendsTheFirstReadyOrderOnce) {
    constexpr int kOrderCoins = 50;
    // The start sends the orders on show once, with no handed-over items.
    const auto sends = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : Sent("POST", "/v1/user/orders/send")) {
            if (fd::testing::Parameter(request, "item_collection") != "(none)") {
                found.push_back(request);
            }
        }
        return found;
    };
    int coinsBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed CityOrderButton")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("send-city-order.txt", [&] { return !sends().empty() && sends().back().status != 0; }));
    ASSERT_EQ(sends().size(), 1u) << game->LogText();
    EXPECT_EQ(sends().front().status, 200) << sends().front().body;
    EXPECT_EQ(fd::testing::Parameter(sends().front(), "order_id"), "1");
    ASSERT_GE(coinsBefore, 0);
    game->RunFrames(60);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + kOrderCoins) << "paid once";
}

// The cooldown after the city order's send is skipped for its price through the skip-timer popup:
// one skip request of slot 1's timer, not free; the price taken once and reported as spent on a
// skip; the slot shows its next order.
TEST_F(ExampleScriptsGameTest, SkipOrderCooldownPaysTheSkipOnceThroughThePopup) {
    // The player's spending reaches the analytics back ends.
    rebind = [](FarrowdaleGameContext& context) { context.BuildSettings->EnableLiveAnalytics(true); };
    const auto skips = [&] { return Sent("POST", "/v1/user/timers/skip/91"); };
    int hardBefore = -1;
    int price = -1;
    eachFrame = [&] {
        if (hardBefore < 0 && game->Logged("Scripted input: pressed CityOrderButton")) {
            hardBefore = game->Get<IPlayerResources>()->HardCurrency();
        }
        // The price the popup asks, as it opens.
        const SkipTimerPopupView* popup =
            hardBefore >= 0 && price < 0 ? game->Find<SkipTimerPopupView>() : nullptr;
        if (popup != nullptr && popup->CurrentPrice() != nullptr) {
            price = popup->CurrentPrice()->Amount;
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("skip-order-cooldown.txt", [&] { return !skips().empty() && skips().back().status != 0; }));
    ASSERT_EQ(skips().size(), 1u) << game->LogText();
    EXPECT_EQ(skips().front().status, 200) << skips().front().body;
    EXPECT_EQ(fd::testing::Parameter(skips().front(), "map_object_id"), "1");
    EXPECT_EQ(fd::testing::Parameter(skips().front(), "for_free"), "0");
    EXPECT_TRUE(game->Logged("Scripted input: pressed SkipTimerPopupView/BuyButton"));
    ASSERT_GT(price, 0) << "the cooldown has a price";
    ASSERT_GE(hardBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), hardBefore - price) << "paid once";
    const auto spent = game->FirebaseEvents("spend_currency");
    ASSERT_EQ(spent.size(), 1u) << game->LogText();
    std::map<std::string, std::string> parameters;
    for (const auto& parameter : spent[0].parameters) {
        parameters[parameter.name] = analytics::ValueText(parameter.value);
    }
    EXPECT_EQ(parameters["currencies_spending_place"], "SkipTimer");
    EXPECT_EQ(parameters["virtualCurrencyAmount"], std::to_string(price));
    EXPECT_FALSE(game->Get<IPopupManager>()->IsPopupActive(SkipTimerPopupSettings::kPopupKind));
    EXPECT_EQ(game->Get<ITimerService>()->GetActiveTimer(TimerType::OrderSkipTimer, 1), nullptr);
}

// The reed hut's gift bubble, brought into view by a drag of the camera, is tapped where it
// floats: one claim of gift 6 with the server, whose 15 coins are paid once; the bubble is gone.
TEST_F(ExampleScriptsGameTest, ClaimGiftClaimsTheReedHutsGiftOnceByItsBubble) {
    const auto claims = [&] { return Sent("PUT", "/v1/user/gift/6"); };
    int coinsBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: dragged from (100, 1700)")) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("claim-gift.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200);
    EXPECT_TRUE(game->Logged("Scripted input: pressed CitizenGiftAttentionView/Body/ClaimButton"));
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + 15) << "paid once";
}

// The debris tapped shows its reward button, which claims at once: one claim of debris 181 with
// the server, every record claimed, answered; the debris leaves the map and the coins it offered
// are paid once, on the server's wallet too.
TEST_F(ExampleScriptsGameTest, CollectDebrisClaimsTheDebrisThroughItsRewardButtonOnce) {
    const auto claims = [&] { return Sent("POST", "/v1/user/building/claim"); };
    int coinsBefore = -1;
    int offeredCoins = 0;
    eachFrame = [&] {
        if (coinsBefore >= 0) {
            return;
        }
        const std::shared_ptr<IGameManager> manager =
            game->Logged(WholeGame::kGameReadyLine) ? game->Get<IGameManager>() : nullptr;
        ICityMap* town = manager != nullptr ? manager->GetMap(BusinessSectorsTypes::Town) : nullptr;
        const std::shared_ptr<IMapObject> debris =
            town != nullptr ? town->GetMapObjectById(Id_IMapObject(181)) : nullptr;
        const auto* rewards = dynamic_cast<const IRewardAttention*>(debris.get());
        if (rewards == nullptr || rewards->RewardsToSpawn().empty()) {
            return;
        }
        coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        for (const auto& worth : rewards->RewardsToSpawn()) {
            offeredCoins += worth->Type == WorthType::Soft ? worth->Amount : 0;
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("collect-debris.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200) << claims().front().body;
    EXPECT_EQ(fd::testing::Parameter(claims().front(), "building_id"), "181");
    const Json records = Json::parse(fd::testing::Parameter(claims().front(), "reward"), nullptr, false);
    ASSERT_TRUE(records.is_array() && !records.empty()) << records.dump();
    for (const Json& record : records) {
        EXPECT_EQ(record.value("claimed", -1), 1) << records.dump();
    }
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:181"));
    ASSERT_TRUE(game->RunUntil([&] {
        return game->Get<IGameManager>()
                   ->GetMap(BusinessSectorsTypes::Town)
                   ->GetMapObjectById(Id_IMapObject(181)) == nullptr;
    })) << "the debris leaves the map";
    ASSERT_GE(coinsBefore, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + offeredCoins) << "paid once";
    const Json profile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(profile.value("quelt_coins", -1), coinsBefore + offeredCoins) << "the server pays it too";
}

// The info button of the gem's pick button opens the mergeable info panel on the gem's own chain,
// with the gem's level as the current card, and picks nothing.
TEST_F(ExampleScriptsGameTest, MergeableInfoOpensThePanelOnTheGemsChain) {
    const auto open = [&] {
        return game->Context() != nullptr &&
               game->Get<IUIManager>()->IsViewVisible(typeid(IInfoMergeableItemView));
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("mergeable-info.txt", open));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:142"));
    EXPECT_TRUE(game->Logged("Scripted input: pressed PickButton/InfoButton")) << game->LogText();
    EXPECT_TRUE(game->Logged("Panel IInfoMergeableItemView Show")) << game->LogText();
    const auto* view = game->Find<InfoMergeableItemView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->MapObject(), nullptr);
    EXPECT_EQ(view->MapObject()->MapID().Value(), 142);
    ASSERT_FALSE(view->Cards().empty());
    EXPECT_NE(view->CurrentMergeableItem(), nullptr) << "the gem's level is among its chain's cards";
    EXPECT_TRUE(Sent("POST", "/v1/user/building/claim").empty()) << "the info button picks nothing";
}

// The gem asks before it is collected: its tap shows the pick button and only the button's press
// claims it, once, answered by the server.
TEST_F(ExampleScriptsGameTest, PickGemClaimsTheGemThroughItsPickButtonOnce) {
    const auto claims = [&] { return Sent("POST", "/v1/user/building/claim"); };
    bool claimedBeforeThePress = false;
    eachFrame = [&] {
        claimedBeforeThePress = claimedBeforeThePress ||
                                (!claims().empty() && !game->Logged("Scripted input: pressed PickButton"));
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("pick-gem.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:142"));
    EXPECT_TRUE(game->Logged("Scripted input: pressed PickButton"));
    EXPECT_FALSE(claimedBeforeThePress) << "the tap alone claims nothing";
    game->RunFrames(60);
    ASSERT_EQ(claims().size(), 1u) << game->LogText();
    EXPECT_EQ(claims().front().status, 200) << claims().front().body;
    EXPECT_EQ(fd::testing::Parameter(claims().front(), "building_id"), "142");
    EXPECT_FALSE(game->Get<IWorldSpaceCanvas>()->PickButtonView()->IsVisible());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The HUD's marketplace button opens the marketplace on its first category, and the first card's
// buy button takes the free house: one buy request of that offer, counted by the server; the card
// then has none left and the HUD's dot of free offers is gone.
TEST_F(ExampleScriptsGameTest, TakeFreeHouseTakesTheMarketplacesFreeOfferOnce) {
    const auto buys = [&] { return Sent("POST", "/v1/user/marketplace/buy"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("take-free-house.txt", [&] { return !buys().empty() && buys().back().status != 0; }));
    ASSERT_EQ(buys().size(), 1u) << game->LogText();
    EXPECT_EQ(buys().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(buys().front(), "market_item_id"), "1");
    EXPECT_EQ(game->Server().MarketplaceUsedCount(1), 2);
    EXPECT_EQ(game->Get<IMarketplaceService>()->GetItemsCountLeft(1), 0);
    // The house goes into a gift bubble of its own, which the server made.
    ASSERT_TRUE(game->RunUntil(
        [&] {
            const auto adds = Sent("POST", "/v1/user/droplet/add-item");
            return !adds.empty() && adds.back().status != 0;
        },
        600))
        << game->LogText();
    const auto adds = Sent("POST", "/v1/user/droplet/add-item");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds.front().status, 200);
    const Json gifts = Json::parse(fd::testing::Parameter(adds.front(), "buildings"), nullptr, false);
    ASSERT_TRUE(gifts.is_array());
    EXPECT_EQ(gifts.size(), 1u) << "one house";
    auto* hudButton = game->Find<MarketplaceOffersTimerGlobalView>();
    ASSERT_NE(hudButton, nullptr);
    EXPECT_FALSE(hudButton->Notification()->ActiveSelf());
}

// A drag of the camera over to the global map and a tap on its trading shop open the souk, and the
// first bottom offer's buy button buys it: one purchase request, answered; the player pays its 30 coins once
// and gets its 2 wheat and bread, and the row shows the offer sold out.
TEST_F(ExampleScriptsGameTest, BuyAtSoukBuysTheFirstBottomOfferOnce) {
    constexpr int kWheat = 1;
    constexpr int kBread = 3;
    const auto buys = [&] { return Sent("PUT", "/v1/user/souk/buy-bottom-slot/1"); };
    int coinsBefore = -1;
    int wheatBefore = -1;
    int breadBefore = -1;
    eachFrame = [&] {
        if (coinsBefore < 0 && game->Logged("Scripted input: pressed map:12")) {
            const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
            coinsBefore = wallet->SoftCurrency();
            wheatBefore = wallet->GetProductCount(Id<Product>(kWheat));
            breadBefore = wallet->GetProductCount(Id<Product>(kBread));
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("buy-at-souk.txt", [&] { return !buys().empty() && buys().back().status != 0; }));
    ASSERT_EQ(buys().size(), 1u) << game->LogText();
    EXPECT_EQ(buys().front().status, 200) << buys().front().body;
    ASSERT_GE(coinsBefore, 0);
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    EXPECT_EQ(wallet->SoftCurrency(), coinsBefore - 30);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), wheatBefore + 2);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kBread)), breadBefore + 1);
    auto* panel =
        dynamic_cast<SoukPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(ISoukPanelView)));
    ASSERT_NE(panel, nullptr);
    engine::GameObject* soldOut = ui::FindDescendant(panel->BottomTradeItems().at(0)->GetGameObject(),
                                                     SoukBottomTradeItemView::kSoldOutPanel);
    ASSERT_NE(soldOut, nullptr);
    EXPECT_TRUE(soldOut->ActiveInHierarchy());
}

// A tap on the sample city's warehouse opens the warehouse panel on the player's stock, and its
// close button closes it.
TEST_F(ExampleScriptsGameTest, OpenWarehouseShowsTheStockAndClosesThePanel) {
    std::size_t cards = 0;
    std::string label;
    bool opened = false;
    const auto shown = [&]() -> WarehouseView* {
        if (game == nullptr || game->Context() == nullptr) {
            return nullptr;
        }
        auto* view =
            dynamic_cast<WarehouseView*>(game->Get<IUIManager>()->GetActiveView(typeid(IWarehouseView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    };
    eachFrame = [&] {
        if (WarehouseView* view = shown(); view != nullptr && !opened) {
            opened = true;
            cards = view->Cards().size();
            label = ui::ShownText(*view->Child(WarehouseView::kCapacityText));
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("open-warehouse.txt", [&] {
        return opened && shown() == nullptr &&
               game->Logged("Scripted input: pressed IWarehouseView/CloseButton");
    }));
    const auto resources = game->Get<IPlayerResources>();
    EXPECT_GT(cards, 0u);
    EXPECT_EQ(label, std::to_string(resources->ProductsCount()) + "/" +
                         std::to_string(resources->WarehouseCapacity()));
}

// The HUD's shop button opens the building shop and its residential tab, which stays open and is
// drawn with its cards' texts.
// The fold-out's city button, pressed once the panel button has unfolded the pane, opens the
// shop on the Town: the pane is folded and the shop lists the Town's categories.
TEST_F(ExampleScriptsGameTest, BuildingsFoldOutOpensTheShopOnTheTown) {
    const auto shown = [&] {
        return game != nullptr && game->Context() != nullptr &&
               game->Get<IUIManager>()->IsViewVisible(typeid(IBuildingsShopPanelView));
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("buildings-fold-out.txt", [&] {
        return shown() && game->Logged("Scripted input: pressed BuildingsPane/CityBuildingsButton");
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed HudBuildingsPanel/BuildingsPanelButton"));
    EXPECT_TRUE(game->Logged("Panel IBuildingsShopPanelView Show")) << game->LogText();
    auto* panel = game->Find<HudBuildingsPanelView>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    auto* shop = game->Find<BuildingsShopPanelMediator>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentSector(), BusinessSectorsTypes::Town) << "the shop lists the Town's items";
}

TEST_F(ExampleScriptsGameTest, OpenShopLeavesTheBuildingShopOpenOnItsHouses) {
    const auto shown = [&] {
        return game != nullptr && game->Context() != nullptr &&
               game->Get<IUIManager>()->IsViewVisible(typeid(IBuildingsShopPanelView));
    };
    ASSERT_NO_FATAL_FAILURE(RunScript(
        "open-shop.txt", [&] { return shown() && game->Logged("Scripted input: pressed Sectors/Sector2"); }));
    EXPECT_TRUE(shown());
    // Every picture of the open shop says what it is, and its labels their texts.
    const render::DrawList list = render::BuildDrawList(game->Engine());
    std::size_t texts = 0;
    std::size_t pictures = 0;
    for (std::size_t i = list.firstScreenItem; i < list.items.size(); ++i) {
        const render::DrawItem& item = list.items[i];
        if (item.kind == render::DrawKind::Label) {
            texts += item.text.empty() ? 0 : 1;
        } else {
            ++pictures;
            EXPECT_FALSE(item.caption.empty()) << "a picture of the shop without a caption";
        }
    }
    // A card shows its name and its price where a player can read them.
    std::set<std::string> cardTexts;
    for (std::size_t i = list.firstScreenItem; i < list.items.size(); ++i) {
        const render::DrawItem& item = list.items[i];
        const engine::GameObject* part = item.object;
        if (item.kind != render::DrawKind::Label || item.text.empty() || part == nullptr ||
            item.bounds.Width() < 50.0f || item.bounds.Height() < 20.0f) {
            continue;
        }
        for (const engine::GameObject* at = part->Parent(); at != nullptr; at = at->Parent()) {
            if (at->Name() == BuildingsShopPanelView::kBuildingItemTemplate) {
                cardTexts.insert(std::string(part->Name()) + "=" + item.text);
                break;
            }
        }
    }
    EXPECT_TRUE(cardTexts.contains("Title=Building/OBJECT_BUILDING_1"))
        << "the house's card without its name (the table lacks it: its key)";
    EXPECT_TRUE(cardTexts.contains("PriceText=100")) << "the house's card without its price";
    EXPECT_GT(texts, 0u) << "the open shop shows its texts";
    EXPECT_GT(pictures, 5u) << "the open shop is drawn";
}

// Buying the house fires both conditions of the lantern's group (a house bought, a dwelling
// bought), which makes the hidden lantern available in the shop's decorations, where the script
// selects it and drags it out onto the town's ground: the lantern is bought there, for its price.
// The terrain's flagstone, waiting for one house bought, is discovered with it.
TEST_F(ExampleScriptsGameTest, DiscoverShopItemOffersTheEntryTheHouseUnlockedAndBuysIt) {
    constexpr int kLantern = 25;
    constexpr int kLanternPrice = 40;
    constexpr int kFlagstone = 28;
    // An open gap: a placed decoration opens the decorations panel, whose view is not built yet.
    knownFaults = {"There is no such type of panel fd::IDecorationsPanelView in the dictionary"};
    const auto constructions = [&] { return Sent("POST", "/v1/user/building"); };
    bool hiddenAtFirst = false;
    bool offered = false;
    int coinsBeforeLantern = -1;
    std::vector<MapObjectId> discovered;
    signals::ScopedConnection heard;
    eachFrame = [&] {
        if (game->Context() == nullptr || !game->Logged("Scripted input: pressed Sectors/Sector2")) {
            return;
        }
        if (!heard.IsConnected()) {
            heard = game->Get<DiscoveryMapObject>()->AddListener(
                [&](const MapObjectId& key) { discovered.push_back(key); });
            const BuildingItemDataList* lantern =
                game->Get<IBuildingShopService>()->GetBuildingDataListById(kLantern);
            hiddenAtFirst = lantern != nullptr && !lantern->empty() && !lantern->front()->IsAvailable &&
                            lantern->front()->Discoverable;
        }
        if (!game->Logged("Scripted input: pressed Sectors/Sector14") || coinsBeforeLantern >= 0) {
            return;
        }
        // The decorations as the script opens them, before the lantern is dragged out: the lantern
        // shows there, buildable now.
        coinsBeforeLantern = game->Get<IPlayerResources>()->SoftCurrency();
        for (BuildingItem* item : game->Engine().FindObjectsOfType<BuildingItem>()) {
            const std::shared_ptr<BuildingItemData>& data = item->CurrentBuildingItemData();
            offered = offered ||
                      (data != nullptr && data->Id == kLantern && item->GetGameObject().ActiveInHierarchy() &&
                       item->BuildingState() == BuildingState::CanBeBuild);
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("discover-shop-item.txt", [&] {
        return constructions().size() == 2u && constructions().back().status != 0;
    }));
    EXPECT_TRUE(hiddenAtFirst) << "the lantern waits, discoverable, until the house is bought";
    EXPECT_TRUE(offered);
    const BuildingItemData* flagstone =
        game->Get<IBuildingShopService>()->GetAdornmentDataListById(kFlagstone);
    ASSERT_NE(flagstone, nullptr);
    EXPECT_TRUE(flagstone->IsAvailable);
    EXPECT_EQ(discovered,
              (std::vector<MapObjectId>{MapObjectId{kLantern, 0, 22}, MapObjectId{kFlagstone, 1, 7}}));

    // The house, then the lantern, each bought once, in the town.
    const std::vector<localserver::RecordedRequest> built = constructions();
    ASSERT_EQ(built.size(), 2u) << game->LogText();
    EXPECT_EQ(fd::testing::Parameter(built[0], "building_id"), "1");
    EXPECT_EQ(built[1].status, 200);
    EXPECT_EQ(fd::testing::Parameter(built[1], "building_id"), std::to_string(kLantern));
    EXPECT_EQ(fd::testing::Parameter(built[1], "business_sector_id"), "1");
    ASSERT_GE(coinsBeforeLantern, kLanternPrice);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBeforeLantern - kLanternPrice);

    // The shop sells the lantern's level 0, which opens into level 1 as it is placed (it has no
    // construction time): level 1 on the client and on the server, and its 2 placing experience
    // counted by both.
    const auto* lanterns =
        game->Get<IGameManager>()->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, kLantern);
    ASSERT_TRUE(lanterns != nullptr && lanterns->size() == 1u);
    EXPECT_EQ(lanterns->front()->Level(), 1);
    std::vector<int> serverLevels;
    for (const Json& building : Json::parse(game->Server().StoredConstructions(), nullptr, false)) {
        if (building.value("building_id", 0) == kLantern) {
            serverLevels.push_back(building.value("building_level", -1));
        }
    }
    EXPECT_EQ(serverLevels, std::vector<int>{1});
    const Json profile = Json::parse(game->Server().StoredProfile(), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    EXPECT_EQ(profile.value("experience", -1), game->Get<IPlayerExperience>()->CurrentExperience());
}

// The balance strip's warehouse counter opens the warehouse panel (logged on the UI channel as it
// shows), and its close button closes it.
TEST_F(ExampleScriptsGameTest, BalanceWarehouseOpensTheWarehousePanelFromTheBalanceStrip) {
    bool opened = false;
    const auto shown = [&] {
        return game != nullptr && game->Context() != nullptr &&
               game->Get<IUIManager>()->IsViewVisible(typeid(IWarehouseView));
    };
    eachFrame = [&] { opened = opened || shown(); };
    ASSERT_NO_FATAL_FAILURE(RunScript("balance-warehouse.txt", [&] {
        return opened && !shown() && game->Logged("Scripted input: pressed IWarehouseView/CloseButton");
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed BalancePanelView/BalanceBar/WarehousePanel/Button"));
    EXPECT_TRUE(game->Logged("Panel IWarehouseView Show")) << game->LogText();
}

// Buying the house counts the balance strip's coins down from what the player held to 100 fewer,
// step by step, the label blinking red as they fall.
TEST_F(ExampleScriptsGameTest, BuyAndPlaceCountsTheCoinsDownInRed) {
    std::vector<std::string> shownCoins;
    bool red = false;
    int coinsBefore = -1;
    // Called after each frame, through the script's run and while it settles.
    const auto record = [&] {
        if (game->Context() == nullptr || !game->Logged("Scripted input: pressed Sectors/Sector2")) {
            return;
        }
        BalancePanelView* view = game->Get<IUIManager>()->GetActiveView<BalancePanelView>();
        if (view == nullptr) {
            return;
        }
        if (coinsBefore < 0) {
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
        const ui::Label* label = view->SoftCurrencyText();
        if (shownCoins.empty() || shownCoins.back() != label->Text()) {
            shownCoins.push_back(label->Text());
        }
        const engine::Color colour = label->GetColor();
        red = red || (colour.r > 0.9f && colour.g < 0.5f);
    };
    eachFrame = record;
    const auto constructions = [&] { return Sent("POST", "/v1/user/building"); };
    ASSERT_NO_FATAL_FAILURE(RunScript("buy-and-place.txt", [&] {
        record();
        return !constructions().empty() && constructions().back().status != 0 && !shownCoins.empty() &&
               shownCoins.back() == TextCounterEffect::Format(coinsBefore - 100, false);
    }));

    ASSERT_GE(shownCoins.size(), 3u) << "counted, not jumped";
    EXPECT_EQ(shownCoins.front(), TextCounterEffect::Format(coinsBefore, false));
    EXPECT_EQ(shownCoins.back(), TextCounterEffect::Format(coinsBefore - 100, false));
    EXPECT_TRUE(red) << "the falling coins blink red";
}

// A swipe brings the sample city's food supply building on screen; a tap on it opens the food supply
// panel, and its close button closes it.
TEST_F(ExampleScriptsGameTest, OpenFoodSupplyShowsThePanelAndClosesIt) {
    bool opened = false;
    const auto shown = [&] {
        return game != nullptr && game->Context() != nullptr &&
               game->Get<IUIManager>()->IsViewVisible(typeid(IFoodSupplyPanelView));
    };
    eachFrame = [&] { opened = opened || shown(); };
    ASSERT_NO_FATAL_FAILURE(RunScript("open-food-supply.txt", [&] {
        return opened && !shown() && game->Logged("Scripted input: pressed IFoodSupplyPanelView/CloseButton");
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:205"));
}

// The same tap, then the panel's upgrade button: the profile's stock holds what the next level
// costs, so the warehouse is upgraded on the server once and its wheat and flour are paid.
TEST_F(ExampleScriptsGameTest, UpgradeWarehouseSendsTheUpgradeAndPaysItsProducts) {
    const auto upgrades = [&] { return Sent("PUT", "/v1/user/building/104"); };
    ASSERT_NO_FATAL_FAILURE(RunScript("upgrade-warehouse.txt",
                                      [&] { return !upgrades().empty() && upgrades().back().status != 0; }));
    ASSERT_EQ(upgrades().size(), 1u) << game->LogText();
    EXPECT_EQ(upgrades().front().status, 200) << upgrades().front().body;
    EXPECT_EQ(fd::testing::Parameter(upgrades().front(), "action"), "upgrade");
    const auto resources = game->Get<IPlayerResources>();
    // The profile's 5 wheat and 1 flour less the level's 3 and 1.
    EXPECT_EQ(resources->GetProductCount(Id<Product>(1)), 2);
    EXPECT_EQ(resources->GetProductCount(Id<Product>(2)), 0);
}

// A tap on the mill opens its production panel; the hay card turned to the front, picked out of
// the wheel and dropped on the building starts one production run in the mill's slot, answered;
// the head slot's skip, confirmed, is answered. The server's stock then has the wheat used and the
// two hay made, and both wallets have paid the skip's price.
TEST_F(ExampleScriptsGameTest, ProduceHayMakesHayAtTheMillAndSkipsItIntoTheWarehouse) {
    constexpr int kWheat = 1;
    constexpr int kHay = 6;
    const auto runs = [&] { return Sent("POST", "/v1/factory/production"); };
    const auto skips = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game->Requests()) {
            if (request.method == "GET" && request.path.starts_with("/v1/factory/production-skip/extra/")) {
                found.push_back(request);
            }
        }
        return found;
    };
    // The server's profile as the mill is tapped, the start's rewards paid.
    Json atTap;
    eachFrame = [&] {
        if (atTap.is_null() && game->Logged("Scripted input: pressed map:230")) {
            atTap = Json::parse(game->Server().StoredProfile());
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("produce-hay.txt", [&] { return !skips().empty() && skips().back().status != 0; }));
    ASSERT_TRUE(atTap.is_object());
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:230")) << game->LogText();
    ASSERT_EQ(runs().size(), 1u) << game->LogText();
    EXPECT_EQ(runs().front().status, 200) << runs().front().body;
    EXPECT_EQ(fd::testing::Parameter(runs().front(), "building_id"), "230");
    EXPECT_EQ(fd::testing::Parameter(runs().front(), "product_id"), std::to_string(kHay));
    ASSERT_EQ(skips().size(), 1u);
    EXPECT_EQ(skips().front().path, "/v1/factory/production-skip/extra/230");
    EXPECT_EQ(skips().front().status, 200);

    const Json profile = Json::parse(game->Server().StoredProfile());
    const auto stock = [](const Json& stored, int product) {
        return stored.value("user_products", Json::object()).value(std::to_string(product), 0);
    };
    EXPECT_EQ(stock(profile, kWheat), stock(atTap, kWheat) - 1) << "the recipe's wheat";
    EXPECT_EQ(stock(profile, kHay), stock(atTap, kHay) + 2) << "the recipe's two hay";
    EXPECT_LT(profile.value("premium_coins", -1), atTap.value("premium_coins", 0)) << "the skip is paid";
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), profile.value("premium_coins", -1))
        << "at the price the server charged";
    EXPECT_EQ(game->Get<IPlayerResources>()->GetProductCount(Id<Product>(kHay)), stock(profile, kHay))
        << "the warehouse counts the hay the server holds";
}

// The camera dragged over to the quarry, a tap opens its mine panel, and the first card dragged
// over the first slot starts one run there as it enters, before any drop: one production request
// for the quarry's first slot and the stone, answered; the release over the slot starts no other.
TEST_F(ExampleScriptsGameTest, DigStoneStartsTheQuarrysFirstSlotAsTheCardEntersIt) {
    constexpr int kStone = 5;
    const auto runs = [&] { return Sent("POST", "/v1/factory/production"); };
    bool startedBeforeTheRelease = false;
    eachFrame = [&] {
        if (!runs().empty() && !game->Logged("Scripted input: up at")) {
            startedBeforeTheRelease = true;
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("dig-stone.txt", [&] {
        return game->Logged("Scripted input: up at") && !runs().empty() && runs().back().status != 0;
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:310")) << game->LogText();
    game->RunFrames(30);
    ASSERT_EQ(runs().size(), 1u) << game->LogText();
    EXPECT_TRUE(startedBeforeTheRelease) << "the run starts as the card enters the slot";
    EXPECT_EQ(runs().front().status, 200) << runs().front().body;
    EXPECT_EQ(fd::testing::Parameter(runs().front(), "building_id"), "310");
    EXPECT_EQ(fd::testing::Parameter(runs().front(), "slot_id"), "1");
    EXPECT_EQ(fd::testing::Parameter(runs().front(), "product_id"), std::to_string(kStone));
}

// The stone card dragged over the quarry's first slot and then over its second starts a run in
// each, both asked for and answered. A mine's slots run side by side, so the two run at once: each
// holds the stone under the run id the server gave it and counts down, and the second has about as
// long to go as the first (the moments between the two drops), not a whole run more, as it would
// have queued behind the first in a factory.
TEST_F(ExampleScriptsGameTest, TwoProductionsRunAtOnceInTheQuarrysTwoSlots) {
    constexpr int kQuarry = 310;
    constexpr int kStone = 5;
    const auto runs = [&] { return Sent("POST", "/v1/factory/production"); };
    std::shared_ptr<IProductionBuilding> quarry;
    const auto slot = [&](int slotId) -> std::shared_ptr<IProduceSlot> {
        if (quarry == nullptr) {
            ICityMap* industry = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::HeavyIndustry);
            quarry = industry != nullptr ? std::dynamic_pointer_cast<IProductionBuilding>(
                                               industry->GetMapObject(Id_IMapObject(kQuarry)))
                                         : nullptr;
        }
        for (const auto& found : quarry != nullptr ? quarry->CurrentProduceSlots()
                                                   : std::vector<std::shared_ptr<IProduceSlot>>{}) {
            if (found->SlotId().Value() == slotId) {
                return found;
            }
        }
        return nullptr;
    };
    const auto running = [&](int slotId) {
        const std::shared_ptr<IProduceSlot> found = slot(slotId);
        return found != nullptr && found->Id() != 0 && found->ItemDataIsProducing() != nullptr &&
               found->CurrentProducingTime() > 0.0f && !found->IsFinishedProduce();
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("two-productions.txt", [&] {
        return runs().size() == 2 && runs().back().status != 0 && running(1) && running(2);
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:310")) << game->LogText();
    ASSERT_EQ(runs().size(), 2u) << game->LogText();
    const std::vector<localserver::RecordedRequest> sent = runs();
    for (std::size_t index = 0; index < sent.size(); ++index) {
        const localserver::RecordedRequest& run = sent[index];
        EXPECT_EQ(run.status, 200) << run.body;
        EXPECT_EQ(fd::testing::Parameter(run, "building_id"), std::to_string(kQuarry));
        EXPECT_EQ(fd::testing::Parameter(run, "slot_id"), std::to_string(index + 1));
        EXPECT_EQ(fd::testing::Parameter(run, "product_id"), std::to_string(kStone));
    }
    for (const int slotId : {1, 2}) {
        ASSERT_TRUE(running(slotId)) << "slot " << slotId;
        EXPECT_EQ(slot(slotId)->ItemDataIsProducing()->OutcomingProducts(), kStone) << "slot " << slotId;
    }
    EXPECT_NE(slot(1)->Id(), slot(2)->Id()) << "two runs on the server";
    const float first = slot(1)->CurrentProducingTime();
    const float second = slot(2)->CurrentProducingTime();
    EXPECT_GE(second, first);
    EXPECT_LT(second - first, first / 2.0f)
        << "the second run waits for no other: " << first << " s, " << second << " s";
}

// The HUD's terrain button opens the terrain panel on its roads, the road's item opens the road
// bar drawing that road, a swipe over two free cells of the Town draws them and the build confirm
// panel's accept button lays them: one road request with the two cells, answered; the server keeps
// two roads on those cells, and the bar, which gave way to the confirm panel's buttons, is back
// drawing the same road.
TEST_F(ExampleScriptsGameTest, LayRoadDrawsTwoCellsFromTheHudAndTheServerKeepsThem) {
    constexpr int kRoad = 6;
    const auto laid = [&] { return Sent("POST", "/v1/user/road"); };
    // Where the swipe starts and ends, read as the finger goes down and before it lifts.
    std::optional<engine::Vector2Int> from;
    std::optional<engine::Vector2Int> to;
    eachFrame = [&] {
        if (!from.has_value() && game->Logged("Scripted input: pressed TerrainItem6")) {
            for (const ScriptedInputEntry& entry : entries) {
                if (entry.kind == ScriptedInputEntry::Kind::Drag && entry.points.size() == 2) {
                    from = TownCellAt(entry.points[0].position);
                    to = TownCellAt(entry.points[1].position);
                }
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("lay-road.txt", [&] { return !laid().empty() && laid().back().status != 0; }));
    EXPECT_EQ(from, (std::optional<engine::Vector2Int>{{19, 19}}));
    EXPECT_EQ(to, (std::optional<engine::Vector2Int>{{18, 19}}));
    ASSERT_EQ(laid().size(), 1u) << game->LogText();
    EXPECT_EQ(laid().front().status, 200) << laid().front().body;
    EXPECT_EQ(fd::testing::Parameter(laid().front(), "building_id"), std::to_string(kRoad));
    EXPECT_EQ(fd::testing::Parameter(laid().front(), "business_sector_id"), "1");
    EXPECT_EQ(fd::testing::Parameter(laid().front(), "coordinates"),
              R"([{ "x": 18, "y": 19},{ "x": 19, "y": 19}])")
        << game->LogText();
    std::vector<std::string> cells;
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        if (building.value("building_id", 0) == kRoad) {
            cells.push_back(std::to_string(building["building_position"]["x"].get<int>()) + "," +
                            std::to_string(building["building_position"]["y"].get<int>()));
        }
    }
    EXPECT_NE(std::find(cells.begin(), cells.end(), "19,19"), cells.end()) << ::testing::PrintToString(cells);
    EXPECT_NE(std::find(cells.begin(), cells.end(), "18,19"), cells.end());
    // The screen shows the road as road tiles on its two cells, over the ground.
    const render::DrawList list = render::BuildDrawList(game->Engine());
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < list.firstUiItem; ++i) {
        const render::DrawItem& item = list.items[i];
        const auto* view = item.object != nullptr ? item.object->GetComponent<MapObjectView>() : nullptr;
        const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
        if (item.kind == render::DrawKind::Tiles && model != nullptr &&
            model->ObjectTypeID().Value() == kRoad) {
            drawn.push_back(std::to_string(view->GridPosition().x) + "," +
                            std::to_string(view->GridPosition().y));
            EXPECT_GT(item.bounds.Width(), 10.0f) << "a road tile a player can see";
        }
    }
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "19,19"), drawn.end()) << ::testing::PrintToString(drawn);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "18,19"), drawn.end()) << ::testing::PrintToString(drawn);
    const auto* bar = game->Find<TerrainRoadPanelView>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsRoadContainerEnabled()) << "the road bar comes back for more drawing";
    EXPECT_TRUE(bar->RoadCreationEnabled());
    EXPECT_TRUE(bar->RoadContainer() != nullptr && bar->RoadContainer()->ActiveInHierarchy());
}

// The road laid as above is taken up again from the road bar switched to removing: the server is
// asked to remove its two cells and keeps no road there.
TEST_F(ExampleScriptsGameTest, RemoveRoadTakesUpTheRoadJustLaidFromTheRoadBar) {
    constexpr int kRoad = 6;
    const auto removed = [&] { return Sent("POST", "/v1/user/road/extra/4"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("remove-road.txt", [&] { return !removed().empty() && removed().back().status != 0; }));
    ASSERT_EQ(Sent("POST", "/v1/user/road").size(), 1u) << game->LogText();
    ASSERT_EQ(removed().size(), 1u) << game->LogText();
    EXPECT_EQ(removed().front().status, 200) << removed().front().body;
    EXPECT_EQ(fd::testing::Parameter(removed().front(), "positions"),
              R"([{"x": 19, "y": 19},{"x": 18, "y": 19}])");
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        if (building.value("building_id", 0) == kRoad) {
            const int x = building["building_position"]["x"].get<int>();
            const int y = building["building_position"]["y"].get<int>();
            EXPECT_FALSE(y == 19 && (x == 18 || x == 19)) << "a road is left at (" << x << ", " << y << ")";
        }
    }
}

// A camera drag brings the terrace into view; its tap opens its requirements popup, whose info
// button shows the platforms tip and whose hut row's add button moves the hut into the first slot
// (one use request of target type 4, answered); the close button then closes the popup.
TEST_F(ExampleScriptsGameTest, FillTerraceMovesTheHutInThroughTheRequirementsPopup) {
    const auto uses = [&] { return Sent("PUT", "/v1/user/building/159"); };
    bool tipShown = false;
    eachFrame = [&] {
        tipShown = tipShown || game->Logged("Scripted input: pressed TutorialTipsPopup/CloseButton");
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("fill-terrace.txt", [&] { return !uses().empty() && uses().back().status != 0; }));
    ASSERT_EQ(uses().size(), 1u) << game->LogText();
    EXPECT_EQ(uses().front().status, 200) << uses().front().body;
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_type"), "4");
    EXPECT_EQ(fd::testing::Parameter(uses().front(), "target_id"), "158");
    EXPECT_TRUE(game->Logged("Scripted input: pressed PlatformRequirementsPopup/InfoButton"));
    EXPECT_TRUE(tipShown);
    game->RunFrames(60);
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), nullptr) << "closed";
}

// A swipe from open ground brings the Town's corner sector, off screen at start, into view, and a
// tap on its art reaches the sector through the input layer: it bounces and dispatches the sector
// tap, and says so in the log.
// Once the game is ready the orb service loads the batches, lists and conditions, the one start
// condition is met at once, the first batch starts its server timer and its two orbs are scheduled
// and fly in while the camera pans.
TEST_F(ExampleScriptsGameTest, WatchOrbsPlaysTheFirstBatchWhileTheCameraPans) {
    extraChannels = LoggingChannel::Orbs;
    ASSERT_NO_FATAL_FAILURE(RunScript("watch-orbs.txt", [&] {
        return game->LogCount("Schedule Spawn") >= 2 && game->Find<OrbView>() != nullptr;
    }));
    for (const char* path : {"/v1/user/orb/batches", "/v1/user/orb/lists", "/v1/user/orb/conditions"}) {
        EXPECT_EQ(Sent("GET", path).size(), 1u) << path;
    }
    EXPECT_EQ(Sent("POST", "/v1/user/timers/start/111").size(), 1u) << game->LogText();
    EXPECT_TRUE(game->Logged("[OrbsPlaylistPlayer] ---------- Started Playing Batch #1")) << game->LogText();
    EXPECT_EQ(game->LogCount("Schedule Spawn"), 2u);
    EXPECT_FALSE(game->Logged("WRONG CONFIG")) << game->LogText();
}

// A tap on the first orb claims its statue: built near the camera and claimed on the server with
// the reward id, the batch and the building's points.
TEST_F(ExampleScriptsGameTest, CatchOrbClaimsTheFirstOrbsStatue) {
    extraChannels = LoggingChannel::Orbs;
    ASSERT_NO_FATAL_FAILURE(
        RunScript("catch-orb.txt", [&] { return !Sent("POST", "/v1/user/orb/claim").empty(); }));
    const std::vector<localserver::RecordedRequest> claims = Sent("POST", "/v1/user/orb/claim");
    ASSERT_EQ(claims.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : claims.front().parameters) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"orb_id", "batch_id", "points"}));
    EXPECT_EQ(claims.front().status, 200) << claims.front().body;
    EXPECT_TRUE(game->Logged("Scripted input: pressed orb:first")) << game->LogText();
    EXPECT_FALSE(game->Logged("WRONG CONFIG")) << game->LogText();
}

// Three taps on the statue bubble place its three statues, each reported as a used gift.
TEST_F(ExampleScriptsGameTest, ClaimBubblePlacesTheThreeStatues) {
    ASSERT_NO_FATAL_FAILURE(
        RunScript("claim-bubble.txt", [&] { return Sent("POST", "/v1/user/droplet/use-item").size() >= 3; }));
    const std::vector<localserver::RecordedRequest> used = Sent("POST", "/v1/user/droplet/use-item");
    ASSERT_EQ(used.size(), 3u);
    for (const localserver::RecordedRequest& request : used) {
        EXPECT_EQ(request.status, 200) << request.body;
    }
    EXPECT_EQ(game->LogCount("Scripted input: pressed bubble:1"), 3u) << game->LogText();
}

// A tap on the bubble for sale opens its panel; the buy button pays its 100 coins once and places
// its statue, reported as a used gift of that bubble.
TEST_F(ExampleScriptsGameTest, BuyBubblePaysTheBubbleForSaleAndPlacesItsStatue) {
    int coins = -1;
    eachFrame = [&] {
        if (coins < 0 && game->Logged("Scripted input: pressed bubble:3")) {
            coins = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("buy-bubble.txt", [&] { return !Sent("POST", "/v1/user/droplet/use-item").empty(); }));
    game->RunFrames(30);
    const std::vector<localserver::RecordedRequest> used = Sent("POST", "/v1/user/droplet/use-item");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.front().status, 200) << used.front().body;
    bool fromTheBubbleForSale = false;
    for (const auto& [name, value] : used.front().parameters) {
        fromTheBubbleForSale = fromTheBubbleForSale || (name == "droplet_id" && value == "3");
    }
    EXPECT_TRUE(fromTheBubbleForSale);
    EXPECT_TRUE(game->Logged("Scripted input: pressed BubblePanelView/BuyButton")) << game->LogText();
    ASSERT_GE(coins, 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coins - 100);
}

TEST_F(ExampleScriptsGameTest, TapSectorBringsTheCornerSectorIntoViewAndTapsIt) {
    std::vector<int> taps;
    signals::ScopedConnection heard;
    eachFrame = [&] {
        const auto signal = game->Get<SignalOnLockedSubSectorTap>();
        if (!heard.IsConnected() && signal != nullptr) {
            heard = signal->AddListener([&taps](const std::shared_ptr<CityLockedSector>& sector) {
                taps.push_back(sector->LockedSector->Id.Value());
            });
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript(
        "tap-sector.txt", [&] { return game->Logged("[LockedSubMapView] Locked sector 6 tapped"); }));
    EXPECT_TRUE(game->Logged("Scripted input: tapped (540, 1231)")) << game->LogText();
    EXPECT_TRUE(
        game->Logged("[LockedSubMapView] Locked sector 6 tapped: it bounces and is offered for opening"))
        << game->LogText();
    EXPECT_EQ(taps, std::vector<int>{6});
}

// The camera panned across the city grown tenfold under a narrow window: the objects the camera
// reaches get their views as it reaches them, nothing else waits for one that the script touches,
// and the views made show the models they were made for.
TEST_F(ExampleScriptsGameTest, PanAcrossCityMakesTheViewsOfWhatTheCameraReaches) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8};
    cityScale = 10;
    rebind = [&narrow](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<MapViewWindowSettings>().ToValue(narrow);
    };
    std::size_t mostWaiting = 0;
    std::size_t madeLate = 0;
    signals::ScopedConnection listening;
    eachFrame = [&] {
        const auto manager = game->Get<IGameManager>();
        CityMapView* town = manager != nullptr ? manager->GetMapView(BusinessSectorsTypes::Town) : nullptr;
        if (town == nullptr) {
            return;
        }
        mostWaiting = std::max(mostWaiting, town->WaitingCount());
        if (!listening.IsConnected()) {
            listening = town->OnViewMadeLate().AddListener([&madeLate](MapObjectView* view) {
                EXPECT_NE(view->MapObjectModel(), nullptr);
                ++madeLate;
            });
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("pan-across-city.txt", [] { return true; }));
    const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    EXPECT_GT(mostWaiting, 0U) << "the grown Town reaches past the narrow window";
    EXPECT_GT(madeLate, 0U) << "the pans reach objects that waited";
    EXPECT_LT(town->WaitingCount(), mostWaiting);
}

// The souk opened as above and the third bottom row's unlock pressed with 13 gems (the profile's 10
// and the start's award of 3) for its 25: the not-enough-gems popup shows the 12 missing and its
// close button closes it; nothing is sent and nothing is charged.
TEST_F(ExampleScriptsGameTest, SoukShortOfGemsShowsTheShortageAndChargesNothing) {
    const auto unlocks = [&] { return Sent("POST", "/v1/user/souk/unlock-bottom-slot/3"); };
    int gemsBefore = -1;
    std::string missing;
    eachFrame = [&] {
        if (gemsBefore < 0 && game->Logged("Scripted input: pressed map:12")) {
            gemsBefore = game->Get<IPlayerResources>()->HardCurrency();
        }
        if (auto* popup = game->Find<NotEnoughHardPopupView>(); popup != nullptr && missing.empty()) {
            if (engine::GameObject* amount =
                    ui::FindDescendant(popup->GetGameObject(), NotEnoughMoneyPopupView::kResourceAmount)) {
                missing = ui::ShownText(*amount);
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("souk-short-of-gems.txt", [&] {
        return game->Logged("Scripted input: pressed NotEnoughHardPopupView/Close") &&
               game->Find<NotEnoughHardPopupView>() == nullptr;
    }));
    ASSERT_EQ(gemsBefore, 13);
    EXPECT_EQ(missing, "12") << game->LogText();
    EXPECT_TRUE(unlocks().empty());
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), gemsBefore);
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("premium_coins", -1), gemsBefore);
}

// A level-2 statue dropped on a level-2 bench: no merge and no move is asked for, the statue stands
// on its own cell again and the server's Town is as it was.
TEST_F(ExampleScriptsGameTest, DropUnequalBuildingsMergesNothingAndTheStatueGoesBack) {
    // By design: the release of a lifted building always hands the merge service what it found
    // under the building, here no twin and so no target, and the service reports the merge it
    // cancels on the Buildings channel (not among the channels a player's run logs).
    knownFaults = {
        "[MergeService] TryPerformMerge: Merging Cancelled - Building to upgrade  is non mergeable!"};
    const std::vector<std::string> before = ServerTown();
    int after = 0;
    ASSERT_NO_FATAL_FAILURE(RunScript("drop-unequal-buildings.txt", [&] { return ++after > 180; }));
    EXPECT_TRUE(game->Logged("Scripted input: dragged from map:111")) << game->LogText();
    for (const char* path : {"/v1/user/building/111", "/v1/user/building/115"}) {
        EXPECT_TRUE(Sent("PUT", path).empty()) << path;
    }
    const auto statue =
        game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town)->GetMapObject(Id_IMapObject(111));
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->MapPosition().intX(), 21);
    EXPECT_EQ(statue->MapPosition().intY(), 22);
    EXPECT_EQ(statue->Level(), 2);
    EXPECT_EQ(ServerTown(), before);
}

// The road laid, taken up and laid again on the same two cells: two road requests and one removal,
// each answered; the server keeps the second road on (19, 19) and (18, 19).
TEST_F(ExampleScriptsGameTest, RebuildRoadLaysTheRoadAgainWhereItWasTakenUp) {
    constexpr int kRoad = 6;
    const auto laid = [&] { return Sent("POST", "/v1/user/road"); };
    const auto removed = [&] { return Sent("POST", "/v1/user/road/extra/4"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("rebuild-road.txt", [&] { return laid().size() == 2 && laid().back().status != 0; }));
    ASSERT_EQ(laid().size(), 2u) << game->LogText();
    ASSERT_EQ(removed().size(), 1u);
    for (const localserver::RecordedRequest& request : {laid().front(), removed().front(), laid().back()}) {
        EXPECT_EQ(request.status, 200) << request.path << ": " << request.body;
    }
    EXPECT_EQ(fd::testing::Parameter(laid().back(), "coordinates"),
              fd::testing::Parameter(laid().front(), "coordinates"));
    std::vector<std::string> cells;
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        if (building.value("building_id", 0) == kRoad) {
            cells.push_back(std::to_string(building["building_position"]["x"].get<int>()) + "," +
                            std::to_string(building["building_position"]["y"].get<int>()));
        }
    }
    for (const char* cell : {"19,19", "18,19"}) {
        EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 1)
            << cell << " in " << ::testing::PrintToString(cells);
    }
}

// The HUD's offers button opens the bank; the pack of 100 + 20 gems is bought: its confirmation goes
// to the server with the store's token and order id, the transaction closes, the data file keeps no
// purchase, the wallet and the server's profile gain 120 gems, and the purchase is celebrated.
TEST_F(ExampleScriptsGameTest, BuyGemPackConfirmsTheOrderAndGrantsTheGemsOnce) {
    std::vector<FxPopupData> celebrations;
    signals::ScopedConnection fx;
    int hardBefore = -1;
    eachFrame = [&] {
        if (hardBefore < 0 && game->Logged(WholeGame::kGameReadyLine)) {
            hardBefore = game->Get<IPlayerResources>()->HardCurrency();
            fx = game->Get<SignalShowFxPopup>()->AddListener(
                [&](const FxPopupData& data) { celebrations.push_back(data); });
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript(
        "buy-gem-pack.txt", [&] { return game->Logged("Product purchasing finished with result: True"); }));
    const auto sent = Sent("POST", "/v1/purchase/offer/buy/101");
    ASSERT_EQ(sent.size(), 1U) << game->LogText();
    EXPECT_FALSE(fd::testing::Parameter(sent[0], "token").empty());
    EXPECT_FALSE(fd::testing::Parameter(sent[0], "orderId").empty());
    EXPECT_EQ(fd::testing::Parameter(sent[0], "debug"), "0");
    EXPECT_TRUE(game->Platform().AppStore().OpenTransactions().empty());
    EXPECT_EQ(game->Get<ILocalDataManager>()->GetData<PendingPurchase>(), nullptr);
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), hardBefore + 120);
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("premium_coins", -1),
              game->Get<IPlayerResources>()->HardCurrency());
    ASSERT_EQ(celebrations.size(), 1U);
    EXPECT_EQ(celebrations[0].AnimationTime, 2.0F);
}

// The store cancels the first press: the failure is logged with its reason (4), nothing is sent and
// nothing granted; the second press, with the store paying again, buys the pack.
TEST_F(ExampleScriptsGameTest, BuyGemPackCancelledSendsNothingAndASecondPressBuys) {
    // By design: the store's refusal is the purchase service's error line.
    knownFaults = {"reason: 4, message: the player cancelled"};
    int hardBefore = -1;
    std::size_t sentAfterCancel = 99;
    eachFrame = [&] {
        if (hardBefore < 0 && game->Logged(WholeGame::kGameReadyLine)) {
            hardBefore = game->Get<IPlayerResources>()->HardCurrency();
        }
        if (sentAfterCancel == 99 && game->Logged("reason: 4")) {
            sentAfterCancel = Sent("POST", "/v1/purchase/offer/buy/101").size();
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("buy-gem-pack-cancelled.txt", [&] {
        return game->Logged("Product purchasing finished with result: True");
    }));
    EXPECT_TRUE(
        game->Logged("Product purchasing failed: 'farrowdale.gems.100', reason: 4, message: "
                     "the player cancelled"))
        << game->LogText();
    EXPECT_EQ(sentAfterCancel, 0U) << "a cancelled purchase sends nothing";
    EXPECT_EQ(Sent("POST", "/v1/purchase/offer/buy/101").size(), 1U);
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), hardBefore + 120);
}

// A coin bundle priced at exactly the gems held is bought: the server takes the price and gives the
// coins, and the wallet does the same once it answered.
TEST_F(ExampleScriptsGameTest, BuyCoinsPaysTheWholeWalletForTheBundle) {
    int hardBefore = -1;
    int coinsBefore = -1;
    eachFrame = [&] {
        if (hardBefore < 0 && game->Logged(WholeGame::kGameReadyLine)) {
            hardBefore = game->Get<IPlayerResources>()->HardCurrency();
            coinsBefore = game->Get<IPlayerResources>()->SoftCurrency();
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("buy-coins.txt", [&] { return !Sent("PUT", "/v1/user/coin-package/3").empty(); }));
    const auto sent = Sent("PUT", "/v1/user/coin-package/3");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(fd::testing::Parameter(sent[0], "id"), "3");
    EXPECT_EQ(fd::testing::Parameter(sent[0], "type"), "1");
    ASSERT_EQ(hardBefore, 13);
    EXPECT_EQ(game->Get<IPlayerResources>()->HardCurrency(), 0);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coinsBefore + 1300);
    const Json stored = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(stored.value("premium_coins", -1), 0);
    EXPECT_EQ(stored.value("quelt_coins", -1), game->Get<IPlayerResources>()->SoftCurrency());
}

// The young wheat field dragged onto its twin merges once, answered, and the twin shows its second
// growth phase; the ripe field tapped is harvested once, answered.
TEST_F(ExampleScriptsGameTest, GrowWheatMergesTheYoungFieldsAndHarvestsTheRipeOne) {
    const auto merges = [&] { return Sent("PUT", "/v1/user/building/226"); };
    const auto harvests = [&] { return Sent("PUT", "/v1/factory/agricultural-field/120"); };
    ASSERT_NO_FATAL_FAILURE(RunScript("grow-wheat.txt", [&] {
        return !merges().empty() && merges().back().status != 0 && !harvests().empty() &&
               harvests().back().status != 0;
    }));
    ASSERT_EQ(merges().size(), 1u) << game->LogText();
    EXPECT_EQ(merges().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(merges().front(), "action"), "merge");
    EXPECT_EQ(fd::testing::Parameter(merges().front(), "source_building_id"), "225");
    EXPECT_TRUE(game->Logged("[FieldSateView] Map object 226 shows SecondGrowthPhase of product 1"));
    ASSERT_EQ(harvests().size(), 1u);
    EXPECT_EQ(harvests().front().status, 200);
}

// The press on moss hut 210 starts the sample tutorial's first step, which points at factory 230; the
// press on the factory finishes the step, which the server hears of once.
TEST_F(ExampleScriptsGameTest, FirstTutorialStepStartsOnTheMossHutAndEndsOnTheFactory) {
    extraChannels = LoggingChannel::Tutorial;
    ASSERT_NO_FATAL_FAILURE(RunScript("first-tutorial-step.txt",
                                      [&] { return !Sent("PUT", "/v1/tutorial/player-hints/1").empty(); }));
    EXPECT_TRUE(game->Logged("SmallAction #1 is started")) << game->LogText();
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:230"));
    EXPECT_TRUE(game->Logged("--==Finish step 1==--"));
    EXPECT_EQ(Sent("PUT", "/v1/tutorial/player-hints/1").size(), 1u);
}

// A swipe brings the camera over the global map; the press on the intercity road reaches it once
// it stands at its marker and opens nothing.
TEST_F(ExampleScriptsGameTest, SeeIntercityRoadPressesTheRoadAndOpensNothing) {
    std::vector<std::type_index> opened;
    signals::ScopedConnection windows;
    eachFrame = [&] {
        if (!windows.IsConnected() && game->Context() != nullptr && game->Logged("Scripted input: dragged")) {
            windows = game->Get<ShowWindowSignal>()->AddListener(
                [&opened](std::type_index type, const std::any&) { opened.push_back(type); });
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("see-intercity-road.txt", [&] { return game->Logged("Scripted input: pressed map:13"); }));
    EXPECT_TRUE(opened.empty()) << "the road opens nothing";
}

// Swipes bring the camera to the berths; the press on ship 1 opens the orders, whose send button
// sends order 14, answered; a buoy then stands at berth 1.
TEST_F(ExampleScriptsGameTest, SailShipSendsShipOneFromItsBerth) {
    const auto sends = [&] { return Sent("POST", "/v1/user/ship/send"); };
    ASSERT_NO_FATAL_FAILURE(RunScript("sail-ship.txt", [&] {
        return !sends().empty() && sends().back().status != 0 &&
               game->Logged("[SeaportShips] Ship 1 away: buoy at berth 1");
    }));
    EXPECT_TRUE(game->Logged("Scripted input: pressed ship:1"));
    ASSERT_EQ(sends().size(), 1u) << game->LogText();
    EXPECT_EQ(sends().front().status, 200) << sends().front().body;
    EXPECT_EQ(fd::testing::Parameter(sends().front(), "ship_order_id"), "14");
}

// The flour card's tooltip offers a go-to: it closes the warehouse and opens the mill 230's
// production panel on the flour's requirements. The spring water card's tooltip drops the fountain
// it stands for: the server is told the cell, takes a spring water and 3 coins and answers the
// fountain's map id, which the fountain on the map then carries; its cells are free again.
TEST_F(ExampleScriptsGameTest, WarehouseTooltipGoesToTheMillAndDropsAFountain) {
    constexpr int kSpringWater = 4;
    constexpr int kFountain = 22;
    const auto drops = [&] { return Sent("POST", "/v1/user/product/drop"); };
    // The client's and the server's coins and spring waters as the drop's card is pressed (after
    // the start's quest award).
    int coinsAtDrop = -1;
    int watersAtDrop = -1;
    Json atDrop;
    // The buildings announced as dropped, by map id when announced.
    std::vector<int> dropped;
    signals::ScopedConnection droppedHeard;
    eachFrame = [&] {
        if (!droppedHeard.IsConnected() && game->Context() != nullptr) {
            if (const auto signal = game->Get<MapBuildingDroppedSignal>()) {
                droppedHeard = signal->AddListener([&dropped](const std::shared_ptr<IMapBuilding>& building) {
                    dropped.push_back(building != nullptr ? building->MapID().Value() : -1);
                });
            }
        }
        if (coinsAtDrop < 0 && game->Logged("Scripted input: pressed Items/Product4")) {
            coinsAtDrop = game->Get<IPlayerResources>()->SoftCurrency();
            watersAtDrop = game->Get<IPlayerResources>()->GetProductCount(Id<Product>(kSpringWater));
            atDrop = Json::parse(game->Server().StoredProfile());
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("warehouse-tooltip.txt", [&] { return !drops().empty() && drops().back().status != 0; }));
    EXPECT_TRUE(game->Logged("Panel IFactoryPanelView Show")) << game->LogText();
    EXPECT_TRUE(game->Logged("Panel IngredientsPanel Show")) << "the flour's requirements";
    ASSERT_EQ(drops().size(), 1u) << game->LogText();
    EXPECT_EQ(drops().front().status, 200) << drops().front().body;
    EXPECT_EQ(fd::testing::Parameter(drops().front(), "product_id"), std::to_string(kSpringWater));
    const Json position = Json::parse(fd::testing::Parameter(drops().front(), "position"), nullptr, false);
    ASSERT_TRUE(position.is_array() && position.size() == 1u) << position.dump();
    EXPECT_EQ(position[0].value("sector_id", 0), 1);

    // The fountain at the sent cell carries a map id of the server's (its constructions count from
    // 1001), no longer the local one it was put down with.
    const engine::Vector2Int cell{position[0].value("x", -1), position[0].value("y", -1)};
    std::shared_ptr<IMapObject> fountain;
    if (const auto* fountains =
            game->Get<IGameManager>()->FindAllMapObjectsOnMapByType(BusinessSectorsTypes::Town, kFountain)) {
        for (const std::shared_ptr<IMapObject>& candidate : *fountains) {
            if (candidate->MapPosition().X == static_cast<float>(cell.x) &&
                candidate->MapPosition().Y == static_cast<float>(cell.y)) {
                fountain = candidate;
            }
        }
    }
    ASSERT_NE(fountain, nullptr) << "no fountain stands at the sent cell";
    EXPECT_GE(fountain->MapID().Value(), 1001)
        << "the dropped fountain is committed under the answered map id";
    EXPECT_EQ(dropped, std::vector<int>{fountain->MapID().Value()}) << "announced once, under its new id";
    EXPECT_TRUE(
        game->Get<IMapObjectPlacementService>()->IsNotLocked(cell, {2, 2}, BusinessSectorsTypes::Town))
        << "the cells are free once the server answered";

    const Json profile = Json::parse(game->Server().StoredProfile());
    const auto stock = [](const Json& stored, int product) {
        return stored.value("user_products", Json::object()).value(std::to_string(product), 0);
    };
    ASSERT_TRUE(atDrop.is_object());
    EXPECT_EQ(stock(profile, kSpringWater), stock(atDrop, kSpringWater) - 1);
    EXPECT_EQ(profile.value("quelt_coins", 0), atDrop.value("quelt_coins", 0) - 3);
    const std::shared_ptr<IPlayerResources> resources = game->Get<IPlayerResources>();
    EXPECT_EQ(resources->GetProductCount(Id<Product>(kSpringWater)), watersAtDrop - 1);
    EXPECT_EQ(resources->SoftCurrency(), coinsAtDrop - 3);
    EXPECT_TRUE(Complaints().empty()) << ::testing::PrintToString(Complaints());
}

// The mill's upgrade button opens the upgrade-with-products panel on the mill's two entries; the
// first card carried onto the panel delivers its two wheat: the warehouse gives them, the server
// is told and keeps the entry as done, and the bar reads 50%.
TEST_F(ExampleScriptsGameTest, UpgradeWithProductsDeliversTheFirstProductToTheMill) {
    constexpr int kWheat = 1;
    const auto pushes = [&] { return Sent("PUT", "/v1/user/building/230"); };
    int wheatAtOpen = -1;
    std::string progress;
    std::vector<std::string> cards;
    eachFrame = [&] {
        if (game == nullptr || game->Context() == nullptr) {
            return;
        }
        auto* view = dynamic_cast<UpgradeWithProductsPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IUpgradeWithProductsPanelView)));
        if (view == nullptr || !view->Visible()) {
            return;
        }
        if (wheatAtOpen < 0) {
            wheatAtOpen = game->Get<IPlayerResources>()->GetProductCount(Id<Product>(kWheat));
        }
        progress = view->ProgressText();
        cards.clear();
        for (DraggableUpgradeItem* card : view->UpgradeItems()) {
            const engine::Vector2 at =
                card->GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint();
            cards.push_back(std::to_string(static_cast<int>(at.x)) + " " +
                            std::to_string(static_cast<int>(at.y)) +
                            (card->GetGameObject().ActiveInHierarchy() ? "" : " hidden"));
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("upgrade-with-products.txt", [&] {
        return !pushes().empty() && pushes().back().status != 0;
    })) << ::testing::PrintToString(cards);
    ASSERT_EQ(pushes().size(), 1u) << game->LogText();
    EXPECT_EQ(pushes().front().status, 200) << pushes().front().body;
    EXPECT_EQ(fd::testing::Parameter(pushes().front(), "action"), "upgrade_products");
    EXPECT_EQ(fd::testing::Parameter(pushes().front(), "product_id"), std::to_string(kWheat));
    EXPECT_EQ(progress, "50%");
    EXPECT_EQ(game->Get<IPlayerResources>()->GetProductCount(Id<Product>(kWheat)), wheatAtOpen - 2);
    const Json town = Json::parse(game->Server().StoredMap(1), nullptr, false);
    Json mill;
    for (const Json& building :
         town.is_object() ? town.value("map_buildings", Json::array()) : Json::array()) {
        if (building.value("building_map_id", 0) == 230) {
            mill = building;
        }
    }
    ASSERT_TRUE(mill.is_object()) << "the stored Town has no mill 230";
    const Json delivered = mill.value("products_for_upgrade", Json::array());
    ASSERT_EQ(delivered.size(), 2u) << delivered.dump();
    EXPECT_TRUE(delivered[0].value("done", false)) << "the server keeps the delivered entry";
    EXPECT_FALSE(delivered[1].value("done", true));
    EXPECT_TRUE(Complaints().empty()) << ::testing::PrintToString(Complaints());
}

// The Town's multi-level sector at its last level, tapped, opens the locked sector panel; each slot
// carried from the panel onto the sector on the map (the ray where the drag let it go finds it) is
// loaded, and the last one pays the price (two wheat, a spring water and 100 coins) and buys the
// sector: the server is told with the city's header, charges the same price and the sector is open.
TEST_F(ExampleScriptsGameTest, BuySectorCarriesEachSlotOntoTheSectorAndBuysIt) {
    constexpr int kSector = 14;
    const std::string put = "/v1/user/locked-sector/" + std::to_string(kSector);
    const auto purchases = [&] { return Sent("PUT", put); };
    // Where the sector's art and the panel's slots stand on the screen, for a failure's message.
    std::string seen;
    bool panelShown = false;
    // The wallet when the panel first showed: wheat, spring water, coins.
    std::array<int, 3> atOpen{-1, -1, -1};
    eachFrame = [&] {
        if (game == nullptr || game->Context() == nullptr || game->Get<IGameManager>() == nullptr) {
            return;
        }
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        const input::Camera* camera = input::Camera::Main();
        LockedSectorView* sector =
            town != nullptr ? town->LockedSubMapView().GetSectorView(kSector) : nullptr;
        const auto* art = sector != nullptr && sector->LockedSectorSpriteGO() != nullptr
                              ? sector->LockedSectorSpriteGO()->GetComponent<LockedSectorSprite>()
                              : nullptr;
        const ui::SpriteRenderer* front = art != nullptr ? art->GetSpriteRendererForCurrentState() : nullptr;
        seen.clear();
        if (front != nullptr && camera != nullptr) {
            const engine::Vector3 at =
                camera->WorldToScreenPoint(front->GetGameObject().GetTransform().Position());
            seen = "art at " + std::to_string(static_cast<int>(at.x)) + " " +
                   std::to_string(static_cast<int>(at.y));
        }
        auto* panel = dynamic_cast<LockedSectorPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(ILockedSectorPanelView)));
        if (panel != nullptr && panel->Visible()) {
            if (!panelShown) {
                const auto wallet = game->Get<IPlayerResources>();
                atOpen = {wallet->GetProductCount(Id<Product>(1)), wallet->GetProductCount(Id<Product>(4)),
                          wallet->SoftCurrency()};
            }
            panelShown = true;
            for (DraggableUpgradeItem* card : panel->UpgradeItems()) {
                const engine::Vector2 at =
                    card->GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint();
                seen += "; slot " + std::to_string(static_cast<int>(at.x)) + " " +
                        std::to_string(static_cast<int>(at.y)) +
                        (card->GetGameObject().ActiveInHierarchy() ? "" : " hidden");
            }
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("buy-sector.txt", [&] {
        return !purchases().empty() && purchases().back().status != 0;
    })) << seen;
    EXPECT_TRUE(panelShown) << seen;
    const std::vector<localserver::RecordedRequest> sent = purchases();
    ASSERT_EQ(sent.size(), 1u) << game->LogText();
    EXPECT_EQ(sent.front().status, 200) << sent.front().body;
    EXPECT_TRUE(std::any_of(sent.front().headers.begin(), sent.front().headers.end(), [](const auto& header) {
        return header.first == "city-id" && header.second == "1";
    }));
    game->RunFrames(10);
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    const Json profile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(wallet.GetProductCount(Id<Product>(1)), atOpen[0] - 2);
    EXPECT_EQ(wallet.GetProductCount(Id<Product>(4)), atOpen[1] - 1);
    EXPECT_EQ(wallet.SoftCurrency(), atOpen[2] - 100);
    // The server charged the same: its profile reads as the client's wallet.
    EXPECT_EQ(profile.value("quelt_coins", 0), wallet.SoftCurrency());
    EXPECT_EQ(profile["user_products"].value("1", 0), wallet.GetProductCount(Id<Product>(1)));
    EXPECT_EQ(profile["user_products"].value("4", 0), wallet.GetProductCount(Id<Product>(4)));
    EXPECT_EQ(game->Get<UnlockSectorService>()->GetLockedSectorById(kSector), nullptr) << "open";
    const auto* panel = dynamic_cast<LockedSectorPanelView*>(
        game->Get<IUIManager>()->GetActiveView(typeid(ILockedSectorPanelView)));
    EXPECT_TRUE(panel == nullptr || !panel->Visible()) << "bought: the panel closed";
    EXPECT_TRUE(Complaints().empty()) << ::testing::PrintToString(Complaints());
}

// A drop the server refuses (its catalogue no longer lets the spring water stand for a building)
// frees the cells the fountain was put on, so the player can build there again, and leaves the
// fountain uncommitted; the failure reaches the error handling.
TEST_F(ExampleScriptsGameTest, ARefusedDropFreesTheCells) {
    // The refusal is reported as every failed request is, by design.
    knownFaults = {
        "Request failed: POST /v1/user/product/drop Code: 400, HTTP 400, answer 121 bytes",
        "Request error Url:/v1/user/product/drop ErrorCode:400, ErrorMessage:HTTP 400, Response:<121 bytes>"};
    const auto drops = [&] { return Sent("POST", "/v1/user/product/drop"); };
    bool refused = false;
    eachFrame = [&] {
        if (!refused && game->Logged("Scripted input: pressed Items/Product4")) {
            refused = true;
            std::ifstream shipped(std::filesystem::path(FD_SCRIPTS_DIR) / ".." / "tools" / "localserver" /
                                  "data" / "product.json");
            Json products = Json::parse(shipped, nullptr, false);
            for (Json& product : products["products"]) {
                if (product.value("id", 0) == 4) {
                    product.erase("building");
                }
            }
            game->Server().SetBalance("/v1/game/product", products.dump());
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("warehouse-tooltip.txt", [&] { return !drops().empty() && drops().back().status != 0; }));
    ASSERT_EQ(drops().size(), 1u) << game->LogText();
    EXPECT_EQ(drops().front().status, 400);
    const Json position = Json::parse(fd::testing::Parameter(drops().front(), "position"), nullptr, false);
    ASSERT_TRUE(position.is_array() && position.size() == 1u) << position.dump();
    const engine::Vector2Int cell{position[0].value("x", -1), position[0].value("y", -1)};
    EXPECT_TRUE(
        game->Get<IMapObjectPlacementService>()->IsNotLocked(cell, {2, 2}, BusinessSectorsTypes::Town))
        << "the cells are free after the refusal";
    EXPECT_TRUE(game->Logged("Popup NetworkErrorPopup Show")) << "the error handling shows the failure";
}

// The Town filling up between the warehouse tooltip's show (a drop was possible then) and the press
// of its drop button: the no-space popup, nothing placed, paid or sent.
TEST_F(ExampleScriptsGameTest, ADropWithNoSpaceLeftShowsTheNoSpacePopup) {
    const auto drops = [&] { return Sent("POST", "/v1/user/product/drop"); };
    bool filled = false;
    std::vector<std::string> infos;
    signals::ConnectionGroup listened;
    bool listening = false;
    int coins = -1;
    eachFrame = [&] {
        if (game == nullptr || game->Context() == nullptr) {
            return;
        }
        if (!listening && game->Logged(WholeGame::kGameReadyLine)) {
            listening = true;
            listened += game->Get<ShowInfoPopupSignal>()->AddListener(
                [&infos](const InfoPopupRequest& request) { infos.push_back(request.Title); });
        }
        if (!filled && game->Logged("Scripted input: pressed Items/Product4")) {
            filled = true;
            coins = game->Get<IPlayerResources>()->SoftCurrency();
            game->Get<IMapObjectPlacementService>()->LockLocation({0, 0}, {1000, 1000},
                                                                  BusinessSectorsTypes::Town);
        }
    };
    ASSERT_NO_FATAL_FAILURE(RunScript("warehouse-tooltip.txt", [&] { return !infos.empty(); }));
    EXPECT_EQ(infos, (std::vector<std::string>{"UICommon/NO_SPACE_MAP_TITLE"}));
    EXPECT_TRUE(drops().empty()) << "nothing sent";
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coins) << "nothing paid";
}

// A player without an extra worker opens the workers shop from the HUD and takes the free worker:
// the claim goes to the server with "-" for token and order id, answered, and only then is the
// worker granted and the extra worker's timer started; the panel closes.
TEST_F(ExampleScriptsGameTest, TakeFreeWorkerClaimsTheFreeLotFromTheServer) {
    int maxBefore = -1;
    eachFrame = [&] {
        if (maxBefore < 0 && game->Logged(WholeGame::kGameReadyLine)) {
            maxBefore = game->Get<IPlayerResources>()->MaxWorkers();
        }
    };
    const auto claims = [&] { return Sent("POST", "/v1/purchase/offer/buy/1"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("take-free-worker.txt", [&] { return !claims().empty() && claims().back().status != 0; }));
    ASSERT_EQ(claims().size(), 1U) << game->LogText();
    EXPECT_EQ(claims()[0].status, 200);
    EXPECT_EQ(fd::testing::Parameter(claims()[0], "token"), "-");
    EXPECT_EQ(fd::testing::Parameter(claims()[0], "orderId"), "-");
    EXPECT_EQ(fd::testing::Parameter(claims()[0], "debug"), "0");
    EXPECT_TRUE(game->Get<IWorkersService>()->IsActiveExtraWorkerTimer());
    EXPECT_GT(game->Get<IPlayerResources>()->MaxWorkers(), maxBefore);
    EXPECT_TRUE(game->Platform().AppStore().OpenTransactions().empty());
    // The server keeps the extra worker for the next start.
    const Json workers =
        Json::parse(game->Server().StoredProfile(), nullptr, false).value("workers_data", Json());
    ASSERT_TRUE(workers.is_array() && !workers.empty());
    EXPECT_EQ(workers.back().value("type", 0), 1);
}

}  // namespace example_scripts_game_tests
}  // namespace fd::test
