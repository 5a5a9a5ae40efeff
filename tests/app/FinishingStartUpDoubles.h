#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/ioc/Command.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// A map object with a key and, as a catalogue entry, its condition groups.
class TestMapObject : public StubMapBuilding {
public:
    TestMapObject() = default;
    explicit TestMapObject(MapObjectId mapObjectId, std::vector<fd::ConditionGroup> conditionGroups = {})
        : key(mapObjectId), groups(std::move(conditionGroups)) {}

    MapObjectId Id() override { return key; }
    std::vector<fd::ConditionGroup>& ConditionGroup() override { return groups; }

    MapObjectId key;
    std::vector<fd::ConditionGroup> groups;
};

// A global building that opens by conditions; available until told otherwise.
class TestGlobalBuilding final : public TestMapObject, public IUnlockableByCondition {
public:
    explicit TestGlobalBuilding(MapObjectId mapObjectId) : TestMapObject(mapObjectId) {}
    rx::ReactiveProperty<bool>& IsAvailable() override { return available; }
    rx::ReactiveProperty<bool> available{true};
};

// The game manager's lookups over lists the test fills.
class FakeGameManager final : public fd::testing::GameManagerStub {
public:
    fd::GlobalCityMapView* GlobalCityMapView() const override { return globalView; }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? town : nullptr;
    }
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        const auto found = mapViews.find(sector);
        return found != mapViews.end() ? found->second : nullptr;
    }
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const override {
        for (const auto& [objectKind, object] : objects) {
            if (objectKind == kind && accepts(*object)) {
                return object;
            }
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const override {
        std::vector<std::shared_ptr<IMapObject>> found;
        for (const auto& [objectKind, object] : objects) {
            if (objectKind == kind) {
                found.push_back(object);
            }
        }
        return found;
    }

    fd::GlobalCityMapView* globalView = nullptr;
    // The Town's map; none by default.
    ICityMap* town = nullptr;
    std::map<BusinessSectorsTypes, CityMapView*> mapViews;
    // The first object of each kind on the maps, in map order.
    std::vector<std::pair<MapObjectintTypes, std::shared_ptr<IMapObject>>> objects;
};

// Marks that the chain went on past the command under test.
struct ChainEnd {
    int reached = 0;
};

class ChainEndCommand final : public ioc::Command {
public:
    void Inject(ioc::Injector& in) { in(jEnd); }
    void Execute() override { ++jEnd->reached; }
    ChainEnd* jEnd = nullptr;
};

class FinishingRunSignal : public signals::Signal<> {};

}  // namespace fd::test
