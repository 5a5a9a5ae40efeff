/*
 * Drives a production panel built around a wheel of recipe cards: the shared template does the
 * work for both panels, and the animals mediator adds food dragging and stepping between
 * buildings. Init reads the recipes from the model, picks a starting card and hands the view its
 * callbacks; wheel events then come back into the OnCarousel methods, which fill cards and show or
 * hide the ingredients. Slot views are borrowed from a pool through CreateInstance and given back
 * through RemoveInstance. Connections made in Init and OnShown capture this mediator and are
 * dropped in OnHidden, which also takes the podium back from the building.
 */
#include "city/production/panels/FactoryPanelMediators.h"

#include <algorithm>
#include <string>

#include "camera/GameCameraSettings.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/Carousel.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

template <typename V, typename K>
FactoryLikePanelMediator<V, K>::FactoryLikePanelMediator() = default;

template <typename V, typename K>
FactoryLikePanelMediator<V, K>::~FactoryLikePanelMediator() = default;

// The injected pointers may be null: the methods below test each of these three before use and do
// without the feature it serves.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::Inject(ioc::Injector& in) {
    ProductionPanelMediator<IFactoryObject, V, K>::Inject(in);
    in(jGameCameraSettings)(jProduceSlotsPool)(jSignalOnProductsStateChanged);
}

template <typename V, typename K>
std::vector<std::shared_ptr<IProduceSlot>> FactoryLikePanelMediator<V, K>::UnlockedSlots(
    const IProductionBuilding& building) {
    return UnlockedSlots(building.CurrentProduceSlots());
}

// Splits the slots into running, finished and empty ones, then joins them again. Example: running
// slots with times 30, 10 and 20, one finished slot and one empty slot give 10, finished, 20, 30,
// empty. The result shares ownership of the slots, and the input is left as it was.
template <typename V, typename K>
std::vector<std::shared_ptr<IProduceSlot>> FactoryLikePanelMediator<V, K>::UnlockedSlots(
    const std::vector<std::shared_ptr<IProduceSlot>>& slots) {
    std::vector<std::shared_ptr<IProduceSlot>> running;
    std::vector<std::shared_ptr<IProduceSlot>> finished;
    std::vector<std::shared_ptr<IProduceSlot>> empty;
    for (const std::shared_ptr<IProduceSlot>& slot : slots) {
        // Null and locked slots are dropped here, so callers may dereference every entry of the
        // result.
        if (slot == nullptr || !slot->IsUnlocked()) {
            continue;
        }
        // Emptiness is tested before completion, so a slot that reports both counts as empty.
        if (slot->IsEmpty()) {
            empty.push_back(slot);
        } else if (slot->IsFinishedProduce()) {
            finished.push_back(slot);
        } else {
            running.push_back(slot);
        }
    }
    // The stable sort keeps slots with equal times in their original order, so the queue does not
    // reshuffle between two refreshes.
    std::stable_sort(running.begin(), running.end(), [](const auto& a, const auto& b) {
        return a->CurrentProducingTime() < b->CurrentProducingTime();
    });
    std::vector<std::shared_ptr<IProduceSlot>> queue;
    // Only the running slot with the smallest time goes ahead of the finished ones. With nothing
    // running, the queue starts with the finished slots, or with the empty ones if there are none.
    if (!running.empty()) {
        queue.push_back(running.front());
    }
    queue.insert(queue.end(), finished.begin(), finished.end());
    // The first running slot is already in the queue, so the copy starts at the second. The size
    // check also keeps begin() + 1 from being formed on an empty vector.
    if (running.size() > 1) {
        queue.insert(queue.end(), running.begin() + 1, running.end());
    }
    queue.insert(queue.end(), empty.begin(), empty.end());
    return queue;
}

