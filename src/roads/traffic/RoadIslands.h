#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

struct CarWithConditions;
struct SectorRoadsSnapshot;

// A 4-connected stretch of drivable road tiles of one sector map (sector cells). Its corners
// (dead ends and single tiles, else every tile with more than one open side) are the cars'
// destinations.
class RoadIsland final {
public:
    explicit RoadIsland(std::vector<engine::Vector2Int> coords);

    const std::vector<engine::Vector2Int>& Coords() const { return m_coords; }
    const std::vector<engine::Vector2Int>& Corners() const { return m_corners; }

private:
    void CreateCorners();

    std::vector<engine::Vector2Int> m_coords;
    std::vector<engine::Vector2Int> m_corners;
};

using RoadIslandList = std::vector<std::shared_ptr<const RoadIsland>>;

class IIslandsCollection {
public:
    IIslandsCollection() = default;
    IIslandsCollection(const IIslandsCollection&) = delete;
    IIslandsCollection& operator=(const IIslandsCollection&) = delete;
    virtual ~IIslandsCollection() = default;

    virtual const std::map<BusinessSectorsTypes, RoadIslandList>& IslandsBySectors() const = 0;
    // Recomputes the islands of the snapshot's sector.
    virtual void CollectIslands(const SectorRoadsSnapshot& roads) = 0;
    // The sector's islands by tile count ascending; empty when the sector was never collected.
    virtual RoadIslandList GetIslandsOf(BusinessSectorsTypes sector) const = 0;
};

class IslandsCollection final : public IIslandsCollection {
public:
    // At most this many islands are started per collection.
    static constexpr int PARSE_MAX_TRIES = 1000;

    const std::map<BusinessSectorsTypes, RoadIslandList>& IslandsBySectors() const override {
        return m_islandsBySectors;
    }
    void CollectIslands(const SectorRoadsSnapshot& roads) override;
    RoadIslandList GetIslandsOf(BusinessSectorsTypes sector) const override;

private:
    std::map<BusinessSectorsTypes, RoadIslandList> m_islandsBySectors;
};

class ICarsPlacementService {
public:
    ICarsPlacementService() = default;
    ICarsPlacementService(const ICarsPlacementService&) = delete;
    ICarsPlacementService& operator=(const ICarsPlacementService&) = delete;
    virtual ~ICarsPlacementService() = default;

    // A start tile and its island for the car; false with (0, 0) and no island when none is left.
    virtual bool GetNextCoord(const CarWithConditions& car, engine::Vector2Int& coord,
                              std::shared_ptr<const RoadIsland>& island) = 0;
    // Restarts the placement of the listed sectors.
    virtual void Reset(const std::vector<BusinessSectorsTypes>& sectors) = 0;
    // The sector holds `count` cars from now on.
    virtual void RecalculateSpacing(int sectorId, int count) = 0;
};

// Spreads the cars of a sector evenly along its islands that hold at least `MinTilesPerCar`
// tiles, at least `MinDistance` tiles apart.
class SimetricCarsPlacementService final : public ICarsPlacementService {
public:
    SimetricCarsPlacementService(int minTilesPerCar, int minDistance,
                                 std::shared_ptr<const IIslandsCollection> islands,
                                 const std::map<int, int>& carsCountBySectors);

    bool GetNextCoord(const CarWithConditions& car, engine::Vector2Int& coord,
                      std::shared_ptr<const RoadIsland>& island) override;
    void Reset(const std::vector<BusinessSectorsTypes>& sectors) override;
    void RecalculateSpacing(int sectorId, int count) override;

    int SpacingOf(int sectorId) const;

private:
    struct SectorState {
        RoadIslandList validIslands;
        int spacing = 0;
        int islandIndex = 0;
        int position = 0;
    };

    void StepCursor(SectorState& state) const;

    int m_minTilesPerCar = 0;
    int m_minDistance = 0;
    std::shared_ptr<const IIslandsCollection> m_islands;
    std::map<int, SectorState> m_sectors;
    bool m_isInitializing = false;
};

}  // namespace fd
