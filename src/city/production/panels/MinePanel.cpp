/*
 * Fills the views of a mine's panel from the building's unlocked slots and starts production when
 * a product card is dragged over or dropped on an idle one. SetProductionSlots pairs the slots
 * with slot views by index and asks AddProductionSlot for those still lacking. CreateInstance and
 * RemoveInstance take the views from the injected pool and return them, while m_taken owns each
 * view in between. The drag handlers meet in ProduceInIdleSlot, which decides whether a start is
 * attempted.
 */
#include "city/production/panels/MinePanel.h"

#include <algorithm>

#include "city/mapobjects/production/IProduceSlot.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// ---- MinePanelView ----

IProduceSlotView* MinePanelView::SlotTemplate() const {
    engine::GameObject* object = Part(kSlotTemplate);
    return object != nullptr ? object->GetComponent<ProduceSlotView>() : nullptr;
}

// Looks at the row's direct children only and keeps their order; a child without the card
// component is skipped, so card, spacer, card gives two entries. A layout without the row gives an
// empty list.
std::vector<DraggableProductItem*> MinePanelView::DraggableProductItems() const {
    std::vector<DraggableProductItem*> cards;
    engine::GameObject* row = Part(kCards);
    if (row == nullptr) {
        return cards;
    }
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
        if (auto* card = row->GetChild(i).GetComponent<DraggableProductItem>()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// ---- MinePanelMediator ----

MinePanelMediator::MinePanelMediator() = default;

MinePanelMediator::~MinePanelMediator() = default;

void MinePanelMediator::Inject(ioc::Injector& in) {
    ProductionPanelMediator<IMineObject, MinePanelView, IMinePanelView>::Inject(in);
    in(jProduceSlotsPool);
}

// Null and locked slots drop out, so an index here is not an index into the building's list: with
// unlocked, locked, unlocked, the building's third slot comes back at index 1.
std::vector<std::shared_ptr<IProduceSlot>> MinePanelMediator::UnlockedSlots() const {
    std::vector<std::shared_ptr<IProduceSlot>> slots;
    if (const IProductionBuilding* building = Building()) {
        for (const std::shared_ptr<IProduceSlot>& slot : building->CurrentProduceSlots()) {
            if (slot != nullptr && slot->IsUnlocked()) {
                slots.push_back(slot);
            }
        }
    }
    return slots;
}

IProduceSlotView* MinePanelMediator::AddProductionSlot() {
    IProduceSlotView* slotView = Base::AddProductionSlot();
    if (slotView == nullptr) {
        return nullptr;
    }
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        // The callback holds this mediator's raw pointer, which is why RemoveProductionSlot clears
        // it before the base takes the view back.
        dragSlot->DragObjectExit = [this](IProduceSlotView* target) { DragObjectExit(target); };
    }
    // The view's own injection fills the helper only where one is bound; a view left without it
    // gets the panel's, which its skip price is computed from.
    if (auto* base = dynamic_cast<ProduceSlotViewBase*>(slotView);
        base != nullptr && base->jSkipTimerHelper == nullptr) {
        base->jSkipTimerHelper = SkipPrices();
    }
    // A mine's slots run side by side: each is the head of its own queue.
    slotView->IsFirstInSlotQueue(true);
    return slotView;
}

void MinePanelMediator::RemoveProductionSlot(IProduceSlotView* slotView) {
    if (auto* dragSlot = dynamic_cast<IDragSlotView*>(slotView)) {
        dragSlot->DragObjectExit = nullptr;
    }
    Base::RemoveProductionSlot(slotView);
}

void MinePanelMediator::CreateInstanceProvider() {
    MinePanelView* view = PanelView();
    auto* slotTemplate = view != nullptr ? dynamic_cast<ProduceSlotView*>(view->SlotTemplate()) : nullptr;
    // Without a pool or a usable template the pool's provider stays as it was.
    if (jProduceSlotsPool != nullptr && slotTemplate != nullptr) {
        jProduceSlotsPool->InstanceProvider(std::make_shared<PrefabInstanceProvider>(*slotTemplate));
    }
}

IProduceSlotView* MinePanelMediator::CreateInstance() {
    if (jProduceSlotsPool == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ProduceSlotView> slotView = jProduceSlotsPool->Pop();
    if (slotView == nullptr) {
        return nullptr;
    }
    // Callers get a raw pointer, so this shared pointer is what keeps the view owned until
    // RemoveInstance.
    m_taken.push_back(slotView);
    return slotView.get();
}

// A view that is not in m_taken is ignored, so removing the same one twice pushes it to the pool
// once.
void MinePanelMediator::RemoveInstance(IProduceSlotView* slotView) {
    const auto it = std::find_if(m_taken.begin(), m_taken.end(),
                                 [slotView](const auto& taken) { return taken.get() == slotView; });
    if (it == m_taken.end()) {
        return;
    }
    // The copy keeps the view alive after its entry is erased, until the pool has it.
    const std::shared_ptr<ProduceSlotView> taken = *it;
    m_taken.erase(it);
    if (jProduceSlotsPool != nullptr) {
        jProduceSlotsPool->Push(taken.get());
    }
}

bool MinePanelMediator::HasPlayerAllIncomingResources(const IProducingItemData& /*recipe*/) const {
    // A mine takes nothing in.
    return true;
}

void MinePanelMediator::SetProductionSlots() {
    MinePanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    const std::vector<std::shared_ptr<IProduceSlot>> slots = UnlockedSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // With three unlocked slots and two views, the first two views are set again and a third
        // is added for index 2.
        IProduceSlotView* slotView =
            i < view->ProduceSlotViews().size() ? view->ProduceSlotViews()[i] : AddProductionSlot();
        if (slotView == nullptr) {
            return;
        }
        // False turns off resizing, so the view keeps the size its layout gave it.
        slotView->SetSlot(slots[i], false);
    }
}

// Drag enter and drop both come here. The view's condition is only as fresh as its last update, so
// the slot itself is asked too; once it holds a product or awaits a response, a further call does
// nothing.
void MinePanelMediator::ProduceInIdleSlot(IProduceSlotView* slotView) {
    if (slotView == nullptr || slotView->CurrentSlotCondition() != SlotCondition::Standby) {
        return;
    }
    const std::shared_ptr<IProduceSlot> slot = slotView->ProduceSlot();
    if (slot == nullptr || !slot->IsEmpty() || slot->IsWaitingResponse()) {
        return;
    }
    TryProduceGood(slot, nullptr);
}

void MinePanelMediator::OnProduceSlotDragEnter(IProduceSlotView* slotView) {
    MinePanelView* view = PanelView();
    IProductionBuilding* building = Building();
    if (view == nullptr || building == nullptr) {
        return;
    }
    // Judged before this card's start: with one empty slot left, entering it passes false, even if
    // that start then fills the last slot.
    view->ShowProductionQueueFullMessage(!building->HasEmptySlot());
    ProduceInIdleSlot(slotView);
}

void MinePanelMediator::OnProduceSlotObjectDropped(IProduceSlotView* slotView) {
    HideSlotPreview();
    ProduceInIdleSlot(slotView);
}

void MinePanelMediator::DragObjectExit(IProduceSlotView* /*slotView*/) {
    HideSlotPreview();
}

}  // namespace fd