// Binds the panel to the current model. It has to run again before a later showing, because the
// view's Hide removes the callbacks set here.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::Init() {
    Base::Init();
    // The base class depends on the template parameters, so its members are found only through
    // this-> or a qualified name.
    V* view = this->PanelView();
    const std::shared_ptr<IFactoryObject> model = this->CurrentModel();
    if (view == nullptr || model == nullptr) {
        return;
    }
    // Old lane connections go first. Without this a second Init would leave two sets of handlers,
    // and one drop on the lane would be handled twice.
    m_lane.DisconnectAll();
    if (DragReceiver* lane = view->ProductionLaneDragReceiver()) {
        m_lane +=
            lane->jSignalOnDragObjectPutted.AddListener([this](IDraggableItem* item, DragReceiver* receiver) {
                this->OnCenterProductDropped(item, receiver);
            });
        m_lane +=
            lane->jSignalOnDragObjectEnter.AddListener([this](IDraggableItem* item, DragReceiver* receiver) {
                this->OnCenterProductEnter(item, receiver);
            });
        m_lane +=
            lane->jSignalOnDragObjectExit.AddListener([this](IDraggableItem* item, DragReceiver* receiver) {
                this->OnCenterProductExit(item, receiver);
            });
    }
    // This copy must be filled before the selection below, which looks at its second entry, and
    // before the wheel reports visibility, which indexes into it.
    _currentItems = model->AvailableProducingGoods();
    const int count = static_cast<int>(_currentItems.size());
    if (CarouselScrollView* carousel = view->Carousel()) {
        carousel->SetItemsCount(count);
    }
    SelectFirstOrSecond(count);
    // The view's setters replace the previous listener, so repeating Init does not stack
    // callbacks. The lambdas hold a plain this, which is why the view has to let go of them when
    // it hides.
    view->SetProductClickedCallback(
        [this](CarouselScrollView* carousel, int index) { OnCarouselItemClicked(carousel, index); });
    view->SetItemPickCallback(
        [this](CarouselScrollView* carousel, int index, const ui::PointerEventData& data) {
            OnCarouselItemPick(carousel, index, data);
        },
        [this](CarouselScrollView* carousel, int index, const ui::PointerEventData& data) {
            OnCarouselItemPickEnd(carousel, index, data);
        });
    view->SetValueChangedBeginCallback(
        [this](CarouselScrollView* carousel, int index) { OnCarouselValueChangeBegin(carousel, index); });
    view->SetSelectedProductChangedCallback([this](CarouselScrollView* carousel, int index) {
        OnCarouselSelectedProductChanged(carousel, index);
    });
    view->SetVisibilityChangedCallback(
        [this](CarouselScrollView* carousel, int slot, bool visible, int offset) {
            OnCarouselItemVisibilityChanged(carousel, slot, visible, offset);
        });
    // Without a translation table the title falls back to the numeric type id, so the panel still
    // tells which building it shows.
    view->Title(this->jTranslationTable != nullptr
                    ? LocalizationUtils::GetBuildingText(*this->jTranslationTable, model->ObjectTypeID())
                    : std::to_string(model->ObjectTypeID().Value()));
    PlacePodium();
}

// The count is expected to be the size of _currentItems, as Init passes it.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::SelectFirstOrSecond(int count) {
    V* view = this->PanelView();
    CarouselScrollView* carousel = view != nullptr ? view->Carousel() : nullptr;
    if (carousel == nullptr) {
        return;
    }
    // The lower bound of 3 also guarantees that index 1 exists. With 4 recipes and the second
    // unlocked, the second card is selected; with 4 and the second locked, or with 2 or 6 recipes,
    // it is the first.
    if (count >= 3 && count <= 5 && this->IsUnlockedForPlayer(*_currentItems[1])) {
        carousel->SelectSecond();
    } else {
        carousel->SelectFirst();
    }
}

// Moves the panel's podium under the building's object on the map. ReturnPodium undoes the move
// when the panel is hidden, so the two must stay paired.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::PlacePodium() {
    V* view = this->PanelView();
    // The remembered podium comes first because after an earlier placement it may hang under a
    // building, outside the panel's own hierarchy where the view would look for it.
    engine::GameObject* podium =
        m_podium.Get() != nullptr ? m_podium.Get() : (view != nullptr ? view->Podium() : nullptr);
    MapObjectView* building = this->ViewOf(this->CurrentModel());
    if (podium == nullptr || building == nullptr) {
        return;
    }
    m_podium = engine::ObjectRef<engine::GameObject>(podium);
    engine::GameObject* holder = &building->GetGameObject();
    // The object that carries the sprite is preferred as parent, so the podium follows the
    // picture; the building's root serves when no sprite renderer is found.
    if (auto* renderer = building->GetGameObject().GetComponentInChildren<ui::SpriteRenderer>(true)) {
        holder = &renderer->GetGameObject();
    }
    // The parent is set before the local values below, because these are measured from the new
    // holder.
    podium->SetParent(holder, false);
    engine::Transform& transform = podium->GetTransform();
    transform.SetLocalPosition({0.0f, 1.5f, 0.01f});
    transform.SetLocalRotation(engine::Quaternion());
    transform.SetLocalScale({3.0f, 3.0f, 1.0f});
    podium->SetActive(true);
}

