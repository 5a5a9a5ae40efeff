#pragma once

#include <functional>
#include <memory>

#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IMapBuilding;
class IMapObject;
class MapObjectView;

// The map object factory: keeps one pool of model clones per catalogue prototype and one pool of
// views per view template, and hands out pooled copies. Game logic never makes a map object model
// itself: it asks for a copy of a prototype by type id and level; map views never make a view
// themselves: they ask for one that shows a model. A copy goes back to its pool through its own
// FreeObject. Main thread only.
class IMapObjectsGenerator {
public:
    IMapObjectsGenerator() = default;
    IMapObjectsGenerator(const IMapObjectsGenerator&) = delete;
    IMapObjectsGenerator& operator=(const IMapObjectsGenerator&) = delete;
    virtual ~IMapObjectsGenerator() = default;

    // A fresh pooled copy of the prototype of that type id and level (the caller initialises it,
    // e.g. with OnInitOnMap); null, with the error "MapObject with id:<id> and level:<level> was
    // not found!", when no prototype has that key.
    virtual std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) = 0;
    // Makes `prototype` the template of a new model pool. A second prototype of the same key is
    // logged and left out; the first stays.
    virtual void AddObjectModel(std::shared_ptr<IMapObject> prototype) = 0;
    // A pooled view for the model's visual id (CalculateBuildingVisualStyleLevel), injected; null
    // when no view can be made. Its scene object is a root of the active scene until the caller
    // parents it; it goes back through its own FreeObject.
    virtual MapObjectView* GetMapObjectView(IMapObject* mapObject) = 0;
    // The same view handed to `callback` at once (null when none could be made). With an empty
    // callback no view is taken, since nobody would hold it.
    virtual void GetMapObjectView(IMapObject* mapObject,
                                  const std::function<void(MapObjectView*)>& callback) = 0;
    // The highest level among the prototypes of the building's kind and type id; 0 when none.
    virtual int GetMaxLevel(const IMapBuilding& building) = 0;
    // Empties the model prototypes and the pools of map object models and views; idle pooled
    // instances are destroyed.
    virtual void Clear() = 0;
    // The visual id of a model: (0, 0, 0) for null, else that of its key.
    virtual MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) = 0;
    // The visual id of a prototype key: its art id and art level, capped for city halls.
    virtual MapObjectId CalculateBuildingVisualStyleLevel(const MapObjectId& id) = 0;
};

}  // namespace fd
