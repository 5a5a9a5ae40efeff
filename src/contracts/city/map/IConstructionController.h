#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IMapObject;
class MapObjectView;
struct BuildingItemData;

// The one entry point of the build mode: the shop buys through it, the input layer and the map
// object components drag through it, the confirm panels confirm and cancel through it, and views
// ask it whether build mode is on. It forwards every request to its current constructor (the
// building constructor, or the road constructor while roads are built). Screen points are finger
// positions; (0, 0, 0) means none. Main thread only.
class IConstructionController {
public:
    IConstructionController() = default;
    IConstructionController(const IConstructionController&) = delete;
    IConstructionController& operator=(const IConstructionController&) = delete;
    virtual ~IConstructionController() = default;

    virtual bool IsRoadBuildingMode() const = 0;
    virtual bool IsBuildModeEnabled() const = 0;
    virtual bool IsCurrentlySelectObject() const = 0;
    virtual MapObjectView* SelectedObjectView() const = 0;
    virtual std::shared_ptr<IMapObject> SelectedModel() const = 0;
    virtual bool IsCreateRoad() const = 0;
    virtual bool IsDeleteRoad() const = 0;
    virtual bool AreDrawingTiles() const = 0;
    virtual bool AreDrawingWalls() const = 0;
    // The type of the road tile last chosen by the road constructor.
    virtual Id_IMapObjectType LastSelectedType() const = 0;
    // Whether the held building may be placed where it stands now.
    virtual bool IsConstructionAvailable() = 0;
    // Set by the merge service while a merge is performed; the build confirm panel reads it
    // before it accepts a placement.
    virtual bool DisableAcceptClick() const = 0;
    virtual void DisableAcceptClick(bool value) = 0;

    // A new building of a type, at level 0, in a sector (by its id); false while a new building
    // is already in hand.
    virtual bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                                 BuildingSubCategories subCategory) = 0;
    // A building of the shop (bought or taken from the shop storage), put at the finger position
    // or, without one, at the first constructable cell near the camera. `completion` receives
    // the answer once the building's view exists (false at once when it is refused).
    virtual void CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                                 std::function<void(bool)> completion) = 0;
    // The same on a given cell.
    virtual bool CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) = 0;
    // A building of the edit mode's storage, which keeps its map id.
    virtual bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) = 0;
    virtual bool StartDeleteMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position) = 0;
    // A long tap on a placed building: lifts it to move it.
    virtual void ActivateBuildingMode(MapObjectView& pressedObject) = 0;
    // The held view moves to that cell (the model moves on confirmation).
    virtual void PlaceMapObject(engine::Vector2Int newPosition) = 0;
    virtual void ConfirmChangeObject() = 0;
    virtual void CancelChangeObject() = 0;
    virtual void SwitchOffBuildingMode() = 0;
    // Sends the held view back onto its model's cell; nothing without a held model.
    virtual void RestartToOriginPos() = 0;
};

}  // namespace fd
