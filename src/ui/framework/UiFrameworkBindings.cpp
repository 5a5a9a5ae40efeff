#include "ui/framework/UiFrameworkBindings.h"

#include <memory>

#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IPanelViewKinds.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestCompletedPanelView.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/PanelProtocolSignals.h"
#include "ui/framework/RewardClaimedSignal.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIPiece.h"
#include "ui/framework/UIPieceManager.h"

namespace fd {
namespace {

// The panel kinds the units below the UI ask about, told by the interfaces the panels implement.
class FrameworkPanelViewKinds final : public IPanelViewKinds {
public:
    bool IsQuestCompletedPanel(const UIPanelView* panel) const override {
        return dynamic_cast<const IQuestCompletedPanelView*>(panel) != nullptr;
    }
};

}  // namespace

void UiFrameworkBinds(ioc::Context& context) {
    // The HUD and balance panels (shown at start-up, reset the background), the dialog, editor,
    // build confirm, FX popup and marketplace bubble (never closed in bulk), the level-up panel
    // (never hard-closed) and the full-screen new item and quest panels join their sets as their
    // units bind them.
    context.GetInjectionBinder().Bind<UIFilter>().ToValue(std::make_shared<UIFilter>());
    context.GetInjectionBinder().Bind<IPanelViewKinds>().ToValue(
        std::shared_ptr<IPanelViewKinds>(std::make_shared<FrameworkPanelViewKinds>()));
    // The panel pieces' templates join as their units bind them.
    context.GetInjectionBinder().Bind<UIPieceReferences>().ToValue(std::make_shared<UIPieceReferences>());
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnShownPanel>();
    commands.BindSignal<SignalOnHidePanel>();
    commands.BindSignal<SetWindowLastSiblingSignal>();
    commands.BindSignal<SignalOnRewardClaimed>();
    commands.BindSignal<ShowWindowSignal>();
    commands.BindSignal<HideWindowSignal>();
    commands.BindSignal<WindowClosedSignal>();
    commands.BindSignal<WindowOpenedSignal>();
    commands.BindSignal<SignalRegisterUIPiece>();
    commands.BindSignal<SignalEnableUiPieces>();
    commands.BindSignal<SignalUpdateUiPieces>();
    commands.BindSignal<SignalShowUIPiece>();
    commands.BindSignal<PlayerOpenedPanelSignal>();
    commands.BindSignal<RewardPanelOpenedSignal>();
    commands.BindSignal<SignalCloseBuildingConfirmPanel>();
    // The one full-screen canvas behind the dialogs, and the signals it follows.
    context.GetInjectionBinder().Bind<IFullscreenCanvas>().To<FullscreenCanvasView>().ToSingleton();
    commands.BindSignal<SignalEnableFullscreenBackground>();
    commands.BindSignal<SignalDisableFullscreenBackground>();
    // Bound so that each is one instance; nothing dispatches or hears them yet.
    commands.BindSignal<SignalOnSkipPriceChanged>();
    commands.BindSignal<SignalDisableStandardUICanvas>();
    commands.BindSignal<SignalBlockExitGamePopup>();
    commands.BindSignal<SignalUnBlockExitGamePopup>();
    commands.BindSignal<SignalDisableButtonsInBuildingMode>();
}

}  // namespace fd
