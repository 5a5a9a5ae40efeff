/*
 * Runs the confirm, cancel and close flow of build mode, for placing buildings and for drawing or
 * deleting roads. Signals drive it: build mode shows or hides the panel, each edited road tile is
 * priced into m_purchaseData, and a confirm charges from that record before the construction
 * controller applies the change. Buildings bring up the buttons through SetPosition on touch
 * release, roads through OnTileDrawn and FingerLifted once the pointer is up. m_isShown follows
 * build mode rather than the panel's visibility, so the panel can be hidden and shown again within
 * one session. Closing a placement is asynchronous: CloseBuild plays an animation and cancels only
 * when it has finished.
 */
#include "ui/hud/buildconfirm/BuildConfirmPanelMediator.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "city/map/BuildingConstructor.h"
#include "city/map/BusinessSectorExtensions.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "roads/IRoadConstructor.h"
#include "tutorial/TutorialConstructSignals.h"
#include "ui/framework/MecanimEffect.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/UIMediatorContainer.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// `price` with every currency and product amount multiplied by `count`.
Price MultipliedPrice(const Price& price, int count) {
    // Works on a clone, so the stored price of one road (m_price) stays as it is for the next
    // confirm.
    Price result = price.Clone();
    result.SoftPrice *= count;
    result.HardPrice *= count;
    result.KeysPrice *= count;
    result.BrickPrice *= count;
    result.EnergyPrice *= count;
    // The product list is optional, and a price in plain currency may not have one.
    if (result.ProductsPrice.has_value()) {
        for (auto& [productId, amount] : *result.ProductsPrice) {
            amount *= count;
        }
    }
    return result;
}

}  // namespace

void BuildConfirmPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jConstructionController)(jBuildingConstructor)(jPlayerResources)(jGameManager)(jModel)(jSignalOnConstructControllerChangeState)(jSignalOnConfirmConstractInView)(jSignalOnCancelConstractInView)(jSignalOnCloseConstractInView)(jTileOfRoadEditedSignal)(jSignalSetActiveConstructConfirmUI)(jSignalChangeConfirmButtonTutorial)(jPlayerOpenedPanelSignal)(jRewardPanelOpenedSignal)(jSignalCloseBuildingConfirmPanel)(jSignalOnReleaseTouch)(jSignalOnMovedMapObjectOnServer)(jSignalEnableGrid)(jSignalDisableGrid)(jOnShownBuildConfirmPanelSignal)(jSetBalanceCounterSignal)(jResetBalanceCountersSignal)(jSetBalancePanelElementActiveSignal)(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSignalOnConfirmConstructSucceed)(jSignalOnCancelConstruct)(jSignalOnCancelConstractWithoutExit)(jSignalBuyMapObject)(jSignalUpdateAdornmentsFreeBuildingsCount)(jSignalAnalyticBuildStared)(jUpdateTickSignal);
    // The road constructor is optional and stays null when nothing is bound, so its users here
    // test it for null, directly or through IsCreateRoadMode.
    in.IfBound(jRoadConstructor);
    in(jBuildingShopService)(jPointerInput);
}

void BuildConfirmPanelMediator::OnRegister() {
    UIMediator::OnRegister();
    // The handlers capture this as a raw pointer, so these connections must be cut in OnRemove
    // before the mediator goes away.
    m_listeners +=
        jSignalOnConstructControllerChangeState->AddListener([this](bool on) { OnStateChanged(on); });
    m_listeners += jSignalOnConfirmConstractInView->AddListener([this]() { OnConfirm(); });
    m_listeners += jSignalOnCancelConstractInView->AddListener([this]() { OnCancel(); });
    m_listeners += jSignalOnCloseConstractInView->AddListener([this]() { OnClose(); });
    m_listeners += jTileOfRoadEditedSignal->AddListener([this]() { OnTileDrawn(); });
    m_listeners +=
        jSignalSetActiveConstructConfirmUI->AddListener([this](bool reset) { DisableView(reset); });
    m_listeners +=
        jSignalChangeConfirmButtonTutorial->AddListener([this](bool active) { SetViewActive(active); });
    // A panel opened by the player counts as a cancel, while a reward panel or the close signal
    // counts as a close. Both go through the view's own click handlers, and nothing happens while
    // the panel is not visible.
    m_listeners += jPlayerOpenedPanelSignal->AddListener([this]() {
        if (BuildConfirmPanelView* view = CurrentView()) {
            view->OnCancelClicked();
        }
    });
    const auto close = [this]() {
        if (BuildConfirmPanelView* view = CurrentView()) {
            view->OnCloseClicked();
        }
    };
    m_listeners += jRewardPanelOpenedSignal->AddListener(close);
    m_listeners += jSignalCloseBuildingConfirmPanel->AddListener(close);
}

