#include "ui/popups/UiBindings.h"

#include <memory>

#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/ui/popups/BuyActionSignals.h"
#include "contracts/ui/popups/NotEnoughResourcesSignals.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/panels/achievements/AchievementPanelBinds.h"
#include "ui/panels/achievements/AchievementPanelView.h"
#include "ui/popups/BuyActionCommands.h"
#include "ui/popups/PopupManagerExtensions.h"
#include "ui/popups/PopupServices.h"
#include "ui/popups/PopupViewReader.h"
#include "ui/popups/RecordingUserReportService.h"
#include "ui/popups/RestorePurchaseList.h"
#include "ui/popups/SettingsPanelView.h"
#include "ui/popups/ShowInfoPopupCommand.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "ui/popups/UnlockAreaPopupMediator.h"

namespace fd {

void UIsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IPopupManagerExtensions>().To<PopupManagerExtensions>().ToSingleton();
    // A value, so that it exists before any popup view is injected (see PopupServices).
    binder.Bind<PopupServices>().ToValue(std::make_shared<PopupServices>(binder));
    // What the user report popup sends its reports through.
    binder.Bind<IUserReportService>().To<RecordingUserReportService>().ToSingleton();
    // The purchases the settings panel may restore, filled by the start-up's restore check.
    binder.Bind<RestorePurchaseList>().ToSingleton();
    // What code below the UI reads of the popup views the popup signals carry.
    binder.Bind<IPopupViewReader>().To<PopupViewReader>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<PopupOpenedSignal>();
    commands.BindSignal<PopupClosedSignal>();
    commands.BindSignal<SignalShowThereIsNoVideoPanel>();
    // What the not-enough-resources popup tells: its showing (analytics), and that the products a
    // held-back merge waited for were bought.
    commands.BindSignal<SignalShowNotEnoughtResourcesPanel>();
    commands.BindSignal<SignalTryToContinueMerge>();
    // The info popups that map objects ask for (a reward box or debris with no reward).
    commands.Bind<ShowInfoPopupSignal>().To<ShowInfoPopupCommand>();
    commands.Bind<BuyProductsActionSignal>().To<BuyProductsActionCommand>();
    commands.Bind<BuyResoursesActionSignal>().To<BuyResoursesActionCommand>();
    // The no-video panel and its mediator.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterThereIsNoVideoPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                    context.GetMediationBinder());
    }
    // The unlock area popup's mediator (its view's template is the confirm popups').
    UnlockAreaPopupBinds(context);
    // The achievements panel and its mediator.
    AchievementsPanelBinds(context);
    // The HUD's settings button opens the settings panel.
    binder.GetInstance<HudPanelTypes>()->Settings = typeid(SettingsPanelView);
    // Its achievements button opens the achievements panel.
    binder.GetInstance<HudPanelTypes>()->Achievements = typeid(AchievementPanelView);
}

}  // namespace fd
