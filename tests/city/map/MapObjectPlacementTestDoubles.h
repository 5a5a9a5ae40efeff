/*
 * Builds a small live Town on a real MCityGrid and MCityMap and surrounds it with doubles whose
 * answers are public fields. PlacementWorld points the grid, the map and the
 * MapObjectPlacementService at its own members, so a test changes an answer by writing a field,
 * even after construction. Place puts pieces on the grid, and LockSubSector adds locked rectangles
 * to the map's list. Footprints and offsets are whole cells, and the rectangle tests are
 * half-open: a start cell belongs to the area, start plus size does not.
 */
#pragma once

// Doubles of the placement search's tests: map objects with a footprint, a key and the flags the
// cell tests read; the services the search asks; and a fixture with a live sector map.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/GridBlockerService.h"
#include "city/map/ICitySectorService.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/map/MapObjectPlacementService.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeService.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// An override hides the base overloads of the same name, so the using declarations bring them back
// for calls made on a PlacedPiece itself.
class PlacedPiece : public StubMapBuilding {
public:
    PlacedPiece(int mapId, engine::Vector2Int size, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse)
        : mapIdValue(mapId), footprint(size), kindValue(kind) {}
    using StubMapBuilding::ArtId;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;
    Id_IMapObject MapID() const override { return mapIdValue; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    Vector2F Dimensions() const override {
        return {static_cast<float>(footprint.x), static_cast<float>(footprint.y)};
    }
    MapObjectintTypes MapObjectType() const override { return kindValue; }
    bool IsVerificated() const override { return verified; }
    // The key is the one source of type id, level and art id: a test that writes key changes this
    // getter and the three that read its parts together.
    MapObjectId Id() override { return key; }
    Id_IMapObjectType ObjectTypeID() const override { return key.Id; }
    int Level() const override { return key.Level; }
    int ArtId() const override { return key.ArtId; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }

    int mapIdValue;
    engine::Vector2Int footprint;
    MapObjectintTypes kindValue;
    // Negative until somebody writes a position, so an unplaced piece is not mistaken for one
    // standing at cell (0, 0).
    Vector2F position{-1.0f, -1.0f};
    bool verified = true;
    MapObjectId key{7, 1, 0};
    // Town is also the sector PlacementWorld gives its map, so a piece made with the defaults
    // belongs to that map.
    fd::Id<IBusinessSector> sector{static_cast<int>(BusinessSectorsTypes::Town)};
};

// Clearing enabled keeps the IMergeable interface on the piece but turns its merging off, which
// separates the cast from the answer.
class MergeablePlacedPiece final : public PlacedPiece, public IMergeable {
public:
    using PlacedPiece::PlacedPiece;
    bool MergeIsEnabled() const override { return enabled; }
    bool enabled = true;
};

// A platform that takes only its points (relative to its map position).
class PlatformPlacedPiece final : public PlacedPiece, public IPlatformMapObject {
public:
    using PlacedPiece::PlacedPiece;
    std::vector<engine::Vector2Int> Points() const override { return points; }
    // The cell is in map coordinates while points are offsets. With the position at (10, 5) and
    // the single point (1, 0), cell (11, 5) matches and (10, 5) does not.
    bool ContainsPoint(engine::Vector2Int cell) const override {
        for (const engine::Vector2Int& point : points) {
            if (engine::Vector2Int{position.intX() + point.x, position.intY() + point.y} == cell) {
                return true;
            }
        }
        return false;
    }
    // While this is empty ContainsPoint refuses every cell, whatever the footprint says.
    std::vector<engine::Vector2Int> points;
};

class PlacementMerge final : public IMergeService {
public:
    bool IsActive() const override { return active; }
    bool active = true;
};

class PlacementPlatforms final : public IPlatformsService {
public:
    bool IsPartOfPlatform(int mapId) const override { return ids.count(mapId) != 0; }
    void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>&) override { ids.insert(mapId); }
    void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                             const std::shared_ptr<IMapObject>&) override {
        // The id is read once, at registration. A building that changes its map id later stays
        // listed under the old one.
        ids.insert(building->MapID().Value());
    }
    void ReleaseFromPlatform(int mapId) override { ids.erase(mapId); }
    std::set<int> ids;
};

