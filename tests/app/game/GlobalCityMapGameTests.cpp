#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "data/resources/LocalResourcesPolicy.h"
#include "localserver/LocalServer.h"
#include "platform/addressables/IAddressables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/ScriptedTap.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/components/ConstructionComponent.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace global_city_map_game_tests {

using fd::testing::WholeGame;

// The sample's global map: three warehouses of type 27 (no marker), the castle 70 (map id 10), the
// seaport 71 (map id 11), the trading shop 12 (map id 12), the intercity road 84 (map id 13) and the
// live event's building 90 (map id 14), each at its marker of the game scene.
constexpr int kCastleType = 70;
constexpr int kSeaportType = 71;
constexpr int kTradingShopType = 12;
constexpr int kWarehouseType = 27;
constexpr int kIntercityRoadType = 84;
constexpr int kIntercityRoad = 13;
constexpr int kEventBuildingType = 90;
constexpr std::size_t kPlacedViews = 5;

class GlobalCityMapGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        view = game->Get<IGameManager>()->GlobalCityMapView();
        ASSERT_NE(view, nullptr);
        game->RunFrames(30);
    }

    engine::Vector3 Marker(int type) const {
        for (const GlobalObjectInitData& data : view->GlobalObjectsInitDatas) {
            if (data.buildingId == type && data.worldPosition) {
                return data.worldPosition->GetTransform().Position();
            }
        }
        return {};
    }

    std::unique_ptr<WholeGame> game;
    GlobalCityMapView* view = nullptr;
};

// The castle, the seaport, the trading shop, the intercity road and the event building stand at their
// markers, turned as the global map turns its views and numbered in depth; the warehouses' type has no marker
// and gets no view, without a complaint.
TEST_F(GlobalCityMapGameTest, TheGlobalBuildingsStandAtTheirMarkers) {
    ASSERT_EQ(view->Objects().size(), kPlacedViews) << game->LogText();
    std::vector<float> depths;
    for (const int type :
         {kCastleType, kSeaportType, kTradingShopType, kIntercityRoadType, kEventBuildingType}) {
        AGlobalCityBuildingView* shown = view->GetView(Id_IMapObjectType(type));
        ASSERT_NE(shown, nullptr) << type;
        const engine::Vector3 marker = Marker(type);
        EXPECT_EQ(shown->WorldSpacePosition(), (engine::Vector2{marker.x, marker.z})) << type;
        const engine::Quaternion turned = shown->GetTransform().Rotation();
        const engine::Quaternion expected = view->GlobalObjectsRotation;
        EXPECT_NEAR(turned.x, expected.x, 1e-5f) << type;
        EXPECT_NEAR(turned.y, expected.y, 1e-5f) << type;
        EXPECT_NEAR(turned.z, expected.z, 1e-5f) << type;
        EXPECT_NEAR(turned.w, expected.w, 1e-5f) << type;
        depths.push_back(shown->Depth);
        EXPECT_EQ(shown->GetGameObject().Parent(), &view->GetGameObject()) << type;
        EXPECT_EQ(game->Get<IGameManager>()->GetMapObjectView(shown->MapObjectModel()), shown) << type;
    }
    EXPECT_EQ(view->GetView(Id_IMapObjectType(kWarehouseType)), nullptr);
    EXPECT_EQ(view->GetView(Id_IMapObject(11)), view->GetView(Id_IMapObjectType(kSeaportType)));
    ASSERT_EQ(depths.size(), kPlacedViews);
    std::sort(depths.begin(), depths.end());
    EXPECT_EQ(std::adjacent_find(depths.begin(), depths.end()), depths.end())
        << "numbered by the depth sort; counter " << view->CurrentMaxDepth;
    EXPECT_FALSE(game->Logged("Can't find map object view")) << game->LogText();
}

