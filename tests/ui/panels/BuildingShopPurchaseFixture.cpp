/*
 * Sets up the scene a purchase needs on top of the base shop fixture: a game manager with a camera
 * and a map view, a ground collider below a main camera, and one building id sold in two sectors.
 * The hook that swaps in the game manager has to be in place before the base SetUp starts the game
 * context. Callbacks and signal listeners then record what a purchase does in the fixture's
 * fields.
 */
#include "ui/panels/BuildingShopPurchaseFixture.h"

namespace fd::test::building_shop_purchase_fixture {

CameraModel::CameraModel() = default;
CameraModel::~CameraModel() = default;
FlatMapView::FlatMapView() = default;
FlatMapView::~FlatMapView() = default;
CameraGameManager::CameraGameManager() = default;
CameraGameManager::~CameraGameManager() = default;
PlacedBuilding::PlacedBuilding() = default;
PlacedBuilding::~PlacedBuilding() = default;
BuildingShopPurchaseTest::BuildingShopPurchaseTest() = default;
BuildingShopPurchaseTest::~BuildingShopPurchaseTest() = default;

void BuildingShopPurchaseTest::SetUp() {
    manager->camera = &cameraModel;
    manager->view = &mapView;
    // The base SetUp runs this hook after its own bindings, so this manager replaces the stub
    // bound there. Set after that call, it would come too late.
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
    // With the model at (12.5, 0, 7.5) the camera stands at (12.5, 50, 7.5).
    cameraObject->GetTransform().SetPosition(cameraModel.position + engine::Vector3{0.0f, 50.0f, 0.0f});
    cameraObject->AddComponent<input::Camera>();

    mill = Entry(kMill, 400);
    // Power 0, a step of 50, no cap and a start of 400: the first counted purchase moves the price
    // to 450.
    mill->Instance->PriceCoefficient = PriceCoefficient{0.0f, 50, 0, 400};
    mill->Instance->Population = 3;
    mill->Instance->Experience = 12;
    // A separate record with the same id, so a lookup by id finds two entries and the sector
    // decides between them.
    farmMill = Entry(kMill, 400);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Factories, {mill})}),
               Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Factories, {farmMill})})});
    item.CurrentBuildingItemData(mill);
    item.HasEnoughSpace(false);
    connections += Instance<SignalOnUIAction>().AddListener(
        [this](const UiIteractionInfo& info) { uiActions.push_back(info.UiName); });
    connections += Instance<SetBalanceCounterInfoSignal>().AddListener(
        [this](const CounterBuildingInfo& info) { previews.push_back(info); });
}

void BuildingShopPurchaseTest::TearDown() {
    // Layer names are set through static calls and would outlast this fixture, so they are cleared
    // for the next test.
    input::LayerMask::ResetNames();
    BuildingShopServiceTest::TearDown();
}

void BuildingShopPurchaseTest::Buy(std::optional<engine::Vector2Int> cell) {
    // Only the address of the bought item is kept, which lets a test check which item came back.
    shop->BuyBuilding(
        item, [this](BuildingItem& bought) { successes.push_back(&bought); }, [this] { ++shortages; }, cell);
}

}  // namespace fd::test::building_shop_purchase_fixture
