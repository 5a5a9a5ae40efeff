/*
 * Waits for goods to be collected, production to finish, an order reward to be taken, a truck to
 * return or fields to be harvested, and completes the tutorial action when the game reports it.
 * Where a pre-activation check exists, it reads the building's present state, so that work already
 * done is not asked for again. Activation connects to signals only while the action is guiding and
 * not complete, and the handlers then filter by building, product or truck where the action names
 * one. Completion or deactivation drops the connections, after which later reports have no effect.
 */
#include "tutorial/guide/actions/GoodsActions.h"

#include <algorithm>
#include <any>
#include <typeindex>
#include <typeinfo>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/MinePanel.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/panels/ProduceSlotInterfaces.h"
#include "ui/panels/ProductionPanelView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

namespace fd {
namespace {

// Compares identity, not content. The second pointer is converted to IMapObject before the
// comparison, since the same object can have a different address when seen through another of its
// interfaces. Two null pointers do not count as the same object, so an unset building matches
// nothing.
template <typename T>
bool SameObject(const std::shared_ptr<IMapObject>& a, const std::shared_ptr<T>& b) {
    return a != nullptr && b != nullptr && a.get() == static_cast<const IMapObject*>(b.get());
}

}  // namespace

// --- TutorialActionCollectProducedProducts ---

void TutorialActionCollectProducedProducts::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jOnProductProduceAndCollectSignal)(jSignalOnMineProduceSlotFinished);
}

// Goods still being made count as well as goods that are ready. With one item ready and one in
// production, collecting the first leaves this true and the action goes on waiting for the second.
bool TutorialActionCollectProducedProducts::HasProductsToCollect() const {
    return _building != nullptr && (_building->HasProductsToCollect() || !_building->IsProductionEmpty());
}

// A missing building counts as done, because HasProductsToCollect is false without one; the step
// does not get stuck on it.
bool TutorialActionCollectProducedProducts::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() || !HasProductsToCollect();
}

void TutorialActionCollectProducedProducts::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    HighlightProduct();
    m_listeners += jOnProductProduceAndCollectSignal->AddListener(
        this, &TutorialActionCollectProducedProducts::OnProductProduceAndCollect);
    m_listeners += jSignalOnMineProduceSlotFinished->AddListener(
        this, &TutorialActionCollectProducedProducts::OnProduceProduced);
}

void TutorialActionCollectProducedProducts::HighlightProduct() {
    // No product object is shown for a building here: the look-at panels stay hidden.
    HideLookers();
}

// The reported product and amount are not used. The building is asked again after each of its
// collections, and the action completes only when nothing is ready and nothing is in production.
void TutorialActionCollectProducedProducts::OnProductProduceAndCollect(
    const std::shared_ptr<IMapObject>& mapObject, int /*product*/, int /*amount*/) {
    if (IsCompleted || !SameObject(mapObject, _building)) {
        return;
    }
    if (!HasProductsToCollect()) {
        DoCompleteAction(false);
        return;
    }
    HighlightProduct();
}

// A finished slot means there is more to collect, not that the work is done, so this only
// refreshes the pointing and never completes.
void TutorialActionCollectProducedProducts::OnProduceProduced(Id_IMapObject productionBuildingId) {
    if (!IsCompleted && _building != nullptr && productionBuildingId == _building->MapID()) {
        HighlightProduct();
    }
}

// Overridden so that a cancelled action loses its listeners as well as a completed one, without
// waiting for Deactivate.
void TutorialActionCollectProducedProducts::DoCompleteAction(bool isCancel) {
    TutorialAction::DoCompleteAction(isCancel);
    m_listeners.DisconnectAll();
}

void TutorialActionCollectProducedProducts::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners.DisconnectAll();
}

// --- TutorialActionFinishFactoryOrMineProduction ---

