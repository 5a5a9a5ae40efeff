#pragma once

#include <memory>

#include "contracts/city/map/IConstructionController.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class BaseConstructor;
class BuildingConstructor;
class IGameCamera;
class IGameManager;
class IMergeService;
class RoadConstructSetActiveSignal;
class SignalOnMapObjectChangedSelect;
class SignalOnRestartToOriginalPosition;

// See IConstructionController. Two constructors stand behind it: the building constructor and
// the road constructor, which the roads unit binds under the key BaseConstructor (this unit cannot
// see it). Road mode, and a selected road, wall or tile, make the road constructor current; without
// one (unit contexts of the map alone) those requests are refused with a log line and the building
// constructor stays current. Road requests in a sector without roads (HeavyIndustry for creation,
// Farm for both) are refused, and 0.2 s of game time later the camera flies to the town's first
// road. Main thread only.
class ConstructionController final : public IConstructionController {
public:
    // The camera's zoom for the flight to the town's first road, between its minimum and maximum.
    static constexpr float kFirstRoadZoomShare = 0.4f;
    static constexpr double kFocusOnFirstRoadDelay = 0.2;

    void Inject(ioc::Injector& in);
    // Listens to the selection, road mode and restart signals; the building constructor is current.
    void PostConstruct();
    ~ConstructionController() override;

    bool IsRoadBuildingMode() const override;
    bool IsBuildModeEnabled() const override;
    bool IsCurrentlySelectObject() const override;
    MapObjectView* SelectedObjectView() const override;
    std::shared_ptr<IMapObject> SelectedModel() const override;
    bool IsCreateRoad() const override;
    bool IsDeleteRoad() const override;
    bool AreDrawingTiles() const override;
    bool AreDrawingWalls() const override;
    Id_IMapObjectType LastSelectedType() const override;
    bool IsConstructionAvailable() override;
    bool DisableAcceptClick() const override { return m_disableAcceptClick; }
    void DisableAcceptClick(bool value) override { m_disableAcceptClick = value; }

    bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                         BuildingSubCategories subCategory) override;
    void CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                         std::function<void(bool)> completion) override;
    bool CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) override;
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) override;
    bool StartDeleteMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position) override;
    void ActivateBuildingMode(MapObjectView& pressedObject) override;
    void PlaceMapObject(engine::Vector2Int newPosition) override;
    void ConfirmChangeObject() override;
    void CancelChangeObject() override;
    void SwitchOffBuildingMode() override;
    void RestartToOriginPos() override;

    // The listeners of the selection and road mode signals.
    void OnSelectMapObject(MapObjectView* sender, bool isSelected);
    void BuildRoadModeChanged(bool state);
    // Flies the camera to the first road of the town's map.
    void FocusOnFirstTownRoad() const;

    BuildingConstructor* jBuildingConstructor = nullptr;  // not owned
    // The road constructor; null when the context binds none.
    BaseConstructor* jRoadConstructor = nullptr;                                      // not owned
    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;        // not owned
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;  // not owned
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;            // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;                                       // not owned
    IGameManager* jGameManager = nullptr;                                             // not owned
    IGameCamera* jGameCamera = nullptr;                                               // not owned
    IMergeService* jMergeService = nullptr;                                           // not owned

private:
    // A sector without roads for the request: refused, and the camera flies to the town's road.
    bool RefuseRoadRequest(int sectorId, engine::Vector3 position);
    void LogNoRoadConstructor(const char* request) const;

    BaseConstructor* m_currentConstructor = nullptr;  // not owned
    bool m_disableAcceptClick = false;
    signals::ConnectionGroup m_connections;
    rx::CompositeDisposable m_focusTimers;
};

}  // namespace fd
