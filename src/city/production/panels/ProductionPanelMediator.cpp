/*
 * Runs the panel of a production building: it fills recipe cards and slot views from the shown
 * model and turns drops and clicks into calls on that model. The services half answers questions
 * about recipes, slots and prices without the template parameters; the mediator half uses those
 * answers to choose between acting at once and asking through a popup. Show ties the panel to one
 * building, Init connects the view a single time, and OnHidden gives back the slot views and
 * undoes the HUD and filter changes. Popup answers come later, so their callbacks look the model
 * and slot up again before they act.
 */
#include "city/production/panels/ProductionPanelMediator.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/Product.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/MinePanel.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/NotEnoughSpacePopupSettings.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/SkipTimerHelper.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "trade/DraggableItem.h"
#include "ui/panels/items/BuildingHeaderViews.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

// ---- ProductionPanelServices ----

ProductionPanelServices::~ProductionPanelServices() = default;

// The icon provider and the skip price table are optional and may stay null after injection, so
// the code that uses them tests for that.
void ProductionPanelServices::Inject(ioc::Injector& in) {
    in(jProductsData)(jPlayerProfile)(jApplyFilterToReadyProducts)(jStartSpentProductsAnimationSignal)(jAddRewardItemSignal)(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jTranslationTable)(jGameConfigData)
        .IfBound(jIconProvider)
        .IfBound(jSkipTimerHelper);
    if (jSkipTimerHelper == nullptr) {
        // The game binds no skip price table for everyone yet: the panel reads the configuration's.
        auto own = std::make_shared<SkipTimerHelper>();
        // The panel's own table is kept just when there is a configuration to read from. Otherwise
        // m_ownSkipPrices stays null, SkipPrices() returns null, and a skip then costs 0.
        own->jGameConfigData = jGameConfigData;
        m_ownSkipPrices = jGameConfigData != nullptr ? own : nullptr;
    }
}

// The injected table wins over the panel's own. The result is a borrowed pointer: the fallback is
// owned by m_ownSkipPrices and lives no longer than that member.
ISkipTimerHelper* ProductionPanelServices::SkipPrices() const {
    return jSkipTimerHelper != nullptr ? jSkipTimerHelper : m_ownSkipPrices.get();
}

// The level bound is inclusive: a product with UnlockLevel 5 is unlocked at level 5 and locked at
// level 4. A recipe whose product can't be found counts as unlocked, and a missing profile counts
// as level 0.
bool ProductionPanelServices::IsUnlockedForPlayer(const IProducingItemData& recipe) const {
    const std::shared_ptr<Product> product =
        jProductsData != nullptr ? jProductsData->GetProduct(recipe.OutcomingProducts()) : nullptr;
    const int level = jPlayerProfile != nullptr ? jPlayerProfile->CurrentLevel() : 0;
    return product == nullptr || product->UnlockLevel <= level;
}

// Keeps the building's own order of recipes, which becomes the order of the cards. Null entries
// are left out here and in LockAvailableProducts.
std::vector<std::shared_ptr<IProducingItemData>> ProductionPanelServices::UnlockAvailableProducts(
    const IProductionBuilding& building) const {
    std::vector<std::shared_ptr<IProducingItemData>> recipes;
    for (const std::shared_ptr<IProducingItemData>& recipe : building.AvailableProducingGoods()) {
        if (recipe != nullptr && IsUnlockedForPlayer(*recipe)) {
            recipes.push_back(recipe);
        }
    }
    return recipes;
}

// The exact complement of UnlockAvailableProducts: a recipe that isn't null lands in one of the
// two lists, by the same test. The order matters, because SetAvailableProducts shows the first
// entry as the locked card.
std::vector<std::shared_ptr<IProducingItemData>> ProductionPanelServices::LockAvailableProducts(
    const IProductionBuilding& building) const {
    std::vector<std::shared_ptr<IProducingItemData>> recipes;
    for (const std::shared_ptr<IProducingItemData>& recipe : building.AvailableProducingGoods()) {
        if (recipe != nullptr && !IsUnlockedForPlayer(*recipe)) {
            recipes.push_back(recipe);
        }
    }
    return recipes;
}

