#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"

namespace fd {

class IBusinessSector;

// The reasons held on one cell as a bit set: bit n stands for the BlockReason of value n.
using BlockReasonMask = std::uint8_t;

constexpr BlockReasonMask BlockReasonBit(BlockReason reason) {
    return static_cast<BlockReasonMask>(1U << static_cast<unsigned>(reason));
}

// The blocked cells of every sector map: counts the holders of each cell per block reason and
// tells a cell's listeners whether any reason is left. Any sector id is accepted (one never seen
// gets an empty grid). Main thread only.
class IGridBlockerService {
public:
    using Listener = std::function<void(bool blocked)>;
    // A listener as a plain function and the target it is called with (see SubscribeTarget).
    using TargetListener = void (*)(void* target, bool blocked);
    using SectorListener = std::function<void(engine::Vector2Int cell, bool blocked)>;

    IGridBlockerService() = default;
    IGridBlockerService(const IGridBlockerService&) = delete;
    IGridBlockerService& operator=(const IGridBlockerService&) = delete;
    virtual ~IGridBlockerService() = default;

    // Whether any holder blocks the cell for any reason.
    virtual bool IsBlocked(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const = 0;
    // Whether any of `reasons` is held on the cell (false for an empty list).
    virtual bool GetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                                 std::initializer_list<BlockReason> reasons) const = 0;
    // True adds a holder of `reason`, false removes one (nothing when the reason is absent) and
    // forgets the reason at zero; the cell's listeners hear whether any reason is left, after
    // every counted change.
    virtual void SetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell, BlockReason reason,
                                 bool value) = 0;
    // Registers a listener of one cell's blocked state; the handle removes it.
    virtual int Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) = 0;
    virtual void Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) = 0;
    // The same with `listen(target, blocked)` as the listener, called only while `alive` has not
    // expired: what every map object subscribes with, so that a grid blocker may keep it without
    // a function object of its own. Unsubscribe removes it.
    virtual int SubscribeTarget(Id<IBusinessSector> sectorId, engine::Vector2Int cell, TargetListener listen,
                                void* target, std::weak_ptr<const void> alive) {
        return Subscribe(sectorId, cell, [listen, target, token = std::move(alive)](bool blocked) {
            if (!token.expired()) {
                listen(target, blocked);
            }
        });
    }
    // Registers a listener of every cell of the sector, told after a cell's own listeners with the
    // cell and whether any reason is left; for keeping a copy of the sector's state current.
    virtual int SubscribeSector(Id<IBusinessSector> sectorId, SectorListener listener) = 0;
    virtual void UnsubscribeSector(Id<IBusinessSector> sectorId, int handle) = 0;

    // Calls `visit` for every cell of the sector that holds at least one reason, with the reasons
    // held; for copying the sector's state into a snapshot that a worker reads.
    virtual void ForEachBlockedCell(
        Id<IBusinessSector> sectorId,
        const std::function<void(engine::Vector2Int cell, BlockReasonMask reasons)>& visit) const = 0;
};

}  // namespace fd
