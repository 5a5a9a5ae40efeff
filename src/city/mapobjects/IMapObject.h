#pragma once

#include <memory>
#include <vector>

#include "core/types/Id.h"
#include "data/conditions/ConditionData.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// An object on the city map, or a building type's entry in the building catalogue (the catalogue
// keeps one prototype map object per type and level). Its members come with the map object models;
// declared as far as the code built so far reads them.
class IMapObject {
public:
    IMapObject() = default;
    IMapObject(const IMapObject&) = default;
    IMapObject& operator=(const IMapObject&) = default;
    virtual ~IMapObject() = default;

    // The object's key: building type id, level and art id.
    virtual MapObjectId Id() const = 0;
    // The unlock conditions of a catalogue entry: the object becomes available once every
    // condition of any one group is met. Empty when it has none. The list is the entry's own, so
    // whoever tracks the conditions may shorten it.
    virtual std::vector<fd::ConditionGroup>& ConditionGroup() = 0;

    // Placement state. The map object models override these; until a model does, the object
    // keeps none of it and cannot be copied, so nothing can be placed from it (an award that
    // would place a copy of it logs and grants nothing).
    virtual BusinessSectorsTypes Sector() const { return BusinessSectorsTypes::Global; }
    virtual void Sector(BusinessSectorsTypes /*value*/) {}
    // The number of this object among those of its type in the city (from 1).
    virtual int InstanceIndex() const { return 0; }
    virtual void InstanceIndex(int /*value*/) {}
    virtual int Level() const { return Id().Level; }
    virtual void Level(int /*value*/) {}
    virtual fd::Id<IMapObject> MapId() const { return {}; }
    virtual void MapId(fd::Id<IMapObject> /*value*/) {}
    // A new object with the same state (a catalogue prototype is copied before it is placed);
    // null when the object cannot be copied.
    virtual std::shared_ptr<IMapObject> Clone() const { return nullptr; }
};

}  // namespace fd
