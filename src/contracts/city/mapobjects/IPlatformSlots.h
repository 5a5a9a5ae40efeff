#pragma once

#include <optional>
#include <vector>

namespace fd {

// How far a platform slot is filled: open for its building, filled, or not open yet.
enum class PlatformSlotStatus : int { Available = 0, Complete = 1, Unavailable = 2 };

// One slot of a platform as its view draws it: the group that shows it (`Index`), the building
// type and level it takes, the map id of the building placed in it (none while open) and its
// status.
struct PlatformSlotState {
    int Index = 0;
    int BuildingId = 0;
    int BuildingLevel = 0;
    std::optional<int> MapId;
    PlatformSlotStatus Status = PlatformSlotStatus::Available;
};

// A platform's slots, read by its view. Main thread only.
class IPlatformSlots {
public:
    IPlatformSlots() = default;
    IPlatformSlots(const IPlatformSlots&) = delete;
    IPlatformSlots& operator=(const IPlatformSlots&) = delete;
    virtual ~IPlatformSlots() = default;

    // The slots in the platform's order (a new list on every call).
    virtual std::vector<PlatformSlotState> SlotStates() const = 0;
};

}  // namespace fd
