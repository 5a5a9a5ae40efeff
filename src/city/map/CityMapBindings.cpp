#include "city/map/CityMapBindings.h"

#include "app/startup/SignalOnCityMapLoaded.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"

namespace fd {

void BuildingSystemBinds(ioc::Context& context) {
    BuildingsBinds(context);
    CityMapLogicBings(context);
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnMovedMapObjectOnServer>();
    commands.BindSignal<MapBuildingSyncSignal>();
}

void CityMapLogicBings(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnCityMapLoaded>();
    commands.BindSignal<SignalMoveMapObjectView>();
    commands.BindSignal<SignalOnMapObjectRemoved>();
    commands.BindSignal<BuildingConstructionStartedSignal>();
    commands.BindSignal<SignalOnMapObjectBuildFinished>();
    commands.BindSignal<SignalOnMapObjectBlockedStateChange>();
    commands.BindSignal<SignalOnMapObjectLockedAreaIdChange>();
    commands.BindSignal<SignalChangeBuildingMapId>();
    commands.BindSignal<SignalOnBuildingAutoSelect>();
    commands.BindSignal<SignalRemoveAdornmentsCount>();
}

}  // namespace fd
