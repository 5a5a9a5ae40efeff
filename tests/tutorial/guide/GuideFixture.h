#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/PlatformServices.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/engine/Log.h"
#include "server/IServerTransport.h"
#include "support/GameManagerStub.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "ui/UiSceneFixture.h"

namespace fd {
class CityMapView;
class MapObjectView;
class TutorialCanvas;
class TutorialMapObjects;
}  // namespace fd

namespace fd::test {

// A general tutorial that keeps the flags the tutorial actions write.
class FlagTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool /*value*/) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool /*value*/) override {}
    bool BlockTapOnLockedSector() const override { return lockedSector; }
    void BlockTapOnLockedSector(bool value) override { lockedSector = value; }
    bool BlockTapOnRoadButton() const override { return roadButton; }
    void BlockTapOnRoadButton(bool value) override { roadButton = value; }
    bool IsMergeAbilityDeactivated() const override { return merge; }
    void IsMergeAbilityDeactivated(bool value) override { merge = value; }
    bool IsCameraControlledByTutorial() const override { return camera; }
    void IsCameraControlledByTutorial(bool value) override { camera = value; }
    bool DisableHudAppearance() const override { return hud; }
    void DisableHudAppearance(bool value) override { hud = value; }
    bool WaitUntil() const override { return waiting; }
    void WaitUntil(bool value) override { waiting = value; }
    MapObjectView* IsMergeAbilityDeactivatedExceptView() const override { return exceptView; }
    void IsMergeAbilityDeactivatedExceptView(MapObjectView* view) override { exceptView = view; }
    MapObjectView* IsTargetObjectView() const override { return targetView; }
    void IsTargetObjectView(MapObjectView* view) override { targetView = view; }

    bool lockedSector = false;
    bool roadButton = false;
    bool merge = false;
    bool camera = false;
    bool hud = false;
    bool waiting = false;
    MapObjectView* exceptView = nullptr;
    MapObjectView* targetView = nullptr;
};

// Nothing here talks to the server: a request sent stays unanswered.
class SilentTransport final : public IServerTransport {
public:
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};

// An action that waits for the test: it completes when the test says so; it records its runs.
class ManualAction final : public TutorialAction {
public:
    std::string ClassName() const override { return "ManualAction"; }
    void Activate() override {
        ++activations;
        TutorialAction::Activate();
    }
    void Deactivate() override {
        ++deactivations;
        TutorialAction::Deactivate();
    }
    int activations = 0;
    int deactivations = 0;
};

// A step the test fills itself; its local data, when given, stands in for unusable configured data.
class ManualStep final : public TutorialViewBase {
public:
    std::vector<TutorialActionData> localData;

protected:
    std::vector<TutorialActionData> GetLocalActionData() override { return localData; }
};

// The sector maps' views the test places: each sector's view at its origin.
class MapViewsManager final : public testing::GameManagerStub {
public:
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        const auto found = views.find(sector);
        return found != views.end() ? found->second : nullptr;
    }
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes sector,
                                           MapObjectintTypes kind) const override {
        const auto found = byKind.find({sector, kind});
        return found != byKind.end() ? &found->second : nullptr;
    }
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = byTypeId.find({sector, typeId});
        return found != byTypeId.end() ? &found->second : nullptr;
    }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = viewsOf.find(mapObject.get());
        return found != viewsOf.end() ? found->second : nullptr;
    }
    MapObjectView* CurrentSelectedObjectView() const override { return selected; }
    std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int typeId, const std::function<bool(const IMapObject&)>& accepts) const override {
        for (const auto& [key, objects] : byTypeId) {
            for (const std::shared_ptr<IMapObject>& object : objects) {
                if (key.second == typeId && object != nullptr && (!accepts || accepts(*object))) {
                    return object;
                }
            }
        }
        return nullptr;
    }

    std::map<BusinessSectorsTypes, CityMapView*> views;
    std::map<std::pair<BusinessSectorsTypes, MapObjectintTypes>, MapObjects> byKind;
    std::map<std::pair<BusinessSectorsTypes, int>, MapObjects> byTypeId;
    std::map<const IMapObject*, MapObjectView*> viewsOf;
    MapObjectView* selected = nullptr;
};

// A construction controller whose answer to "may it be built here" the test sets.
class ConstructionAnswer final : public IConstructionController {
public:
    bool IsRoadBuildingMode() const override { return false; }
    bool IsBuildModeEnabled() const override { return true; }
    bool IsCurrentlySelectObject() const override { return false; }
    MapObjectView* SelectedObjectView() const override { return nullptr; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return nullptr; }
    bool IsCreateRoad() const override { return false; }
    bool IsDeleteRoad() const override { return false; }
    bool AreDrawingTiles() const override { return false; }
    bool AreDrawingWalls() const override { return false; }
    Id_IMapObjectType LastSelectedType() const override { return {}; }
    bool IsConstructionAvailable() override { return available; }
    bool DisableAcceptClick() const override { return false; }
    void DisableAcceptClick(bool /*value*/) override {}
    bool CreateMapObject(Id_IMapObjectType /*id*/, int /*sectorId*/, engine::Vector3 /*position*/,
                         BuildingSubCategories /*subCategory*/) override {
        return false;
    }
    void CreateMapObject(const BuildingItemData& /*itemData*/, engine::Vector3 /*position*/,
                         std::function<void(bool)> /*completion*/) override {}
    bool CreateMapObject(const BuildingItemData& /*itemData*/, engine::Vector2Int /*gridPosition*/) override {
        return false;
    }
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/,
                          engine::Vector3 /*position*/) override {
        return false;
    }
    bool StartDeleteMapObject(Id_IMapObjectType /*id*/, int /*sectorId*/,
                              engine::Vector3 /*position*/) override {
        return false;
    }
    void ActivateBuildingMode(MapObjectView& /*pressedObject*/) override {}
    void PlaceMapObject(engine::Vector2Int /*newPosition*/) override {}
    void ConfirmChangeObject() override {}
    void CancelChangeObject() override { ++cancels; }
    void SwitchOffBuildingMode() override {}
    void RestartToOriginPos() override {}

    bool available = false;
    int cancels = 0;
};

// The tutorial's machinery in a started game context over a UI scene: the real registration,
// then the scene's tutorial canvas (its panels made as when the game's resources have loaded) and
// map markers, a general tutorial that keeps its flags and a game manager whose sector views the
// test places. Frames are ticked by hand; the log is captured.
class GuideFixture : public testing::UiSceneFixture {
public:
    void SetUp() override;
    void BeforeContextStarts(testing::GameContextValues& values) override;
    PlatformServices* Platform() override { return &platform; }

    template <typename T>
    std::shared_ptr<T> Make() {
        return context.GetInjectionBinder().GetInstance<T>();
    }
    // A step of the context, initialised without the wait for the loading screen.
    std::shared_ptr<ManualStep> MakeStep();
    // A view of `sector`'s map whose origin is `origin`.
    CityMapView& PlaceSectorView(BusinessSectorsTypes sector, engine::Vector3 origin);
    // Ticks frames of `frame` seconds for `seconds` in all.
    void Run(float seconds, float frame = 0.1f);
    int Count(std::string_view text) const;
    bool Logged(std::string_view text) const { return Count(text) > 0; }

    PlatformServices platform{engine};
    FlagTutorial tutorial;
    SilentTransport transport;
    MapViewsManager maps;
    ConstructionAnswer construction;
    engine::ScopedLogCapture log;
    TutorialCanvas* canvas = nullptr;
    TutorialMapObjects* markers = nullptr;
};

}  // namespace fd::test
