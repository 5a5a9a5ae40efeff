#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IMapObject;
class MapObjectView;
struct EditModeCreateRoadResponse;
struct EditModeDeleteRoadResponse;
struct EditModeHappinessMap;
struct EditModeLayout;
struct EditModeLayoutData;

// The edit mode, in which the player rearranges a layout of the city that the server keeps: moves
// buildings, puts them into the layout's storage and takes them out again, adds roads, and then
// applies the layout to the city or cancels it. The service holds the layout being edited and
// sends every change to the server; the local layout changes only with the server's answers. It is
// switched on and off by SignalOnEditModeStateChange, and while it is on the city map, the building
// constructor and the building service divert their move, placement and road requests to it.
// Completions run when the server answers and never on failure (failures go to the common error
// handler of the server facade). Main thread only.
class IEditModeService {
public:
    using MapObjectsById = std::map<int, std::shared_ptr<IMapObject>>;

    IEditModeService() = default;
    IEditModeService(const IEditModeService&) = delete;
    IEditModeService& operator=(const IEditModeService&) = delete;
    virtual ~IEditModeService() = default;

    // The city's map objects by map id, taken when the edit mode was switched on; empty while it
    // is off.
    virtual const MapObjectsById& CachedMapObjectById() const = 0;
    // The layout being edited: the last one loaded or cleared (it stays after the edit mode ends);
    // null before the first.
    virtual const EditModeLayoutData* LayoutData() const = 0;
    virtual bool IsEditModeEnable() const = 0;
    // The area-of-effect display; nothing switches it on.
    virtual bool IsAOEEnable() const = 0;
    // The erase tool: a tap on a building then puts it into the storage.
    virtual bool IsEraseEnable() const = 0;

    // The player's saved layouts, in the server's order.
    virtual void GetLayouts(std::function<void(std::vector<EditModeLayout>)> onComplete) = 0;
    // Loads the layout and rebuilds the city maps from it; `updateStorage` runs once every map is
    // rebuilt, before the happiness and storage signals.
    virtual void GetLayoutData(int layoutId, std::function<void()> updateStorage) = 0;
    // Clears the current layout (every building goes to its storage) and rebuilds the maps.
    virtual void ClearMap(std::function<void()> onComplete) = 0;
    // Puts the building of the view into the storage (nothing for a road).
    virtual void RemoveBuilding(MapObjectView& mapObjectView) = 0;
    // Applies the layout to the city: with -1 the current layout with a screenshot, else that
    // layout with an empty picture. The city is then reloaded from the server and `onComplete`
    // receives the server's answer.
    virtual void ApplyLayout(std::function<void(bool)> onComplete, int layoutId) = 0;
    virtual void ChangeAOE(Id_IMapObject mapId, int aoeType,
                           std::function<void(const EditModeHappinessMap&)> onComplete) = 0;
    // Sends the move of a building that stands on its new cell; `onComplete` runs when the layout
    // took it.
    virtual void MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                              std::function<void()> onComplete) = 0;
    // Takes a stored building out of the storage onto `newPosition` (its placement was confirmed).
    virtual void RestoreBuilding(const std::shared_ptr<IMapObject>& mapObject,
                                 engine::Vector2Int newPosition) = 0;
    virtual void AddRoad(const std::vector<engine::Vector2Int>& positions, BusinessSectorsTypes sector,
                         std::function<void(const EditModeCreateRoadResponse&)> onComplete) = 0;
    virtual void RemoveRoad(const std::vector<Id_IMapObject>& roads, BusinessSectorsTypes sector,
                            std::function<void(const EditModeDeleteRoadResponse&)> onComplete) = 0;
    // Cancels the layout (with a screenshot) and reloads the city from the server.
    virtual void CancelEditMode() = 0;
};

}  // namespace fd
