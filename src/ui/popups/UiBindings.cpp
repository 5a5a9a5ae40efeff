#include "ui/popups/UiBindings.h"

#include <memory>

#include "city/mapobjects/FarmSectorUnlock.h"
#include "city/mapobjects/FarmSectorUnlockCommand.h"
#include "city/mapobjects/FarmState.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/panels/IPanelOpeningGate.h"
#include "core/types/AGameCommand.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "player/levelup/LevelUpPanelBindings.h"
#include "quests/IQuest.h"
#include "quests/QuestSignals.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPiece.h"
#include "ui/hud/OnHudButtonsIsClickableSignal.h"
#include "ui/hud/TooltipData.h"
#include "ui/hud/balance/FlyingRewardsBindings.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelMediator.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelModel.h"
#include "ui/hud/buildconfirm/ShownPanelTouchRule.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/hud/panels/HudPanelsBindings.h"
#include "ui/panels/PanelOpeningGate.h"
#include "ui/panels/shop/BuildingShopPanelBindings.h"
#include "ui/panels/shop/BuildingShopServiceBindings.h"
#include "ui/popups/PopupManagerExtensions.h"
#include "ui/popups/PopupSignals.h"
#include "ui/popups/RecordingUserReportService.h"
#include "ui/popups/RestorePurchaseList.h"
#include "ui/popups/SettingsPanelView.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void UIsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The sets of panel types the UI rules read. The HUD and balance panels (shown at start-up,
    // reset the background), the dialog, editor, build confirm, FX popup and marketplace bubble
    // (never closed in bulk), the level-up panel (never hard-closed) and the full-screen new item
    // and quest panels join their sets here as their views land.
    binder.Bind<UIFilter>().ToValue(std::make_shared<UIFilter>());
    binder.Bind<IPopupManagerExtensions>().To<PopupManagerExtensions>().ToSingleton();
    binder.Bind<IPanelOpeningGate>().To<PanelOpeningGate>().ToSingleton();
    // What the user report popup sends its reports through.
    binder.Bind<IUserReportService>().To<RecordingUserReportService>().ToSingleton();
    // The purchases the settings panel may restore, filled by the start-up's restore check.
    binder.Bind<RestorePurchaseList>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnShownPanel>();
    commands.BindSignal<SignalOnHidePanel>();
    commands.BindSignal<SetWindowLastSiblingSignal>();
    commands.BindSignal<ShowWindowSignal>();
    commands.BindSignal<HideWindowSignal>();
    commands.BindSignal<WindowClosedSignal>();
    commands.BindSignal<WindowOpenedSignal>();
    commands.BindSignal<PopupOpenedSignal>();
    commands.BindSignal<PopupClosedSignal>();
    commands.BindSignal<AddRewardItemSignal>();
    // The shared product tooltip and the HUD's bottom panel, asked for by popups and panels.
    commands.BindSignal<SignalOnNeedToShowTooltip>();
    commands.BindSignal<OnHudBottomPanelIsVisibleSignal>();
    commands.BindSignal<SignalCompletedRepairRuin>();
    commands.BindSignal<SignalRegisterUIPiece>();
    commands.BindSignal<SignalOnUpdatedHappiness>();
    commands.BindSignal<SignalUpdateDataHappiness>();
    commands.BindSignal<SignalOnCancelConstruct>();
    commands.BindSignal<SignalOnMapObjectViewTap>();
    commands.BindSignal<SignalShowThereIsNoVideoPanel>();
    // The no-video panel and its mediator.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterThereIsNoVideoPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                    context.GetMediationBinder());
    }

    // The build confirm panel: its shared model, the signals of the pending placement, the HUD
    // signals it dispatches and the panel with its mediator.
    binder.Bind<BuildConfirmPanelModel, IBuildConfirmPanelModel>().To<BuildConfirmPanelModel>().ToSingleton();
    // Which shown panels end a touch on the city (the input layer checker asks).
    binder.Bind<IShownPanelTouchRule>().To<ShownPanelTouchRule>().ToSingleton();
    commands.BindSignal<SignalOnCancelConstractInView>();
    commands.BindSignal<SignalOnCloseConstractInView>();
    commands.BindSignal<SignalOnConfirmConstructSucceed>();
    commands.BindSignal<SignalOnCancelConstractWithoutExit>();
    commands.BindSignal<SignalSkipFocusMapObj>();
    commands.BindSignal<SetBalanceCounterSignal>();
    commands.BindSignal<ResetBalanceCountersSignal>();
    commands.BindSignal<SetBalancePanelElementActiveSignal>();
    commands.BindSignal<OnShownBuildConfirmPanelSignal>();
    commands.BindSignal<OnHudButtonsIsClickableSignal>();
    commands.BindSignal<PlayerOpenedPanelSignal>();
    commands.BindSignal<RewardPanelOpenedSignal>();
    commands.BindSignal<SignalCloseBuildingConfirmPanel>();
    // Dispatched by the tutorial actions and the merge service, which come later, and by the
    // analytics of a build's start.
    commands.BindSignal<SignalSetActiveConstructConfirmUI>();
    commands.BindSignal<SignalAnalyticBuildStared>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterBuildConfirmPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                  context.GetMediationBinder());
    }

    // The farm sector's lock: worked out on each city map load, tested again on each level-up.
    binder.Bind<FarmState>().ToSingleton();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<FarmSectorUnlock>();
    commands.Bind<UserLevelUpSignal>().To<FarmSectorUnlockCommand>();

    // The HUD, its flying rewards, the building shop and the level-up panel.
    BindHudPanels(context);
    BindFlyingRewards(context);
    BindBuildingShopService(context);
    BindBuildingShopPanel(context);
    BindLevelUpPanel(context);
    // The HUD's settings button opens the settings panel.
    binder.GetInstance<HudPanelTypes>()->Settings = typeid(SettingsPanelView);
}

}  // namespace fd
