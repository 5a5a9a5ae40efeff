#pragma once

// Doubles of the city map view tests: a map object model with the fields the map view reads, a
// factory that makes counting views (or none, for the type ids a test names), a game manager, a
// construction controller, an edit mode and an unlock service the test steers, and a sector map
// with a grid of its own size.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/EditModeServiceStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd::test {

// A map object with the fields the map view reads.
class MapModel final : public StubMapBuilding {
public:
    MapModel(int mapIdValue, MapObjectintTypes kindValue, int typeIdValue = 1,
             BusinessSectorsTypes sectorValue = BusinessSectorsTypes::Town)
        : mapId(mapIdValue), kind(kindValue), typeId(typeIdValue), sector(static_cast<int>(sectorValue)) {}

    using StubMapBuilding::Dimensions;
    using StubMapBuilding::Level;
    using StubMapBuilding::LockedSectorId;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::RestoredBuilding;
    using StubMapBuilding::SectorId;

    Id_IMapObject MapID() const override { return mapId; }
    void MapID(Id_IMapObject value) override { mapId = value.Value(); }
    MapObjectId Id() override { return MapObjectId{typeId, level, 0}; }
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    int Level() const override { return level; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    void SectorId(fd::Id<IBusinessSector> value) override { sector = value; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    Vector2F Dimensions() const override { return dimensions; }
    void Dimensions(Vector2F value) override { dimensions = value; }
    bool RestoredBuilding() const override { return restored; }
    void RestoredBuilding(bool value) override { restored = value; }
    bool IsBlocked() const override { return blocked; }
    std::string LockedSectorId() const override { return lockedSectorId; }
    void LockedSectorId(std::string value) override { lockedSectorId = std::move(value); }

    // What the server does when it confirms the building: a new id, then the commit event.
    void Commit(int newId) {
        const Id_IMapObject old = mapId;
        mapId = newId;
        EventOnCommitBuilding().Dispatch(old, *this);
    }

    int mapId;
    MapObjectintTypes kind;
    int typeId;
    int level = 1;
    fd::Id<IBusinessSector> sector;
    Vector2F position;
    Vector2F dimensions{1.0f, 1.0f};
    bool restored = false;
    bool blocked = false;
    std::string lockedSectorId;
};

// Counts the sorts (SetGridPosition places itself once, a sort at once once more) and the taps
// of a view kind.
template <typename Base>
class Counting final : public engine::CloneableComponent<Counting<Base>, Base> {
public:
    void SortObject() override {
        ++sorts;
        Base::SortObject();
    }
    void OnMapObjectViewTap() override { ++taps; }

    int sorts = 0;
    int taps = 0;
};

using CountingView = Counting<MapObjectView>;
using CountingRoadView = Counting<RoadMapObjectView>;

// Makes a counting view of every model, a road view for the road kinds, injected from the
// binder as the factory injects its views; none for the type ids in `noView`.
class CountingViewFactory final : public StubMapObjectsGenerator {
public:
    CountingViewFactory(engine::Engine& engine, ioc::InjectionBinder& binder)
        : m_engine(engine), m_binder(binder) {}

    MapObjectView* GetMapObjectView(IMapObject* mapObject) override {
        if (mapObject == nullptr || noView.contains(mapObject->ObjectTypeID().Value())) {
            return nullptr;
        }
        engine::GameObject& object = m_engine.CreateGameObject("View " + std::to_string(++m_made));
        const MapObjectintTypes kind = mapObject->MapObjectType();
        MapObjectView* view = nullptr;
        if (kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
            kind == MapObjectintTypes::Walls || kind == MapObjectintTypes::Tiles) {
            view = &object.AddComponent<CountingRoadView>();
        } else {
            view = &object.AddComponent<CountingView>();
        }
        m_binder.InjectInto(*view);
        return view;
    }
    void GetMapObjectView(IMapObject* mapObject,
                          const std::function<void(MapObjectView*)>& callback) override {
        if (callback) {
            callback(GetMapObjectView(mapObject));
        }
    }

    std::set<int> noView;

private:
    engine::Engine& m_engine;
    ioc::InjectionBinder& m_binder;
    int m_made = 0;
};

// Keeps the registered map views and the sector maps the test gives; counts road deselections.
class MapViewsManager final : public testing::GameManagerStub {
public:
    using IGameManager::IsMapObjectSelectEnable;
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        const auto found = views.find(sector);
        return found != views.end() ? found->second : nullptr;
    }
    void RegisterMapView(BusinessSectorsTypes sector, CityMapView& view) override {
        views.try_emplace(sector, &view);
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second : nullptr;
    }
    void DeselectRoads() override { ++deselections; }
    bool IsMapObjectSelectEnable() const override { return selectEnabled; }

    std::map<BusinessSectorsTypes, CityMapView*> views;
    std::map<BusinessSectorsTypes, ICityMap*> maps;
    int deselections = 0;
    bool selectEnabled = true;
};

// A construction controller of the build and road modes only.
class RoadModeController final : public testing::ConstructionControllerStub {
public:
    bool IsRoadBuildingMode() const override { return roadMode; }
    bool IsBuildModeEnabled() const override { return buildMode; }
    bool IsCreateRoad() const override { return createRoad; }

    bool roadMode = false;
    bool buildMode = false;
    bool createRoad = false;
};

// An edit mode the test switches, recording the buildings its eraser takes.
class SwitchedEditMode final : public testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return enabled; }
    bool IsEraseEnable() const override { return erase; }
    void RemoveBuilding(MapObjectView& view) override { erased.push_back(&view); }

    bool enabled = false;
    bool erase = false;
    std::vector<MapObjectView*> erased;
};

class HiddenListUnlockService final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        hidden.push_back(mapObject);
    }
    std::vector<std::shared_ptr<IMapObject>> hidden;
};

class SteeredRoadConstructor final : public IRoadConstructorContext {
public:
    bool AreWeDrawingTiles() const override { return drawingTiles; }
    bool IsWaitingServer() const override { return waitingServer; }
    bool drawingTiles = false;
    bool waitingServer = false;
};

// A sector map of the given sector whose grid is `grid`.
class GriddedMap final : public StubCityMap {
public:
    GriddedMap(BusinessSectorsTypes sectorValue, std::shared_ptr<ICityGrid> gridValue)
        : grid(std::move(gridValue)) {
        sector = sectorValue;
    }
    ICityGrid& CityGrid() override { return *grid; }
    const ICityGrid& CityGrid() const override { return *grid; }
    Vector2F GetAverageBuildingsPosition() override { return average; }

    std::shared_ptr<ICityGrid> grid;
    Vector2F average;
};

// A locked sector of the sector with the rectangle.
inline std::shared_ptr<CityLockedSector> MakeLockedSector(int id, BusinessSectorsTypes sector,
                                                          engine::Vector2Int leftBottom,
                                                          engine::Vector2Int size) {
    auto locked = std::make_shared<CityLockedSector>();
    locked->BusinessSectorId = static_cast<int>(sector);
    locked->LockedSector = std::make_shared<LockedSector>();
    locked->LockedSector->Id = id;
    locked->LockedSector->BusinessSectorIdValue = static_cast<int>(sector);
    locked->LockedSector->X = leftBottom.x;
    locked->LockedSector->Y = leftBottom.y;
    locked->LockedSector->Width = size.x;
    locked->LockedSector->Height = size.y;
    locked->LockedSector->Init();
    return locked;
}

}  // namespace fd::test