// The game's resources policy, whose loading ends only when the test says: the bundles' end that
// it waits for is its own signal here, so the game goes on (the city and its global map arrive)
// while the resources are not yet loaded.
struct HeldResources {
    void Bind(FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        auto policy = std::make_shared<LocalResourcesPolicy>();
        policy->jAddressables = binder.GetInstance<addressables::IAddressables>().get();
        policy->jBundlesLoadingFinishedSignal = &bundlesLoaded;
        policy->jGameResourcesLoadedSignal = binder.GetInstance<GameResourcesLoadedSignal>().get();
        policy->PostConstruct();
        binder.Bind<ResourcesPolicy>().ToValue(policy);
        arrivals = binder.GetInstance<SignalOnInitGlobalCityMap>()->AddListener(
            [this](const std::shared_ptr<IGlobalCityMap>&) { ++globalMaps; });
    }
    BundlesLoadingFinishedSignal bundlesLoaded;
    signals::ScopedConnection arrivals;
    int globalMaps = 0;
};

// Global buildings whose models arrive before the resources have loaded are placed at their
// markers on the frame after the resources load, not before; the start waits for them.
TEST(GlobalCityMapLoadOrderGameTest, AModelThatArrivesBeforeTheResourcesIsPlacedOneFrameAfterTheyLoad) {
    HeldResources held;
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.rebind = [&held](FarrowdaleGameContext& context) { held.Bind(context); };
    WholeGame game(options);
    ASSERT_TRUE(game.StartUntil([&] { return held.globalMaps > 0; })) << game.LogText();
    GlobalCityMapView* view = game.Get<IGameManager>()->GlobalCityMapView();
    ASSERT_NE(view, nullptr);
    game.RunFrames(30);
    EXPECT_TRUE(view->Objects().empty()) << "nothing is placed before the resources load";

    held.bundlesLoaded.Dispatch(true);
    EXPECT_TRUE(view->Objects().empty()) << "not during the load's signal";
    game.Tick();
    EXPECT_EQ(view->Objects().size(), kPlacedViews) << game.LogText();
    EXPECT_NE(view->GetView(Id_IMapObjectType(kCastleType)), nullptr);
    EXPECT_TRUE(game.RunUntil([&] { return game.Logged(WholeGame::kGameReadyLine); }))
        << "the start waited for the global map view\n"
        << game.LogText();
}

// An upgrade gives the seaport a new view at the old one's place and depth.
TEST_F(GlobalCityMapGameTest, AnUpgradeKeepsThePlaceAndTheDepth) {
    AGlobalCityBuildingView* old = view->GetView(Id_IMapObjectType(kSeaportType));
    ASSERT_NE(old, nullptr);
    const engine::Vector2 place = old->WorldSpacePosition();
    old->Depth = 7.5f;
    const std::shared_ptr<IMapObject> model = old->MapObjectModel();
    model->Level(1);
    game->Get<SignalOnMapObjectUpgradedOnMap>()->Dispatch(model);
    AGlobalCityBuildingView* upgraded = view->GetView(Id_IMapObjectType(kSeaportType));
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->WorldSpacePosition(), place);
    EXPECT_FLOAT_EQ(upgraded->Depth, 7.5f);
    EXPECT_EQ(upgraded->MapObjectModel(), model);
    EXPECT_EQ(view->Objects().size(), kPlacedViews);
}

// A repair of a type without a global view is left alone with a warning, while the castle's
// grants its construction experience once and reports its building finished.
TEST_F(GlobalCityMapGameTest, ARepairOfATypeWithoutAViewIsIgnored) {
    std::vector<int> built;
    auto heard = game->Get<SignalOnMapObjectBuildFinished>()->AddListener(
        [&built](const std::shared_ptr<IMapObject>& model) { built.push_back(model->MapID().Value()); });
    game->Get<SignalOnBuildingRepaired>()->Dispatch(Id_IMapObjectType(kWarehouseType), Id_IMapObject(1));
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(game->Logged("A repair of type 27 has no global view; no reward is granted."));
    const int experience = game->Get<IPlayerExperience>()->CurrentExperience();
    game->Get<SignalOnBuildingRepaired>()->Dispatch(Id_IMapObjectType(kCastleType), Id_IMapObject(10));
    EXPECT_EQ(built, std::vector<int>{10});
    const int reward = game->Get<IBuildingService>()->GetBuildingConstructionReward(
        view->GetView(Id_IMapObjectType(kCastleType))->MapObjectModel()->Id());
    EXPECT_EQ(game->Get<IPlayerExperience>()->CurrentExperience(), experience + reward) << "granted once";
}

