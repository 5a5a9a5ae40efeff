#pragma once

#include "platform/engine/Vector2Int.h"

namespace fd {

// What the tutorial's actions redirect while they run: taps on locked sectors, and the cell where
// an order's rewards appear. Held in memory only; main thread only.
class ILogickOverrides {
public:
    ILogickOverrides() = default;
    ILogickOverrides(const ILogickOverrides&) = delete;
    ILogickOverrides& operator=(const ILogickOverrides&) = delete;
    virtual ~ILogickOverrides() = default;

    // Whether any locked sector's taps are redirected.
    virtual bool IsOverridingAnyLockedSector() const = 0;
    virtual bool ShouldOverrideLockedSectorTap(int id) const = 0;
    // Adds one hold on the sector's taps; the same id may be held more than once.
    virtual void AddOverrideLockedArea(int id) = 0;
    // Releases one hold of the id (none when it holds none).
    virtual void RemoveOverrideLockedArea(int id) = 0;
    // When the order has a reward cell: writes it to `cell`, forgets it and answers true.
    virtual bool GetOverrideOrderRewardLocationAndRemoveIt(int id, engine::Vector2Int& cell) = 0;
    // Sets or replaces the order's reward cell.
    virtual void AddOverrideOrderRewardLocation(int id, engine::Vector2Int cell) = 0;
    virtual void RemoveOverrideOrderRewardLocation(int id) = 0;
};

}  // namespace fd
