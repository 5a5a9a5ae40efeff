#pragma once

#include <memory>

namespace fd {

struct CityLockedSector;
class IMapObject;

// Opens locked sectors and keeps the buildings hidden under them. Declared as far as the code
// built so far uses it.
class IUnlockSectorService {
public:
    IUnlockSectorService() = default;
    IUnlockSectorService(const IUnlockSectorService&) = delete;
    IUnlockSectorService& operator=(const IUnlockSectorService&) = delete;
    virtual ~IUnlockSectorService() = default;

    // Keeps a building that stands in a locked sector until the sector opens.
    virtual void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) = 0;

    // The locked sector with that id on any city map; null when none of that id is locked any
    // more. A service that keeps no locked sectors (the stand-ins of tests) answers null.
    virtual std::shared_ptr<CityLockedSector> GetLockedSectorById(int /*id*/) const { return nullptr; }
    // How many hut sectors (SectorType::Hut) are still locked; 0 for a service that keeps none.
    virtual int GetHutsAmount() const { return 0; }
};

}  // namespace fd
