/*
 * Runs two guided production steps: starting a product in a given slot, and emptying a building of
 * its finished products. Both check before activation whether the goal is already met, and
 * subscribe to signals only if the base activation leaves them uncompleted. Handlers mostly ignore
 * what a signal carries and query the building again, so its current state decides completion.
 * Each step's building has to be set before activation, since the first step picks its
 * subscriptions then and both test the building for prior completion.
 */
#include "tutorial/guide/actions/ProductionActions.h"

#include <typeinfo>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "ui/panels/ProduceSlotInterfaces.h"
#include "ui/panels/ProductionPanelView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"

namespace fd {

// --- StartIndustryProductionTutorialAction ---

void StartIndustryProductionTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnShownPanel);
}

StartIndustryProductionTutorialAction& StartIndustryProductionTutorialAction::SetMembers(
    Id<Product> productId, int targetSlot, std::shared_ptr<IProductionBuilding> productionBuilding) {
    _product = productId;
    _targetSlot = targetSlot;
    _productionBuilding = std::move(productionBuilding);
    return *this;
}

// Gives null for a missing building, a negative index or one past the end: with 3 slots, index 2
// is the last valid one and 3 gives null. The sign is tested first because the later cast to an
// unsigned type would turn -1 into a huge number.
std::shared_ptr<IProduceSlot> StartIndustryProductionTutorialAction::ProduceSlot() const {
    if (_productionBuilding == nullptr || _targetSlot < 0) {
        return nullptr;
    }
    const auto& slots = _productionBuilding->CurrentProduceSlots();
    return static_cast<std::size_t>(_targetSlot) < slots.size() ? slots[static_cast<std::size_t>(_targetSlot)]
                                                                : nullptr;
}

bool StartIndustryProductionTutorialAction::Check() const {
    // Only -1 counts as not set; another negative index, such as -2, goes on to ProduceSlot() and
    // is logged as a slot the building lacks.
    if (_targetSlot == -1) {
        Logging::LogError(LoggingChannel::Tutorial, "Slot not set for this action");
        return false;
    }
    if (_product.Value() == 0) {
        Logging::LogError(LoggingChannel::Tutorial, "Product not set for this action");
        return false;
    }
    if (_productionBuilding == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial, "Production building not set for this action");
        return false;
    }
    const std::shared_ptr<IProduceSlot> slot = ProduceSlot();
    if (slot == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "[Tutorial] The building has no slot " + std::to_string(_targetSlot));
        return false;
    }
    // A finished slot passes whatever it made; the product is compared only while the slot is
    // unfinished.
    if (slot->IsFinishedProduce()) {
        return true;
    }
    const std::shared_ptr<IProducingItemData> recipe = slot->ItemDataIsProducing();
    return recipe != nullptr && recipe->OutcomingProducts() == _product.Value();
}

bool StartIndustryProductionTutorialAction::PreActivateIsCompletedCheck() {
    // When the base already reports completion, Check() is skipped, and with it the error logs for
    // unset members.
    return TutorialAction::PreActivateIsCompletedCheck() || Check();
}

void StartIndustryProductionTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners +=
        jSignalOnShownPanel->AddListener(this, &StartIndustryProductionTutorialAction::OnShownPanel);
    // Without a building the step still reacts to popups, but no production start can complete it.
    if (_productionBuilding != nullptr) {
        m_listeners += _productionBuilding->StartedProduction().AddListener(
            this, &StartIndustryProductionTutorialAction::OnStarted);
    }
}

void StartIndustryProductionTutorialAction::OnStarted(const std::shared_ptr<IProduceSlot>& /*slot*/,
                                                      const std::shared_ptr<IProducingItemData>& /*recipe*/) {
    // The started slot may not be the target, so Check() reads the target slot again. With target
    // 1, a start in slot 0 completes nothing unless slot 1 already qualifies.
    if (!IsCompleted && Check()) {
        DoCompleteAction(false);
    }
}

// A null panel or one of another kind fails both casts and leaves the highlight where it is. The
// flag mutes only the shortage popup; the premium popup is handled either way.
void StartIndustryProductionTutorialAction::OnShownPanel(UIPanelView* panel) {
    ui::Button* button = nullptr;
    if (auto* shortage = dynamic_cast<NotEnoughResourcesPopupView*>(panel)) {
        if (!PointsAtShortagePopups) {
            return;
        }
        engine::GameObject* found =
            ui::FindDescendant(shortage->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton);
        button = found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
    } else if (auto* premium = dynamic_cast<PurchaseByPremiumPopupView*>(panel)) {
        button = premium->YesButton();
    }
    if (button != nullptr) {
        SwitchHighlight(&button->GetGameObject(), true, fd::VeilParams());
    }
}

void StartIndustryProductionTutorialAction::DoCompleteAction(bool isCancel) {
    TutorialAction::DoCompleteAction(isCancel);
    // The step stops listening once completed, so a popup shown afterwards can't pull the
    // highlight back.
    m_listeners = signals::ConnectionGroup();
}

void StartIndustryProductionTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

// --- CollectProductionPanelProductTutorialAction ---

void CollectProductionPanelProductTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jOnProductProduceAndCollectSignal)(jSignalOnMineProduceSlotFinished)(jSignalMineShipSlot);
}

// True also while something is still being produced, not just when a product is ready. With one
// slot collected and another running, the step goes on; without a building it is false, which
// makes the step done before activation.
bool CollectProductionPanelProductTutorialAction::HasProductsToCollect() const {
    return _building != nullptr && (_building->HasProductsToCollect() || !_building->IsProductionEmpty());
}

bool CollectProductionPanelProductTutorialAction::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() || !HasProductsToCollect();
}

void CollectProductionPanelProductTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners += jOnProductProduceAndCollectSignal->AddListener(
        this, &CollectProductionPanelProductTutorialAction::OnProductProduceAndCollect);
    m_listeners += jSignalOnMineProduceSlotFinished->AddListener(
        this, &CollectProductionPanelProductTutorialAction::OnProduceProduced);
    m_listeners +=
        jSignalMineShipSlot->AddListener(this, &CollectProductionPanelProductTutorialAction::OnMineShipSlot);
    _veilParams =
        fd::VeilParams(0.0f, 50.0f, 0.0f, 50.0f, PointerMode::Tap, nullptr, TutorialPointerType::Default);
    // Covers slots that finished before the subscriptions existed. It has to follow the
    // _veilParams assignment, which it reads.
    HighlightProduct();
}

std::shared_ptr<IProduceSlot> CollectProductionPanelProductTutorialAction::FindProducedSlot() const {
    std::shared_ptr<IProduceSlot> found;
    if (_building != nullptr) {
        for (const std::shared_ptr<IProduceSlot>& slot : _building->CurrentProduceSlots()) {
            // A slot awaiting a response is passed over, so the pointer moves on: if slot 0 is
            // waiting and slot 1 is finished, slot 1 is returned.
            if (slot != nullptr && slot->IsFinishedProduce() && !slot->IsWaitingResponse()) {
                found = slot;
                break;
            }
        }
    }
    Logging::Log(LoggingChannel::Tutorial,
                 "First not collected slot. ID: " + (found != nullptr ? found->GetSlotId() : std::string()));
    return found;
}

void CollectProductionPanelProductTutorialAction::HighlightProduct() {
    const std::shared_ptr<IProduceSlot> slot = FindProducedSlot();
    if (slot == nullptr) {
        HideLookers();
        return;
    }
    // Mines and factories register their panels under different interfaces, so the building's kind
    // picks the lookup key.
    const bool mine = std::dynamic_pointer_cast<IMineObject>(_building) != nullptr;
    auto* panel = dynamic_cast<ProductionPanelView*>(jUIManager->GetActiveView(
        mine ? std::type_index(typeid(IMinePanelView)) : std::type_index(typeid(IFactoryPanelView))));
    // With no matching panel active, the current highlight stays as it is until a later signal
    // calls this again.
    if (panel == nullptr) {
        return;
    }
    for (IProduceSlotView* view : panel->ProduceSlotViews()) {
        // Views are matched by slot identity, as both sides point to the same slot object.
        if (view == nullptr || view->ProduceSlot() != slot) {
            continue;
        }
        if (auto* controls = dynamic_cast<IProduceControlsView*>(view)) {
            if (ui::Button* collect = controls->CollectButton()) {
                SwitchHighlight(&collect->GetGameObject(), true, _veilParams);
            }
        }
        return;
    }
}

void CollectProductionPanelProductTutorialAction::OnProductProduceAndCollect(
    const std::shared_ptr<IMapObject>& mapObject, int /*productId*/, int /*amount*/) {
    if (IsCompleted) {
        return;
    }
    // The null test matters: a null object would equal a null _building, for which
    // HasProductsToCollect() is false, and the step would complete. The cast makes both sides
    // IMapObject pointers, so the addresses are comparable.
    if (mapObject != nullptr && mapObject.get() == static_cast<IMapObject*>(_building.get()) &&
        !HasProductsToCollect()) {
        DoCompleteAction(false);
        return;
    }
    // Reached when this building has more to collect or produce, and also after a collection in
    // another building, where it merely refreshes the highlight.
    HighlightProduct();
}

void CollectProductionPanelProductTutorialAction::OnProduceProduced(Id<IMapObject> mapId) {
    // The signal carries just a map id, so finishes in other buildings are filtered out here.
    if (!IsCompleted && _building != nullptr && mapId == _building->MapID()) {
        HighlightProduct();
    }
}

void CollectProductionPanelProductTutorialAction::OnMineShipSlot(
    Id<IMapObject> mapId, const std::shared_ptr<IProduceSlot>& /*slot*/) {
    OnProduceProduced(mapId);
}

void CollectProductionPanelProductTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    // Completion alone does not drop these listeners in this class, which is why the handlers test
    // IsCompleted themselves.
    m_listeners = signals::ConnectionGroup();
}

}  // namespace fd
