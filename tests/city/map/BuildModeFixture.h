#pragma once

// The build mode of the city map in a bare context: the building system's binding group with its
// real controller, building constructor, placement search, building service and model generator,
// a Town sector map of the player's city, the test game manager and the stand-in map views. Only
// neighbours the game does not have yet are doubles: the edit mode (off unless a test switches it
// on), the merge service and the build confirm panel's model.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/map/CityMapBindings.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/CoreBindings.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/BuildingKindFakes.h"
#include "support/BuildingShopServiceStub.h"
#include "support/CityGameManager.h"
#include "support/EditModeServiceStub.h"
#include "support/FrameTasks.h"
#include "support/GameCameraStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewServices.h"
#include "support/MapViewStandIn.h"
#include "support/PlayerFakes.h"
#include "views/map/ViewsMapSubsystem.h"
#include "views/mapobjects/ViewsMapObjectsSubsystem.h"
#include "views/rendering/ViewsRenderingSubsystem.h"

#include <gtest/gtest.h>

namespace fd::test::buildmode {

constexpr int kHouse = 21;
constexpr int kPlacedId = 40;

inline Vector2F At(engine::Vector2Int cell) {
    return Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

// An edit mode that a test switches on, recording the restores it is asked for together with the
// object the map's grid holds at that cell at that moment.
class EditMode final : public fd::testing::EditModeServiceStub {
public:
    EditMode();
    ~EditMode() override;
    struct Restore {
        std::shared_ptr<IMapObject> model;
        engine::Vector2Int cell;
        std::shared_ptr<IMapObject> onGrid;
    };
    bool IsEditModeEnable() const override { return on; }
    void RestoreBuilding(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) override {
        restores.push_back({model, cell, map != nullptr ? map->GetMapObject(At(cell)) : nullptr});
    }
    bool on = false;
    ICityMap* map = nullptr;
    std::vector<Restore> restores;
};

class Merge final : public IMergeService {
public:
    Merge();
    ~Merge() override;
    bool IsActive() const override { return active; }
    bool IsMergeServiceActive() const override { return active; }
    bool IsMergingStarted() const override { return started; }
    std::shared_ptr<IMapObject> BuildingToRemove() const override { return toRemove; }
    bool active = false;
    bool started = false;
    std::shared_ptr<IMapObject> toRemove;
};

class ConfirmPanel final : public IBuildConfirmPanelModel {
public:
    ConfirmPanel();
    ~ConfirmPanel() override;
    bool IsQuickBuild() const override { return quickBuild; }
    void IsQuickBuild(bool value) override { quickBuild = value; }
    rx::ReactiveProperty<bool>& AcceptButtonEnabled() override { return accept; }
    rx::ReactiveProperty<bool>& CancelButtonEnabled() override { return cancel; }
    bool HasMergeBeenTriggered() const override { return false; }
    void HasMergeBeenTriggered(bool /*value*/) override {}
    bool HasMergeBeenCancelled() const override { return false; }
    void HasMergeBeenCancelled(bool /*value*/) override {}
    bool TapAfterRepositioning() const override { return false; }
    void TapAfterRepositioning(bool /*value*/) override {}
    bool IsInBuildingTutorial() const override { return false; }
    void IsInBuildingTutorial(bool /*value*/) override {}
    bool DisableView() const override { return false; }
    void DisableView(bool /*value*/) override {}
    bool quickBuild = false;
    rx::ReactiveProperty<bool> accept{true};
    rx::ReactiveProperty<bool> cancel{true};
};

class BuildModeTest : public ::testing::Test {
protected:
    BuildModeTest();
    ~BuildModeTest() override;

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // A movable dwelling of the type and level, `width` cells square.
    std::shared_ptr<IMapBuilding> Building(int typeId, int level, int width);
    void AddPrototype(int typeId, int level, int width);

    // The shop's item of a level-1 house of the Town.
    static BuildingItemData ShopHouse() {
        BuildingItemData item;
        item.Id = kHouse;
        item.Instance = std::make_shared<BuildingInstanceData>();
        item.Instance->BuildingLevel = 1;
        item.Instance->Index = 3;
        item.CacheSectorType = BusinessSectorsTypes::Town;
        return item;
    }

    static engine::Vector2Int CellOf(const IMapObject& object) {
        return {object.MapPosition().intX(), object.MapPosition().intY()};
    }

    int Logged(const std::string& text) const;

    // Runs frames of 1/60 s: the placement searches queued before one answer within it.
    void Frames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Tick(1.0f / 60.0f);
        }
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    // The platform's worker pool and dispatcher, run by the engine's frames.
    fd::testing::FrameTasks tasks{engine};
    ioc::Context context;
    test::MapObjectViewServices viewServices{engine};
    std::shared_ptr<EditMode> editMode = std::make_shared<EditMode>();
    std::shared_ptr<Merge> merge = std::make_shared<Merge>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<ConfirmPanel> panel = std::make_shared<ConfirmPanel>();
    IUserCity* city = nullptr;
    std::shared_ptr<ICityMap> town;
    std::shared_ptr<IMapBuilding> placed;
    IMapObjectsGenerator* generator = nullptr;
    IConstructionController* controller = nullptr;
    BuildingConstructor* constructor = nullptr;
    IMapObjectPlacementService* placement = nullptr;
    std::unique_ptr<fd::testing::MapViewStandIn> views;
};

}  // namespace fd::test::buildmode
