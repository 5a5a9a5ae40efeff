#include "app/gamemanager/GameManagerBindings.h"

#include "app/gamemanager/GameManager.h"
#include "app/startup/SignalGameDataIsUpdated.h"
#include "app/startup/SignalOnFinishLoadCityMapSequence.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/roads/TrafficSignals.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "platform/ioc/Context.h"
#include "roads/traffic/TrafficService.h"
#include "roads/walkgraph/GraphService.h"

namespace fd {

void GameManagerBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnApplicationPause>();
    commands.BindSignal<GameDataLoadedSignal>();
    commands.BindSignal<SignalGameDataIsUpdated>();
    commands.BindSignal<SignalOnFinishRestoreCity>();
    // The city map load's end, whose maps the game manager takes over.
    commands.BindSignal<SignalOnFinishLoadCityMapSequence>();
    // The game manager announces the player's sectors when the city map load hands the city over.
    commands.BindSignal<SignalOnUserBusinessSectorsUpdate>();
    // The traffic on the roads and what it tells.
    commands.BindSignal<SignalOnTrafficServiceReady>();
    commands.BindSignal<SignalOnRoadsUpdated>();
    commands.BindSignal<SignalOnCarsUpdated>();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IGameManager, GameManager>().To<GameManager>().ToSingleton();
    binder.Bind<ITrafficService, TrafficService>().To<TrafficService>().ToSingleton();
    binder.Bind<IGraphService, GraphService>().To<GraphService>().ToSingleton();
}

}  // namespace fd
