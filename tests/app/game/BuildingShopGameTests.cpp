/*
 * Starts the whole game against the local server and checks the building shop, from loading its
 * catalogues to buying a building. The fixture attaches listeners while the context is being set
 * up, so the signals of start-up are recorded in `heard` together with the shop's state at that
 * moment, and purchases in `bought`. The purchase test needs a camera above a free cell, which
 * LookAt provides before BuyBuilding is called. It then follows one mill through build mode,
 * confirmation, the charge and a second catalogue from the server.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gamemanager/GameManager.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "player/IPlayerResources.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingShopSignals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_shop_game_tests {

using fd::testing::WholeGame;

// Building types as the shop knows them, not ids of objects on the map.
constexpr int kMill = 3;
constexpr int kFarm = 2;
// The layer that LookAt both names "Ground" and puts the plane on; the two have to use the same
// number.
constexpr int kGroundLayer = 9;

// The index of the first request to `path`; none when there was none.
std::optional<std::size_t> FirstRequest(const WholeGame& game, std::string_view path) {
    // The position in the recorded list is the order of sending, so comparing two of these indices
    // tells which request went out first.
    const auto requests = game.Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].path == path) {
            return i;
        }
    }
    return std::nullopt;
}

// A camera model under the test's control, with fixed zoom values. Its angle of 90 degrees agrees
// with the scene camera, which LookAt turns straight down.
class CameraModel final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 90.0f; }
    engine::Vector3 Position() const override { return position; }
    // Public so that LookAt can move it; Position() returns whatever was written last.
    engine::Vector3 position;
};

// The whole game started against the local server; the shop's signals are heard from the start
// of each context.
class BuildingShopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Map;
        // The listeners are added here because the shop reports its data during start-up;
        // connections made after the game is ready would have missed it.
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            // Asks the shop when a signal arrives, not when the listener is added, so each entry
            // shows the flags as they stood at that moment, such as "shop data while updating, not
            // updated".
            const auto state = [&binder]() {
                const auto service = binder.GetInstance<IBuildingShopService>();
                return std::string(service->IsBuildingsUpdating() ? " while updating" : " after updating") +
                       (service->BuildingShopUpdated() ? ", updated" : ", not updated");
            };
            connections.emplace_back(binder.GetInstance<OnUpdateBuildingShopDataSignal>()->AddListener(
                [this, state] { heard.push_back("shop data" + state()); }));
            connections.emplace_back(binder.GetInstance<SignalEnableNewItemOnHudShopButton>()->AddListener(
                [this, state] { heard.push_back("new items" + state()); }));
            // Packs type and count into one number: one mill, type 3, is recorded as 301.
            connections.emplace_back(binder.GetInstance<SignalBuyMapObject>()->AddListener(
                [this](const std::shared_ptr<IMapObject>& building, int count) {
                    bought.push_back(building->ObjectTypeID().Value() * 100 + count);
                }));
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // Borrowed from the game, so it can be used only while `game` exists.
        shop = game->Get<IBuildingShopService>().get();
        ASSERT_NE(shop, nullptr);
    }
    // Layer names are shared by the whole process, so the name set in LookAt would otherwise carry
    // over into later tests.
    void TearDown() override { input::LayerMask::ResetNames(); }

    // A main camera above the cell, looking down on a ground plane, and the game camera's model
    // centred on the cell.
    void LookAt(engine::Vector2Int cell) {
        input::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::GameObject& ground = game->Engine().CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
        input::Camera& camera = fd::testing::SceneMainCamera(game->Engine());
        camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        // Half a cell is added to aim at the middle, and the cell's y becomes the world's z: cell
        // (10, 4) gives (10.5, 0, 4.5).
        cameraModel.position = {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
        // Same point, 50 units up. With the rotation above, the middle of the view falls on the
        // chosen cell of the ground plane.
        camera.GetTransform().SetPosition(cameraModel.position + engine::Vector3{0.0f, 50.0f, 0.0f});
        // The camera is set through the concrete class, so the interface has to be cast back
        // first.
        auto* manager = dynamic_cast<GameManager*>(game->Get<IGameManager>().get());
        ASSERT_NE(manager, nullptr);
        manager->CurrentGameCamera(&cameraModel);
    }

    std::unique_ptr<WholeGame> game;
    IBuildingShopService* shop = nullptr;
    CameraModel cameraModel;
    std::vector<std::string> heard;
    std::vector<int> bought;
    // Declared last and therefore destroyed first, which detaches the listeners while the lists
    // they write to and the game with its signals still exist.
    std::vector<signals::ScopedConnection> connections;
};

// At start-up the shop asks for the building catalogue, then for the terrain catalogue, once
// each; it says it is updating until the building answer has been indexed, then reports the data
// and the new items, and only after them counts as updated.
TEST_F(BuildingShopGameTest, StartUpLoadsTheBuildingCatalogueThenTheTerrainCatalogue) {
    const std::optional<std::size_t> buildings = FirstRequest(*game, "/v1/user/building-shop");
    const std::optional<std::size_t> terrain = FirstRequest(*game, "/v1/user/adornment/shop");
    ASSERT_TRUE(buildings.has_value());
    ASSERT_TRUE(terrain.has_value());
    EXPECT_LT(*buildings, *terrain);
    EXPECT_EQ(game->RequestCount("/v1/user/building-shop"), 1U) << "the shop starts once";
    EXPECT_EQ(game->RequestCount("/v1/user/adornment/shop"), 1U);

    // Both signals come while the shop still says it is updating, and the flags change only after
    // them. A listener therefore cannot rely on BuildingShopUpdated() during the signal.
    EXPECT_EQ(heard, (std::vector<std::string>{"shop data while updating, not updated",
                                               "new items while updating, not updated"}));
    EXPECT_FALSE(shop->IsBuildingsUpdating());
    EXPECT_FALSE(shop->IsAdornmentsUpdating());
    EXPECT_TRUE(shop->BuildingShopUpdated());

    // The sample catalogue, indexed.
    const BuildingItemDataList* farms = shop->GetBuildingDataListById(kFarm);
    // A type can have one entry per sector, which is why the lookup gives a list.
    ASSERT_NE(farms, nullptr);
    ASSERT_EQ(farms->size(), 2U) << "the farm is sold in the Town and on the Farm";
    EXPECT_EQ((*farms)[0]->CacheSectorType, BusinessSectorsTypes::Town);
    EXPECT_EQ((*farms)[1]->CacheSectorType, BusinessSectorsTypes::Farm);
    const auto& residential = shop->GetShopDataByCategory().at(BuildingsCategories::Residential);
    EXPECT_TRUE(residential.HasNewItems);
    ASSERT_EQ(residential.BuildingItemsData.size(), 1U);
    // Unlike the building lookup, this one gives a single item despite its name.
    const BuildingItemData* road = shop->GetAdornmentDataListById(6);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->FreeBuildingsCount, 3);
}

// A mill bought from the camera's centre is placed in build mode; confirming it mounts it, which
// charges it once, and the next mill costs more, in the shop and on the server's next catalogue.
TEST_F(BuildingShopGameTest, ABoughtBuildingConfirmedInTheGameIsChargedOnceAndTheNextCopyCostsMore) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const std::vector<engine::Vector2Int> empty = town->GetEmptyCells();
    ASSERT_FALSE(empty.empty());
    // The middle of the list is a valid index because the list is not empty; with one cell it is
    // index 0.
    LookAt(empty.at(empty.size() / 2));
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    const int coinsBefore = wallet->SoftCurrency();
    // Keeps the record alive beyond the reload at the end, so the old and the new catalogue's
    // entries can be compared.
    const std::shared_ptr<BuildingItemData> mill = shop->GetBuildingDataListById(kMill)->front();
    ASSERT_EQ(mill->Instance->Price.SoftPrice, 400);
    ASSERT_GE(coinsBefore, 400);

    BuildingItem item;
    item.CurrentBuildingItemData(mill);
    int successes = 0;
    shop->BuyBuilding(item, [&successes](BuildingItem&) { ++successes; });
    const auto controller = game->Get<IConstructionController>();
    // Also stops when the log reports a refusal, so a failed placement shows up at the next
    // assertion without waiting for a success that will not come.
    ASSERT_TRUE(game->RunUntil([&] { return successes > 0 || game->Logged("Can not build"); }));
    ASSERT_EQ(successes, 1) << game->LogText();
    const std::shared_ptr<IMapObject> placed = controller->SelectedModel();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->ObjectTypeID().Value(), kMill);
    EXPECT_EQ(mill->Source, BuildingSource::BuyMenuClick);
    EXPECT_EQ(wallet->SoftCurrency(), coinsBefore) << "nothing is charged in build mode";

    // Counted before confirming, so the wait below recognises the one request that confirming
    // adds.
    const std::size_t constructions = game->RequestCount("/v1/user/building");
    controller->ConfirmChangeObject();
    // No frame is run after confirming: the charge, the purchase signal and the new price all have
    // to be in place when the call returns.
    EXPECT_EQ(wallet->SoftCurrency(), coinsBefore - 400);
    EXPECT_EQ(bought, (std::vector<int>{kMill * 100 + 1}));
    EXPECT_EQ(mill->Instance->CountBuy, 1);
    // The first copy cost 400; with one bought, the next is priced at 450.
    EXPECT_EQ(mill->Instance->Price.SoftPrice, 450);
    ASSERT_TRUE(game->RunUntil([&] {
        return game->RequestCount("/v1/user/building") > constructions && placed->MapID().Value() > 0;
    }));
    // Repeated after the server has answered and the mill has its positive id, because the answer
    // must not take the 400 coins again.
    EXPECT_EQ(wallet->SoftCurrency(), coinsBefore - 400) << "charged once";
    EXPECT_EQ(bought.size(), 1U);

    // The server counted the purchase too: its next catalogue prices the next mill the same way.
    game->Get<UpdateBuiuldingShopSignal>()->Dispatch();
    // The flag has to go up during the dispatch itself. Otherwise the wait on the next line could
    // end at once, with the old catalogue still in place.
    EXPECT_TRUE(shop->IsBuildingsUpdating());
    ASSERT_TRUE(game->RunUntil([&] { return !shop->IsBuildingsUpdating(); }));
    const std::shared_ptr<BuildingItemData> nextMill = shop->GetBuildingDataListById(kMill)->front();
    // A different object shows that the 450 below comes from the server's count and not from the
    // record updated locally at the purchase.
    EXPECT_NE(nextMill, mill) << "a new catalogue";
    EXPECT_EQ(nextMill->Instance->CountBuy, 1);
    EXPECT_EQ(nextMill->Instance->Price.SoftPrice, 450);
}

}  // namespace building_shop_game_tests
}  // namespace fd::test