void TutorialActionFinishFactoryOrMineProduction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jShowWindowSignal)(jSignalFactoryProduceSlotFinished)(jSignalOnMineProduceSlotFinished)(jSignalOnShownPanel);
}

// Goods waiting in the building show that a production has finished already, so there is nothing
// left to speed up.
bool TutorialActionFinishFactoryOrMineProduction::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() ||
           (ProductionBuilding != nullptr && ProductionBuilding->HasProductsToCollect());
}

// The mine is tested first, then the factory. A null building or one of another kind gives
// nullopt, and the callers then treat the action as having no panel.
std::optional<std::type_index> TutorialActionFinishFactoryOrMineProduction::PanelType() const {
    // The panels are kept by the UI manager under their interfaces.
    if (std::dynamic_pointer_cast<IMineObject>(ProductionBuilding) != nullptr) {
        return std::type_index(typeid(IMinePanelView));
    }
    if (std::dynamic_pointer_cast<IFactoryObject>(ProductionBuilding) != nullptr) {
        return std::type_index(typeid(IFactoryPanelView));
    }
    return std::nullopt;
}

// The view is looked up by its interface type and then cast across to UIPanelView. The result is
// null when the building has no panel type, the view is not active, or it is not a UIPanelView.
UIPanelView* TutorialActionFinishFactoryOrMineProduction::Panel() const {
    const std::optional<std::type_index> type = PanelType();
    return type ? dynamic_cast<UIPanelView*>(jUIManager->GetActiveView(*type)) : nullptr;
}

void TutorialActionFinishFactoryOrMineProduction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    m_listeners +=
        jSignalOnShownPanel->AddListener(this, &TutorialActionFinishFactoryOrMineProduction::OnPanelShown);
    m_listeners += jSignalFactoryProduceSlotFinished->AddListener(
        this, &TutorialActionFinishFactoryOrMineProduction::OnFinished);
    m_listeners += jSignalOnMineProduceSlotFinished->AddListener(
        this, &TutorialActionFinishFactoryOrMineProduction::OnFinished);
    const std::optional<std::type_index> type = PanelType();
    // With no panel to open, the action still waits: the listeners connected above complete it
    // when the building's production finishes.
    if (!type) {
        return;
    }
    UIPanelView* panel = Panel();
    if (panel != nullptr && panel->Visible()) {
        HighlightSkipButton();
    } else {
        // Opened as the building's own tap opens it, so its mediator shows the building's slots;
        // its showing reaches OnPanelShown.
        jShowWindowSignal->Dispatch(*type,
                                    std::any(std::dynamic_pointer_cast<IMapBuilding>(ProductionBuilding)));
    }
}

// Any mine or factory panel gets this far, whichever building it was opened for.
// HighlightSkipButton then looks up the panel by the type of ProductionBuilding, so a factory
// panel shown for a mine action does nothing while no mine panel is active.
void TutorialActionFinishFactoryOrMineProduction::OnPanelShown(UIPanelView* view) {
    if (!IsCompleted &&
        (dynamic_cast<MinePanelView*>(view) != nullptr || dynamic_cast<FactoryPanelView*>(view) != nullptr)) {
        HighlightSkipButton();
    }
}

// Walks from the panel to its first slot, the slot's controls and their skip button. Each link may
// be missing while the panel is still being filled, and null then means that there is no button
// yet. Only the first slot is looked at.
engine::GameObject* TutorialActionFinishFactoryOrMineProduction::SkipButtonObject() const {
    auto* panel = dynamic_cast<ProductionPanelView*>(Panel());
    if (panel == nullptr || !panel->Visible()) {
        return nullptr;
    }
    IProduceSlotView* slot = panel->FirstSlotView();
    auto* controls = slot != nullptr ? slot->SlotObject().GetComponent<IProduceControlsView>() : nullptr;
    ui::Button* skip = controls != nullptr ? controls->SkipButton() : nullptr;
    return skip != nullptr ? &skip->GetGameObject() : nullptr;
}

