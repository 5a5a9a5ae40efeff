/*
 * Puts together the registration record of the HUD: its name, what it needs, the services it
 * offers, and the functions that make its bindings and register its templates. Building the record
 * binds nothing; Bind does that once it is called with a context, which it passes through the
 * HUD's binding groups in turn.
 */
#include "ui/hud/UiHudSubsystem.h"

#include <string_view>

#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "platform/ioc/Context.h"
#include "ui/hud/HudBindings.h"
#include "ui/hud/balance/FlyingRewardsBindings.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "ui/hud/panels/HudPanelsBindings.h"
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"
#include "ui/hud/worldspace/WorldSpaceComponentBindings.h"

namespace fd {
namespace {
// Both arrays have static storage, so they stay valid after UiHudSubsystem has returned its
// record.
constexpr std::string_view kNeeds[] = {"ui/framework"};
constexpr GameServiceDeclaration kServices[] = {
    {"jFlyingObjectListService", {}, &FindGameService<IFlyingObjectListService>},
    {"jIconProvider", {}, &FindGameService<IIconProvider>},
    {"jProductService", {}, &FindGameService<IProductService>},
    {"jVisibleViewService", {}, &FindGameService<IVisibleViewService>},
};
void Bind(ioc::Context& context) {
    HudBinds(context);
    BindHudPanels(context);
    BindFlyingRewards(context);
    LongTapProgressBinds(context);
    BindWorldSpaceViewComponents(context.GetInjectionBinder());
}

}  // namespace

Subsystem UiHudSubsystem() {
    Subsystem subsystem;
    subsystem.name = "ui/hud";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &RegisterHudTemplates;
    return subsystem;
}

}  // namespace fd
