#pragma once

#include <memory>

namespace fd {

class IMapObject;

// Which buildings stand on a platform's slots: such a building is still a map object but takes no
// cells of its own, so the occupancy tests leave it out. An entry leaves when its building leaves
// the map or its slot, and follows the building when its temporary map id is committed. Main
// thread only.
class IPlatformsService {
public:
    IPlatformsService() = default;
    IPlatformsService(const IPlatformsService&) = delete;
    IPlatformsService& operator=(const IPlatformsService&) = delete;
    virtual ~IPlatformsService() = default;

    virtual bool IsPartOfPlatform(int mapId) const = 0;
    // Stores or replaces the platform that holds the building with that map id.
    virtual void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>& platform) = 0;
    // The same under the building's map id; the entry also follows the building when its temporary
    // map id is committed.
    virtual void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                                     const std::shared_ptr<IMapObject>& platform) = 0;
    // The building left its platform's slot.
    virtual void ReleaseFromPlatform(int mapId) = 0;
};

}  // namespace fd