void TutorialActionFinishFactoryOrMineProduction::HighlightSkipButton() {
    if (Panel() == nullptr) {
        return;
    }
    fd::VeilParams veil;
    veil.PointerMode = HighlightPointerMode;
    // A panel just shown may fill its slot views a little later: the button is looked for again
    // until it is there (or the action ends).
    HideLookers();
    // No object is passed directly; the getter is handed over in its place. It captures this and
    // looks the button up afresh on each call, so it keeps no pointer to a slot view that the
    // panel may replace.
    SetHighlight(nullptr, true, veil, [this] { return SkipButtonObject(); });
    TryToGetObject();
}

// Serves both the factory and the mine signal. The map id picks out this building, so a production
// finished elsewhere does not end the action.
void TutorialActionFinishFactoryOrMineProduction::OnFinished(Id_IMapObject mapID) {
    if (!IsCompleted && ProductionBuilding != nullptr && mapID == ProductionBuilding->MapID()) {
        DoCompleteAction(false);
    }
}

// Hides a visible mine panel and a visible factory panel alike, on cancel as well as on success,
// so the next action does not start underneath one. The panels are hidden and the listeners
// dropped before the base completion, which may set off further steps.
void TutorialActionFinishFactoryOrMineProduction::DoCompleteAction(bool isCancel) {
    for (const std::type_index type :
         {std::type_index(typeid(IMinePanelView)), std::type_index(typeid(IFactoryPanelView))}) {
        if (auto* panel = dynamic_cast<UIPanelView*>(jUIManager->GetActiveView(type));
            panel != nullptr && panel->Visible()) {
            panel->Hide();
        }
    }
    m_listeners.DisconnectAll();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionFinishFactoryOrMineProduction::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners.DisconnectAll();
}

// --- TutorialActionHarvestItemFromMine ---

void TutorialActionHarvestItemFromMine::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jOnProductProduceAndCollectSignal);
}

// Besides answering, this fetches the mine into _mine, which Activate and OnMineCollected rely on.
// The action counts as done when there is no mine, no slot, or no slot with a recipe for
// ProductId. For ProductId 7, slots making 3 and 7 give false and the action waits; slots making
// only 3 give true.
bool TutorialActionHarvestItemFromMine::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    _mine = GetMineFunc ? GetMineFunc() : nullptr;
    if (_mine == nullptr || _mine->CurrentProduceSlots().empty()) {
        return true;
    }
    for (const std::shared_ptr<IProduceSlot>& slot : _mine->CurrentProduceSlots()) {
        const std::shared_ptr<IProducingItemData> recipe =
            slot != nullptr ? slot->ItemDataIsProducing() : nullptr;
        if (recipe != nullptr && recipe->OutcomingProducts() == ProductId.Value()) {
            return false;
        }
    }
    return true;
}

void TutorialActionHarvestItemFromMine::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    // No mine was found by the check, so no collection could ever match; the action completes at
    // once instead of waiting.
    if (_mine == nullptr) {
        DoCompleteAction(false);
        return;
    }
    m_collected = jOnProductProduceAndCollectSignal->AddListener(
        this, &TutorialActionHarvestItemFromMine::OnMineCollected);
}

void TutorialActionHarvestItemFromMine::OnMineCollected(const std::shared_ptr<IMapObject>& mapObject,
                                                        int product, int /*amount*/) {
    // The first collection after activation decides.
    m_collected.Disconnect();
    if (!IsCompleted && SameObject(mapObject, _mine) && product == ProductId.Value()) {
        DoCompleteAction(false);
    }
}

void TutorialActionHarvestItemFromMine::Deactivate() {
    TutorialAction::Deactivate();
    m_collected.Disconnect();
}

// --- TutorialActionShipProductFromFactory ---

void TutorialActionShipProductFromFactory::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jOnProductProduceAndCollectSignal);
}

