#pragma once

#include <memory>

namespace fd {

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
};

}  // namespace fd
