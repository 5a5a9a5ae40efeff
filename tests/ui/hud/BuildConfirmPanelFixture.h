#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "roads/IRoadConstructor.h"
#include "server/ServerCommunicatorStub.h"
#include "support/ConstructionControllerStub.h"
#include "support/FrameTasks.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapServiceFakes.h"
#include "support/MergeServiceFake.h"
#include "support/PlayerFakes.h"
#include "tutorial/TutorialConstructSignals.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelMediator.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelModel.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

// The scene of the build confirm panel tests: a UI scene with the build mode's controller, roads,
// shop, wallet, popups and camera as doubles.
namespace fd::test::build_confirm_panel_fixture {

constexpr int kRoadType = 71;

// Build mode as the test sets it; a confirm or cancel ends build mode as the constructors do.
class FakeController final : public testing::ConstructionControllerStub {
public:
    FakeController();
    ~FakeController() override;
    bool IsRoadBuildingMode() const override { return roadMode; }
    bool IsBuildModeEnabled() const override { return buildMode; }
    MapObjectView* SelectedObjectView() const override { return selectedView; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return selectedModel; }
    bool IsConstructionAvailable() override { return available; }
    bool DisableAcceptClick() const override { return disableAccept; }
    void DisableAcceptClick(bool value) override { disableAccept = value; }
    void ConfirmChangeObject() override { ++confirms; }
    using testing::ConstructionControllerStub::CreateMapObject;
    bool CreateMapObject(Id_IMapObjectType type, int sector, engine::Vector3 position,
                         BuildingSubCategories subCategory) override {
        created.push_back(Created{type.Value(), sector, position, subCategory});
        return true;
    }
    void CancelChangeObject() override {
        ++cancels;
        if (onCancel) {
            onCancel();
            return;
        }
        if (!roadMode && stateSignal != nullptr) {
            buildMode = false;
            stateSignal->Dispatch(false);
        }
    }

    bool roadMode = false;
    bool buildMode = false;
    bool available = true;
    bool disableAccept = false;
    MapObjectView* selectedView = nullptr;
    std::shared_ptr<IMapObject> selectedModel;
    int confirms = 0;
    int cancels = 0;
    // What CreateMapObject was asked for, by type id.
    struct Created {
        int type = 0;
        int sector = 0;
        engine::Vector3 position;
        BuildingSubCategories subCategory = BuildingSubCategories::None;
    };
    std::vector<Created> created;
    SignalOnConstructControllerChangeState* stateSignal = nullptr;
    // When set, a cancel runs this instead of ending build mode.
    std::function<void()> onCancel;
};

class FakeRoads final : public IRoadConstructor {
public:
    FakeRoads();
    ~FakeRoads() override;
    bool IsCreateRoadMode() const override { return create; }
    bool IsDeleteRoadMode() const override { return !create; }
    bool IsRoadBuildingMode() const override { return true; }
    bool HasSelection() const override { return road != nullptr; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return road; }
    const RoadsByPosition& MapObjectsDictionaryToMount() const override { return roads; }
    int GetRoadsCount() const override { return static_cast<int>(roads.size()); }
    Vector2F LastPosition() const override { return {}; }

    // `count` roads of the road type in a row.
    void Draw(int count);

    bool create = true;
    std::shared_ptr<IMapObject> road = std::make_shared<FakeBuilding>(kRoadType, 1, engine::Vector2Int{1, 1});
    RoadsByPosition roads;
};

class FakeShop final : public IBuildingShopService {
public:
    FakeShop();
    ~FakeShop() override;
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const BuildingItemData* GetAdornmentDataListById(int typeId) const override {
        return typeId == kRoadType ? &item : nullptr;
    }
    MapObjectView* BuildingPanelViewTapped() const override { return tapped; }
    void BuildingPanelViewTapped(MapObjectView* view) override { tapped = view; }

    void RoadPrice(PriceType type, int perRoad, int free) {
        Price price;
        price.PriceType = type;
        price.SoftPrice = perRoad;
        item.Instance->Price = price;
        item.FreeBuildingsCount = free;
    }

    BuildingItemData item;
    MapObjectView* tapped = nullptr;
};

// A wallet whose soft currency pays for what is removed.
class Wallet final : public FakePlayerResources {
public:
    Wallet();
    ~Wallet() override;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    bool RemoveCurrencyOrProduct(const Price* price) override {
        removed.push_back(*price);
        soft -= price->SoftPrice;
        return true;
    }
    std::vector<Price> removed;
};

class RecordingPopups final : public IPopupManager {
public:
    RecordingPopups();
    ~RecordingPopups() override;
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return shown.empty(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(std::move(settings));
        results.push_back(std::move(onResult));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<ResultCallback> results;
};

class RecordingCamera final : public IGameCamera {
public:
    RecordingCamera();
    ~RecordingCamera() override;
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F, CameraSwipeMode, float, std::optional<CameraDuration>, bool, bool) override {}
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }
    Vector2F GetMapObjectPosition(const MapObjectView&) const override { return position; }
    void SwipeTo(Vector2F target, CameraSwipeMode mode, const std::function<void()>&, bool) override {
        swipes.emplace_back(target, mode);
    }
    Vector2F position{7.0f, 9.0f};
    std::vector<std::pair<Vector2F, CameraSwipeMode>> swipes;
};

// The UI scene with the game's bindings, the build confirm panel registered as the UI group does
// and doubles for the build mode, the roads, the shop, the wallet, the popups and the camera.
class BuildConfirmPanelTest : public testing::UiSceneFixture {
protected:
    BuildConfirmPanelTest();
    ~BuildConfirmPanelTest() override;
    void SetUp() override;

    void Listen();

    BuildConfirmPanelView* Panel();

    void BuildMode(bool on);

    // Road editing on, `drawn` roads drawn of which the shop gives `free` for nothing, `perRoad`
    // coins each; the tile drawn signal prices them.
    void DrawRoads(int drawn, int free, int perRoad, PriceType type = PriceType::Soft);

    // A building view with its model, held by build mode: a new one (not finished) or a standing one.
    MapObjectView& HeldBuilding(bool standing);

    void Tick() { Instance<UpdateTickSignal>().Dispatch(); }
    void Release();

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeRoads> roads = std::make_shared<FakeRoads>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<RecordingCamera> camera = std::make_shared<RecordingCamera>();
    // The platform's worker pool and dispatcher, run by the scene's frames.
    testing::FrameTasks tasks{engine};
    std::shared_ptr<input::PointerInput> pointer = std::make_shared<input::PointerInput>();
    std::shared_ptr<FakeBuilding> building;
    UIMediatorContainer* container = nullptr;
    BuildConfirmPanelMediator* mediator = nullptr;
    BuildConfirmPanelModel* model = nullptr;

    int confirmsAsked = 0;
    int closesAsked = 0;
    int cancelled = 0;
    int succeeded = 0;
    std::vector<MapObjectView*> tutorialConfirms;
    std::vector<CounterInfo> counters;
    std::vector<int> bought;
    std::vector<std::pair<std::map<int, int>, UpdateFreeAdornmentsCountOptions>> freeCounts;
    std::vector<std::pair<std::type_index, std::any>> windows;
    signals::ConnectionGroup listeners;
};

}  // namespace fd::test::build_confirm_panel_fixture