// A finger's tap on the trading shop opens the souk, except in edit mode, where the global map's
// taps do nothing; once edit mode ends the same tap opens it.
TEST_F(GlobalCityMapGameTest, TapsDoNothingInEditMode) {
    const auto soukShown = [this] {
        return game->Get<IUIManager>()->GetActiveView(typeid(ISoukPanelView)) != nullptr;
    };
    ASSERT_TRUE(fd::testing::RunScriptedInput(*game, "1 drag 200 120 600 720 hold 0"));
    const std::shared_ptr<IEditModeService> editMode = game->Get<IEditModeService>();
    game->Get<SignalOnEditModeStateChange>()->Dispatch(true);
    ASSERT_TRUE(editMode->IsEditModeEnable());
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kTradingShopType));
    EXPECT_FALSE(soukShown()) << "edit mode";

    game->Get<SignalOnEditModeStateChange>()->Dispatch(false);
    ASSERT_FALSE(editMode->IsEditModeEnable());
    game->RunFrames(30);
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kTradingShopType));
    EXPECT_TRUE(soukShown()) << game->LogText();
}

// A tap on the trading shop opens nothing while a Town building is held in build mode; once the
// building is put back and build mode ends, a finger's tap opens the souk.
TEST_F(GlobalCityMapGameTest, TapsDoNothingInBuildMode) {
    const auto soukShown = [this] {
        return game->Get<IUIManager>()->GetActiveView(typeid(ISoukPanelView)) != nullptr;
    };
    ASSERT_TRUE(fd::testing::RunScriptedInput(*game, "1 drag 200 120 600 720 hold 0"));
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    // The sample's mill, a building that can be lifted.
    MapObjectView* mill = town->GetMapObjectById(Id_IMapObject(230));
    ASSERT_NE(mill, nullptr);
    const std::shared_ptr<IConstructionController> controller = game->Get<IConstructionController>();
    controller->ActivateBuildingMode(*mill);
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    // Build mode turns the shop's colliders off, so no finger reaches it: the input layer's tap
    // signal stands for one.
    AGlobalCityBuildingView* shop = view->GetView(Id_IMapObjectType(kTradingShopType));
    ASSERT_NE(shop, nullptr);
    const auto touchable = shop->GetGameObject().GetComponentsInChildren<input::Collider>();
    EXPECT_TRUE(std::none_of(touchable.begin(), touchable.end(),
                             [](const input::Collider* collider) { return collider->IsActiveAndEnabled(); }));
    game->Get<SignalOnMapObjectViewTap>()->Dispatch(shop);
    game->RunFrames(30);
    EXPECT_FALSE(soukShown()) << "build mode";

    controller->CancelChangeObject();
    game->RunFrames(30);
    ASSERT_FALSE(controller->IsBuildModeEnabled());
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kTradingShopType));
    EXPECT_TRUE(soukShown()) << game->LogText();
}