// Does nothing when no podium was ever placed, since m_podium is then empty. The reference is kept
// after the return, so the next PlacePodium can use it again.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::ReturnPodium() {
    engine::GameObject* podium = m_podium.Get();
    V* view = this->View();
    if (podium == nullptr || view == nullptr) {
        return;
    }
    // At shutdown the building or the panel may already be going: the podium goes with them.
    if (podium->IsBeingDestroyed() || view->GetGameObject().IsBeingDestroyed()) {
        return;
    }
    // Back into the panel, so that a building that leaves the map takes nothing of it.
    podium->SetActive(false);
    podium->SetParent(&view->GetGameObject(), false);
}

template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnShown() {
    Base::OnShown();
    if (jSignalOnProductsStateChanged != nullptr) {
        // The changed products in the signal are ignored: the ingredients panel rereads its stock
        // as a whole. Assigning to the scoped connection ties the listener to m_products, which
        // OnHidden disconnects.
        m_products = jSignalOnProductsStateChanged->AddListener(
            [this](const std::vector<std::pair<int, int>>&) { OnProductsStateChanged(); });
    }
}

// This class's own clean-up runs before the base's, so the podium is back in the panel and no lane
// or stock signal can reach this mediator by the time the base finishes hiding.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnHidden() {
    ReturnPodium();
    m_products.Disconnect();
    m_lane.DisconnectAll();
    Base::OnHidden();
}

// The camera is left alone until the tutorial is completed, and then the touch is not marked
// either. After it, the touch is marked as moved even if there is no camera or building view to go
// to.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::FocusOnBuilding() {
    if (!this->IsTutorialCompleted()) {
        return;
    }
    MapObjectView* building = this->ViewOf(this->CurrentModel());
    if (this->jGameCamera != nullptr && building != nullptr) {
        // A zoom of 10 stands in when the camera settings are not bound.
        const float zoom = jGameCameraSettings != nullptr ? jGameCameraSettings->NormalZoom() : 10.0f;
        this->jGameCamera->AutoZoom(zoom, CameraDuration(10), false, true);
        this->jGameCamera->ZoomTo(*building, CameraSwipeMode::Fly, CameraDuration(10), true);
    }
    this->MarkTouchMoved();
}

// The view's flag gates both directions: with it off, neither switching greyscale on nor switching
// it off reaches the base.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::SetGrayscaleMode(bool active) {
    V* view = this->View();
    if (view != nullptr && view->_showGrayscale) {
        Base::SetGrayscaleMode(active);
    }
}

template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::PopulateItems() {
    Base::PopulateItems();
}

// Deals the recipes out to the cards, unlocked ones first and locked ones after them, with one
// running index. Example: 2 unlocked and 3 locked recipes take indices 0 to 1 and 2 to 4, and the
// cards from 5 on are emptied.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::SetAvailableProducts() {
    V* view = this->PanelView();
    const std::shared_ptr<IFactoryObject> model = this->CurrentModel();
    if (view == nullptr || model == nullptr) {
        return;
    }
    int index = 0;
    for (const std::shared_ptr<IProducingItemData>& recipe : this->UnlockAvailableProducts(*model)) {
        // The index advances even when no card is found, so a missing card does not shift the
        // recipes behind it.
        if (DraggableFactoryProductItem* card = view->GetItem(index++)) {
            card->SetProduct(recipe, true, false);
        }
    }
    for (const std::shared_ptr<IProducingItemData>& recipe : this->LockAvailableProducts(*model)) {
        if (DraggableFactoryProductItem* card = view->GetItem(index++)) {
            card->SetProduct(recipe, false, false);
        }
    }
    const std::vector<DraggableProductItem*> cards = view->DraggableProductItems();
    // Cards are reused between showings, so those beyond the last recipe must be cleared or they
    // would still show an old one. If the recipes fill all cards, the loop does not run.
    for (std::size_t i = static_cast<std::size_t>(index); i < cards.size(); ++i) {
        cards[i]->SetEmpty();
    }
}

