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
    CameraModel();
    ~CameraModel() override;
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 90.0f; }
    engine::Vector3 Position() const override { return position; }
    // Halfway inside a cell on both axes, so the truncation in FlatMapView gives cell (12, 7) and
    // small rounding errors cannot move it to a neighbour.
    engine::Vector3 position{12.5f, 0.0f, 7.5f};
};

// A sector map view at the world's origin, one unit a cell.
class FlatMapView final : public ICityMapView {
public:
    FlatMapView();
    ~FlatMapView() override;
    Vector2F ConvertToGridPosOnMap(const engine::Vector3& point) const override {
        // The casts cut toward zero and do not round down: 12.5 gives 12, but -0.5 gives 0. World
        // z becomes the second grid coordinate.
        return {static_cast<float>(static_cast<int>(point.x)), static_cast<float>(static_cast<int>(point.z))};
    }
};

class CameraGameManager final : public testing::GameManagerStub {
public:
    CameraGameManager();
    ~CameraGameManager() override;
    IGameCameraModel* CurrentGameCamera() const override { return camera; }
    ICityMapView* GetCityMapView(BusinessSectorsTypes sector) const override {
        // Town alone has a map view; for another sector, such as Farm, the caller gets null.
        return sector == BusinessSectorsTypes::Town ? view : nullptr;
    }
    // Not owned. Both pointers stay null until the fixture's SetUp points them at its own members.
    IGameCameraModel* camera = nullptr;
    ICityMapView* view = nullptr;
};

// A placed building as the city map hands it to the shop.
class PlacedBuilding : public StubMapBuilding {
public:
    PlacedBuilding();
    ~PlacedBuilding() override;
    using StubMapBuilding::CostPrice;
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    // The overrides read the fields below at each call, so a test can change a building between
    // two payments. An override hides the base overloads of the same name, which is why the using
    // lines bring them back.
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(sector));
    }
    std::string Name() const override { return "mill"; }
    const Price& CostPrice() const override { return cost; }
    int typeId = kMill;
    // The charging tests treat -1 as a building not yet known to the server, which is still to be
    // paid; with 1001 the same building is not charged again.
    int mapId = -1;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    Price cost;
};

// Being an ICropBuilding changes which price is charged: the building's own cost, not the shop
// entry's price.
class PlacedCrop final : public PlacedBuilding, public ICropBuilding {};

class BuildingShopPurchaseTest : public BuildingShopServiceTest {
public:
    BuildingShopPurchaseTest();
    ~BuildingShopPurchaseTest() override;
    void SetUp() override;
    void TearDown() override;

    // Buys the item; counts the callbacks.
    void Buy(std::optional<engine::Vector2Int> cell = std::nullopt);

    // Shared ownership, because the injection binder is given the same object as an IGameManager.
    std::shared_ptr<CameraGameManager> manager = std::make_shared<CameraGameManager>();
    CameraModel cameraModel;
    FlatMapView mapView;
    engine::GameObject* cameraObject = nullptr;
    std::shared_ptr<BuildingItemData> mill;
    std::shared_ptr<BuildingItemData> farmMill;
    BuildingItem item;
    std::vector<BuildingItem*> successes;
    int shortages = 0;
    // Filled by listeners held in connections. That group is declared after both vectors and is
    // therefore destroyed before them.
    std::vector<std::string> uiActions;
    std::vector<CounterBuildingInfo> previews;
    signals::ConnectionGroup connections;
};

}  // namespace fd::test::building_shop_purchase_fixture
