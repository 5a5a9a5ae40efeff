#pragma once

namespace fd {

// The map object that stands for a locked area of a sector map: deliveries to it show the area's
// own view (IGameManager::GetLockedSectorView), not a map object view of the map.
class ILockedAreaObject {
public:
    ILockedAreaObject() = default;
    ILockedAreaObject(const ILockedAreaObject&) = delete;
    ILockedAreaObject& operator=(const ILockedAreaObject&) = delete;
    virtual ~ILockedAreaObject() = default;

    // The locked area's id (0 without an area).
    virtual int LockedAreaId() const = 0;
};

}  // namespace fd