// Areas that refuse every footprint touching `closed` (when set), and the drag rectangle rule of
// the sector service.
class PlacementSectors final : public ICitySectorService {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Differs by two letters from ContainsDisabledAreas, which is the method that reads closed.
    bool ContainsDisableAreas(BusinessSectorsTypes, engine::Vector2Int, int) const override { return false; }
    void UpdateLockedMap(const MapSize&, const std::vector<std::shared_ptr<CityLockedSector>>&,
                         BusinessSectorsTypes) override {}
    void UpdateLockedMapAsync(const MapSize&, const std::vector<std::shared_ptr<CityLockedSector>>&,
                              BusinessSectorsTypes, std::function<void()> onDone) override {
        // The callback runs before the call returns, on the caller's thread. An empty
        // std::function is skipped because calling one throws.
        if (onDone) {
            onDone();
        }
    }
    bool ContainsDisabledAreas(engine::Vector2Int at, engine::Vector2Int size, const Areas* list,
                               int typeId) const override {
        // Only the presence of the list counts, not its content. A list taken from SectorAreas is
        // null until withAreas is set, so closed alone refuses nothing in that case.
        if (list == nullptr || !closed.has_value() || typeId == allowedType) {
            return false;
        }
        // Overlap of two half-open rectangles. With closed at (5, 5) sized 2 by 2, a 2 by 2
        // footprint at (3, 5) only touches it and is free, since 5 < 5 fails; at (4, 5) it
        // overlaps, since 5 < 6 holds.
        return at.x < closed->x + closed->width && closed->x < at.x + size.x &&
               at.y < closed->y + closed->height && closed->y < at.y + size.y;
    }
    const Areas* SectorAreas(BusinessSectorsTypes) const override { return withAreas ? &areas : nullptr; }
    std::vector<std::shared_ptr<CityLockedSector>> LockedSectorsByCityType(
        BusinessSectorsTypes) const override {
        return {};
    }
    void SetDragLimits(std::optional<DragAreaLimits> value) override { limits = value; }
    std::optional<DragAreaLimits> DragLimits() const override { return limits; }
    bool IsInsideOfDragArea(engine::Vector2Int at, engine::Vector2Int size) const override {
        // Without limits there is no drag in force, and every footprint counts as inside.
        if (!limits.has_value()) {
            return true;
        }
        const auto inside = [this](float x, float y) {
            return limits->XMin <= x && x < limits->XMin + limits->Width && limits->YMin <= y &&
                   y < limits->YMin + limits->Height;
        };
        // Both shapes are axis-aligned, so the first and the last cell decide for the whole
        // footprint. The minus one yields the last cell: width 3 at x 7 ends at 9 and fits limits
        // of 0 with width 10; at x 8 it ends at 10 and does not.
        return inside(static_cast<float>(at.x), static_cast<float>(at.y)) &&
               inside(static_cast<float>(at.x + size.x - 1), static_cast<float>(at.y + size.y - 1));
    }

    Areas areas;
    bool withAreas = false;
    std::optional<Rect> closed;
    // This type id passes through closed. At the default only a type id of -1 is exempt.
    int allowedType = -1;
    std::optional<DragAreaLimits> limits;
};

class PlacementCamera final : public ICameraView {
public:
    engine::Transform* Transform() const override { return nullptr; }
    input::Camera* Camera() const override { return nullptr; }
    std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes) const override {
        return cell;
    }
    std::optional<engine::Vector2Int> cell;
};

class PlacementGameManager final : public fd::testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // A sector without an entry gives null. The map holds bare pointers, so the maps must
        // outlive their use here.
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second : nullptr;
    }
    std::map<BusinessSectorsTypes, ICityMap*> maps;
};

// A live Town map of the given size (its real grid and empty-cell test), the services the search
// asks, and the service wired to them; the asynchronous searches need the worker pool and the
// dispatcher that a test gives it.
class PlacementWorld {
public:
    explicit PlacementWorld(int width = 30, int height = 30) {
        grid->CreateGrid(width, height);
        // The same merge double serves the grid and the service, and the same platforms double the
        // grid, the map and the service, so one written field reaches them all.
        grid->fMergeService = &merge;
        grid->fPlatformsService = &platforms;
        map->jCityGrid = grid;
        map->fPlatformsService = &platforms;
        map->BusinessSector(BusinessSectorsTypes::Town);
        map->SubLockedMap(std::make_shared<CitySubLockedMap>());
        // The manager knows this one sector; a request for another sector's map is answered with
        // null.
        manager.maps[BusinessSectorsTypes::Town] = map.get();
        service.jGridBlocker = &blocker;
        service.jCitySectorService = &sectors;
        service.jPlatformsService = &platforms;
        service.jMergeService = &merge;
        service.jGameManager = &manager;
        service.jSignalLocationLocked = &locked;
        service.jSignalLocationUnlocked = &unlocked;
        service.jCityMapSettings = &settings;
    }

    // The arguments after the cell go to the constructor of T, which needs at least a map id and a
    // size. The size must be written as engine::Vector2Int{2, 2}, because a bare brace list cannot
    // be deduced for a forwarded argument.
    template <typename T = PlacedPiece, typename... Args>
    std::shared_ptr<T> Place(engine::Vector2Int at, Args&&... args) {
        auto piece = std::make_shared<T>(std::forward<Args>(args)...);
        grid->SetMapObject(at, piece);
        return piece;
    }

    void LockSubSector(int x, int y, int width, int height) {
        auto sector = std::make_shared<LockedSector>();
        sector->X = x;
        sector->Y = y;
        sector->Width = width;
        sector->Height = height;
        // Init comes after the rectangle is written, so that it sees the final numbers.
        sector->Init();
        auto entry = std::make_shared<CityLockedSector>();
        entry->LockedSector = sector;
        map->SubLockedMap()->LockedSectors.push_back(entry);
    }

    std::shared_ptr<MCityGrid> grid = std::make_shared<MCityGrid>();
    std::shared_ptr<MCityMap> map = std::make_shared<MCityMap>();
    PlacementMerge merge;
    PlacementPlatforms platforms;
    PlacementSectors sectors;
    PlacementCamera camera;
    PlacementGameManager manager;
    GridBlockerService blocker;
    SignalLocationLocked locked;
    SignalLocationUnlocked unlocked;
    FakeCityMapSettings settings;
    // Declared last and so destroyed first, while the doubles it points to still exist.
    MapObjectPlacementService service;
};

}  // namespace fd::test