// Keeps the building's order, since OnUnlockNewSlotClick offers the first slot of this list.
std::vector<std::shared_ptr<IProduceSlot>> ProductionPanelServices::LockedSlots(
    const IProductionBuilding& building) {
    std::vector<std::shared_ptr<IProduceSlot>> slots;
    for (const std::shared_ptr<IProduceSlot>& slot : building.CurrentProduceSlots()) {
        if (slot != nullptr && !slot->IsUnlocked()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

// Each input is checked by itself: with 3 needed, a stock of 3 passes and a stock of 2 fails the
// whole recipe. Without a profile there is no stock to compare, so just a recipe without inputs
// passes.
bool ProductionPanelServices::HasAllIncomingResources(const IProducingItemData& recipe) const {
    if (jPlayerProfile == nullptr) {
        return recipe.IncomingProducts().empty();
    }
    const IPlayerResources& resources = jPlayerProfile->PlayerResources();
    for (const auto& [productId, amount] : recipe.IncomingProducts()) {
        if (resources.GetProductCount(Id<Product>(productId)) < amount) {
            return false;
        }
    }
    return true;
}

// Goes through the same free function that defines the slot price for the views' side, so the
// panel doesn't carry a second formula. Callers treat 0 as a free skip.
int ProductionPanelServices::SkipPrice(const IProduceSlot& slot) const {
    return SlotSkipPrice(SkipPrices(), slot);
}

// ---- ProductionPanelMediator ----

template <typename B, typename V, typename K>
ProductionPanelMediator<B, V, K>::ProductionPanelMediator() = default;

template <typename B, typename V, typename K>
ProductionPanelMediator<B, V, K>::~ProductionPanelMediator() = default;

// The two base classes each take their own dependencies, so both calls are needed; leaving one out
// would leave that base's pointers unset.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::Inject(ioc::Injector& in) {
    BuildingPanelMediator<B, V, K>::Inject(in);
    ProductionPanelServices::Inject(in);
}

// The listeners call back into this mediator through a captured this, so they are cut before the
// base class takes its own part down. This is also where the connections in m_once end; hiding the
// panel leaves them in place.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnRemove() {
    m_model.DisconnectAll();
    m_once.DisconnectAll();
    m_slotListeners.clear();
    Base::OnRemove();
}

// Returns null unless the view is visible. Methods that start from it therefore do nothing when a
// signal or a popup answer reaches them after the panel was closed.
template <typename B, typename V, typename K>
V* ProductionPanelMediator<B, V, K>::PanelView() const {
    return this->ViewVisible() ? this->View() : nullptr;
}

// The raw pointer doesn't keep the model alive, so it is meant for use within one call. Code that
// waits for a popup holds a weak_ptr instead, and code that changes the model takes the
// shared_ptr.
template <typename B, typename V, typename K>
IProductionBuilding* ProductionPanelMediator<B, V, K>::Building() const {
    return this->CurrentModel().get();
}

template <typename B, typename V, typename K>
DraggableProductItem* ProductionPanelMediator<B, V, K>::CurrentDraggableProductItem() const {
    return m_currentCard.Get();
}

// The base runs first because it sets up the view and the model read below. If either is missing,
// the method leaves before it touches the filter or the HUD.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::Show(const std::any& param) {
    Base::Show(param);
    V* view = PanelView();
    const std::shared_ptr<B> model = this->CurrentModel();
    if (view == nullptr || model == nullptr) {
        return;
    }
    Init();
    // Rebuilt on each Show, because the previous and next buttons walk through this list and the
    // shown building may be of another type or sector than the last one.
    _productionBuildings.clear();
    _currentMineIndex = 0;
    if (this->jGameManager != nullptr) {
        const auto sector = static_cast<BusinessSectorsTypes>(model->SectorId().Value());
        if (const auto* kind =
                this->jGameManager->FindAllMapObjectsOnMapByType(sector, model->MapObjectType())) {
            _productionBuildings = *kind;
        }
        for (std::size_t i = 0; i < _productionBuildings.size(); ++i) {
            // Finds the place of the shown building among its kind, compared by map id. With map
            // ids 11, 12 and 13 and building 12 shown, the index becomes 1. It stays 0 if none
            // matches.
            if (_productionBuildings[i] != nullptr && _productionBuildings[i]->MapID() == model->MapID()) {
                _currentMineIndex = static_cast<int>(i);
            }
        }
    }
    const std::shared_ptr<IMapBuilding> building = model;
    if (BuildingNameInfoPanelView* header = view->HeaderPanel()) {
        header->Initialize(
            building, nullptr, [this] { OnPreviousMinePressed(); }, [this] { OnNextMinePressed(); });
    }
    if (BuildingUpgradeButtonView* upgrade = view->UpgradeButton()) {
        upgrade->Set(building, [this] { OnUpgradeBuildingClick(); });
    }
    UpdatePanel();
    // Remembered so that OnHidden can switch the filter off for the same building it was switched
    // on for, whatever CurrentModel() returns by then.
    m_shownMapId = model->MapID();
    if (jApplyFilterToReadyProducts != nullptr) {
        jApplyFilterToReadyProducts->Dispatch(m_shownMapId, true);
    }
    SetGrayscaleMode(true);
    // Listeners of the earlier Show go first. Without this, a building shown before would go on
    // redrawing the panel, and showing the same building twice would redraw it twice for one
    // event.
    m_model.DisconnectAll();
    m_model += model->OnConfirmFinishProduction().AddListener(
        [this](std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>) { UpdatePanel(); });
    m_model += model->OnFinishProduction().AddListener(
        [this](std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>) { UpdatePanel(); });
    // These two dispatches take the bottom HUD panel and the HUD buttons out of use while the
    // panel is open. OnHidden sends the opposite values, so the two methods have to stay in step.
    if (jOnHudBottomPanelIsVisibleSignal != nullptr) {
        jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    }
    if (jOnHudButtonsIsClickableSignal != nullptr) {
        jOnHudButtonsIsClickableSignal->Dispatch(false);
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnHidden() {
    // Uses View() and not PanelView(), so the slot views are given back even when the view no
    // longer counts as visible.
    if (V* view = this->View()) {
        // A copy of the list, so that removing a slot view can't disturb the loop.
        std::vector<IProduceSlotView*> views = view->ProduceSlotViews();
        for (IProduceSlotView* slotView : views) {
            RemoveProductionSlot(slotView);
        }
        // The slot views were just given back, so no pointer to them may stay in the panel's list.
        view->ProduceSlotViews().clear();
    }
    _currentPreviewSlot = nullptr;
    m_model.DisconnectAll();
    if (jApplyFilterToReadyProducts != nullptr) {
        jApplyFilterToReadyProducts->Dispatch(m_shownMapId, false);
    }
    SetGrayscaleMode(false);
    Base::OnHidden();
    if (jOnHudBottomPanelIsVisibleSignal != nullptr) {
        jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    }
    if (jOnHudButtonsIsClickableSignal != nullptr) {
        jOnHudButtonsIsClickableSignal->Dispatch(true);
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::SetGrayscaleMode(bool active) {
    Base::SetGrayscaleMode(active);
}

// Connects what belongs to the view and not to one building. The handlers ask for the current
// model when they run, so one set of connections serves whichever building is shown.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::Init() {
    if (_isInitialized) {
        return;
    }
    V* view = PanelView();
    if (view == nullptr) {
        return;
    }
    // Set after the view was found, so a call that came without a view leaves the flag down and
    // the next Show can try again. Once it is up, a second pass can't connect the same handlers
    // twice.
    _isInitialized = true;
    if (DragReceiver* area = view->GetDragReceiver()) {
        m_once += area->jSignalOnDragObjectPutted.AddListener(
            [this](IDraggableItem* item, DragReceiver* receiver) { OnCenterProductDropped(item, receiver); });
        m_once += area->jSignalOnDragObjectEnter.AddListener(
            [this](IDraggableItem* item, DragReceiver* receiver) { OnCenterProductEnter(item, receiver); });
        m_once += area->jSignalOnDragObjectExit.AddListener(
            [this](IDraggableItem* item, DragReceiver* receiver) { OnCenterProductExit(item, receiver); });
    }
    // Both buttons lead to the same purchase, and a view may have either, both or neither of them.
    for (ui::Button* button : {view->AddNewSlotButton(), view->BuyNewSlotButton()}) {
        if (button != nullptr) {
            m_once += button->OnClick().AddListener([this] { OnUnlockNewSlotClick(); });
        }
    }
    CreateInstanceProvider();
    PopulateItems();
}

// The common redraw after a change of the model. It reads everything again from the building, so
// callers needn't say what changed, and it does nothing without a visible view or a model.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::UpdatePanel() {
    V* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr) {
        return;
    }
    SetAvailableProducts();
    SetProductionSlots();
    view->SetAvailableProductsBg(static_cast<int>(UnlockAvailableProducts(*building).size()));
    // Runs last because AddProductionSlot moves a new slot view to the end of its parent. Where
    // they share a parent, the add button has to be moved after that to stand behind the slots.
    SetNewButtonSlot();
}

// Must run once per view, as Init ensures: a second run would connect each card again and handle
// each drag twice.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::PopulateItems() {
    V* view = PanelView();
    if (view == nullptr) {
        return;
    }
    for (DraggableProductItem* card : view->DraggableProductItems()) {
        m_once +=
            card->DragStarted.AddListener([this](DraggableItem* dragged) { OnProductDragStarted(dragged); });
        m_once +=
            card->DragEnded.AddListener([this](DraggableItem* dragged) { OnProductDragEnded(dragged); });
    }
}

