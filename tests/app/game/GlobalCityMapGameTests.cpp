#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace global_city_map_game_tests {

using fd::testing::WholeGame;

// The sample's global map: three warehouses of type 27 (no marker), the castle 70 (map id 10), the
// seaport 71 (map id 11) and the trading shop 12 (map id 12), each at its marker of the game scene.
constexpr int kCastleType = 70;
constexpr int kSeaportType = 71;
constexpr int kTradingShopType = 12;
constexpr int kWarehouseType = 27;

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

// The castle, the seaport and the trading shop stand at their markers, turned as the global map
// turns its views and numbered in depth; the warehouses' type has no marker and gets no view,
// without a complaint.
TEST_F(GlobalCityMapGameTest, TheGlobalBuildingsStandAtTheirMarkers) {
    ASSERT_EQ(view->Objects().size(), 3u) << game->LogText();
    std::vector<float> depths;
    for (const int type : {kCastleType, kSeaportType, kTradingShopType}) {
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
    ASSERT_EQ(depths.size(), 3u);
    std::sort(depths.begin(), depths.end());
    EXPECT_EQ(std::adjacent_find(depths.begin(), depths.end()), depths.end())
        << "numbered by the depth sort; counter " << view->CurrentMaxDepth;
    EXPECT_FALSE(game->Logged("Can't find map object view")) << game->LogText();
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
    EXPECT_EQ(view->Objects().size(), 3u);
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

}  // namespace global_city_map_game_tests
}  // namespace fd::test
