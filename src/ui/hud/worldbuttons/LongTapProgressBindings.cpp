/*
 * Sets up, for one context, what the rings and buttons over the map work with: the shared canvas,
 * the signals they exchange, the command that prepares the canvas and the mediator for each kind
 * of view. The long-tap signals that LongTapProgressMediator injects are not bound here and have
 * to come from another group.
 */
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/hud/WorldButtonSignals.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldbuttons/PickButtonMediator.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/InitializeWorldSpaceCanvasCommand.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

namespace fd {

void LongTapProgressBinds(ioc::Context& context) {
    // The interface and the class share one singleton binding, so asking for either gives the same
    // canvas and the same pools.
    context.GetInjectionBinder()
        .Bind<IWorldSpaceCanvas, WorldSpaceCanvas>()
        .To<WorldSpaceCanvas>()
        .ToSingleton();
    // What the reward buttons hear and dispatch.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Signals are bound by type: SignalClaimReward and SignalOnClaimReward are two separate
    // signals despite their close names.
    ioc::BindSignalOnce<SignalClaimReward>(binder);
    ioc::BindSignalOnce<SignalOnClaimReward>(binder);
    ioc::BindSignalOnce<SignalSwapBuilding>(binder);
    ioc::BindSignalOnce<ShowInfoPopupSignal>(binder);
    ioc::BindSignalOnce<AddRewardItemSignal>(binder);
    // What the pick and use-deposit buttons hear and dispatch.
    ioc::BindSignalOnce<SignalHideInfoButton>(binder);
    ioc::BindSignalOnce<SignalHideUpgradeHighlightButton>(binder);
    // The pick and use-deposit buttons have their own hide and change-target signals, so a
    // listener of one kind is not run for the other.
    ioc::BindSignalOnce<HidePickButtonSignal>(binder);
    ioc::BindSignalOnce<ChangeTargetPickButtonSignal>(binder);
    ioc::BindSignalOnce<HideUseDepositButtonSignal>(binder);
    ioc::BindSignalOnce<ChangeTargetUseDepositButtonSignal>(binder);
    // The canvas's pools are made at the first city map initialisation.
    context.GetCommandBinder()
        .Bind<StartCityMapInitializationSignal>()
        .To<InitializeWorldSpaceCanvasCommand>();
    // LongTapProgressMediator asks its own view whether it is retained, so it relies on being
    // paired with one ring.
    context.GetMediationBinder().Bind<LongTapProgressView>().To<LongTapProgressMediator>();
    context.GetMediationBinder().Bind<PickButtonView>().To<PickButtonMediator>();
    context.GetMediationBinder().Bind<UseDepositButtonView>().To<UseDepositButtonMediator>();
}

}  // namespace fd
