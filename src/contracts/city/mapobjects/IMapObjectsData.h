#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IMapObject.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// The building catalogue of the balance data: one prototype map object per building type and
// level, in the server's order, indexed by type id, kind, sector and shop category. Entries are
// the catalogue's own and shared, never copied, by whoever looks them up: read them, and clone
// one (or take one from the map object generator) to place it. A lookup that finds nothing logs
// its warning on the Map channel and returns null (an empty list, None, false). Main thread only.
class IMapObjectsData {
public:
    using Entry = std::shared_ptr<IMapObject>;
    using EntryList = std::vector<Entry>;

    IMapObjectsData() = default;
    IMapObjectsData(const IMapObjectsData&) = delete;
    IMapObjectsData& operator=(const IMapObjectsData&) = delete;
    virtual ~IMapObjectsData() = default;

    virtual const EntryList& MapObjects() const = 0;
    // Whether the last load's answer carried a changed data hash.
    virtual bool DataWasUpdated() const = 0;
    virtual void DataWasUpdated(bool value) = 0;

    virtual bool IsPresentBuildingIdAndLevel(int buildingId, int level) = 0;
    virtual Entry GetByBuildingIdAndLevel(int buildingId, int level) = 0;
    // The entry of the type's highest level.
    virtual Entry GetByBuildingId(int buildingId) = 0;
    // The first entry of the kind.
    virtual Entry GetByBuildingType(MapObjectintTypes kind) = 0;
    virtual Entry GetByBuildingTypeAndLevel(MapObjectintTypes kind, int level) = 0;
    virtual Entry GetByBuildingTypeAndSubCategory(MapObjectintTypes kind,
                                                  BuildingSubCategories subCategory) = 0;
    // Null when there is none (the lists are the catalogue's own).
    virtual const EntryList* GetAllMapObjectsForSector(int sectorId) = 0;
    virtual const EntryList* GetAllMapObjectsById(int buildingId) = 0;
    virtual const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes kind) = 0;
    virtual BuildingSubCategories GetSubCategoryByBuildingId(int buildingId) = 0;
    // Whether an entry exists at the building's level + 1.
    virtual bool HasNextLevel(const IMapObject& building) = 0;
    // The level line of the merge and upgrade panels.
    virtual std::string GetNextBuildingLevelString(const IMapObject& mergeable) = 0;
    virtual int GetLastLevelByBuildingId(int buildingId) = 0;
    virtual Entry GetBuildingLastLevelByBuildingId(int buildingId) = 0;

    // The entry of `buildingId` at `level` when it is a T.
    template <typename T>
    std::shared_ptr<T> GetMapObjectData(int buildingId, int level) {
        return std::dynamic_pointer_cast<T>(GetByBuildingIdAndLevel(buildingId, level));
    }
    // The entry of the building's type at `level` when it is a T.
    template <typename T>
    std::shared_ptr<T> GetMapObjectData(const IMapObject& building, int level);
    // Null for a building below level 1, without a lookup; else the T entry at level - 1.
    template <typename T>
    std::shared_ptr<T> GetPreviousBuildingLevelData(const IMapObject& building);
    // The T entry at the building's level + 1.
    template <typename T>
    std::shared_ptr<T> GetNextBuildingLevelData(const IMapObject& building);
};

template <typename T>
std::shared_ptr<T> IMapObjectsData::GetMapObjectData(const IMapObject& building, int level) {
    return GetMapObjectData<T>(building.ObjectTypeID().Value(), level);
}

template <typename T>
std::shared_ptr<T> IMapObjectsData::GetPreviousBuildingLevelData(const IMapObject& building) {
    if (building.Level() < 1) {
        return nullptr;
    }
    return GetMapObjectData<T>(building, building.Level() - 1);
}

template <typename T>
std::shared_ptr<T> IMapObjectsData::GetNextBuildingLevelData(const IMapObject& building) {
    return GetMapObjectData<T>(building, building.Level() + 1);
}

}  // namespace fd