void BuildConfirmPanelMediator::OnRemove() {
    m_listeners.DisconnectAll();
    // These three are not part of m_listeners: they come and go with a placement or a drag, and
    // one may still be connected when the mediator is removed in the middle of it.
    m_releaseListener.Disconnect();
    m_movedListener.Disconnect();
    m_pointerWait.Disconnect();
    UIMediator::OnRemove();
}

// Null while the panel is not visible, so callers must test the result even when build mode is on.
BuildConfirmPanelView* BuildConfirmPanelMediator::CurrentView() const {
    return ViewVisible() ? View() : nullptr;
}

bool BuildConfirmPanelMediator::IsRoadMode() const {
    return jConstructionController->IsRoadBuildingMode();
}

bool BuildConfirmPanelMediator::IsCreateRoadMode() const {
    return jRoadConstructor != nullptr && jRoadConstructor->IsCreateRoadMode();
}

// A held left mouse button or at least one touch counts as a finger down, so the same waiting
// logic serves mouse and touch input.
bool BuildConfirmPanelMediator::IsPrimaryPointerHeld() const {
    return jPointerInput->GetMouseButton(input::MouseButton::Left) || jPointerInput->TouchCount() > 0;
}

// Leaves m_isShown alone. That lets OnTileDrawn bring the panel back after a road cancel has
// hidden it while build mode is still on.
void BuildConfirmPanelMediator::ShowPanel() {
    UIMediator::Show(std::any());
}

void BuildConfirmPanelMediator::HidePanel() {
    UIMediator::Hide();
}

// Acts only on a change: a repeated "on" or "off" finds m_isShown already set and does nothing, so
// the panel is not shown or hidden twice.
void BuildConfirmPanelMediator::OnStateChanged(bool buildModeOn) {
    if (buildModeOn && !m_isShown) {
        m_isShown = true;
        ShowPanel();
    } else if (!buildModeOn && m_isShown) {
        m_isShown = false;
        HidePanel();
    }
}

// Switches the button object on or off and picks the look of the confirm button. Without a visible
// panel it does nothing, so the panel must be shown first.
void BuildConfirmPanelMediator::SetViewActive(bool isActive) {
    BuildConfirmPanelView* view = CurrentView();
    if (view == nullptr) {
        return;
    }
    // True while roads are drawn, or while a building is placed where construction is available;
    // false while roads are deleted or the spot does not allow building.
    const bool create =
        IsCreateRoadMode() || (!IsRoadMode() && jBuildingConstructor->IsConstructionAvailable());
    view->SetConfirmButtonView(create);
    engine::GameObject& object = view->GetGameObject();
    if (isActive && !object.ActiveSelf()) {
        view->PlayHighlightAnims();
    }
    // Stands before the early return below, so the balance preview is reset even when the buttons
    // were already hidden.
    if (!isActive) {
        jResetBalanceCountersSignal->Dispatch(true, false);
    }
    if (object.ActiveSelf() == isActive) {
        return;
    }
    // Outside road editing and the building tutorial the buttons never appear: buildings are
    // confirmed by the view's validation on release.
    object.SetActive(isActive && (IsRoadMode() || jModel->IsInBuildingTutorial()));
}

