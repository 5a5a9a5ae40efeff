/*
 * Registers the settings and game-data services with a context's injection binder, each as a
 * single shared instance. LinksConfigsHolder is bound under its own type, while the others are
 * bound under an interface, so code that injects them doesn't depend on the concrete class.
 */
#include "data/settings/SettingsBindings.h"

#include "core/sound/SoundManager.h"
#include "data/config/GameConfigData.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/GameSettings.h"
#include "data/settings/LinksConfigsHolder.h"
#include "data/settings/ServerPlayerSettings.h"
#include "data/shop/BuildingSlotsData.h"
#include "data/tutorial/TutorialOverrides.h"
#include "platform/ioc/Context.h"

namespace fd {

void SettingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<LinksConfigsHolder>().ToSingleton();
    binder.Bind<IGameConfigData>().To<GameConfigData>().ToSingleton();
    binder.Bind<IBuildingSlotsData>().To<BuildingSlotsData>().ToSingleton();
    binder.Bind<ISoundManager>().To<SoundManager>().ToSingleton();
    binder.Bind<IGamePrefs>().To<GamePrefs>().ToSingleton();
    binder.Bind<IServerPlayerSettings>().To<ServerPlayerSettings>().ToSingleton();
    // Consumers must ask for ILogickOverrides, since TutorialOverrides isn't bound here under its
    // own type.
    binder.Bind<ILogickOverrides>().To<TutorialOverrides>().ToSingleton();
}

void GameSettingsBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IGameSettings>().To<GameSettings>().ToSingleton();
}

}  // namespace fd