// Called as a wheel slot comes into view or leaves it. A looping wheel has its cards refilled here
// from _currentItems; otherwise a card keeps the recipe from SetAvailableProducts and just its
// lock and counter are refreshed.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselItemVisibilityChanged(CarouselScrollView* carousel,
                                                                     int slotIndex, bool visible,
                                                                     int offset) {
    V* view = this->PanelView();
    if (view == nullptr || carousel == nullptr) {
        return;
    }
    CarouselItemView* slot = carousel->GetSlot(slotIndex);
    DraggableFactoryProductItem* card = view->GetItem(slotIndex);
    if (slot == nullptr || card == nullptr) {
        return;
    }
    // A leaving slot stops taking input and loses its lock and counter, but its recipe stays on
    // the card, ready for when the slot returns.
    if (!visible) {
        slot->SetInteractable(false);
        card->SetLocked(false);
        card->SetCounter(false, 0, true);
        slot->FadeOut();
        return;
    }
    if (carousel->IsInfiniteLoop()) {
        // Index of the recipe to show. The starting value of -1 means none and leads to the blank
        // card below.
        int a = -1;
        if (offset != 0) {
            // While the wheel moves, the recipe is the neighbour of the current value on the side
            // of the offset. With a raw value of 2, an offset of -1 gives recipe 1 and an offset
            // of 1 gives recipe 3.
            a = offset < 0 ? carousel->RawValue() - 1 : carousel->RawValue() + 1;
        } else if (slotIndex == 0 || slotIndex == 1) {
            // With no offset the slot's own position decides: the first two slots show recipes 0
            // and 1, the last slot lies before the first recipe and stays blank, and the ones
            // between take the recipe after the current value.
            a = slotIndex;
        } else if (slotIndex == carousel->SlotCount() - 1) {
            a = -1;
        } else {
            a = carousel->RawValue() + 1;
        }
        // The wheel turns endlessly but the recipes do not wrap. With 6 recipes, index -1 or 6
        // gives a blank, untouchable slot; the check also guards the vector access below.
        if (a < 0 || a >= static_cast<int>(_currentItems.size())) {
            slot->SetInteractable(false);
            card->SetEmpty();
            slot->FadeOut();
            return;
        }
        slot->SetInteractable(true);
        const std::shared_ptr<IProducingItemData>& recipe = _currentItems[static_cast<std::size_t>(a)];
        card->SetProduct(recipe, this->IsUnlockedForPlayer(*recipe), false);
        slot->FadeIn();
        return;
    }
    slot->SetInteractable(true);
    const std::shared_ptr<IProducingItemData>& recipe = card->ProducingItemData();
    // A card without a recipe has no product to count, so its counter is switched off and its lock
    // is left as it is.
    if (recipe == nullptr) {
        card->SetCounter(false, 0, true);
    } else {
        const bool locked = !this->IsUnlockedForPlayer(*recipe);
        card->SetLocked(locked);
        // Without a player profile the stock counts as 0. The counter is shown for unlocked
        // recipes only.
        const int stock = this->jPlayerProfile != nullptr
                              ? this->jPlayerProfile->PlayerResources().GetProductCount(
                                    Id<Product>(recipe->OutcomingProducts()))
                              : 0;
        card->SetCounter(!locked, stock, true);
    }
    slot->FadeIn();
}

// As soon as the wheel starts to turn, the ingredients of the old recipe are hidden;
// OnCarouselSelectedProductChanged shows them again for the new one.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselValueChangeBegin(CarouselScrollView* /*carousel*/,
                                                                int /*index*/) {
    V* view = this->PanelView();
    IngredientsPanel* ingredients = view != nullptr ? view->Ingredients() : nullptr;
    if (ingredients != nullptr && ingredients->GetGameObject().ActiveSelf()) {
        ingredients->Hide();
    }
}

