#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityMap;
class IBaseConstructor;
class IGameManager;
class IGeneralTutorial;
class IMapObject;
class IMapObjectsGenerator;
class IUserCity;
class MapObjectAddedSignal;
class MapObjectView;
class SignalOnConstructControllerChangeState;
class SignalRemoveMapObjectView;
struct BuildingItemData;

// The base of the constructors of the build mode (buildings, roads): what they hold and the
// requests the construction controller forwards to the current one. Screen points are finger
// positions; (0, 0, 0) means none. Main thread only.
class BaseConstructor {
public:
    BaseConstructor() = default;
    BaseConstructor(const BaseConstructor&) = delete;
    BaseConstructor& operator=(const BaseConstructor&) = delete;
    virtual ~BaseConstructor() = default;

    void Inject(ioc::Injector& in);

    // An object is held.
    virtual bool IsCurrentlySelectObject() const = 0;
    virtual void IsCurrentlySelectObject(bool value) = 0;
    virtual bool IsBuildModeEnabled() const = 0;
    virtual void IsBuildModeEnabled(bool value) = 0;
    // The held object is not on the map yet.
    virtual bool IsBuildNewBuilding() const = 0;
    virtual void IsBuildNewBuilding(bool value) = 0;
    virtual MapObjectView* SelectedObjectView() const = 0;
    virtual void SelectedObjectView(MapObjectView* value) = 0;
    virtual std::shared_ptr<IMapObject> SelectedModel() const = 0;
    virtual void SelectedModel(std::shared_ptr<IMapObject> value) = 0;
    virtual bool AreDrawingTiles() const { return false; }
    virtual bool AreDrawingWalls() const { return false; }
    // The road modes, which only the road constructor has.
    virtual bool IsRoadBuildingMode() const { return false; }
    virtual bool IsCreateRoadMode() const { return false; }
    virtual bool IsDeleteRoadMode() const { return false; }
    virtual Id_IMapObjectType LastSelectedType() const { return Id_IMapObjectType(0); }
    virtual bool IsConstructionAvailable() { return m_isConstructionAvailable; }
    virtual void IsConstructionAvailable(bool value) { m_isConstructionAvailable = value; }

    virtual bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                                 BuildingSubCategories subCategory) = 0;
    // `completion` gets the answer once the object is placed (false when it is refused or ends).
    virtual void CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                                 std::function<void(bool)> completion) = 0;
    virtual bool CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) = 0;
    virtual bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) = 0;
    virtual bool StartDeleteMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position) = 0;
    virtual void OnSelectMapObject(MapObjectView* view, bool isSelected) = 0;
    virtual void ConfirmChangeObject() = 0;
    virtual void CancelChangeObject() = 0;
    // Drops the new object flag, then build mode (through the setters).
    virtual void SwitchOffBuildingMode();

    // A new temporary map id from the context's one counter: -1, -2, ... never given twice.
    Id_IMapObject GetTempMapId();
    // The map of the held model's sector; null without a held model or a loaded map.
    ICityMap* CityMap() const;
    // The ray from the screen point through the main camera against the "Ground" layer; no hit
    // (a null collider) without a main camera.
    input::RaycastHit RaycastGround(const engine::Vector3& screenPoint) const;
    // RaycastGround, and the loaded map under the hit point; false without a hit or a map.
    bool RaycastCityMap(const engine::Vector3& screenPoint, input::RaycastHit& hit, ICityMap*& cityMap) const;

    IBaseConstructor* jTempMapIds = nullptr;               // not owned
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;  // not owned
    IGameManager* jGameManager = nullptr;                  // not owned
    IUserCity* jUserCity = nullptr;                        // not owned
    IGeneralTutorial* jGeneralTutorial = nullptr;          // not owned; may be null: no tutorial step
    SignalRemoveMapObjectView* jSignalRemoveMapObjectView = nullptr;                            // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;                                      // not owned

    // Set by the road constructor while it holds a model.
    bool HasSelection = false;

protected:
    // The loaded map of a sector, through the game manager or else the player's city.
    ICityMap* FindMap(int sectorId) const;

    bool m_isBuildModeEnabled = false;

private:
    bool m_isConstructionAvailable = false;
};

}  // namespace fd