// Starts with the buttons hidden. Road editing stops halfway, since OnTileDrawn drives its
// buttons; a building placement goes on to set the view's target and listen for touch releases and
// moved objects.
void BuildConfirmPanelMediator::OnShown() {
    UIMediator::OnShown();
    if (std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel()) {
        jSignalEnableGrid->Dispatch(selected);
    }
    if (!jModel->IsQuickBuild()) {
        jOnShownBuildConfirmPanelSignal->Dispatch(true);
    }
    jResetBalanceCountersSignal->Dispatch(true, false);
    SetViewActive(false);
    if (IsRoadMode()) {
        return;
    }
    if (BuildConfirmPanelView* view = CurrentView()) {
        view->SetTarget(jConstructionController->SelectedObjectView());
    }
    // Connected here and cut in OnHidden, so releases matter only while a placement is on screen.
    // Assigning a new connection to the scoped member replaces the earlier one.
    m_releaseListener = jSignalOnReleaseTouch->AddListener([this]() { SetPosition(); });
    m_movedListener = jSignalOnMovedMapObjectOnServer->AddListener(
        [this](const std::shared_ptr<IMapObject>& object) { OnMovedObject(object); });
    // With the finger still down, the buttons wait for the release signal connected above;
    // otherwise no release is coming and SetPosition has to run now.
    if (IsPrimaryPointerHeld()) {
        SetViewActive(false);
    } else {
        SetPosition();
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    // Clears the flag set by DisableView, so that later releases can show the buttons again.
    jModel->DisableView(false);
}

void BuildConfirmPanelMediator::OnHidden() {
    jSignalDisableGrid->Dispatch();
    m_movedListener.Disconnect();
    // SetPosition may have left the accept button disabled for an unsuitable spot; without this
    // the next session would start with that state.
    jModel->AcceptButtonEnabled().SetValue(true);
    if (!jModel->IsQuickBuild()) {
        jOnShownBuildConfirmPanelSignal->Dispatch(false);
    }
    m_releaseListener.Disconnect();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jResetBalanceCountersSignal->Dispatch(true, false);
    UIMediator::OnHidden();
}

// Moves nothing: it shows the buttons for the selected object and enables accept only where
// construction is available. The accept state is refreshed even when the model's DisableView flag
// keeps the buttons hidden.
void BuildConfirmPanelMediator::SetPosition() {
    if (jConstructionController->SelectedObjectView() == nullptr) {
        return;
    }
    if (!jModel->DisableView()) {
        SetViewActive(true);
    }
    jModel->AcceptButtonEnabled().SetValue(jConstructionController->IsConstructionAvailable());
}

// Closes the placement when a mergeable object has moved to the very cell where the selected view
// stands. Other objects and other cells are ignored.
void BuildConfirmPanelMediator::OnMovedObject(const std::shared_ptr<IMapObject>& object) {
    if (object == nullptr || dynamic_cast<IMergeable*>(object.get()) == nullptr) {
        return;
    }
    MapObjectView* selected = jConstructionController->SelectedObjectView();
    if (selected != nullptr && selected->GridPosition().x == object->MapPosition().intX() &&
        selected->GridPosition().y == object->MapPosition().intY()) {
        // Goes through the signal rather than calling OnClose directly, so other listeners of the
        // close hear it too; this mediator receives it through its own listener.
        jSignalOnCloseConstractInView->Dispatch();
    }
}

// Hides the buttons and sets a flag in the model that stops SetPosition from showing them again. A
// second call finds the flag set and returns, so the counters are not reset twice.
void BuildConfirmPanelMediator::DisableView(bool reset) {
    BuildConfirmPanelView* view = CurrentView();
    if (jModel->DisableView() || view == nullptr || !view->Visible()) {
        return;
    }
    view->GetGameObject().SetActive(false);
    jModel->DisableView(true);
    if (reset) {
        jResetBalanceCountersSignal->Dispatch(true, false);
    }
}

// Runs for each edited tile. The price is refreshed every time, but only the first tile of a drag
// starts the wait for the finger to lift.
void BuildConfirmPanelMediator::OnTileDrawn() {
    if (!ViewVisible()) {
        ShowPanel();
    }
    SetPriceAndIcon();
    // A wait is already running for this drag, and a second one would only replace it.
    if (m_mouseIsDown) {
        return;
    }
    if (!IsPrimaryPointerHeld()) {
        FingerLifted();
        return;
    }
    m_mouseIsDown = true;
    if (BuildConfirmPanelView* view = CurrentView(); view != nullptr && view->OnEnabled) {
        view->OnEnabled(false);
    }
    SetViewActive(false);
    // The pointer is polled on each update tick until it is up. Disconnecting before FingerLifted
    // makes the end of the drag run once.
    m_pointerWait = jUpdateTickSignal->AddListener([this]() {
        if (!IsPrimaryPointerHeld()) {
            m_pointerWait.Disconnect();
            FingerLifted();
        }
    });
}

// Ends the drag, then shows the buttons only if there is a road selection and a view that belongs
// to it.
void BuildConfirmPanelMediator::FingerLifted() {
    m_mouseIsDown = false;
    if (jRoadConstructor == nullptr || !jRoadConstructor->HasSelection()) {
        return;
    }
    MapObjectView* target = jConstructionController->SelectedObjectView();
    // Without a selected view, the road element at the last edited position is looked up on the
    // map of the road's own sector.
    if (target == nullptr) {
        const std::shared_ptr<IMapObject> road = jRoadConstructor->SelectedModel();
        CityMapView* mapView =
            road != nullptr
                ? jGameManager->GetMapView(BusinessSectorExtensions::ToBusinessSectorType(road->SectorId()))
                : nullptr;
        target = mapView != nullptr ? mapView->GetRoadElement(jRoadConstructor->LastPosition()) : nullptr;
    }
    if (target != nullptr) {
        SetViewActive(true);
    }
}

// Fills m_purchaseData for the whole drawn selection and sends the cost to the balance panel as a
// negative value. It is run again after every tile and after the shortage popup closes, because
// both the road count and the player's balance may have changed.
void BuildConfirmPanelMediator::SetPriceAndIcon() {
    if (jRoadConstructor == nullptr || !jRoadConstructor->HasSelection()) {
        return;
    }
    // Deleting roads costs nothing, so a price left from earlier drawing must not survive into the
    // confirm.
    if (!jRoadConstructor->IsCreateRoadMode()) {
        m_purchaseData.Clear();
        return;
    }
    const std::shared_ptr<IMapObject> road = jRoadConstructor->SelectedModel();
    const BuildingItemData* item =
        road != nullptr ? jBuildingShopService->GetAdornmentDataListById(road->ObjectTypeID().Value())
                        : nullptr;
    if (item == nullptr || item->Instance == nullptr) {
        return;
    }
    m_price = item->Instance->Price;
    m_purchaseData.FreeAmount = item->FreeBuildingsCount;
    CounterInfo counter;
    counter.Comparative = true;
    const int roads = jRoadConstructor->GetRoadsCount();
    // Only roads beyond the free ones are paid for: at 50 per road, 5 roads with 2 free give 50 *
    // 3 = 150. With 5 or more free the price is 0, which also keeps the difference from going
    // negative.
    const auto fullPriceOf = [&](int perRoad) {
        if (m_purchaseData.FreeAmount < roads) {
            m_purchaseData.FullPrice = perRoad * (roads - m_purchaseData.FreeAmount);
        } else {
            m_purchaseData.FullPrice = 0;
            m_purchaseData.RequiredAmount = 0;
        }
    };
    // Shared by the single-currency prices. With a full price of 150 and 100 held, the counter
    // shows -150 and RequiredAmount is 50; with 150 or more held, RequiredAmount is 0.
    const auto currency = [&](PriceType type, int perRoad, BalancePanelElement element, int held,
                              bool withPrice) {
        fullPriceOf(perRoad);
        m_purchaseData.Type = type;
        counter.ElementType = element;
        counter.Value = -m_purchaseData.FullPrice;
        if (withPrice) {
            counter.Price = *m_price;
        }
        m_purchaseData.RequiredAmount = held < m_purchaseData.FullPrice ? m_purchaseData.FullPrice - held : 0;
    };
    const Price& price = *m_price;
    switch (static_cast<int>(price.PriceType)) {
        // A free road returns before the dispatch at the end, so no cost preview is sent for it.
        case static_cast<int>(PriceType::None):
            m_purchaseData.Type = PriceType::None;
            m_purchaseData.FullPrice = 0;
            m_purchaseData.RequiredAmount = 0;
            return;
        case static_cast<int>(PriceType::Soft):
            currency(PriceType::Soft, price.SoftPrice, BalancePanelElement::SoftCurrency,
                     jPlayerResources->SoftCurrency(), false);
            break;
        case static_cast<int>(PriceType::Hard):
            currency(PriceType::Hard, price.HardPrice, BalancePanelElement::HardCurrency,
                     jPlayerResources->HardCurrency(), false);
            break;
        case static_cast<int>(PriceType::Key):
            currency(PriceType::Key, price.KeysPrice, BalancePanelElement::KeyCurrency,
                     jPlayerResources->KeyCurrency(), false);
            break;
        // Bricks and products share one balance element, and both send the price along with the
        // counter.
        case static_cast<int>(PriceType::Brick):
            currency(PriceType::Brick, price.BrickPrice, BalancePanelElement::ResourcesCurrency,
                     jPlayerResources->BrickCurrency(), true);
            break;
        case static_cast<int>(PriceType::Resources): {
            const bool hasProduct = price.ProductsPrice.has_value() && !price.ProductsPrice->empty();
            // Only the first product of the list is priced. An empty list gives a price of 0 and
            // product id 0.
            fullPriceOf(hasProduct ? price.ProductsPrice->front().second : 0);
            m_purchaseData.Type = PriceType::Resources;
            m_purchaseData.ProductId = hasProduct ? price.ProductsPrice->front().first : 0;
            counter.ElementType = BalancePanelElement::ResourcesCurrency;
            counter.Value = -m_purchaseData.FullPrice;
            counter.Price = price;
            break;
        }
        default:
            // Several products, energy or workers: no road is priced that way. Nothing stays of an
            // earlier road's price, so a confirm cannot charge it.
            m_purchaseData.Clear();
            // Set again after the clear so that OnConfirm can recognise the type and refuse. Left
            // at None, the roads would count as affordable and be built for nothing.
            m_purchaseData.Type = price.PriceType;
            FD_LOG_ERROR(LoggingChannel::Ui, "[BuildConfirmPanel] Road price type " +
                                                 PriceTypeName(price.PriceType) + " (" +
                                                 std::to_string(static_cast<int>(price.PriceType)) +
                                                 ") is not supported: nothing is built.");
            break;
    }
    jSetBalanceCounterSignal->Dispatch(counter);
}

// Compares the balance as it is now, not as it was when the roads were priced, with the pending
// full price.
bool BuildConfirmPanelMediator::HaveEnoughResourcesToBuild() const {
    const int full = m_purchaseData.FullPrice;
    switch (m_purchaseData.Type) {
        case PriceType::None: return true;
        case PriceType::Soft: return jPlayerResources->SoftCurrency() >= full;
        case PriceType::Hard: return jPlayerResources->HardCurrency() >= full;
        case PriceType::Key: return jPlayerResources->KeyCurrency() >= full;
        case PriceType::Brick: return jPlayerResources->BrickCurrency() >= full;
        case PriceType::Resources:
            // A price of 0 passes without a product lookup, since ProductId may then be 0 and name
            // no product.
            return full == 0 ||
                   jPlayerResources->GetProductCount(Id<Product>(m_purchaseData.ProductId)) >= full;
        default: return false;
    }
}

// A product shortage shows the price of all paid roads, built from m_price; the other types show
// only the missing amount from RequiredAmount.
void BuildConfirmPanelMediator::ShowShortagePopup() {
    std::shared_ptr<PopupSettings> settings;
    if (m_purchaseData.Type == PriceType::Resources && m_price.has_value()) {
        Price price = m_price->Clone();
        if (price.ProductsPrice.has_value() && !price.ProductsPrice->empty()) {
            // The binding copies the pair, which matters because the list it came from is replaced
            // below. With 3 of a product per road, 6 roads and 2 free, the popup asks for 4 * 3 =
            // 12.
            const auto [productId, perRoad] = price.ProductsPrice->front();
            const int paid = jRoadConstructor->GetRoadsCount() - m_purchaseData.FreeAmount;
            price.ProductsPrice = Price::ProductAmounts{{productId, paid * perRoad}};
        }
        settings = std::make_shared<NotEnoughResourcesPopupSettings>(std::move(price));
    } else {
        settings = std::make_shared<NotEnoughMoneyPopupSettings>(
            WorthData(WorthData::GetWorthType(m_purchaseData.Type), 0, m_purchaseData.RequiredAmount));
    }
    // The popup may close after the mediator is gone, so its callback holds a reference that is
    // checked instead of a raw this.
    const engine::ObjectRef<BuildConfirmPanelMediator> self(this);
    ShowPopup(std::move(settings), [self](PopupResult) {
        if (BuildConfirmPanelMediator* mediator = self.Get()) {
            mediator->SetPriceAndIcon();
        }
    });
}

// The order is refuse, check the balance, pay, report the road counts, then apply the change. Both
// early returns come before the payment, so a refused confirm takes nothing from the player and
// leaves the construction untouched.
void BuildConfirmPanelMediator::OnConfirm() {
    const bool unsupportedPrice =
        m_purchaseData.Type != PriceType::None && m_purchaseData.Type != PriceType::Soft &&
        m_purchaseData.Type != PriceType::Hard && m_purchaseData.Type != PriceType::Key &&
        m_purchaseData.Type != PriceType::Brick && m_purchaseData.Type != PriceType::Resources;
    // Must come before the balance check: that check also fails for these types and would open a
    // shortage popup for a price the panel cannot handle.
    if (IsCreateRoadMode() && unsupportedPrice) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[BuildConfirmPanel] The drawn roads have a price of type " +
                                             PriceTypeName(m_purchaseData.Type) + ": nothing is built.");
        m_purchaseData.Clear();
        return;
    }
    // The shortage stops only newly drawn roads; deleting roads and placing buildings go on
    // whatever the pending payment says.
    if (!HaveEnoughResourcesToBuild() && IsCreateRoadMode()) {
        ShowShortagePopup();
        return;
    }
    // Read before ConfirmChangeObject, so the payment and the reports below use the count of the
    // pending selection.
    const int roads = jRoadConstructor != nullptr ? jRoadConstructor->GetRoadsCount() : 0;
    // FullPrice decides whether to charge, because m_price keeps its last value after the purchase
    // data is cleared. A full price above 0 also means there are more roads than free ones, so the
    // paid count is positive.
    if (m_purchaseData.FullPrice > 0 && m_price.has_value()) {
        const int paid = roads - m_purchaseData.FreeAmount;
        const Price paidPrice = MultipliedPrice(*m_price, paid);
        jPlayerResources->RemoveCurrencyOrProduct(&paidPrice);
        jSignalBuyMapObject->Dispatch(jConstructionController->SelectedModel(), paid);
    }
    if (IsCreateRoadMode()) {
        const std::shared_ptr<IMapObject> road = jRoadConstructor->SelectedModel();
        if (road != nullptr) {
            // Reports all drawn roads, paid and free alike: 5 drawn roads are sent as 5 even when
            // 2 of them were free.
            jSignalUpdateAdornmentsFreeBuildingsCount->Dispatch(
                std::map<int, int>{{road->ObjectTypeID().Value(), roads}},
                UpdateFreeAdornmentsCountOptions::Decrease);
        }
        jSignalAnalyticBuildStared->Dispatch(road, m_price.has_value() ? m_price->PriceType : PriceType::None,
                                             roads);
    } else if (jRoadConstructor != nullptr && jRoadConstructor->IsDeleteRoadMode()) {
        // Each removed road is given back to the shop's free count one by one, as the removed
        // objects may be of different types. Entries without an object are skipped.
        for (const auto& [position, removed] : jRoadConstructor->MapObjectsDictionaryToMount()) {
            if (removed != nullptr) {
                jSignalUpdateAdornmentsFreeBuildingsCount->Dispatch(
                    std::map<int, int>{{removed->ObjectTypeID().Value(), 1}},
                    UpdateFreeAdornmentsCountOptions::Increase);
            }
        }
    }
    jConstructionController->ConfirmChangeObject();
    jGameManager->UpdateRoads();
    // Road editing stays open after a confirm: the buttons go away until the next drag, and the
    // cleared payment keeps a second confirm from charging the same roads again.
    if (IsRoadMode()) {
        SetViewActive(false);
        m_purchaseData.Clear();
    } else if (!jModel->IsQuickBuild()) {
        jSignalOnConfirmConstructSucceed->Dispatch();
    }
}