// A blank card returns before Show, so ingredients hidden at the start of the turn stay hidden.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselSelectedProductChanged(CarouselScrollView* /*carousel*/,
                                                                      int index) {
    V* view = this->PanelView();
    DraggableFactoryProductItem* card = view != nullptr ? view->GetItem(index) : nullptr;
    if (card == nullptr || card->ProducingItemData() == nullptr) {
        return;
    }
    if (IngredientsPanel* ingredients = view->Ingredients()) {
        ingredients->Show();
        // The cast to the base pointer matters: std::any matches the exact stored type, and
        // IngredientsPanel::Initialize asks for DraggableProductItem*. Storing the derived pointer
        // would compile but arrive there as no card.
        ingredients->Initialize(std::any(static_cast<DraggableProductItem*>(card)));
        // The animals' food can be dragged only for an unlocked recipe.
        if (DraggableFoodForAnimal* food = ingredients->Food()) {
            food->IsAvailable = card->IsAvailable;
        }
    }
}

template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselItemClicked(CarouselScrollView* /*carousel*/, int /*index*/) {}

template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselItemPick(CarouselScrollView* /*carousel*/, int index,
                                                        const ui::PointerEventData& data) {
    V* view = this->PanelView();
    if (DraggableFactoryProductItem* card = view != nullptr ? view->GetItem(index) : nullptr) {
        card->OnBeginDrag(data);
    }
}

// Ends a drag that OnCarouselItemPick began. The IsDragging check skips the release when the card
// did not start dragging or has already stopped.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnCarouselItemPickEnd(CarouselScrollView* /*carousel*/, int index,
                                                           const ui::PointerEventData& data) {
    V* view = this->PanelView();
    DraggableFactoryProductItem* card = view != nullptr ? view->GetItem(index) : nullptr;
    if (card != nullptr && card->IsDragging()) {
        card->OnEndDrag(data);
    }
}

// An inactive ingredients panel needs no refresh, because selecting a recipe initializes it with
// current numbers anyway.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnProductsStateChanged() {
    V* view = this->PanelView();
    IngredientsPanel* ingredients = view != nullptr ? view->Ingredients() : nullptr;
    if (ingredients != nullptr && ingredients->GetGameObject().ActiveSelf()) {
        ingredients->UpdatePanel();
    }
}

// Completes the slot view the base adds with what this kind of panel needs. The hook set here must
// be taken off again in RemoveProductionSlot.
template <typename V, typename K>
IProduceSlotView* FactoryLikePanelMediator<V, K>::AddProductionSlot() {
    IProduceSlotView* slotView = Base::AddProductionSlot();
    if (slotView == nullptr) {
        return nullptr;
    }
    // A starting value only: SetProductionSlots sets the flag again by queue position right after
    // adding a view.
    slotView->IsFirstInSlotQueue(true);
    if (auto* factorySlot = dynamic_cast<ProduceSlotViewBase*>(slotView);
        factorySlot != nullptr && factorySlot->jSkipTimerHelper == nullptr) {
        // Filled only when still null, so a pooled view that already has a helper keeps it.
        factorySlot->jSkipTimerHelper = this->SkipPrices();
    }
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        dragSlot->DragObjectExit = [this](IProduceSlotView*) { this->HideSlotPreview(); };
    }
    return slotView;
}

// The hook captures this mediator, while the view returns to a pool and can outlive the panel. It
// is cleared before the base takes over, since the view may be gone from here afterwards.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::RemoveProductionSlot(IProduceSlotView* slotView) {
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        dragSlot->DragObjectExit = nullptr;
    }
    Base::RemoveProductionSlot(slotView);
}

// Tells the pool which prefab to build new slot views from. If the view's template is not a
// FactoryProduceSlotView, the pool keeps whatever provider it had.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::CreateInstanceProvider() {
    V* view = this->PanelView();
    auto* slotTemplate =
        view != nullptr ? dynamic_cast<FactoryProduceSlotView*>(view->SlotTemplate()) : nullptr;
    if (jProduceSlotsPool != nullptr && slotTemplate != nullptr) {
        jProduceSlotsPool->InstanceProvider(std::make_shared<PrefabInstanceProvider>(*slotTemplate));
    }
}

// Hands out a raw pointer to a pooled view. The shared pointer stored in m_taken keeps that view
// alive until RemoveInstance gets the same pointer back.
template <typename V, typename K>
IProduceSlotView* FactoryLikePanelMediator<V, K>::CreateInstance() {
    if (jProduceSlotsPool == nullptr) {
        return nullptr;
    }
    std::shared_ptr<FactoryProduceSlotView> slotView = jProduceSlotsPool->Pop();
    if (slotView == nullptr) {
        return nullptr;
    }
    m_taken.push_back(slotView);
    return slotView.get();
}

