#pragma once

#include <memory>
#include <vector>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class FarmState;
class IBuildingsUnlockService;
class IMapObject;
class IMapObjectsData;
class IPlayerProfile;
class SignalOnCityMapLoaded;

// Works out the farm sector's lock on every city map load: the unlock level is the lowest one
// among the farm's buildings plus 1, and the farm opens once the player has reached it. The HUD's
// farm button and the quest tabs read the state. A mediator of the UI mediator container, so it
// listens from the start of the game. A building without unlock data decides nothing.
class FarmSectorUnlock final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void WriteSectorUnlockInfo();
    // The farm's level-0 catalogue records that can decide its unlock level, in catalogue order.
    std::vector<std::shared_ptr<IMapObject>> GetMapObjects() const;
    // False for the kinds that are no farm building of their own (tiles, roads, walls, the
    // warehouse, the city hall, the headquarters, ground blocks).
    static bool FilterMapObjectByTypes(const IMapObject& mapObject);

    FarmState* jFarmState = nullptr;  // not owned
    IPlayerProfile* jPlayerProfile = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    SignalOnCityMapLoaded* jSignalOnCityMapLoaded = nullptr;

private:
    signals::ScopedConnection m_loaded;
};

}  // namespace fd