// A building placement closes with the animation and then returns to where the player came from.
// Road editing is undone at once, without it.
void BuildConfirmPanelMediator::OnCancel() {
    if (!m_isShown) {
        return;
    }
    if (!IsRoadMode()) {
        // The selection and the tapped view are taken before CloseBuild, because the follow-up
        // runs after the controller has cancelled the change.
        const std::shared_ptr<IMapObject> selected = jConstructionController->SelectedModel();
        MapObjectView* tapped = jBuildingShopService->BuildingPanelViewTapped();
        const engine::ObjectRef<MapObjectView> tappedRef(tapped);
        ShowWindowSignal* showWindow = jShowWindowSignal;
        // hadTapped is kept apart from the reference: if the tapped view is destroyed during the
        // animation, the follow-up does nothing instead of opening the shop.
        CloseBuild([tappedRef, selected, showWindow, hadTapped = tapped != nullptr]() {
            if (hadTapped) {
                if (auto* building = dynamic_cast<AMapBuildingView*>(tappedRef.Get())) {
                    building->OnMapObjectViewTap();
                }
                return;
            }
            showWindow->Dispatch(typeid(IBuildingsShopPanelView), std::any(selected));
        });
        return;
    }
    jConstructionController->CancelChangeObject();
    jGameManager->UpdateRoads();
    // Hides the panel but leaves m_isShown true, so the next edited tile can show it again without
    // build mode being restarted.
    HidePanel();
    jSignalOnCancelConstractWithoutExit->Dispatch();
    m_purchaseData.Clear();
}

