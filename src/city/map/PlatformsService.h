#pragma once

#include <memory>
#include <unordered_map>

#include "contracts/city/map/IPlatformsService.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class SignalOnMapObjectRemoved;

// Which map ids stand on a platform's slots (see IPlatformsService). An entry goes when its
// building is removed from the map (SignalOnMapObjectRemoved) or released from its slot; an entry
// made with the building itself follows the building's commit event, which replaces a temporary
// map id by the server's. The platforms are not kept alive by their entries.
class PlatformsService final : public IPlatformsService {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();

    bool IsPartOfPlatform(int mapId) const override;
    void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>& platform) override;
    void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                             const std::shared_ptr<IMapObject>& platform) override;
    void ReleaseFromPlatform(int mapId) override;

    // The platform that holds the map id, or none.
    std::shared_ptr<IMapObject> PlatformOf(int mapId) const;

    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;  // not owned

private:
    struct Entry {
        std::weak_ptr<IMapObject> platform;
        signals::ScopedConnection commit;  // the building's commit event, when it is followed
    };

    void OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject);
    void OnCommitted(int previousMapId, int mapId);

    std::unordered_map<int, Entry> m_mapIdToPlatformObject;
    signals::ScopedConnection m_removed;
};

}  // namespace fd
