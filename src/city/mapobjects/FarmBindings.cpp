/*
 * Registers the farm's state as a singleton and ties the level-up signal to the unlock command, so
 * the command writes the same instance that panels follow.
 */
#include "city/mapobjects/FarmBindings.h"

#include "city/mapobjects/FarmSectorUnlockCommand.h"
#include "city/mapobjects/FarmState.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void FarmBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<FarmState>().ToSingleton();
    context.GetCommandBinder().Bind<UserLevelUpSignal>().To<FarmSectorUnlockCommand>();
}

}  // namespace fd
