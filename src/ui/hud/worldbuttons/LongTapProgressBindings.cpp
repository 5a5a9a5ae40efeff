#include "ui/hud/worldbuttons/LongTapProgressBindings.h"

#include "contracts/city/map/CityMapSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldspace/InitializeWorldSpaceCanvasCommand.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

namespace fd {

void LongTapProgressBinds(ioc::Context& context) {
    context.GetInjectionBinder()
        .Bind<IWorldSpaceCanvas, WorldSpaceCanvas>()
        .To<WorldSpaceCanvas>()
        .ToSingleton();
    // The canvas's pools are made at the first city map initialisation.
    context.GetCommandBinder()
        .Bind<StartCityMapInitializationSignal>()
        .To<InitializeWorldSpaceCanvasCommand>();
    context.GetMediationBinder().Bind<LongTapProgressView>().To<LongTapProgressMediator>();
}

}  // namespace fd