void BuildConfirmPanelMediator::OnClose() {
    // Forgets the tapped building, so a later cancel does not return to its panel.
    jBuildingShopService->BuildingPanelViewTapped(nullptr);
    m_purchaseData.Clear();
    CloseBuild(nullptr);
}

// Plays the closing animation, then cancels the construction and runs followUp, which may be
// empty. When the close is refused, followUp is dropped without being run.
void BuildConfirmPanelMediator::CloseBuild(std::function<void()> followUp) {
    BuildConfirmPanelView* view = CurrentView();
    // A cancel that does not end build mode may ask for the close again (through the close
    // signal): that second close would play the animation and cancel again, without end.
    if (!m_isShown || view == nullptr || view->IsClosing() || m_cancellingBuild) {
        return;
    }
    const engine::ObjectRef<BuildConfirmPanelMediator> self(this);
    view->PlayCloseAnims([self, followUp = std::move(followUp)]() {
        BuildConfirmPanelMediator* mediator = self.Get();
        if (mediator == nullptr) {
            return;
        }
        // Checked again because build mode may have ended while the animation played. The cancel
        // is then skipped, but the follow-up still runs.
        if (mediator->m_isShown && !mediator->m_cancellingBuild) {
            mediator->m_cancellingBuild = true;
            // From here on a touch release must not show the buttons of a placement that is being
            // undone.
            mediator->m_releaseListener.Disconnect();
            mediator->jConstructionController->CancelChangeObject();
            mediator->jGameManager->UpdateRoads();
            mediator->jSetBalancePanelElementActiveSignal->Dispatch(BalancePanelElement::ResourcesCurrency,
                                                                    false);
            mediator->jSignalOnCancelConstruct->Dispatch();
            // Lowered only after the cancel signal has been sent, so a listener that asks for a
            // close during it is still turned away.
            mediator->m_cancellingBuild = false;
        }
        if (followUp) {
            followUp();
        }
    });
}

void RegisterBuildConfirmPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    RegisterBuildConfirmPanelTemplate(registry);
    mediationBinder.Bind<UIMediatorContainer>().To<BuildConfirmPanelMediator>();
}

void RegisterBuildConfirmPanelTemplate(assets::TemplateRegistry& registry) {
    // The name comes from the view's interface type, so a template already registered under that
    // name is kept and this one is not added.
    const std::string name = ioc::ShortTypeName(typeid(IBuildConfirmPanelView));
    if (!registry.Has(name)) {
        registry.Register(name, [](engine::GameObject& root) {
            // A bar below the screen's centre: cancel on the left, accept on the right, and close
            // at the bar's top right corner. No two buttons overlap, so a press reaches the one
            // under the finger.
            auto& bar = root.AddComponent<ui::RectTransform>();
            bar.SetSizeDelta({560.0f, 240.0f});
            bar.SetAnchoredPosition({0.0f, -300.0f});
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<MecanimEffect>();
            root.AddComponent<BuildConfirmPanelView>();
            // Builds a button whose own image is its target graphic. The child is returned so that
            // the caller can add more to it, as is done for accept.
            const auto addButton = [&root](std::string_view childName, engine::Vector2 position,
                                           engine::Vector2 size) -> engine::GameObject& {
                engine::GameObject& child = root.CreateChild(std::string(childName));
                auto& rect = child.AddComponent<ui::RectTransform>();
                rect.SetSizeDelta(size);
                rect.SetAnchoredPosition(position);
                auto& image = child.AddComponent<ui::Image>();
                child.AddComponent<ui::Button>().SetTargetGraphic(&image);
                return child;
            };
            engine::GameObject& accept =
                addButton(BuildConfirmPanelView::kAcceptButton, {100.0f, -20.0f}, {160.0f, 160.0f});
            accept.AddComponent<engine::Animator>();
            for (const std::string_view image :
                 {BuildConfirmPanelView::kConfirmTopImage, BuildConfirmPanelView::kConfirmBottomImage}) {
                engine::GameObject& child = accept.CreateChild(std::string(image));
                auto& rect = child.AddComponent<ui::RectTransform>();
                // Anchors at opposite corners with a zero size delta stretch the image over the
                // whole accept button, whatever its size.
                rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                rect.SetSizeDelta({0.0f, 0.0f});
                // The two images lie over the button, so they must not catch the press meant for
                // it.
                child.AddComponent<ui::Image>().SetRaycastTarget(false);
            }
            addButton(BuildConfirmPanelView::kCancelButton, {-100.0f, -20.0f}, {160.0f, 160.0f});
            // Taken around their centres, accept spans x 20 to 180 and close 190 to 270, which
            // leaves a gap of 10 between them. Moving or enlarging either one has to keep that
            // gap.
            addButton(BuildConfirmPanelView::kCloseButton, {230.0f, 80.0f}, {80.0f, 80.0f});
        });
    }
}

}  // namespace fd