// Fills the cards from the left: unlocked recipes, then at most one locked recipe, then empty
// cards. With 6 cards, 3 unlocked and 2 locked recipes, cards 0 to 2 get the unlocked ones, card 3
// the first locked one, and cards 4 and 5 are emptied.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::SetAvailableProducts() {
    V* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr) {
        return;
    }
    const std::vector<DraggableProductItem*> cards = view->DraggableProductItems();
    std::size_t next = 0;
    for (const std::shared_ptr<IProducingItemData>& recipe : UnlockAvailableProducts(*building)) {
        // Recipes beyond the number of cards are not shown; the test keeps the index inside the
        // list.
        if (next < cards.size()) {
            cards[next++]->SetProduct(recipe, true, false);
        }
    }
    const std::vector<std::shared_ptr<IProducingItemData>> locked = LockAvailableProducts(*building);
    if (!locked.empty() && next < cards.size()) {
        cards[next++]->SetProduct(locked.front(), false, false);
    }
    for (; next < cards.size(); ++next) {
        cards[next]->SetEmpty();
    }
    // An id of 0 means that no card was asked for. The request is cleared once a matching card is
    // found; without a match it stays pending and is tried again at the next update.
    const int productId = view->RequirementGoToProductId();
    if (productId != 0) {
        for (DraggableProductItem* card : cards) {
            if (card->ProducingItemData() != nullptr &&
                card->ProducingItemData()->OutcomingProducts() == productId) {
                card->ShowRequirementsWhenItCan();
                view->SetRequirementGoToProductId(0);
                break;
            }
        }
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::SetNewButtonSlot() {
    V* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr) {
        return;
    }
    const int price = building->CalculateSlotUnlockPrice();
    if (ui::Button* add = view->AddNewSlotButton()) {
        engine::GameObject& object = add->GetGameObject();
        // A negative price means there is no slot to offer and hides the button. A price of 0
        // keeps it visible.
        object.SetActive(price >= 0);
        if (object.Parent() != nullptr) {
            object.SetSiblingIndex(object.Parent()->ChildCount() - 1);
        }
    }
    if (ui::Label* label = view->SkipSlotPrice()) {
        // A price of 25 reads "25" once the tutorial is completed. During the tutorial, or at a
        // price of 0, the label shows the free text, which falls back to the bare key without a
        // translation table.
        if (price != 0 && this->IsTutorialCompleted()) {
            label->SetText(std::to_string(price));
        } else {
            label->SetText(jTranslationTable != nullptr
                               ? LocalizationUtils::LocalizeL2(*jTranslationTable, "FREE_LABEL")
                               : std::string("FREE_LABEL"));
        }
    }
}

