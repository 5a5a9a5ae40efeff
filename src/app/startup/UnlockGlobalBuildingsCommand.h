#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "core/types/AGameCommand.h"
#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace ioc {
class Injector;
}
class IConditionTrigger;
class ConditionTriggeredSignal;
class IGameManager;
class IMapObject;
class IMapObjectsData;
class ITriggersService;

// Start-up step that keeps the global buildings closed until their unlock conditions are met. Each
// global building (of the global map, or placed in the Town) that is unlockable by conditions is made
// unavailable, and every condition of its catalogue entry's groups becomes a trigger of the GlobalBuildings
// source. A met condition leaves its group's list; when it was the last open one of its group the building
// becomes available. A building without groups is available at once.
//
// Finishes inside Execute; the command itself stays alive as the listener of
// ConditionTriggeredSignal for as long as that signal lives (the context). Main thread only.
class UnlockGlobalBuildingsCommand final : public AGameCommand {
public:
    static constexpr const char* kInvalidConditionMessage = "Invalid building condition data";

    void Inject(ioc::Injector& in);
    void Execute() override;

    void StartCheckingUnlockConditions();
    // Records `building`, makes it unavailable and turns its conditions into triggers (or makes it
    // available when its catalogue entry has no groups). A condition that gives no trigger is
    // logged and ends the handling of the building, which stays unavailable.
    void StartListening(const std::shared_ptr<IMapObject>& building);
    void ExecuteAfterConditionsFulfilled(const std::shared_ptr<IMapObject>& building);
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);

    IGameManager* jGameManager = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;

private:
    struct KeyLess {
        bool operator()(const MapObjectId& a, const MapObjectId& b) const {
            return std::tie(a.Id, a.Level, a.ArtId) < std::tie(b.Id, b.Level, b.ArtId);
        }
    };

    // The global buildings waiting for their conditions, by key; the maps own the buildings.
    std::map<MapObjectId, std::weak_ptr<IMapObject>, KeyLess> m_idToBuildings;
    signals::Connection m_triggeredConnection;
};

}  // namespace fd
