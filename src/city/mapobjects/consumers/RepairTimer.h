#pragma once

#include <memory>

#include "contracts/city/merge/IBaseConsumer.h"

namespace fd {

class IBuildingEndpoints;
class IGameManager;
class IMapObject;
class IPlayerResources;
class ITimer;
class ITimerService;
class IWorkersService;
struct TimersData;

// The repair timer shared by the kinds repaired after their deliveries (the castle, the seaport,
// the ruins): an UpgradeTimer configured by the object's type id and level, keyed by its map id.
namespace repair_timer {

// The timer configuration of the object's repair, or null.
const TimersData* Data(const IMapObject& object, const ITimerService* timers);
// The object's running or finished repair timer, or null.
std::shared_ptr<ITimer> Active(const IMapObject& object, ITimerService* timers);
// A repair timer with time left.
bool InProgress(const IMapObject& object, ITimerService* timers);
// A repair timer whose time is up.
bool TimeIsUp(const IMapObject& object, ITimerService* timers);
// The configuration asks for a worker (the workers service decides when there is one).
bool NeedsWorkers(const IMapObject& object, const ITimerService* timers, const IWorkersService* workers);
// The player can pay the workers at the view of `self`.
bool CanPayWorkers(const std::shared_ptr<IMapObject>& self, IPlayerResources* resources, IGameManager* game);
// Starts the repair timer on the server. Without a configuration (logged) the server is told of
// the repair. True only when a timer resulted; the caller repairs at once otherwise.
bool Start(const IMapObject& object, ITimerService* timers, IBuildingEndpoints* endpoints);
// UpgradeTimer of the object's map id.
ConsumerTimerKey Key(const IMapObject& object);

}  // namespace repair_timer

}  // namespace fd
