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

namespace fd::test {
namespace building_shop_service_purchase_tests {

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

// -- The purchase flow ----------------------------------------------------------------------------

TEST_F(BuildingShopPurchaseTest, FromTheCameraTheBuildingIsCreatedAtTheFreeCellFoundNearTheCentre) {
    Buy();
    ASSERT_EQ(placement->starts.size(), 1U);
    EXPECT_EQ(placement->starts[0], (engine::Vector2Int{12, 7})) << "the cell under the camera's centre";
    EXPECT_EQ(placement->sizes[0], (engine::Vector2Int{2, 2}));
    EXPECT_EQ(construction->atCell, (std::vector<engine::Vector2Int>{{4, 6}}));
    EXPECT_EQ(construction->sources, (std::vector<BuildingSource>{BuildingSource::BuyMenuClick}));
    EXPECT_EQ(merge->started, (std::vector<std::pair<bool, bool>>{{true, false}}))
        << "auto-merge as HasEnoughSpace";
    EXPECT_EQ(successes, (std::vector<BuildingItem*>{&item}));
    EXPECT_EQ(shortages, 0);
    EXPECT_EQ(uiActions, (std::vector<std::string>{"Building"}));
    EXPECT_EQ(population->asked, (std::vector<int>{3}));
    EXPECT_EQ(wallet->asked, (std::vector<int>{400}));
    EXPECT_TRUE(wallet->popupAllowed);
    EXPECT_TRUE(previews.empty()) << "the preview is for a building at the finger";
    EXPECT_TRUE(wallet->paid.empty()) << "nothing is charged before the building is mounted";
}

TEST_F(BuildingShopPurchaseTest, AtTheFingerOrAtAGivenCellThePlacementSaysWhere) {
    item.ForceDrag();
    tutorials->completed = false;  // a drag buys before the opening tutorial ends
    Buy();
    ASSERT_EQ(construction->atFinger.size(), 1U);
    EXPECT_EQ(construction->sources.back(), BuildingSource::BuyMenuTooltipDrag);
    EXPECT_EQ(successes.size(), 1U);
    ASSERT_EQ(previews.size(), 1U);
    EXPECT_EQ(previews[0].Population, 3);
    EXPECT_EQ(previews[0].Experience, 12);
    ASSERT_TRUE(previews[0].Price.has_value());
    EXPECT_EQ(previews[0].Price->SoftPrice, 400);
    EXPECT_EQ(previews[0].AvaibleWorkers, 0);
    EXPECT_TRUE(previews[0].Comparative);

    BuildingItem tapped;
    tapped.CurrentBuildingItemData(mill);
    tutorials->completed = true;
    shop->BuyBuilding(tapped, {}, {}, engine::Vector2Int{9, 9});
    EXPECT_EQ(construction->atCell, (std::vector<engine::Vector2Int>{{9, 9}}));
    EXPECT_EQ(construction->sources.back(), BuildingSource::BuyMenuTooltipClick);
    EXPECT_TRUE(placement->starts.empty()) << "no search for a given cell";
}

struct StopRow {
    const char* name;
    std::function<void(BuildingShopPurchaseTest&)> arrange;
    int shortages;
    std::size_t popups;
    const char* logged;  // a warning the stop writes, or none
};

class BuildingShopPurchaseStopTest : public BuildingShopPurchaseTest,
                                     public ::testing::WithParamInterface<StopRow> {};

TEST_P(BuildingShopPurchaseStopTest, AStoppedPurchaseCallsNoSuccessAndStartsNoMerge) {
    const StopRow& row = GetParam();
    row.arrange(*this);
    engine::ScopedLogCapture log;
    Buy();
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(merge->started.empty());
    EXPECT_EQ(shortages, row.shortages);
    EXPECT_EQ(popups->shown.size(), row.popups);
    if (row.logged != nullptr) {
        const auto messages = log.PlainMessages();
        EXPECT_TRUE(
            std::any_of(messages.begin(), messages.end(),
                        [&row](const std::string& m) { return m.find(row.logged) != std::string::npos; }))
            << "expected the warning \"" << row.logged << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, BuildingShopPurchaseStopTest,
    ::testing::Values(
        StopRow{"OpeningTutorialRunning",
                [](BuildingShopPurchaseTest& fixture) { fixture.tutorials->completed = false; }, 0, 0,
                nullptr},
        StopRow{"HintTutorialActive",
                [](BuildingShopPurchaseTest& fixture) { fixture.tutorials->hint = true; }, 0, 0, nullptr},
        StopRow{"PopulationFull", [](BuildingShopPurchaseTest& fixture) { fixture.population->room = 2; }, 0,
                1, nullptr},
        StopRow{"NotEnoughMoney", [](BuildingShopPurchaseTest& fixture) { fixture.wallet->enough = false; },
                1, 0, nullptr},
        StopRow{"NoFreePosition",
                [](BuildingShopPurchaseTest& fixture) { fixture.placement->freeCell.reset(); }, 0, 0,
                "Can not build - can not find free position on Town"},
        StopRow{"NoGroundUnderTheCamera",
                [](BuildingShopPurchaseTest& fixture) {
                    fixture.cameraObject->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
                },
                0, 0, "Can not build - can not convert (0, 0) on Town"},
        StopRow{"ConstructionRefused",
                [](BuildingShopPurchaseTest& fixture) { fixture.construction->create = false; }, 0, 0,
                "the construction controller refused"}),
    [](const ::testing::TestParamInfo<StopRow>& row) { return std::string(row.param.name); });

TEST_F(BuildingShopPurchaseTest, ATutorialStopIsSilentAndABuildingWithoutPopulationSkipsTheCheck) {
    tutorials->completed = false;
    Buy();
    EXPECT_TRUE(uiActions.empty()) << "nothing happens at all";
    EXPECT_TRUE(population->asked.empty());

    tutorials->completed = true;
    mill->Instance->Population = 0;
    population->room = -1;
    Buy();
    EXPECT_TRUE(population->asked.empty());
    EXPECT_EQ(successes.size(), 1U);
}

// -- Charging -------------------------------------------------------------------------------------

TEST_F(BuildingShopPurchaseTest, AMountedBuildingIsChargedOnceInOrderAndTheNextCopyCostsMore) {
    std::vector<std::string> order;
    connections +=
        Instance<SignalBuyMapObject>().AddListener([&](const std::shared_ptr<IMapObject>&, int count) {
            order.push_back("bought " + std::to_string(count));
        });
    connections += Instance<SignalOnActionWithCurrency>().AddListener(
        [&](const std::shared_ptr<CurrencyInfo>& info) { order.push_back("currency " + info->Title); });
    connections += Instance<SignalAnalyticBuildStared>().AddListener([&](const std::shared_ptr<IMapObject>&,
                                                                         PriceType type, int count) {
        order.push_back("started " + std::to_string(static_cast<int>(type)) + " " + std::to_string(count));
    });
    auto building = std::make_shared<PlacedBuilding>();
    shop->PayAndRemoveFromStorage(*building);

    ASSERT_EQ(wallet->paid.size(), 1U);
    EXPECT_EQ(wallet->paid[0].SoftPrice, 400) << "the price before this payment";
    EXPECT_EQ(order, (std::vector<std::string>{"bought 1", "currency mill", "started 1 1"}));
    EXPECT_EQ(analytics->spent, (std::vector<std::string>{"Coins 400 at ConstructMapObject for 3"}));
    EXPECT_EQ(mill->Instance->CountBuy, 1);
    EXPECT_EQ(mill->Instance->Price.SoftPrice, 450);

    building->mapId = 1001;  // the server knows it now
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_EQ(wallet->paid.size(), 1U);
    EXPECT_EQ(mill->Instance->CountBuy, 1);
}

TEST_F(BuildingShopPurchaseTest, WhatCannotBePaidIsNeitherChargedNorCounted) {
    int bought = 0;
    connections += Instance<SignalBuyMapObject>().AddListener(
        [&](const std::shared_ptr<IMapObject>&, int) { ++bought; });
    auto building = std::make_shared<PlacedBuilding>();

    engine::ScopedLogCapture log;
    wallet->payable = false;
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_EQ(mill->Instance->CountBuy, 0);
    EXPECT_EQ(bought, 0);

    wallet->payable = true;
    building->typeId = 77;  // sold nowhere
    shop->PayAndRemoveFromStorage(*building);
    building->typeId = kMill;
    building->sector = BusinessSectorsTypes::HeavyIndustry;  // not sold in this sector
    shop->PayAndRemoveFromStorage(*building);
    EXPECT_TRUE(wallet->paid.empty());
    EXPECT_EQ(bought, 0);
    std::size_t errors = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        errors += entry.type == engine::LogType::Error ? 1U : 0U;
    }
    EXPECT_EQ(errors, 3U) << "a failed payment and each building without an entry in its sector";
}

TEST_F(BuildingShopPurchaseTest, AFreePriceIsNotCountedAndACropPaysItsOwnCost) {
    int bought = 0;
    connections += Instance<SignalBuyMapObject>().AddListener(
        [&](const std::shared_ptr<IMapObject>&, int) { ++bought; });
    mill->Instance->Price.PriceType = PriceType::None;
    shop->PayAndRemoveFromStorage(*std::make_shared<PlacedBuilding>());
    EXPECT_EQ(mill->Instance->CountBuy, 0);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(wallet->paid.size(), 1U) << "the payment itself still goes through";

    mill->Instance->Price.PriceType = PriceType::Soft;
    auto crop = std::make_shared<PlacedCrop>();
    crop->cost.SoftPrice = 30;
    crop->cost.PriceType = PriceType::Soft;
    shop->PayAndRemoveFromStorage(*crop);
    ASSERT_EQ(wallet->paid.size(), 2U);
    EXPECT_EQ(wallet->paid[1].SoftPrice, 30);
    EXPECT_EQ(bought, 1);
}

// -- Space checks ---------------------------------------------------------------------------------

TEST_F(BuildingShopPurchaseTest, OneSearchPerSectorAndSizeBetweenTwoMapChanges) {
    EXPECT_TRUE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    placement->hasRoom = false;
    EXPECT_TRUE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2})) << "answered from the cache";
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {3, 3}));
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Farm, {2, 2}));
    EXPECT_EQ(placement->searched.size(), 3U);

    Instance<SignalOnMapObjectRemoved>().Dispatch(nullptr);
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    Instance<SignalOnDeleteRoads>().Dispatch();
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    Instance<SignalOnStartRoadCreation>().Dispatch(1);
    EXPECT_FALSE(shop->HasEnoughSpaceToBuild(BusinessSectorsTypes::Town, {2, 2}));
    EXPECT_EQ(placement->searched.size(), 6U) << "each map change empties the cache";
}

TEST_F(BuildingShopPurchaseTest, ANewAsynchronousCheckSilencesTheOneBefore) {
    std::vector<std::string> answers;
    shop->HasEnoughSpaceToBuildAsync(BusinessSectorsTypes::Town, {2, 2}, [&](bool found) {
        answers.push_back(found ? "first yes" : "first no");
    });
    shop->HasEnoughSpaceToBuildAsync(BusinessSectorsTypes::Town, {2, 2}, [&](bool found) {
        answers.push_back(found ? "second yes" : "second no");
    });
    ASSERT_EQ(placement->pendingChecks.size(), 2U);
    placement->pendingChecks[0](true);
    placement->pendingChecks[1](false);
    EXPECT_EQ(answers, (std::vector<std::string>{"second no"}));
    EXPECT_TRUE(placement->searched.empty()) << "the asynchronous check neither reads nor fills the cache";
}

}  // namespace building_shop_service_purchase_tests
}  // namespace fd::test
