#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ISectorArea;
struct CityLockedSector;
struct MapSize;

// A rectangle of grid cells (floats: x minimum, y minimum, width, height).
struct DragAreaLimits {
    float XMin = 0.0f;
    float YMin = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

// The areas of the business sectors (ground reserved for listed building types, or closed to
// building when they list none), which locked sectors may be offered for unlocking, and the drag
// rectangle a tutorial step may set. Main thread only; the area lists, once built, do not change,
// so a worker may read them.
class ICitySectorService {
public:
    using Areas = std::vector<std::shared_ptr<ISectorArea>>;

    ICitySectorService() = default;
    ICitySectorService(const ICitySectorService&) = delete;
    ICitySectorService& operator=(const ICitySectorService&) = delete;
    virtual ~ICitySectorService() = default;

    // Whether an area of the sector contains the cell and does not list the building type.
    virtual bool ContainsDisableAreas(BusinessSectorsTypes sector, engine::Vector2Int cell,
                                      int buildingTypeId) const = 0;
    // Recomputes the Unlockable flags of `lockedSectors` at once.
    virtual void UpdateLockedMap(const MapSize& mapSize,
                                 const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
                                 BusinessSectorsTypes sector) = 0;
    // Recomputes them after the next blocked-cell recalculation, then announces the result;
    // `onDone` (may be empty) runs on the main thread once the flags are written.
    virtual void UpdateLockedMapAsync(const MapSize& mapSize,
                                      const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
                                      BusinessSectorsTypes sector, std::function<void()> onDone) = 0;
    // Whether the footprint may not stand at `leftBottom` because of `areas` (null: allowed).
    virtual bool ContainsDisabledAreas(engine::Vector2Int leftBottom, engine::Vector2Int size,
                                       const Areas* areas, int buildingTypeId) const = 0;
    // The sector's areas in the balance order, or null when it has none.
    virtual const Areas* SectorAreas(BusinessSectorsTypes sector) const = 0;
    // The locked sectors of the sector's map in the current city; empty when there is none.
    virtual std::vector<std::shared_ptr<CityLockedSector>> LockedSectorsByCityType(
        BusinessSectorsTypes sector) const = 0;
    // Replaces the drag rectangle; none clears it.
    virtual void SetDragLimits(std::optional<DragAreaLimits> limits) = 0;
    virtual std::optional<DragAreaLimits> DragLimits() const = 0;
    // True without a rectangle; else whether the footprint's bottom-left and top-right cells lie in
    // it.
    virtual bool IsInsideOfDragArea(engine::Vector2Int leftBottom, engine::Vector2Int size) const = 0;
};

}  // namespace fd
