#include "ui/hud/HudBindings.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/LanguageSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "ui/framework/widgets/RewardsContainerAsset.h"
#include "ui/hud/FarmSectorUnlock.h"
#include "ui/hud/IconProvider.h"
#include "ui/hud/VisibleViewService.h"
#include "ui/hud/bubbles/BubbleMessages.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelMediator.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelModel.h"
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"
#include "ui/hud/buildconfirm/ConstructConfirmPanelModel.h"
#include "ui/hud/buildconfirm/ShownPanelTouchRule.h"
#include "ui/hud/tooltips/ProductService.h"
#include "ui/hud/worldbuttons/LongTapProgressTemplate.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "ui/hud/worldspace/CloudTemplates.h"
#include "ui/hud/worldspace/ConstructionProgressBar.h"
#include "ui/hud/worldspace/FloatingTextObject.h"
#include "ui/hud/worldspace/HintOverObjectUI.h"
#include "ui/hud/worldspace/LockedSectorLabel.h"
#include "ui/hud/worldspace/MapObjectEffectTemplates.h"
#include "ui/hud/worldspace/NonPlayableBuildUI.h"
#include "ui/hud/worldspace/OrderMapObjectIconView.h"
#include "ui/hud/worldspace/PopulationInfoView.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "ui/hud/worldspace/RepairRepairablePanel.h"

namespace fd {

void HudBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<AddRewardItemSignal>();
    // Sent by the settings panel's language choice; bound here until the settings have a group.
    ioc::BindSignalOnce<SignalOnUpdateLanguage>(binder);
    // The shared product tooltip and the HUD's bottom panel, asked for by popups and panels.
    commands.BindSignal<SignalOnNeedToShowTooltip>();
    commands.BindSignal<SignalOnNeedToHideTooltip>();
    commands.BindSignal<SignalOnNeedToDisableTooltip>();
    commands.BindSignal<OnHudBottomPanelIsVisibleSignal>();
    commands.BindSignal<SignalCompletedRepairRuin>();
    commands.BindSignal<SignalOnCancelConstruct>();
    // The HUD's signal of a warehouse capacity upgrade, which the buildings follow.
    commands.BindSignal<SignalWarehouseCapacityUpgrade>();
    // The construction bar's speed-up button as it shows (tutorials follow it).
    ioc::BindSignalOnce<SignalOnFastFinishButtonActivated>(binder);

    // The build confirm panel: its shared model, the signals of the pending placement, the HUD
    // signals it dispatches and the panel with its mediator.
    binder.Bind<BuildConfirmPanelModel, IBuildConfirmPanelModel>().To<BuildConfirmPanelModel>().ToSingleton();
    // The construct confirm panel's buttons, which tutorial steps switch (the panel has no mediator).
    binder.Bind<ConstructConfirmPanelModel>().ToSingleton();
    // Which shown panels end a touch on the city (the input layer checker asks).
    binder.Bind<IShownPanelTouchRule>().To<ShownPanelTouchRule>().ToSingleton();
    // The icons of rewards, prices, products and buildings, from the shipped rewards container.
    binder.Bind<IIconProvider>().To<IconProvider>().ToSingleton();
    // Where a product comes from and the go-to toward it.
    BindProductService(binder);
    // Hides the registered world buttons while a building or road is placed.
    BindVisibleViewService(binder);
    commands.BindSignal<SignalOnConfirmConstractInView>();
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
    // The farm sector's lock, which the HUD's farm button shows (its state and level-up command
    // are the map objects'): a mediator of the UI mediator container, so it listens from the start.
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<FarmSectorUnlock>();
    // The speech bubbles beside UI anchors, on the UI mediator container too.
    BindBubbleMessages(context);
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterBuildConfirmPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                  context.GetMediationBinder());
        RegisterConstractConfirmPanelTemplate(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

void RegisterHudTemplates(assets::TemplateRegistry& registry) {
    RegisterLongTapProgressTemplate(registry);
    RegisterBuildingStatesAttentionViewTemplate(registry);
    RegisterCloudTemplates(registry);
    RegisterRockWorldButtonTemplate(registry);
    RegisterWorldButtonTemplates(registry);
    RegisterConstructionTimeBarTemplate(registry);
    RegisterPlatformRequirementsPanelTemplate(registry);
    RegisterConstructionProgressBarTemplate(registry);
    RegisterMapObjectEffectTemplates(registry);
    RegisterCitizenGiftAttentionTemplate(registry);
    RegisterHintOverObjectTemplate(registry);
    RegisterLockedSectorLabelTemplate(registry);
    RegisterOrderMapObjectIconTemplate(registry);
    RegisterReadyProductViewTemplate(registry);
    RegisterLoadingSpinnerTemplate(registry);
    RegisterFloatingTextObjectTemplate(registry);
    RegisterFloatingTextAndSpriteObjectTemplate(registry);
    RegisterNonPlayableBuildUITemplate(registry);
    RegisterPopulationInfoViewTemplate(registry);
    RegisterRepairRepairablePanelTemplate(registry);
    RegisterRewardIconTemplates(registry);
    RegisterBubbleMessageTemplates(registry);
}

}  // namespace fd
