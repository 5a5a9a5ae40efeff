/*
 * Answers questions about one object's repair timer and starts it, without keeping state of its
 * own. Two lookups underlie the rest: the configuration is found by type id and level, so equal
 * buildings share it, while the timer itself is found by map id, so each building runs its own.
 * Services come in as pointers, and a null one gives a plain negative answer or a fallback.
 */
#include "city/mapobjects/consumers/RepairTimer.h"

#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::repair_timer {

const TimersData* Data(const IMapObject& object, const ITimerService* timers) {
    return timers != nullptr
               ? timers->GetTimersData(TimerType::UpgradeTimer, object.ObjectTypeID().Value(), object.Level())
               : nullptr;
}

std::shared_ptr<ITimer> Active(const IMapObject& object, ITimerService* timers) {
    return timers != nullptr ? timers->GetActiveTimer(TimerType::UpgradeTimer, object.MapID().Value())
                             : nullptr;
}

bool InProgress(const IMapObject& object, ITimerService* timers) {
    const std::shared_ptr<ITimer> timer = Active(object, timers);
    // With TimeIsUp this splits an existing timer at zero: 5 left is in progress, 0 is up. Without
    // a timer both are false.
    return timer != nullptr && timer->TimeLeft() > 0;
}

bool TimeIsUp(const IMapObject& object, ITimerService* timers) {
    const std::shared_ptr<ITimer> timer = Active(object, timers);
    return timer != nullptr && timer->TimeLeft() <= 0;
}

bool NeedsWorkers(const IMapObject& object, const ITimerService* timers, const IWorkersService* workers) {
    const TimersData* data = Data(object, timers);
    if (data == nullptr) {
        return false;
    }
    // The configuration's own flag counts only when there is no workers service.
    return workers != nullptr ? workers->IsTimerNeedWorker(data->Id) : data->NeedWorker;
}

bool CanPayWorkers(const std::shared_ptr<IMapObject>& self, IPlayerResources* resources, IGameManager* game) {
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(self) : nullptr;
    // Without a view the question is still asked, with a default position, so a missing view alone
    // does not refuse the payment.
    Vector3F position;
    if (view != nullptr) {
        const engine::Vector3 at = view->WorldPosition();
        position = Vector3F(at.x, at.y, at.z);
    }
    return resources != nullptr && resources->IsEnoughForBuyWorkers(position);
}

bool Start(const IMapObject& object, ITimerService* timers, IBuildingEndpoints* endpoints) {
    if (timers != nullptr && Data(object, timers) != nullptr) {
        const TargetData target = TargetData::NewRuinTargetData(object.ObjectTypeID().Value(),
                                                                object.MapID().Value(), object.Level());
        // A null timer here gives false without the warning or the RepairBuilding request below,
        // which belong to the case of no timer service or no configuration.
        return timers->StartTimerOnServer(TimerType::UpgradeTimer, target) != nullptr;
    }
    FD_LOG_WARNING(LoggingChannel::Debug, "Can not find timer for " +
                                              std::to_string(static_cast<int>(TimerType::UpgradeTimer)) +
                                              " " + std::to_string(object.ObjectTypeID().Value()) + " " +
                                              std::to_string(object.Level()));
    if (endpoints != nullptr) {
        // The empty second argument means nothing here waits for the answer; the caller acts on
        // the false result at once.
        endpoints->RepairBuilding(object.MapID(), {});
    }
    return false;
}

ConsumerTimerKey Key(const IMapObject& object) {
    // Must stay the same pair that Active looks up, or the key would point to a different timer
    // than the one queried.
    return {TimerType::UpgradeTimer, object.MapID().Value()};
}

}  // namespace fd::repair_timer
