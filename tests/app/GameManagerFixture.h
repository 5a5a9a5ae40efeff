#pragma once

// What the game manager tests share: map objects, sector maps and a global map over plain lists,
// held sector map loads, and the game context whose game manager is handed a city of them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gamemanager/GameManager.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerTestDoubles.h"
#include "support/CityMapStubs.h"
#include "support/FrameTasks.h"
#include "support/GameContext.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewServices.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test::game_manager {

using Objects = std::vector<std::shared_ptr<IMapObject>>;

// A map object with what the lookups read.
class Piece : public StubMapBuilding {
public:
    Piece(int mapId, BusinessSectorsTypes sector, MapObjectintTypes kind, int typeId, int level = 1,
          int instance = 0, bool blocked = false)
        : m_mapId(mapId),
          m_sector(sector),
          m_kind(kind),
          m_typeId(typeId),
          m_level(level),
          m_instance(instance),
          m_blocked(blocked) {}
    using StubMapBuilding::InstanceIndex;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }
    void MapID(Id_IMapObject value) override { m_mapId = value.Value(); }
    fd::Id<IBusinessSector> SectorId() const override;
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    int Level() const override { return m_level; }
    int InstanceIndex() const override { return m_instance; }
    bool IsBlocked() const override { return m_blocked; }

private:
    int m_mapId;
    BusinessSectorsTypes m_sector;
    MapObjectintTypes m_kind;
    int m_typeId;
    int m_level;
    int m_instance;
    bool m_blocked;
};

// Another kind of map object, for the typed lookups.
class OtherPiece final : public Piece {
public:
    using Piece::Piece;
};

// The lookups of a sector map over its object list; records the calls the manager makes.
class ListMap final : public StubCityMap {
public:
    explicit ListMap(BusinessSectorsTypes mapSector, Objects list = {});
    void SetMapObjects(MapObjects value) override;
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const override;
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override;
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override;
    std::shared_ptr<IMapObject> GetMapObjectById(Id_IMapObject mapId) const override;
    void ChangeBuildingId(int oldId, int newId) override;
    void ClearMap() override;
    void ClearMapView() override { calls.emplace_back("clear view"); }
    void RestoreMap(std::function<void()> callback) override;

    std::vector<std::string> calls;
    std::function<void()> pendingRestore;

private:
    std::map<MapObjectintTypes, MapObjects> m_byKind;
    std::map<int, MapObjects> m_byType;
};

class ListGlobalMap final : public IGlobalCityMap {
public:
    explicit ListGlobalMap(Objects list) : m_objects(std::move(list)) {}
    MapObjects& GetMapObjects() override { return m_objects; }
    const MapObjects& GetMapObjects() const override { return m_objects; }
    Id<IPlayerProfile> UserId() const override { return {}; }
    Id<IUserCity> UserCityId() const override { return {}; }
    Id<IBusinessSector> BusinessSectorId() const override { return {}; }
    void Init(Id<IPlayerProfile>, Id<IUserCity>, Id<IBusinessSector>) override {}
    void UpgradeObject(Id_IMapObject) override {}
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObject mapId) const override;
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const override;
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override;
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override;
    void Clear() override;
    int clears = 0;

private:
    void Index() const;
    MapObjects m_objects;
    mutable std::map<MapObjectintTypes, MapObjects> m_byKind;
    mutable std::map<int, MapObjects> m_byType;
};

// The sector map loads of the restore: held until the test answers them.
class HeldMapEndpoints final : public ServerCommunicatorStub {
public:
    void LoadBusinessSectorMap(const LoadCityMapResponseModel& model) override { requests.push_back(model); }
    std::vector<LoadCityMapResponseModel> requests;
};

constexpr auto kHouse = MapObjectintTypes::DwellingHouse;
constexpr auto kFactory = MapObjectintTypes::Factory;

// The game context with every binding group; the game manager is the one GameManagerBinds binds,
// handed a city of a town, a farm and a global map as the city map load hands it over.
// The platform's clock, which this context has no platform to bind. The views' services, most of
// which cannot be made without the platform, are quiet doubles.
class StoppedClock final : public IClockEnvironment {
public:
    double RealtimeSinceStartup() const override { return 0.0; }
    double UtcNowSeconds() const override { return 0.0; }
    void SetTimeScale(float /*scale*/) override {}
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T>
    std::shared_ptr<IMapObject> Make(int mapId, BusinessSectorsTypes sector, MapObjectintTypes kind,
                                     int typeId, int level = 1, int instance = 0, bool blocked = false) {
        auto object = std::make_shared<T>(mapId, sector, kind, typeId, level, instance, blocked);
        byMapId[mapId] = object;
        return object;
    }
    ioc::InjectionBinder& binder() { return context.GetInjectionBinder(); }
    template <typename T>
    T& Instance() {
        return binder().Get<T>();
    }

    // A registered view for the town and one for the farm, with a view of every object on them.
    void ShowSectors();
    int ViewId(const MapObjectView* view) const;
    static std::vector<int> Ids(const Objects* list);

    StoppedClock clock;
    engine::Engine engine;
    // The process's services, as the game has them, with the frames' worker pool and dispatcher
    // and a transport that keeps the requests the views' services send bound over theirs.
    PlatformServices platform{engine};
    testing::FrameTasks tasks{engine};
    RecordingTransport transport;
    MapObjectViewServices viewServices{engine};
    FarrowdaleGameContext context;
    HeldMapEndpoints endpoints;
    std::shared_ptr<IUserCity> city;
    GameManager* manager = nullptr;
    std::shared_ptr<ListMap> town;
    std::shared_ptr<ListMap> farm;
    std::shared_ptr<ListGlobalMap> global;
    std::map<int, std::shared_ptr<IMapObject>> byMapId;
    std::map<int, MapObjectView*> views;
};

}  // namespace fd::test::game_manager
