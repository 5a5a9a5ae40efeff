#pragma once

#include <functional>

#include "city/mapobjects/MapObjectRecords.h"
#include "core/types/Id.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class IBusinessSector;

// The blocked cells of every sector map: counts the holders of each cell per block reason and
// tells a cell's listeners whether any reason is left. Main thread only.
class IGridBlockerService {
public:
    using Listener = std::function<void(bool blocked)>;

    IGridBlockerService() = default;
    IGridBlockerService(const IGridBlockerService&) = delete;
    IGridBlockerService& operator=(const IGridBlockerService&) = delete;
    virtual ~IGridBlockerService() = default;

    // Whether any holder blocks the cell for any reason.
    virtual bool IsBlocked(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const = 0;
    // True adds a holder of `reason`, false removes one (nothing when the reason is absent) and
    // forgets the reason at zero; the cell's listeners hear whether any reason is left.
    virtual void SetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell, BlockReason reason,
                                 bool value) = 0;
    // Registers a listener of one cell's blocked state; the handle removes it.
    virtual int Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) = 0;
    virtual void Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) = 0;
};

}  // namespace fd
