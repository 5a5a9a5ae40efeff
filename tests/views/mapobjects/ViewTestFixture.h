#pragma once

// The fixture of the map object view tests: an engine with a scene, a binder with the real view
// component bindings and the services a view injects (each a small double the test steers), and
// a building model with the fields the view reads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "citylife/effects/RecordingVfxManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/ICityMapView.h"
#include "core/logging/Logging.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "support/AnimationComponentFakes.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewServices.h"
#include "support/MergeServiceFake.h"
#include "support/PlayerFakes.h"
#include "support/ViewTemplatesStub.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewComponentBindings.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::testing {

// A building with the fields a view reads; the rest is the stub's defaults.
class ViewModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::ArtId;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsMovable;
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::Level;
    using StubMapBuilding::SectorId;
    ViewModel();
    ~ViewModel() override;
    int Level() const override { return level; }
    int ArtId() const override { return artId; }
    Vector2F Dimensions() const override { return dimensions; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override {
        position = value;
        ++positionWrites;
    }
    bool IsMovable() const override { return true; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    std::function<void(engine::Vector2Int)>& OnChangeGridPosition() override { return onChange; }
    bool IsRemovedBuilding() const override { return removed; }

    int level = 1;
    int artId = 0;
    Vector2F dimensions{1.0f, 1.0f};
    Vector2F position;
    int positionWrites = 0;
    fd::Id<IBusinessSector> sector = 1;
    std::function<void(engine::Vector2Int)> onChange;
    bool removed = false;
};

class FixedCameraModel final : public IGameCameraModel {
public:
    FixedCameraModel();
    ~FixedCameraModel() override;
    float MaxZoom() const override { return 20.0f; }
    float MinZoom() const override { return 5.0f; }
    float DefaultZoom() const override { return 10.0f; }
    float AngleDegrees() const override { return angle; }
    engine::Vector3 Position() const override { return {}; }
    float angle = 35.0f;
};

// A construction controller that only answers whether an object is selected for placing, and
// records the cells it is asked to place the held object on.
class PlacingController final : public testing::ConstructionControllerStub {
public:
    PlacingController();
    ~PlacingController() override;
    bool IsBuildModeEnabled() const override { return buildMode; }
    bool IsCurrentlySelectObject() const override { return selecting; }
    void PlaceMapObject(engine::Vector2Int cell) override { placed.push_back(cell); }

    bool selecting = false;
    bool buildMode = true;
    std::vector<engine::Vector2Int> placed;
};

// A sector's map whose cells are one world unit, from the origin: world X to cell x, world Z to y.
class UnitCityMapView final : public ICityMapView {
public:
    UnitCityMapView();
    ~UnitCityMapView() override;
    Vector2F ConvertToGridPosOnMap(const engine::Vector3& point) const override {
        return {static_cast<float>(static_cast<int>(point.x)), static_cast<float>(static_cast<int>(point.z))};
    }
};

// A game manager whose every sector is shown by one map view (none when `mapView` is null).
class MapViewGameManager final : public GameManagerStub {
public:
    MapViewGameManager();
    ~MapViewGameManager() override;
    ICityMapView* GetCityMapView(BusinessSectorsTypes /*sector*/) const override { return mapView; }
    ICityMapView* mapView = nullptr;
};

// The touch signals over map object views and the selection signal, as the camera group binds
// them.
struct TouchSignals {
    TouchSignals();
    ~TouchSignals();
    void BindTo(ioc::InjectionBinder& binder);
    SignalOnMapObjectChangedSelect changedSelect;
    SignalMapObjectViewTouchDown touchDown;
    SignalMapObjectViewDrag drag;
    SignalOnReleaseTouch release;
    SignalOnLongTapMapObjectView longTap;
    SignalMoveDragObject moveDragObject;
    SignalMoveObjectEnd moveObjectEnd;
    MapObjectMovedSignal moved;
    SignalOnSwipeEnd swipeEnd;
};

class ViewFixture : public ::testing::Test {
protected:
    // Out of the class: the doubles are made, bound and destroyed in ViewTestFixture.cpp, once
    // for the program.
    ViewFixture();
    ~ViewFixture() override;

    // Makes a scene object with the view kind `View` and injects it as the factory does.
    template <typename View, typename... Args>
    View& MakeView(const std::string& name, Args&&... args) {
        engine::GameObject& object = engine.CreateGameObject(name);
        View& view = object.template AddComponent<View>(std::forward<Args>(args)...);
        binder.InjectInto(view);
        return view;
    }

    // How many log lines contain `text`.
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    ioc::InjectionBinder binder;
    test::FakeCityMapSettings settings;
    FixedCameraModel camera;
    PlacingController controller;
    SignalReloadApplication reload;
    test::FakeBlockService blocks;
    SignalOnMapBuildingUpgradeVerificated upgradeVerificated;
    TouchSignals touch;
    UnitCityMapView mapView;
    MapViewGameManager gameManager;
    test::FakePlayerExperience experience;
    ShowWindowSignal showWindow;

    // What the view components use beyond the above; a test that steers one rebinds it.
    struct ComponentServices {
        explicit ComponentServices(engine::Engine& engine);
        ~ComponentServices();
        void BindTo(ioc::InjectionBinder& into);
        DarkModeStateChangedSignal darkModeChanged;
        SignalOnConstructControllerChangeState constructionSwitched;
        assets::TemplateRegistry contentTemplates;
        // The shipped content, not loaded: a view whose settings name no mode material loads nothing.
        addressables::Addressables content;
        GlobalMapObjectViewSettings viewSettings;
        test::FakeGridBlocker gridBlocker;
        test::StubMapObjectPlacementService placement;
        SignalAddLockedBuildingLocation addLocked;
        SignalRemoveLockedBuildingLocation removeLocked;
        SignalMoveMapObjectView moveView;
        SignalMergeBuilding mergeBuilding;
        SignalMergeCompleted mergeCompleted;
        SignalMergeEnded mergeEnded;
        SignalOnMergeCancel mergeCancel;
        SignalOnMergePerform mergePerform;
        SignalEnableGrid enableGrid;
        SignalOnRestartToOriginalPosition restartToOrigin;
        test::StubMapObjectsGenerator generator;
        test::StubMapObjectsData catalogue;
        test::ViewTemplatesStub viewTemplates;
        RecordingVfxManager effects;
        MergeServiceFake mergeService{[] { return 0.0; }};
    };
    ComponentServices components{engine};
    // The rest of what a view and its kinds inject.
    test::MapObjectViewServices viewServices{engine};
};

}  // namespace fd::testing