// The drop area is active just while a card is dragged. The card's recipe is stored here because
// the drop handler passes none on, and TryProduceGood then falls back to the stored one.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnProductDragStarted(DraggableItem* card) {
    if (V* view = PanelView()) {
        view->SetDragReceiverActive(true);
    }
    auto* product = dynamic_cast<DraggableProductItem*>(card);
    m_currentCard = engine::ObjectRef<DraggableProductItem>(product);
    _selectedProducingData = product != nullptr ? product->ProducingItemData() : nullptr;
}

// Leaves the chosen recipe in place, so it can still be found if the drop is handled after the end
// of the drag.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnProductDragEnded(DraggableItem* /*card*/) {
    if (V* view = PanelView()) {
        view->SetDragReceiverActive(false);
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnCenterProductEnter(IDraggableItem* item,
                                                            DragReceiver* /*receiver*/) {
    ShowSlotPreview(item);
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnCenterProductExit(IDraggableItem* /*item*/,
                                                           DragReceiver* /*receiver*/) {
    HideSlotPreview();
}

// Previews the dragged product in the first slot view that could take it. With no empty slot in
// the building, the message about the full queue appears instead.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::ShowSlotPreview(IDraggableItem* item) {
    V* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr) {
        return;
    }
    if (!building->HasEmptySlot()) {
        view->ShowProductionQueueFullMessage(true);
        return;
    }
    IProduceSlotView* target = nullptr;
    for (IProduceSlotView* slotView : view->ProduceSlotViews()) {
        const std::shared_ptr<IProduceSlot>& slot = slotView->ProduceSlot();
        // Standby alone isn't enough: a slot without a recipe can still be waiting for an answer
        // from the server, and such a slot is passed over.
        if (slotView->CurrentSlotCondition() == SlotCondition::Standby && slot != nullptr &&
            !slot->IsWaitingResponse()) {
            target = slotView;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    // Has to come before the new target is stored, because HideSlotPreview works on
    // _currentPreviewSlot and then clears it. In the other order the new preview would be lost and
    // the old one would stay on screen.
    HideSlotPreview();
    _currentPreviewSlot = target;
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(target)) {
        const auto* card = dynamic_cast<DraggableItem*>(item);
        const ui::Image* image = card != nullptr ? card->ItemImage.Get() : nullptr;
        dragSlot->ShowProductPreview(image != nullptr ? image->GetSprite() : std::nullopt);
    }
}

// May be called without a preview: the cast of a null pointer gives null, and just the message
// about the full queue is hidden.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::HideSlotPreview() {
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(_currentPreviewSlot)) {
        dragSlot->HideProductPreview();
    }
    _currentPreviewSlot = nullptr;
    if (V* view = PanelView()) {
        view->ShowProductionQueueFullMessage(false);
    }
}

