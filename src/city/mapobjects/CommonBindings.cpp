#include "city/mapobjects/CommonBindings.h"

#include "city/mapobjects/CommonSignals.h"
#include "city/mapobjects/HouseUpgradeService.h"
#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/ServicesBuildingsService.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/trade/seaport/SeaportSignals.h"
#include "core/clock/TimeTimer.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
// Complete, so that the merge signal's view arguments are typed alike in every library.
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void CommonBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    // What merges and repairs tell the game (the merge conditions, and later the camera, the
    // tutorials and analytics, listen).
    commands.BindSignal<SignalMergeStarted>();
    commands.BindSignal<SignalOnMergePerform>();
    commands.BindSignal<SignalMergeCompleted>();
    commands.BindSignal<SignalMergeEnded>();
    commands.BindSignal<SignalOnMergeCancel>();
    commands.BindSignal<SignalOnBuildingRepaired>();
    // What the build confirm panel and the analytics of a build's start hear of a construction.
    commands.BindSignal<SignalSetActiveConstructConfirmUI>();
    commands.BindSignal<SignalAnalyticBuildStared>();
    // What mines and collectables tell the game (the condition triggers listen).
    commands.BindSignal<OnDigMineSignal>();
    commands.BindSignal<ClearMineRockSignal>();
    commands.BindSignal<OnDigBuildingsCountSignal>();
    commands.BindSignal<CollectMapBuildingSignal>();
    // A tap on a ship order marker, for the HUD's ship button.
    commands.BindSignal<OnShipNotificationClickedSignal>();
    // A decoration turned on its cell, and a building taken into a platform's slot.
    commands.BindSignal<SignalOnRotateBuilding>();
    commands.BindSignal<SignalAddRequirementToPlatform>();
    commands.BindSignal<SignalOnProductTexturesLoadEnd>();
    commands.BindSignal<SignalMergeFinished>();
    binder.Bind<IServicesBuildingsService>().To<ServicesBuildingsService>().ToSingleton();
    binder.Bind<IHouseUpgradeService>().To<HouseUpgradeService>().ToSingleton();
    // A timer of its requester's own, on the clock's schedule.
    binder.Bind<ITimer>().To<TimeTimer>();
}

}  // namespace fd
