#include "ui/hud/worldbuttons/LongTapProgressBindings.h"

#include "platform/ioc/Context.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

namespace fd {

void LongTapProgressBinds(ioc::Context& context) {
    context.GetInjectionBinder()
        .Bind<IWorldSpaceCanvas, WorldSpaceCanvas>()
        .To<WorldSpaceCanvas>()
        .ToSingleton();
    context.GetMediationBinder().Bind<LongTapProgressView>().To<LongTapProgressMediator>();
}

}  // namespace fd