template <typename B, typename V, typename K>
std::shared_ptr<IProduceSlot> ProductionPanelMediator<B, V, K>::FirstEmptySlot() const {
    IProductionBuilding* building = Building();
    if (building == nullptr) {
        return nullptr;
    }
    // The empty slot the model accepts: unlocked and not waiting for the server.
    for (const std::shared_ptr<IProduceSlot>& slot : building->CurrentProduceSlots()) {
        if (slot != nullptr && slot->IsUnlocked() && slot->IsEmpty() && !slot->IsWaitingResponse()) {
            return slot;
        }
    }
    return nullptr;
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnCenterProductDropped(IDraggableItem* /*item*/,
                                                              DragReceiver* /*receiver*/) {
    HideSlotPreview();
    IProductionBuilding* building = Building();
    if (building != nullptr && building->HasEmptySlot()) {
        // The null recipe stands for the one stored when the drag began. If FirstEmptySlot finds
        // nothing, TryProduceGood returns without effect.
        TryProduceGood(FirstEmptySlot(), nullptr);
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::TryProduceGood(const std::shared_ptr<IProduceSlot>& slot,
                                                      std::shared_ptr<IProducingItemData> recipe) {
    if (recipe == nullptr) {
        recipe = _selectedProducingData;
    }
    if (recipe == nullptr || slot == nullptr) {
        return;
    }
    if (HasPlayerAllIncomingResources(*recipe)) {
        StartProduction(slot, recipe);
        return;
    }
    if (this->jPopupManager == nullptr) {
        return;
    }
    // The popup is given the full inputs of the recipe, not just the missing part. A recipe that
    // needs 3 of a product passes on 3, even when the player already owns 2.
    Price price;
    price.PriceType = PriceType::Resources;
    price.ProductsPrice = recipe->IncomingProducts();
    // The popup may stay open for long, so the slot is held weakly. The recipe is held by shared
    // pointer and can't vanish before the answer.
    const std::weak_ptr<IProduceSlot> weakSlot = slot;
    this->jPopupManager->ShowForResult(
        std::make_shared<NotEnoughResourcesPopupSettings>(std::move(price)),
        [this, weakSlot, recipe](PopupResult result) {
            // The popup bought what was missing; production starts
            // only once the inputs are there.
            if (result != PopupResult::Ok || !HasPlayerAllIncomingResources(*recipe)) {
                return;
            }
            std::shared_ptr<IProduceSlot> target = weakSlot.lock();
            // The slot may have been filled while the popup was open. Production then moves to the
            // first slot that is still empty, and if there is none, nothing starts.
            if (target == nullptr || !target->IsEmpty() || target->IsWaitingResponse()) {
                target = FirstEmptySlot();
            }
            if (target != nullptr) {
                StartProduction(target, recipe);
            }
        });
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::StartProduction(const std::shared_ptr<IProduceSlot>& slot,
                                                       const std::shared_ptr<IProducingItemData>& recipe) {
    const std::shared_ptr<B> model = this->CurrentModel();
    if (model == nullptr) {
        return;
    }
    // The model comes first, so that the redraw below already finds the slot with its new recipe.
    model->StartProduceGood(recipe, slot, nullptr);
    AnimateConsumingResources(*recipe);
    // The flag is up just during this one redraw, which lets it tell a slot started by the player
    // from the redraws that follow.
    _isFirstTime = true;
    SetProductionSlots();
    _isFirstTime = false;
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::AnimateConsumingResources(const IProducingItemData& recipe) {
    const std::shared_ptr<B> model = this->CurrentModel();
    if (jStartSpentProductsAnimationSignal == nullptr || model == nullptr) {
        return;
    }
    // The animation starts at the building's place on screen. If the building has no view, the
    // default point is sent, and without a camera the world position is passed on unchanged.
    Vector3F screen;
    if (MapObjectView* view = this->ViewOf(model)) {
        const engine::Vector3 world = view->GetTransform().Position();
        const engine::Vector3 point =
            this->jGameCamera != nullptr ? this->jGameCamera->WorldToScreenPoint(world) : world;
        screen = Vector3F(point.x, point.y, point.z);
    }
    std::unordered_map<Id<Product>, int> spent;
    for (const auto& [productId, amount] : recipe.IncomingProducts()) {
        spent[Id<Product>(productId)] += amount;
    }
    jStartSpentProductsAnimationSignal->Dispatch(screen, spent);
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnUnlockNewSlotClick() {
    const std::shared_ptr<B> model = this->CurrentModel();
    if (model == nullptr || model->AvailableSlotsCount() >= model->MaximalSlotsCount()) {
        return;
    }
    const std::vector<std::shared_ptr<IProduceSlot>> locked = LockedSlots(*model);
    if (locked.empty()) {
        return;
    }
    const std::shared_ptr<IProduceSlot> slot = locked.front();
    const int price = slot->UnlockPremiumPrice();
    const int hard = jPlayerProfile != nullptr ? jPlayerProfile->PlayerResources().HardCurrency() : 0;
    // The popup is told the missing amount, not the price: with 30 in hand and a price of 50, it
    // gets 20.
    if (hard < price) {
        if (this->jPopupManager != nullptr) {
            this->jPopupManager->Show(
                std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Hard, 0, price - hard)),
                nullptr);
        }
        return;
    }
    // A free slot is unlocked at once, without a purchase popup.
    if (price == 0) {
        model->UnlockSlot(slot);
        UpdatePanel();
        return;
    }
    if (this->jPopupManager == nullptr) {
        return;
    }
    auto settings = std::make_shared<PurchaseByPremiumPopupSettings>(price);
    auto notActual = std::make_shared<OperationNotActualSignal>();
    settings->OnOperationNotActualSignal = notActual;
    // Passes the slot's notice that the paid operation no longer applies on to the open popup. The
    // result callback holds the connection, which keeps it alive while the popup waits, and cuts
    // it as soon as an answer comes.
    auto relay = std::make_shared<signals::ScopedConnection>(
        slot->OnPayedOperationNotActual().AddListener([notActual] { notActual->Dispatch(); }));
    const std::weak_ptr<B> weakModel = model;
    const std::weak_ptr<IProduceSlot> weakSlot = slot;
    this->jPopupManager->ShowForResult(settings, [this, weakModel, weakSlot, relay](PopupResult result) {
        relay->Disconnect();
        const std::shared_ptr<B> building = weakModel.lock();
        const std::shared_ptr<IProduceSlot> target = weakSlot.lock();
        // Everything is checked again after the wait. The building or the slot may be gone, and a
        // slot unlocked in the meantime must not be unlocked a second time.
        if (result != PopupResult::Ok || building == nullptr || target == nullptr || target->IsUnlocked()) {
            return;
        }
        building->UnlockSlot(target);
        UpdatePanel();
    });
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::ShowNotEnoughSpace(IProduceSlotView* slotView, bool skip) {
    if (this->jPopupManager != nullptr) {
        // Copied into a local so that the callback depends on the signal alone and not on this
        // mediator.
        ShowWindowSignal* show = this->jShowWindowSignal;
        this->jPopupManager->ShowForResult(
            std::make_shared<NotEnoughSpacePopupSettings>(), [show](PopupResult result) {
                if (result == PopupResult::Ok && show != nullptr) {
                    show->Dispatch(std::type_index(typeid(IWarehouseView)), std::any());
                }
            });
    }
    // The player can try again once there is room.
    if (auto* controls = dynamic_cast<IProduceControlsView*>(slotView)) {
        // The button that was clicked, chosen by skip, becomes usable right away, without waiting
        // for the popup's answer.
        if (ui::Button* button = skip ? controls->SkipButton() : controls->CollectButton()) {
            button->SetInteractable(true);
        }
    }
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnSkipSlotClicked(IProduceSlotView* slotView) {
    const std::shared_ptr<IProduceSlot> slot = slotView != nullptr ? slotView->ProduceSlot() : nullptr;
    const std::shared_ptr<IProducingItemData> recipe =
        slot != nullptr ? slot->ItemDataIsProducing() : nullptr;
    if (recipe == nullptr || jPlayerProfile == nullptr) {
        return;
    }
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    // Room in the warehouse is checked before the price, so the player isn't asked to pay for
    // goods that couldn't be stored.
    if (!resources.IsCanPlaceToWarehouse(recipe->Amount())) {
        ShowNotEnoughSpace(slotView, true);
        return;
    }
    // Holds a raw pointer to the slot view, so it may run just while that view is still in the
    // panel. The popup callback below makes sure of that first.
    const auto makeClickable = [slotView] {
        if (auto* controls = dynamic_cast<IProduceControlsView*>(slotView)) {
            if (ui::Button* button = controls->SkipButton()) {
                button->SetInteractable(true);
            }
        }
    };
    // The price the slot shows: that of the seconds left. A skip for more than nothing is asked.
    const int price = SkipPrice(*slot);
    if (price <= 0) {
        SkipSlot(slotView);
        return;
    }
    const int hard = resources.HardCurrency();
    if (this->jPopupManager == nullptr) {
        makeClickable();
        return;
    }
    if (hard < price) {
        this->jPopupManager->Show(
            std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Hard, 0, price - hard)),
            nullptr);
        makeClickable();
        return;
    }
    auto settings = std::make_shared<PurchaseByPremiumPopupSettings>(price);
    auto notActual = std::make_shared<OperationNotActualSignal>();
    settings->OnOperationNotActualSignal = notActual;
    auto relay = std::make_shared<signals::ScopedConnection>(
        slot->OnPayedOperationNotActual().AddListener([notActual] { notActual->Dispatch(); }));
    const std::weak_ptr<IProduceSlot> weakSlot = slot;
    this->jPopupManager->ShowForResult(
        settings, [this, slotView, weakSlot, relay, makeClickable](PopupResult result) {
            relay->Disconnect();
            const std::shared_ptr<IProduceSlot> target = weakSlot.lock();
            V* view = PanelView();
            // Compares the pointer with the panel's list without following it, because the slot
            // view may have been given back while the popup was open. This has to be known before
            // anything is called on slotView.
            const bool stillShown =
                view != nullptr && std::find(view->ProduceSlotViews().begin(), view->ProduceSlotViews().end(),
                                             slotView) != view->ProduceSlotViews().end();
            // The order of the tests matters, since slotView is followed after stillShown held. A
            // view still in the panel may meanwhile show another slot, hence the comparison with
            // target, and a slot whose time ran out has nothing left to skip.
            if (result == PopupResult::Ok && target != nullptr && stillShown &&
                slotView->ProduceSlot() == target && target->CurrentProducingTime() > 0.0f) {
                SkipSlot(slotView);
            } else if (stillShown) {
                makeClickable();
            }
        });
}

// Expects a slot view that isn't null; price and room were settled by the caller. The recipe is
// fetched before the skip, since the reward needs its product and amount.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::SkipSlot(IProduceSlotView* slotView) {
    const std::shared_ptr<B> model = this->CurrentModel();
    const std::shared_ptr<IProduceSlot> slot = slotView->ProduceSlot();
    const std::shared_ptr<IProducingItemData> recipe =
        slot != nullptr ? slot->ItemDataIsProducing() : nullptr;
    if (model == nullptr || recipe == nullptr) {
        return;
    }
    // The reward is sent before the model skips and the panel redraws, while the slot view still
    // stands where the flight begins. Its pivot is read in screen coordinates and turned into a
    // world point if there is a camera.
    if (jAddRewardItemSignal != nullptr) {
        const engine::GameObject* icon =
            jIconProvider != nullptr ? jIconProvider->GetProductView(recipe->OutcomingProducts()) : nullptr;
        engine::Vector3 point;
        if (const auto* rect = slotView->SlotObject().GetComponent<ui::RectTransform>()) {
            const engine::Vector2 screen = rect->PivotScreenPoint();
            point = engine::Vector3(screen.x, screen.y, 0.0f);
        }
        if (this->jGameCamera != nullptr) {
            point = this->jGameCamera->ScreenToWorldPoint(point);
        }
        jAddRewardItemSignal->Dispatch(AddItemSettings(FlyDestinationType::Warehouse,
                                                       Vector3F(point.x, point.y, point.z), recipe->Amount(),
                                                       icon, nullptr));
    }
    model->SkipSlot(slot, nullptr);
    UpdatePanel();
}

// Collecting costs nothing, so room in the warehouse is the single condition once model, recipe
// and profile are present. If room is lacking, the product stays in the slot.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnSlotCollected(IProduceSlotView* slotView) {
    const std::shared_ptr<B> model = this->CurrentModel();
    const std::shared_ptr<IProduceSlot> slot = slotView != nullptr ? slotView->ProduceSlot() : nullptr;
    const std::shared_ptr<IProducingItemData> recipe =
        slot != nullptr ? slot->ItemDataIsProducing() : nullptr;
    if (model == nullptr || recipe == nullptr || jPlayerProfile == nullptr) {
        return;
    }
    if (!jPlayerProfile->PlayerResources().IsCanPlaceToWarehouse(recipe->Amount())) {
        ShowNotEnoughSpace(slotView, false);
        return;
    }
    model->ShipProduct(slot, nullptr);
    UpdatePanel();
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::OnUpgradeBuildingClick() {
    const std::shared_ptr<B> model = this->CurrentModel();
    if (model == nullptr) {
        return;
    }
    // Two paths: when IsProduced() is false the upgrade panel opens directly. Otherwise the player
    // has to agree to finish the running slots first, and is asked a second time with the price.
    if (!model->IsProduced()) {
        if (this->jShowWindowSignal != nullptr) {
            // std::any remembers the exact type put in, so the model is converted to a pointer to
            // IMapBuilding first. A receiver that asks for that type wouldn't find a pointer to
            // the derived one.
            this->jShowWindowSignal->Dispatch(std::type_index(typeid(IUpgradeWithProductsPanelView)),
                                              std::any(std::shared_ptr<IMapBuilding>(model)));
        }
        return;
    }
    if (this->jPopupManager == nullptr) {
        return;
    }
    const auto text = [this](std::string_view key) {
        return jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, key)
                                            : std::string(key);
    };
    const std::weak_ptr<B> weakModel = model;
    this->jPopupManager->ShowForResult(
        std::make_shared<ConfirmPopupSettings>(text("UPGRADE_LABEL_ERROR"), text("UPGRADE_MSG_ERROR")),
        [this, weakModel](PopupResult result) {
            const std::shared_ptr<B> building = weakModel.lock();
            if (result != PopupResult::Ok || building == nullptr || this->jPopupManager == nullptr) {
                return;
            }
            // What finishing every running slot costs now.
            int price = 0;
            // Summed after the first popup was accepted, because the price falls with the time
            // left. Running slots at 3 and 5 give 8; empty and finished slots add nothing.
            for (const std::shared_ptr<IProduceSlot>& slot : building->CurrentProduceSlots()) {
                if (slot != nullptr && !slot->IsEmpty() && !slot->IsFinishedProduce()) {
                    price += SkipPrice(*slot);
                }
            }
            const int hard = jPlayerProfile != nullptr ? jPlayerProfile->PlayerResources().HardCurrency() : 0;
            if (hard < price) {
                this->jPopupManager->Show(std::make_shared<NotEnoughMoneyPopupSettings>(
                                              WorthData(WorthType::Hard, 0, price - hard)),
                                          nullptr);
                return;
            }
            this->jPopupManager->ShowForResult(
                std::make_shared<PurchaseByPremiumPopupSettings>(price), [this, weakModel](PopupResult paid) {
                    const std::shared_ptr<B> target = weakModel.lock();
                    if (paid != PopupResult::Ok || target == nullptr) {
                        return;
                    }
                    // A copy of the list, so the loop stays valid if skipping changes the
                    // building's own slots.
                    const std::vector<std::shared_ptr<IProduceSlot>> slots = target->CurrentProduceSlots();
                    for (const std::shared_ptr<IProduceSlot>& slot : slots) {
                        // Tested again and not remembered from the sum above, because a slot may
                        // have finished while the second popup was open.
                        if (slot != nullptr && !slot->IsEmpty() && !slot->IsFinishedProduce()) {
                            target->SkipSlot(slot, nullptr);
                        }
                    }
                    UpdatePanel();
                });
        });
}

template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::SwitchAmongModels(bool next) {
    const int count = static_cast<int>(_productionBuildings.size());
    if (count < 2) {
        return;
    }
    // Wraps around at both ends. With 3 buildings, next from index 2 gives 0, and previous from 0
    // gives (0 + 3 - 1) % 3 = 2. Adding count keeps the left side from going negative, where %
    // would give a negative index.
    _currentMineIndex = next ? (_currentMineIndex + 1) % count : (_currentMineIndex + count - 1) % count;
    // Taken out as a shared pointer before the panel is shown again, since Show clears and refills
    // the list it comes from.
    const std::shared_ptr<IMapObject> target =
        _productionBuildings[static_cast<std::size_t>(_currentMineIndex)];
    this->Hide();
    this->Show(std::any(std::dynamic_pointer_cast<IMapBuilding>(target)));
}

// Creates a slot view, puts it into the panel and connects it to the handlers here. Without a
// visible panel, the new view is returned unconnected.
template <typename B, typename V, typename K>
IProduceSlotView* ProductionPanelMediator<B, V, K>::AddProductionSlot() {
    V* view = PanelView();
    IProduceSlotView* slotView = CreateInstance();
    if (view == nullptr || slotView == nullptr) {
        return slotView;
    }
    view->AddProductionSlot(*slotView);
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        dragSlot->DragObjectEnter = [this](IProduceSlotView* target) { OnProduceSlotDragEnter(target); };
        dragSlot->DragObjectPutted = [this](IProduceSlotView* target) { OnProduceSlotObjectDropped(target); };
    }
    if (auto* controls = dynamic_cast<IProduceControlsView*>(slotView)) {
        signals::ConnectionGroup& listeners = m_slotListeners[slotView];
        // A slot view can come back under the same address, in which case the map may return its
        // old group. Emptying it first keeps one click from being handled twice.
        listeners.DisconnectAll();
        listeners += controls->SignalOnSkip().AddListener(
            [this](IProduceSlotView* target) { OnSkipSlotClicked(target); });
        listeners += controls->SignalOnCollect().AddListener(
            [this](IProduceSlotView* target) { OnSlotCollected(target); });
        listeners += controls->SignalOnAdd().AddListener([](IProduceSlotView*) {});
    }
    engine::GameObject& object = slotView->SlotObject();
    if (object.Parent() != nullptr) {
        // Moves the new view to the end, so the slots stand in the order they were added.
        object.SetSiblingIndex(object.Parent()->ChildCount() - 1);
    }
    return slotView;
}

// Undoes AddProductionSlot before the view is given back, so a view that is reused elsewhere
// carries no callbacks into this mediator. Null is accepted and ignored.
template <typename B, typename V, typename K>
void ProductionPanelMediator<B, V, K>::RemoveProductionSlot(IProduceSlotView* slotView) {
    if (slotView == nullptr) {
        return;
    }
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        dragSlot->DragObjectEnter = nullptr;
        dragSlot->DragObjectPutted = nullptr;
    }
    m_slotListeners.erase(slotView);
    // The preview pointer is raw and would otherwise go on pointing to a view the panel no longer
    // holds; HideSlotPreview follows it.
    if (_currentPreviewSlot == slotView) {
        _currentPreviewSlot = nullptr;
    }
    // Comes last, because the view must not be used here once it was given back.
    RemoveInstance(slotView);
}

// The template's methods are defined in this source and not in a header, so each panel type needs
// an instantiation here. A further panel without one would fail to link.
template class ProductionPanelMediator<IFactoryObject, FactoryPanelView, IFactoryPanelView>;
template class ProductionPanelMediator<IFactoryObject, AnimalsPanelView, IAnimalsPanelView>;
template class ProductionPanelMediator<IMineObject, MinePanelView, IMinePanelView>;

}  // namespace fd