// What blocks the handover depends on Product. Without it, any finished slot does; with it, any
// slot whose recipe yields that product does, finished or not. Take slot A still making 5 and slot
// B finished with 3: without Product, B blocks; with Product 5, A blocks and B is ignored. Null
// slots are skipped, and a building with no slots is handed over.
bool TutorialActionShipProductFromFactory::IsHandedOver(const IProductionBuilding& building) const {
    for (const std::shared_ptr<IProduceSlot>& slot : building.CurrentProduceSlots()) {
        if (slot == nullptr) {
            continue;
        }
        if (!Product) {
            if (slot->IsFinishedProduce()) {
                return false;
            }
            continue;
        }
        const std::shared_ptr<IProducingItemData> recipe = slot->ItemDataIsProducing();
        if (recipe != nullptr && recipe->OutcomingProducts() == Product->Value()) {
            return false;
        }
    }
    return true;
}

bool TutorialActionShipProductFromFactory::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    const IUserCity* city = jGameManager->CurrentUserCity();
    // Without a building id or a city there is nothing to inspect, so the action is not taken as
    // done and waits for a collection.
    if (!BuildingWithReadyProducts || city == nullptr) {
        return false;
    }
    const auto building = std::dynamic_pointer_cast<IProductionBuilding>(
        city->GetMapObjectInCityByID(*BuildingWithReadyProducts));
    // An id that finds no production building also gives false, so a failed lookup does not skip
    // the step.
    return building != nullptr && IsHandedOver(*building);
}

void TutorialActionShipProductFromFactory::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    m_shipped =
        jOnProductProduceAndCollectSignal->AddListener(this, &TutorialActionShipProductFromFactory::OnShip);
}

void TutorialActionShipProductFromFactory::OnShip(const std::shared_ptr<IMapObject>& mapObject,
                                                  int /*product*/, int /*amount*/) {
    if (IsCompleted) {
        return;
    }
    // With no building set, the first collection from anywhere completes the action. With one set,
    // the collection must come from that building and leave it handed over; until then the
    // connection stays, so several collections may be needed.
    if (BuildingWithReadyProducts) {
        const auto building = std::dynamic_pointer_cast<IProductionBuilding>(mapObject);
        if (building == nullptr || building->MapID() != *BuildingWithReadyProducts ||
            !IsHandedOver(*building)) {
            return;
        }
    }
    // Disconnected before completing, so a collection set off by the completion does not come back
    // into this handler.
    m_shipped.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionShipProductFromFactory::Deactivate() {
    TutorialAction::Deactivate();
    m_shipped.Disconnect();
}

// --- TutorialActionCollectCityOrderReward ---

void TutorialActionCollectCityOrderReward::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnCityOrderAwardTaken);
}

void TutorialActionCollectCityOrderReward::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    m_taken = jSignalOnCityOrderAwardTaken->AddListener(
        this, &TutorialActionCollectCityOrderReward::OnCityOrderAwardTaken);
}

// The signal carries no order, so the first reward taken after activation completes the action,
// whichever order it belongs to.
void TutorialActionCollectCityOrderReward::OnCityOrderAwardTaken() {
    if (!IsCompleted) {
        DoCompleteAction(false);
    }
}

void TutorialActionCollectCityOrderReward::DoCompleteAction(bool isCancel) {
    TutorialAction::DoCompleteAction(isCancel);
    m_taken.Disconnect();
}

void TutorialActionCollectCityOrderReward::Deactivate() {
    TutorialAction::Deactivate();
    m_taken.Disconnect();
}

// --- TutorialActionWaitForOrderTruck ---

void TutorialActionWaitForOrderTruck::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnOrderTruckTripFinished)(jSignalOnShownPanel);
}

void TutorialActionWaitForOrderTruck::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionWaitForOrderTruck::OnShownPanel);
    m_listeners += jSignalOnOrderTruckTripFinished->AddListener(
        this, &TutorialActionWaitForOrderTruck::OnOrderTruckTripFinished);
}

