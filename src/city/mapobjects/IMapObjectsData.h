#pragma once

#include <memory>

namespace fd {

class IMapObject;

// The building catalogue of the balance data: one prototype map object per building type and level.
class IMapObjectsData {
public:
    IMapObjectsData() = default;
    IMapObjectsData(const IMapObjectsData&) = delete;
    IMapObjectsData& operator=(const IMapObjectsData&) = delete;
    virtual ~IMapObjectsData() = default;

    // The catalogue's own entry of building type `buildingId` at `level`; null when there is none.
    virtual std::shared_ptr<IMapObject> GetByBuildingIdAndLevel(int buildingId, int level) = 0;
    // The catalogue's own entry of building type `buildingId` at its last level; null when none.
    virtual std::shared_ptr<IMapObject> GetByBuildingId(int buildingId) = 0;
};

}  // namespace fd
