#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "contracts/citylife/IDiscoveryService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class IBuildSettings;
class IGeneralTutorial;
class IMapObject;
class ScheduleAfterFlyingObjectSignal;
class SignalMapObjectLevelDiscovered;
class SignalMapObjectTypeDiscovered;
class SignalOnMapObjectBlockedStateChange;
class WorthData;
struct DiscoveryAnswer;

// Records which building types, and which levels of each, the player has had on the map
// unblocked at least once. Loaded from the server at every start (UploadDiscoveryData, by the
// start-up's balance group) and grown by the unblocked objects reported from Init to Dispose; the
// server learns of discoveries from the map actions themselves. Main thread only.
class DiscoveryService final : public IDiscoveryService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    // Asks the server for the discoveries; `onLoaded` (may be empty) runs once they are in. A failed
    // request goes to the common error handling and never calls it.
    void UploadDiscoveryData(std::function<void()> onLoaded);
    // Takes the server's answer: only DISCOVERED entries count; entries left out are logged.
    void ApplyAnswer(const DiscoveryAnswer& answer);

    bool IsDiscovered(Id_IMapObjectType buildingId, int level) const override;
    bool IsDiscovered(Id_IMapObjectType buildingId) const override;
    // A building item: its type and level; any other item counts as discovered.
    bool IsDiscovered(const WorthData& item) const;
    bool IsInitialized() const override { return !m_discovered.empty(); }

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;
    SignalMapObjectLevelDiscovered* jSignalMapObjectLevelDiscovered = nullptr;
    SignalMapObjectTypeDiscovered* jSignalMapObjectTypeDiscovered = nullptr;
    ScheduleAfterFlyingObjectSignal* jScheduleAfterFlyingObjectSignal = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    // Optional: without the general tutorial nothing holds the new-item panel back.
    IGeneralTutorial* jGeneralTutorial = nullptr;

private:
    void OnBlockedStateChange(const std::shared_ptr<IMapObject>& mapObject, bool blocked);
    void AddDiscovery(const std::shared_ptr<IMapObject>& mapObject);

    // The server's endpoints and the game manager (for the views of discovered objects) are looked
    // up when they are needed: the queries need neither, so a context without the server (a unit's
    // test) can still ask them.
    ioc::InjectionBinder* m_binder = nullptr;
    std::map<int, std::set<int>> m_discovered;  // building type id -> discovered levels
    signals::ScopedConnection m_blockedChanges;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