// The intercity road stands on the global map in a view of its own kind at its marker, turned as
// the global map turns its views, cannot be moved, and lies in no sector's road grid (the sector
// roads keep their road views there).
TEST_F(GlobalCityMapGameTest, TheIntercityRoadStandsAtItsMarkerInItsOwnView) {
    auto* road = dynamic_cast<IntercityRoadView*>(view->GetView(Id_IMapObject(kIntercityRoad)));
    ASSERT_NE(road, nullptr) << game->LogText();
    const engine::Vector3 marker = Marker(kIntercityRoadType);
    EXPECT_EQ(road->WorldSpacePosition(), (engine::Vector2{marker.x, marker.z}));
    const engine::Quaternion turned = road->GetTransform().Rotation();
    const engine::Quaternion expected = engine::Quaternion::Euler(30.0f, 45.0f, 0.0f);
    EXPECT_NEAR(turned.x, expected.x, 1e-5f);
    EXPECT_NEAR(turned.y, expected.y, 1e-5f);
    EXPECT_NEAR(turned.z, expected.z, 1e-5f);
    EXPECT_NEAR(turned.w, expected.w, 1e-5f);
    EXPECT_FALSE(road->IsMovable());
    EXPECT_NE(std::find_if(view->Objects().begin(), view->Objects().end(),
                           [road](const auto& entry) { return entry.Get() == road; }),
              view->Objects().end());
    const std::shared_ptr<IMapObject> model = road->MapObjectModel();
    for (const auto& [sector, map] : game->Get<IGameManager>()->CityMapViews()) {
        const RoadViewGrid* grid = map != nullptr ? map->RoadGrid() : nullptr;
        if (grid == nullptr) {
            continue;
        }
        for (int x = 0; x < grid->Width(); ++x) {
            for (int y = 0; y < grid->Height(); ++y) {
                ASSERT_NE(grid->GetModel({x, y}), model)
                    << "in the road grid of sector " << static_cast<int>(sector) << " at " << x << ", " << y;
            }
        }
    }
}

// The sample with the intercity road locked at level 0.
void LockTheIntercityRoad(const std::filesystem::path& data) {
    const std::filesystem::path file = data / "city" / "global.json";
    nlohmann::json global;
    {
        std::ifstream in(file);
        global = nlohmann::json::parse(in);
    }
    for (nlohmann::json& building : global["map_buildings"]) {
        if (building["building_map_id"] == kIntercityRoad) {
            building["building_level"] = 0;
            building["lock"] = true;
        }
    }
    std::ofstream(file) << global.dump(2);
}

// A locked intercity road shows its construction site and keeps it through a repair signal; once
// it is repaired, the signal plays its upgrade effect and takes the site away.
TEST(IntercityRoadGameTest, ALockedRoadKeepsItsSiteUntilItIsRepaired) {
    fd::testing::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data,
                          std::filesystem::copy_options::recursive);
    LockTheIntercityRoad(data);
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server.dataDir = data.string();
    WholeGame game(options);
    ASSERT_TRUE(game.StartUntilReady());
    game.RunFrames(30);
    GlobalCityMapView* global = game.Get<IGameManager>()->GlobalCityMapView();
    ASSERT_NE(global, nullptr);
    auto* road = dynamic_cast<IntercityRoadView*>(global->GetView(Id_IMapObject(kIntercityRoad)));
    ASSERT_NE(road, nullptr) << game.LogText();
    auto* construction = road->FindComponent<ConstructionComponent>();
    auto* effects = road->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(construction, nullptr);
    ASSERT_NE(effects, nullptr);
    const auto building = std::dynamic_pointer_cast<IMapBuilding>(road->MapObjectModel());
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(building->IsLocked());
    EXPECT_TRUE(road->KeepConstructAnimation());
    EXPECT_NE(construction->ConstructView(), nullptr) << "the locked road shows its site";

    game.Get<SignalOnBuildingRepaired>()->Dispatch(Id_IMapObjectType(kIntercityRoadType),
                                                   Id_IMapObject(kIntercityRoad));
    game.RunFrames(5);
    EXPECT_NE(construction->ConstructView(), nullptr) << "still locked: the site stays";
    EXPECT_EQ(effects->BuildingUpgradeEffect(), nullptr);

    building->IsLocked(false);
    building->Level(1);
    game.Get<SignalOnBuildingRepaired>()->Dispatch(Id_IMapObjectType(kIntercityRoadType),
                                                   Id_IMapObject(kIntercityRoad));
    game.RunFrames(5);
    EXPECT_NE(effects->BuildingUpgradeEffect(), nullptr) << "the upgrade effect plays";
    EXPECT_EQ(construction->ConstructView(), nullptr) << "the site goes";
}

}  // namespace global_city_map_game_tests
}  // namespace fd::test