// A view that is not in m_taken is ignored, so returning one twice pushes it to the pool once.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::RemoveInstance(IProduceSlotView* slotView) {
    const auto it = std::find_if(m_taken.begin(), m_taken.end(),
                                 [slotView](const auto& taken) { return taken.get() == slotView; });
    if (it == m_taken.end()) {
        return;
    }
    // This copy holds the view while its entry is erased; without it the erase could drop the last
    // reference before Push uses the pointer.
    std::shared_ptr<FactoryProduceSlotView> taken = *it;
    m_taken.erase(it);
    if (jProduceSlotsPool != nullptr) {
        jProduceSlotsPool->Push(taken.get());
    }
}

template <typename V, typename K>
bool FactoryLikePanelMediator<V, K>::HasPlayerAllIncomingResources(const IProducingItemData& recipe) const {
    return this->HasAllIncomingResources(recipe);
}

// Matches slot views to the queue by position, so a view may receive a different slot on each
// refresh. Missing views are added on the way, and the refresh stops at the first one that cannot
// be made.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::SetProductionSlots() {
    V* view = this->PanelView();
    const std::shared_ptr<IFactoryObject> model = this->CurrentModel();
    if (view == nullptr || model == nullptr) {
        return;
    }
    const std::vector<std::shared_ptr<IProduceSlot>> queue = UnlockedSlots(*model);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // The view list is read anew on each turn because adding a slot view can change it.
        IProduceSlotView* slotView =
            i < view->ProduceSlotViews().size() ? view->ProduceSlotViews()[i] : AddProductionSlot();
        if (slotView == nullptr) {
            return;
        }
        const std::shared_ptr<IProduceSlot>& slot = queue[i];
        // The flag marks the slot being worked on now. A queue that starts with a finished slot,
        // or whose head has no time left, has no such slot, and positions after 0 never get it.
        slotView->IsFirstInSlotQueue(i == 0 && !slot->IsFinishedProduce() &&
                                     slot->CurrentProducingTime() > 0.0f);
        slotView->SetSlot(slot, slotView->IsFirstInSlotQueue() && this->_isFirstTime);
    }
}

// The view under the finger does not matter: the product goes into the first empty slot, and with
// none free the drop has no effect.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnProduceSlotObjectDropped(IProduceSlotView* /*slotView*/) {
    IProductionBuilding* building = this->Building();
    if (building != nullptr && building->HasEmptySlot()) {
        this->TryProduceGood(this->FirstEmptySlot(), nullptr);
    }
}

// Shows the dragged product as a preview; the DragObjectExit hook from AddProductionSlot hides it
// when the drag leaves the slot.
template <typename V, typename K>
void FactoryLikePanelMediator<V, K>::OnProduceSlotDragEnter(IProduceSlotView* /*slotView*/) {
    this->ShowSlotPreview(this->CurrentDraggableProductItem());
}

// The member bodies live in this source file, so the two versions other files link against must be
// instantiated here. A further panel type needs its own line.
template class FactoryLikePanelMediator<FactoryPanelView, IFactoryPanelView>;
template class FactoryLikePanelMediator<AnimalsPanelView, IAnimalsPanelView>;

// ---- AnimalsPanelMediator ----

