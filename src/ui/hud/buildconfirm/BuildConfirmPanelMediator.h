#pragma once

#include <functional>
#include <optional>

#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "vocabulary/Price.h"
#include "vocabulary/PriceType.h"

namespace fd::input {
class PointerInput;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}

namespace fd {

class BuildingConstructor;
class IBuildConfirmPanelModel;
class IBuildingShopService;
class IConstructionController;
class IGameManager;
class IMapObject;
class IPlayerResources;
class IRoadConstructor;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class OnShownBuildConfirmPanelSignal;
class PlayerOpenedPanelSignal;
class ResetBalanceCountersSignal;
class RewardPanelOpenedSignal;
class SetBalanceCounterSignal;
class SetBalancePanelElementActiveSignal;
class SignalAnalyticBuildStared;
class SignalBuyMapObject;
class SignalChangeConfirmButtonTutorial;
class SignalCloseBuildingConfirmPanel;
class SignalDisableGrid;
class SignalEnableGrid;
class SignalOnCancelConstractInView;
class SignalOnCancelConstractWithoutExit;
class SignalOnCancelConstruct;
class SignalOnCloseConstractInView;
class SignalOnConfirmConstractInView;
class SignalOnConfirmConstructSucceed;
class SignalOnConstructControllerChangeState;
class SignalOnMovedMapObjectOnServer;
class SignalOnReleaseTouch;
class SignalSetActiveConstructConfirmUI;
class SignalUpdateAdornmentsFreeBuildingsCount;
class TileOfRoadEditedSignal;
class UpdateTickSignal;

// The pending payment for drawn roads. Cleared, every field is 0 or none.
struct PurchaseData {
    PriceType Type = PriceType::None;
    // What the player lacks of FullPrice (shown by the shortage popup).
    int RequiredAmount = 0;
    // The price of one road times the drawn roads beyond the free ones; 0 when the free roads
    // cover them all.
    int FullPrice = 0;
    int FreeAmount = 0;
    // For a price in products: the product.
    int ProductId = 0;

    void Clear() { *this = PurchaseData(); }
};

// The build confirm panel's mediator. It shows the panel when build mode starts and hides it when
// build mode ends, keeps the buttons hidden while a finger is down, prices the drawn roads on the
// balance panel, and on confirm pays for them, updates the shop's free road counts and has the
// construction controller apply the change; on cancel of a building placement it plays the
// closing effect, has the controller undo the placement and goes back to the building's panel or
// to the shop; on cancel of road editing it undoes the roads at once.
//
// Road prices in several products, energy or workers are refused: the pending payment is cleared,
// an error is logged and confirming them builds nothing. Main thread only.
class BuildConfirmPanelMediator final : public UIMediator<BuildConfirmPanelView, IBuildConfirmPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    IConstructionController* jConstructionController = nullptr;
    BuildingConstructor* jBuildingConstructor = nullptr;
    IRoadConstructor* jRoadConstructor = nullptr;  // may be null: no roads are edited
    IBuildingShopService* jBuildingShopService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IGameManager* jGameManager = nullptr;
    IBuildConfirmPanelModel* jModel = nullptr;
    input::PointerInput* jPointerInput = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;
    SignalOnCancelConstractInView* jSignalOnCancelConstractInView = nullptr;
    SignalOnCloseConstractInView* jSignalOnCloseConstractInView = nullptr;
    TileOfRoadEditedSignal* jTileOfRoadEditedSignal = nullptr;
    SignalSetActiveConstructConfirmUI* jSignalSetActiveConstructConfirmUI = nullptr;
    SignalChangeConfirmButtonTutorial* jSignalChangeConfirmButtonTutorial = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;
    RewardPanelOpenedSignal* jRewardPanelOpenedSignal = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;
    SignalOnMovedMapObjectOnServer* jSignalOnMovedMapObjectOnServer = nullptr;
    SignalEnableGrid* jSignalEnableGrid = nullptr;
    SignalDisableGrid* jSignalDisableGrid = nullptr;
    OnShownBuildConfirmPanelSignal* jOnShownBuildConfirmPanelSignal = nullptr;
    SetBalanceCounterSignal* jSetBalanceCounterSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCountersSignal = nullptr;
    SetBalancePanelElementActiveSignal* jSetBalancePanelElementActiveSignal = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalOnConfirmConstructSucceed* jSignalOnConfirmConstructSucceed = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;
    SignalOnCancelConstractWithoutExit* jSignalOnCancelConstractWithoutExit = nullptr;
    SignalBuyMapObject* jSignalBuyMapObject = nullptr;
    SignalUpdateAdornmentsFreeBuildingsCount* jSignalUpdateAdornmentsFreeBuildingsCount = nullptr;
    SignalAnalyticBuildStared* jSignalAnalyticBuildStared = nullptr;
    UpdateTickSignal* jUpdateTickSignal = nullptr;

    bool IsShown() const { return m_isShown; }
    const PurchaseData& Purchase() const { return m_purchaseData; }

    // The handlers of the signals the mediator listens to.
    void OnStateChanged(bool buildModeOn);
    void OnConfirm();
    void OnCancel();
    void OnClose();
    void OnTileDrawn();
    // Prices the drawn roads and previews the cost on the balance panel.
    void SetPriceAndIcon();
    bool HaveEnoughResourcesToBuild() const;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    BuildConfirmPanelView* CurrentView() const;
    bool IsRoadMode() const;
    bool IsCreateRoadMode() const;
    bool IsPrimaryPointerHeld() const;
    void SetViewActive(bool isActive);
    void SetPosition();
    void OnMovedObject(const std::shared_ptr<IMapObject>& object);
    void DisableView(bool reset);
    void FingerLifted();
    void CloseBuild(std::function<void()> followUp);
    void ShowShortagePopup();
    void ShowPanel();
    void HidePanel();

    bool m_isShown = false;
    // True while a finished close animation cancels the construction.
    bool m_cancellingBuild = false;
    bool m_mouseIsDown = false;
    std::optional<Price> m_price;
    PurchaseData m_purchaseData;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_shownListeners;
    signals::ScopedConnection m_releaseListener;
    signals::ScopedConnection m_movedListener;
    signals::ScopedConnection m_pointerWait;
};

// Registers the panel's template (unless one is registered) under its key's name and maps its
// mediator to the scene's mediator container.
void RegisterBuildConfirmPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);
// The template alone, for a registry other than the context's whose mediators are mapped.
void RegisterBuildConfirmPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
