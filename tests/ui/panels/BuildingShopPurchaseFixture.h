#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/CurrencyInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/views/map/ICityMapView.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "ui/panels/BuildingShopServiceFixture.h"
#include "ui/panels/shop/BuildingItem.h"

#include <gtest/gtest.h>

// What the purchase tests of the building shop service share: a camera over a flat map, and the
// buildings a purchase places.
namespace fd::test::building_shop_purchase_fixture {

constexpr int kGroundLayer = 9;
constexpr int kMill = 3;

class CameraModel final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 90.0f; }
    engine::Vector3 Position() const override { return position; }
    engine::Vector3 position{12.5f, 0.0f, 7.5f};
};

// A sector map view at the world's origin, one unit a cell.
class FlatMapView final : public ICityMapView {
public:
    Vector2F ConvertToGridPosOnMap(const engine::Vector3& point) const override {
        return {static_cast<float>(static_cast<int>(point.x)), static_cast<float>(static_cast<int>(point.z))};
    }
};

class CameraGameManager final : public testing::GameManagerStub {
public:
    IGameCameraModel* CurrentGameCamera() const override { return camera; }
    ICityMapView* GetCityMapView(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? view : nullptr;
    }
    IGameCameraModel* camera = nullptr;
    ICityMapView* view = nullptr;
};

// A placed building as the city map hands it to the shop.
class PlacedBuilding : public StubMapBuilding {
public:
    using StubMapBuilding::CostPrice;
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(sector));
    }
    std::string Name() const override { return "mill"; }
    const Price& CostPrice() const override { return cost; }
    int typeId = kMill;
    int mapId = -1;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    Price cost;
};

class PlacedCrop final : public PlacedBuilding, public ICropBuilding {};

class BuildingShopPurchaseTest : public BuildingShopServiceTest {
public:
    void SetUp() override {
        manager->camera = &cameraModel;
        manager->view = &mapView;
        rebind = [this](FarrowdaleGameContext& game) {
            game.GetInjectionBinder().Bind<IGameManager>().ToValue(
                std::static_pointer_cast<IGameManager>(manager));
        };
        BuildingShopServiceTest::SetUp();
        // A main camera straight above the camera model, looking down on a ground plane.
        input::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::GameObject& ground = engine.CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
        cameraObject = &engine.CreateGameObject("Main Camera");
        cameraObject->SetTag(std::string(input::Camera::kMainCameraTag));
        cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        cameraObject->GetTransform().SetPosition(cameraModel.position + engine::Vector3{0.0f, 50.0f, 0.0f});
        cameraObject->AddComponent<input::Camera>();

        mill = Entry(kMill, 400);
        mill->Instance->PriceCoefficient = PriceCoefficient{0.0f, 50, 0, 400};
        mill->Instance->Population = 3;
        mill->Instance->Experience = 12;
        farmMill = Entry(kMill, 400);
        StartWith(
            {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Factories, {mill})}),
             Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Factories, {farmMill})})});
        item.CurrentBuildingItemData(mill);
        item.HasEnoughSpace(false);
        connections += Instance<SignalOnUIAction>().AddListener(
            [this](const UiIteractionInfo& info) { uiActions.push_back(info.UiName); });
        connections += Instance<SetBalanceCounterInfoSignal>().AddListener(
            [this](const CounterBuildingInfo& info) { previews.push_back(info); });
    }
    void TearDown() override {
        input::LayerMask::ResetNames();
        BuildingShopServiceTest::TearDown();
    }

    // Buys the item; counts the callbacks.
    void Buy(std::optional<engine::Vector2Int> cell = std::nullopt) {
        shop->BuyBuilding(
            item, [this](BuildingItem& bought) { successes.push_back(&bought); }, [this] { ++shortages; },
            cell);
    }

    std::shared_ptr<CameraGameManager> manager = std::make_shared<CameraGameManager>();
    CameraModel cameraModel;
    FlatMapView mapView;
    engine::GameObject* cameraObject = nullptr;
    std::shared_ptr<BuildingItemData> mill;
    std::shared_ptr<BuildingItemData> farmMill;
    BuildingItem item;
    std::vector<BuildingItem*> successes;
    int shortages = 0;
    std::vector<std::string> uiActions;
    std::vector<CounterBuildingInfo> previews;
    signals::ConnectionGroup connections;
};

}  // namespace fd::test::building_shop_purchase_fixture