void AnimalsPanelMediator::OnShown() {
    Base::OnShown();
    AnimalsPanelView* view = PanelView();
    const std::shared_ptr<IFactoryObject> model = CurrentModel();
    if (view == nullptr || model == nullptr) {
        return;
    }
    view->ActionOnClickSelectAnimalLeft = [this] { OnClickSelectAnimalLeft(); };
    view->ActionOnClickSelectAnimalRight = [this] { OnClickSelectAnimalRight(); };
    if (jGameManager == nullptr) {
        return;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(model->SectorId().Value());
    if (const auto* animals =
            jGameManager->FindAllMapObjectsOnMapByType(sector, MapObjectintTypes::Animals)) {
        _sameAnimals.clear();
        for (const std::shared_ptr<IMapObject>& animal : *animals) {
            // Null entries are left out, which lets SelectAnimal dereference the list without
            // checks. The building on show is in the same sector and can match too, so it normally
            // counts as one of the list.
            if (animal != nullptr && animal->ObjectTypeID() == model->ObjectTypeID()) {
                _sameAnimals.push_back(animal);
            }
        }
    }
}

// The actions capture this mediator, so they are emptied before the base hides; the view tests
// them before calling.
void AnimalsPanelMediator::OnHidden() {
    if (AnimalsPanelView* view = View()) {
        view->ActionOnClickSelectAnimalLeft = nullptr;
        view->ActionOnClickSelectAnimalRight = nullptr;
    }
    Base::OnHidden();
}

void AnimalsPanelMediator::PopulateItems() {
    AnimalsPanelView* view = PanelView();
    IngredientsPanel* ingredients = view != nullptr ? view->Ingredients() : nullptr;
    DraggableFoodForAnimal* food = ingredients != nullptr ? ingredients->Food() : nullptr;
    _draggableFood = engine::ObjectRef<DraggableFoodForAnimal>(food);
    if (food == nullptr) {
        return;
    }
    // The building accepts drops only while the food is being dragged: the receiver goes on when
    // the drag starts and off when it ends.
    m_once += food->DragStarted.AddListener([this](DraggableItem*) { EnableRayCastForBuilding(); });
    m_once += food->DragEnded.AddListener([this](DraggableItem*) { DisableRayCastForBuilding(); });
}

void AnimalsPanelMediator::EnableRayCastForBuilding() {
    if (AnimalsPanelView* view = PanelView()) {
        view->SetDragReceiverActive(true);
    }
}

void AnimalsPanelMediator::DisableRayCastForBuilding() {
    if (AnimalsPanelView* view = PanelView()) {
        view->SetDragReceiverActive(false);
    }
}

// Turns dropped food into production. The item itself is not examined; the recipe comes from the
// card the ingredients panel holds.
void AnimalsPanelMediator::OnCenterProductDropped(IDraggableItem* /*item*/, DragReceiver* /*receiver*/) {
    // The preview goes first, so it disappears even when the drop is then refused for want of a
    // free slot or a recipe.
    HideSlotPreview();
    AnimalsPanelView* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr || !building->HasEmptySlot()) {
        return;
    }
    // The food produces the recipe the ingredients panel shows: the selected one.
    const IngredientsPanel* ingredients = view->Ingredients();
    const DraggableProductItem* card = ingredients != nullptr ? ingredients->ProductItem.Get() : nullptr;
    if (card != nullptr && card->ProducingItemData() != nullptr) {
        TryProduceGood(FirstEmptySlot(), card->ProducingItemData());
    }
}

// Closes this panel and taps the neighbouring building. With map ids 4, 7 and 9, going right from
// 9 leads to 4 and going left from 4 leads to 9.
void AnimalsPanelMediator::SelectAnimal(bool right) {
    // With fewer than two buildings there is nowhere to step, and the return comes before Hide so
    // that the panel stays open.
    if (_sameAnimals.size() < 2) {
        return;
    }
    // The model is fetched before Hide and held by a shared pointer, so the search below does not
    // depend on what hiding does to the current model.
    const std::shared_ptr<IFactoryObject> model = CurrentModel();
    Hide();
    auto current = std::find_if(_sameAnimals.begin(), _sameAnimals.end(), [&model](const auto& animal) {
        return model != nullptr && animal->MapID() == model->MapID();
    });
    // The target holds its own reference, so it stays valid during the tap even if the list is
    // rebuilt meanwhile.
    std::shared_ptr<IMapObject> target;
    // If the shown building is not in the list, right starts at the front and left at the back.
    if (current == _sameAnimals.end()) {
        target = right ? _sameAnimals.front() : _sameAnimals.back();
    } else if (right) {
        const auto next = std::next(current);
        target = next != _sameAnimals.end() ? *next : _sameAnimals.front();
    } else {
        // The begin() check comes before std::prev, which must not step back from the first
        // element.
        target = current != _sameAnimals.begin() ? *std::prev(current) : _sameAnimals.back();
    }
    if (auto* clickable = dynamic_cast<IAnimalBuilding*>(target.get())) {
        clickable->OnBuildingTap();
    }
}

}  // namespace fd
