/*
 * Wires the flying rewards and the balance panel into a context: injection bindings, signals,
 * mediators, default visibility and templates. BindFlyingRewards is the entry point; it looks up
 * the UI filter and the template registry itself and leaves out the matching step when one is not
 * bound. The balance view interface is bound to a small adapter that passes the call on to the
 * view shown at that moment.
 */
#include "ui/hud/balance/FlyingRewardsBindings.h"

#include <typeindex>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/BalancePanelSignals.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/balance/BalancePanelContext.h"
#include "ui/hud/balance/BalancePanelMediator.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemMediator.h"
#include "ui/hud/balance/FlyingBalanceItemPanel.h"
#include "ui/hud/balance/FlyingObjectExecutor.h"
#include "ui/hud/balance/FlyingObjectList.h"
#include "ui/hud/balance/HudRewardsTooltip.h"

namespace fd {
namespace {

// The HUD's own balance view, as the popups that lift one of its counters reach it: the view the
// UI manager shows (none before the HUD is shown, when the call does nothing).
class HudBalancePanelView final : public IBalancePanelView {
public:
    void Inject(ioc::Injector& in) { in(jUIManager); }
    void SetPanelElementHighlite(WorthType worthType, bool on) override {
        // The active view is asked for on each call and not kept, so the adapter holds no pointer
        // to a view that has since been replaced.
        if (BalancePanelView* view = jUIManager->GetActiveView<BalancePanelView>()) {
            view->SetPanelElementHighlite(worthType, on);
        }
    }

    IUIManager* jUIManager = nullptr;
};

}  // namespace

void RegisterFlyingRewardTemplates(assets::TemplateRegistry& registry) {
    RegisterFlyingBalanceItemPanel(registry);
    RegisterBalancePanelView(registry);
    RegisterHudRewardsTooltipTemplate(registry);
}

// What the last two steps depend on must be bound before this call: a UIFilter or TemplateRegistry
// bound later is not seen here, so the balance view would not join the start-up views and the
// templates would not be registered.
void BindFlyingRewards(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();

    // One binding carries both keys, the concrete class and the interface, so code that asks for
    // either shares the same singleton and its state.
    binder.Bind<BalancePanelModel, IBalancePanelModel>().To<BalancePanelModel>().ToSingleton();
    binder.Bind<BalancePanelContext>().To<BalancePanelContext>().ToSingleton();
    binder.Bind<IBalancePanelView>().To<HudBalancePanelView>().ToSingleton();
    commands.BindSignal<HideBalancePanelTooltipSignal>();
    commands.BindSignal<SignalWarehouseChangeState>();
    commands.BindSignal<SignalCityOrderDeskChangeState>();
    commands.BindSignal<SignalUpdateBalancePanelCounters>();
    commands.BindSignal<SignalQueltgemsIntro>();
    binder.Bind<IFlyingObjectExecutor>().To<FlyingObjectExecutor>().ToSingleton();
    // Two keys lead to one list here as well. Were each key bound to a singleton of its own, items
    // registered through one would be unknown to actions attached through the other.
    binder.Bind<FlyingObjectList, IFlyingObjectListService>().To<FlyingObjectList>().ToSingleton();
    commands.BindSignal<ScheduleAfterFlyingObjectSignal>();
    commands.BindSignal<SignalOnEffectEndedProcessed>();
    commands.BindSignal<SignalAddFlyingObject>();
    commands.BindSignal<SignalCancelFlyingRewardAnimation>();
    commands.BindSignal<SignalInfoQueltGemsCurrencyUpdate>();
    ioc::BindSignalOnce<SignalExperienceUpdate>(binder);
    ioc::BindSignalOnce<StartSpentProductsAnimationSignal>(binder);
    ioc::BindSignalOnce<SignalSoftCurrencyUpdate>(binder);
    ioc::BindSignalOnce<SignalHardCurrencyUpdate>(binder);
    ioc::BindSignalOnce<SignalGoldCurrencyUpdate>(binder);
    ioc::BindSignalOnce<SignalBrickCurrencyUpdate>(binder);
    ioc::BindSignalOnce<SignalEnergyCurrencyUpdate>(binder);
    ioc::BindSignalOnce<SignalEnergyCapacityUpdate>(binder);
    ioc::BindSignalOnce<SignalPopulationUpdate>(binder);
    ioc::BindSignalOnce<SignalWarehouseProductsAmountChanged>(binder);

    // The flying items listen from the start of the game, on the UI mediator container; the
    // balance view is shown with the HUD when loading ends, and stays among the default panels.
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<FlyingBalanceItemMediator>();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<BalancePanelMediator>();
    if (binder.HasBinding<UIFilter>()) {
        UIFilter& filter = *binder.GetInstance<UIFilter>();
        const std::type_index balance = typeid(BalancePanelView);
        // StartupShow is filled with push_back, which does not look for duplicates, so this test
        // keeps the view from being listed twice when the filter already names it.
        if (!filter.IsStartupShow(balance)) {
            filter.StartupShow.push_back(balance);
        }
        filter.DefaultOnlyVisible.insert(balance);
        filter.BackgroundResetting.insert(balance);
    }
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterFlyingRewardTemplates(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd
