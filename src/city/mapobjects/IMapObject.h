#pragma once

#include <vector>

#include "data/conditions/ConditionData.h"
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
};

}  // namespace fd
