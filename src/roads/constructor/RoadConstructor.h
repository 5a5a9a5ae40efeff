#pragma once

#include <memory>

#include "city/map/BaseConstructor.h"
#include "platform/signals/Signal.h"
#include "roads/IRoadConstructor.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class IFrameHooks;
}

class IGridBlockerService;
class IInputController;
class ITrafficService;
class RoadConstructorCheckers;
class RoadConstructorContext;
class RoadConstructorPathFinder;
class RoadRemover;
class RoadSelectionService;
class RoadSketchData;
class SignalFreeItemsCountUpdateView;
class SignalOnReleaseTouch;
class SignalOnStartRoadCreation;
class SignalOnSwipe;
class SignalRoadMapReselect;
class SignalUpdateAdornmentsFreeBuildingsCount;
class TileOfRoadEditedSignal;
struct RoadConstructorModel;

// The road mode of the build mode: with one finger the player draws roads, walls or ground tiles
// cell by cell (snapped to the run, gaps filled by the shortest way, cut back by sliding back),
// removes them by swiping or tapping, and confirms or cancels the whole edit. The construction
// controller forwards its calls here while roads are edited; a confirmed drawing goes to the city
// map's MountRoads, a confirmed removal to its DeleteRoad or DeleteAdornment. Main thread only.
class RoadConstructor final : public BaseConstructor, public IRoadConstructor {
public:
    // Snapping holds unless the finger rests longer than this on one cell.
    static constexpr double kSnappingHoldSeconds = 0.33;

    RoadConstructor();
    ~RoadConstructor() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // --- BaseConstructor ---
    bool IsCurrentlySelectObject() const override { return m_isCurrentlySelectObject; }
    void IsCurrentlySelectObject(bool value) override { m_isCurrentlySelectObject = value; }
    bool IsBuildModeEnabled() const override { return m_isBuildModeEnabled; }
    void IsBuildModeEnabled(bool value) override;
    bool IsBuildNewBuilding() const override { return m_isBuildNewBuilding; }
    void IsBuildNewBuilding(bool value) override { m_isBuildNewBuilding = value; }
    MapObjectView* SelectedObjectView() const override { return m_selectedObjectView; }
    void SelectedObjectView(MapObjectView* value) override { m_selectedObjectView = value; }
    std::shared_ptr<IMapObject> SelectedModel() const override;
    void SelectedModel(std::shared_ptr<IMapObject> value) override;
    bool AreDrawingTiles() const override;
    bool AreDrawingWalls() const override;
    bool IsRoadBuildingMode() const override { return m_isRoadBuildingMode; }
    bool IsCreateRoadMode() const override { return m_isCreateRoadMode; }
    bool IsDeleteRoadMode() const override { return m_isDeleteRoadMode; }
    Id_IMapObjectType LastSelectedType() const override { return m_lastSelectedType; }

    bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                         BuildingSubCategories subCategory) override;
    void CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                         std::function<void(bool)> completion) override;
    bool CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) override;
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) override;
    bool StartDeleteMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position) override;
    void OnSelectMapObject(MapObjectView* view, bool isSelected) override;
    void ConfirmChangeObject() override;
    void CancelChangeObject() override;
    void SwitchOffBuildingMode() override;

    // --- IRoadConstructor ---
    bool HasSelection() const override { return BaseConstructor::HasSelection; }
    const RoadsByPosition& MapObjectsDictionaryToMount() const override { return m_toMount; }
    int GetRoadsCount() const override { return static_cast<int>(m_toMount.size()); }
    Vector2F LastPosition() const override;
    bool IsWaitingServer() const override { return m_isWaitingServer; }
    bool IsFirstRoadCreated() const override;

    // --- Touches ---
    void OnSwipe(Vector3F screenPosition);
    void OnReleaseTouch();

    // --- Cells ---
    // The cell under a screen position (snapped for roads and walls), or the unset cell.
    engine::Vector2Int CalculatePreferGridPosition(const engine::Vector3& screenPosition);
    bool DisableSnappingByHoldTime() const;
    engine::Vector2Int ApplySnapping(engine::Vector2Int cell);
    bool DrawBackCheck(engine::Vector2Int cell);
    void OnBackDrawing(engine::Vector2Int cell);
    void TryToBuildRoad(engine::Vector2Int cell);
    void TryToDeleteRoad(engine::Vector2Int cell);
    void SaveRoad();

    RoadsByPosition& MutableToMount() { return m_toMount; }
    void IsWaitingServer(bool value) { m_isWaitingServer = value; }
    void MarkTileInserted() { m_didInsertTile = true; }
    RoadConstructorModel& ConstructorModel();
    RoadConstructorContext& Context() { return *jContext; }

    RoadConstructorContext* jContext = nullptr;                     // not owned
    IInputController* jInputController = nullptr;                   // not owned; may be null
    ITrafficService* jTrafficService = nullptr;                     // not owned; may be null
    IGridBlockerService* jGridBlockerService = nullptr;             // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;                     // not owned
    SignalOnStartRoadCreation* jSignalStartRoadCreation = nullptr;  // not owned
    SignalOnSwipe* jSignalOnSwipe = nullptr;                        // not owned
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;          // not owned
    SignalRoadMapReselect* jSignalRoadMapReselect = nullptr;        // not owned
    TileOfRoadEditedSignal* jTileOfRoadEditedSignal = nullptr;      // not owned
    SignalFreeItemsCountUpdateView* jSignalFreeItemsCountUpdateViewDispatch = nullptr;  // not owned
    SignalUpdateAdornmentsFreeBuildingsCount* jSignalUpdateAdornmentsFreeBuildingsCount =
        nullptr;  // not owned

private:
    bool IsCellBlocked(engine::Vector2Int cell) const;
    void SubscribeTouches();
    void PlaceTiles();
    double Now() const;

    bool m_backDrawing = false;
    int m_brakeSnappingDistance = 2;
    int m_stepsBackToDefineSnapping = 2;
    int m_stepToTrackBack = 4;
    engine::Vector2Int m_lastSnappingPoint{0, -1};
    double m_lastSnappingPointUpdateTime = 0.0;
    engine::Vector2Int m_lastTryPosition{0, -1};
    bool m_isCreateRoadMode = false;
    bool m_isDeleteRoadMode = false;
    bool m_isRoadBuildingMode = false;
    bool m_selectMode = false;
    Id_IMapObjectType m_lastSelectedType{0};
    RoadsByPosition m_toMount;
    bool m_isBuildNewBuilding = false;
    bool m_isCurrentlySelectObject = false;
    MapObjectView* m_selectedObjectView = nullptr;  // not owned
    bool m_isWaitingServer = false;
    bool m_didInsertTile = false;
    bool m_didSelectTile = false;
    signals::ScopedConnection m_swipe;
    signals::ScopedConnection m_release;
    signals::ScopedConnection m_reselect;
};

}  // namespace fd
