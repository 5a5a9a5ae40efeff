#include "ui/hud/panels/HudPanelsBindings.h"

#include <memory>

#include "contracts/city/map/CityMapSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "store/StoreSignals.h"
#include "ui/framework/UIFilter.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/hud/panels/HudRoadPanelView.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudTerrainPanelView.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/HudViewTemplate.h"
#include "ui/hud/panels/MarketplaceHudPart.h"

namespace fd {

void BindHudPanels(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    binder.Bind<HudPanelModel>().ToSingleton();
    binder.Bind<HudPanelTypes>().ToValue(std::make_shared<HudPanelTypes>());
    binder.Bind<IMarketplaceHudPart>().To<MarketplaceHudPart>().ToSingleton();

    commands.BindSignal<SignalEnableNewItemOnHudShopButton>();
    commands.BindSignal<OnHudBottomPanelWithoutPanelVisibleSignal>();
    commands.BindSignal<SwitchHudPanelButtonVisibleStateSignal>();
    commands.BindSignal<SignalOnRoadControlsSetVisible>();
    commands.BindSignal<SignalOnClickAdornmentItem>();
    commands.BindSignal<SignalOnShowTilesMenu>();
    commands.BindSignal<SignalOnRemoveTilesMode>();
    commands.BindSignal<BackgroundMoveSignal>();
    // The terrain panel asks for opaque buildings as it opens and closes; nothing makes them
    // see-through through it yet.
    if (!binder.HasBinding<SignalOnChangeSemiTransparency>()) {
        commands.BindSignal<SignalOnChangeSemiTransparency>();
    }
    // The bank tells the offers button of a bought offer; here until the bank binds it.
    if (!binder.HasBinding<DisableOffersButtonSignal>()) {
        commands.BindSignal<DisableOffersButtonSignal>();
    }
    commands.BindSignal<SignalOnNeedToRenameCity>();
    commands.BindSignal<OnCityNameChangedOnServerSignal>();
    commands.BindSignal<SignalOnHudViewSoftCurrencyUpdated>();
    commands.BindSignal<SignalOnHudViewHardCurrencyUpdated>();
    commands.BindSignal<OnPlayerTooltipClickSignal>();
    // Here until the quest panels have a binding group of their own.
    commands.BindSignal<HighlightHudQuestButtonSignal>();
    // What the HUD tells the live event and hears of it; the live event service binds them too
    // when it lands.
    commands.BindSignal<SignalHudIsInitialized>();
    commands.BindSignal<SignalEnableEventButton>();
    commands.BindSignal<SignalSetEventTimerOnHud>();
    commands.BindSignal<SignalOpenTheEventPanel>();

    // The HUD is a start-up panel, stays up when panels are closed in bulk and resets the
    // background when it is on top.
    if (binder.HasBinding<UIFilter>()) {
        UIFilter& filter = *binder.GetInstance<UIFilter>();
        filter.DefaultOnlyVisible.insert(typeid(HudView));
        filter.BackgroundResetting.insert(typeid(HudView));
        filter.StartupShow.insert(filter.StartupShow.begin(), typeid(HudView));
    }
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterHudView(*binder.GetInstance<assets::TemplateRegistry>(), context.GetMediationBinder());
        RegisterHudTerrainPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                context.GetMediationBinder());
        // The simpler road bar: no slot of the HUD holds it, a scene may place it.
        RegisterHudRoadPanel(*binder.GetInstance<assets::TemplateRegistry>(), context.GetMediationBinder());
    }
}

}  // namespace fd