// Moves the highlight to the confirm button when the premium purchase popup appears. Other panels
// fail the cast and leave the highlight as it was. Showing the popup does not complete the action;
// that takes the truck's return.
void TutorialActionWaitForOrderTruck::OnShownPanel(UIPanelView* view) {
    auto* popup = dynamic_cast<PurchaseByPremiumPopupView*>(view);
    ui::Button* yes = popup != nullptr ? popup->YesButton() : nullptr;
    if (!IsCompleted && yes != nullptr) {
        SwitchHighlight(&yes->GetGameObject(), true, fd::VeilParams());
    }
}

// Trucks are told apart by index: with _truckPosition 1, the return of truck 0 is ignored.
void TutorialActionWaitForOrderTruck::OnOrderTruckTripFinished(int truckIndex) {
    if (!IsCompleted && truckIndex == _truckPosition) {
        DoCompleteAction(false);
    }
}

void TutorialActionWaitForOrderTruck::DoCompleteAction(bool isCancel) {
    TutorialAction::DoCompleteAction(isCancel);
    m_listeners.DisconnectAll();
}

void TutorialActionWaitForOrderTruck::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners.DisconnectAll();
}

// --- Crop kinds ---

void CropTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jCollectMapBuildingSignal);
}

// Once m_logged is set, further activations of the same action add nothing to the log.
void CropTutorialAction::LogNotImplementedOnce() {
    if (!m_logged) {
        m_logged = true;
        Logging::LogError(LoggingChannel::Debug, "NOT IMPLEMENTED ");
    }
}

// The activation shared by the crop kinds. CompletesAtActivation chooses between ending at once
// and waiting, and OnFieldCollected decides what a reported harvest means for the kind.
void CropTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    LogNotImplementedOnce();
    // Nothing is pointed at while a field's harvest is awaited: the veil never stays up.
    HideLookers();
    // Decided before the listener is connected, so an action that ends here leaves no connection
    // behind.
    if (CompletesAtActivation()) {
        DoCompleteAction(false);
        return;
    }
    m_collected = jCollectMapBuildingSignal->AddListener(
        [this](const std::shared_ptr<IMapObject>& field) { OnFieldCollected(field); });
}

void CropTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    m_collected.Disconnect();
}

// One harvest of the action's own field is enough; a harvest of any other field is ignored.
void TutorialActionCropsHarvested::OnFieldCollected(const std::shared_ptr<IMapObject>& field) {
    if (!IsCompleted && SameObject(field, _building)) {
        DoCompleteAction(false);
    }
}

// The harvested list is cleared with the new targets, because completion compares the sizes of the
// two lists and old entries would count towards the new fields.
void TutorialActionStartHarvestCrops::SetBuildingModel(std::vector<std::shared_ptr<ICropBuilding>> fields) {
    _targetAgrofields = std::move(fields);
    _harvestedAgrofields.clear();
}

// Gathers the distinct target fields harvested so far and completes when there are as many as
// targets. With targets A, B and C, the harvests A, B, A give a count of 2 and the action waits; C
// brings it to 3. The comparison relies on the targets being distinct and not null. With no
// targets, the first harvest of any field completes the action, since both lists are empty.
void TutorialActionStartHarvestCrops::OnFieldCollected(const std::shared_ptr<IMapObject>& field) {
    if (IsCompleted) {
        return;
    }
    for (const std::shared_ptr<ICropBuilding>& target : _targetAgrofields) {
        if (SameObject(field, target) && std::find(_harvestedAgrofields.begin(), _harvestedAgrofields.end(),
                                                   target) == _harvestedAgrofields.end()) {
            _harvestedAgrofields.push_back(target);
        }
    }
    if (_harvestedAgrofields.size() == _targetAgrofields.size()) {
        DoCompleteAction(false);
    }
}

}  // namespace fd
