/*
 * Stands in for buildings in city tests: getters answer from public fields that a test can set at
 * any time, and lifecycle calls are recorded in counters instead of having real effects. The
 * population variant adds two fixed numbers on top of the same object. A small guard switches
 * logging on for a scope, and a factory hands objects out through the map object interface.
 */
#pragma once

// Doubles of the city's tests: a map object that keeps the ids the city reads and counts what is
// done to it, and one that houses people.

#include <memory>
#include <string>
#include <utility>

#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "core/logging/Logging.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

class CityObject : public StubMapBuilding {
public:
    CityObject(int mapIdValue, MapObjectintTypes kindValue, int typeIdValue = 0, int levelValue = 1)
        : mapId(mapIdValue), kind(kindValue), typeId(typeIdValue), level(levelValue) {}

    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;

    int mapId;
    MapObjectintTypes kind;
    int typeId;
    int level;
    fd::Id<IBusinessSector> sector{-100};
    bool upgrading = false;
    int initsOnMap = 0;
    int postInits = 0;
    int removals = 0;
    // Not owned: the address of the object last passed to OnInitOnMap, null before the first call.
    // Compare it only while that object is alive.
    const IMapObject* prototype = nullptr;

    Id_IMapObject MapID() const override { return mapId; }
    // Composed on each call, so the result changes after UpgradeMapObject: type 7 at level 1 gives
    // {7, 1, 0}, then {7, 2, 0}.
    MapObjectId Id() override { return MapObjectId{typeId, level, 0}; }
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    int Level() const override { return level; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    void SectorId(fd::Id<IBusinessSector> value) override { sector = value; }
    bool IsUpgradingNow() const override { return upgrading; }
    void OnInitOnMap(IMapObject& from) override {
        ++initsOnMap;
        prototype = &from;
    }
    void OnPostInitObject() override { ++postInits; }
    // Raises the level at once and leaves `upgrading` alone; a test that needs an upgrade in
    // progress sets that flag itself.
    void UpgradeMapObject() override { ++level; }
    void RemoveMapObject() override { ++removals; }
};

class Dwelling final : public CityObject, public IPopulationProvider {
public:
    Dwelling(int mapIdValue, int maxValue, int customValue = 0,
             MapObjectintTypes kindValue = MapObjectintTypes::DwellingHouse)
        : CityObject(mapIdValue, kindValue), maxPopulation(maxValue), customPopulation(customValue) {}

    int maxPopulation;
    int customPopulation;

    int MaxPopulation() const override { return maxPopulation; }
    int CustomPopulation() const override { return customPopulation; }
};

// Every log channel on while it lives.
class AllLogChannels {
public:
    AllLogChannels() { Logging::ActiveChannels(LoggingChannel::All); }
    // Ends with no channel active, whatever was active before, so an inner guard also silences the
    // rest of an outer one's scope.
    ~AllLogChannels() { Logging::ActiveChannels(LoggingChannel::None); }
    AllLogChannels(const AllLogChannels&) = delete;
    AllLogChannels& operator=(const AllLogChannels&) = delete;
};

// The result is typed as the interface, so reading the counters takes a cast, or std::make_shared
// called directly.
template <typename T = CityObject, typename... Args>
std::shared_ptr<IMapObject> Make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace fd::test
